#pragma once

#include "batch/Berichtsjson.h"

namespace Margin {
struct Ergebnis;
}

// margin --explain: for each class the scenario that gave its additional margin, the positions'
// contributions and the steps to the margin ("Erklaerung"), and the share of each class in its
// margin group ("Gruppen").
Berichtsjson erklaerungJson(const Margin::Ergebnis& ergebnis);
