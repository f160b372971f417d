#pragma once

#include <nlohmann/json.hpp>

namespace Margin {
struct Ergebnis;
}

// margin --explain: for each class the scenario that gave its additional margin, the positions'
// contributions and the steps to the margin ("Erklaerung"), and the share of each class in its
// margin group ("Gruppen").
nlohmann::json erklaerungJson(const Margin::Ergebnis& ergebnis);
// The same as text after the result table.
void erklaerungAusgeben(const nlohmann::json& bericht);
