#pragma once

#include "Stapellauf.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

// The summary of a run of several portfolios (or of a comparison): one row per portfolio with
// its calculation date, status, exit code and the account total's margin and parts in the
// output currency; compared runs add the total without the what-if and the difference.
struct Zusammenfassungszeile {
    QString portfolio, datum, status;
    int exitcode = 0;
    std::optional<double> total, premium, liquidating, spread, additional, basis;
};

std::vector<Zusammenfassungszeile> Zusammenfassung(const std::vector<Portfolioergebnis>& e);

nlohmann::json zusammenfassungJson(const std::vector<Zusammenfassungszeile>& zeilen);
void zusammenfassungAusgeben(const std::vector<Zusammenfassungszeile>& zeilen);
// As a sheet: .xlsx, or .csv; false with the reason when it cannot be written.
bool zusammenfassungSchreiben(const std::vector<Zusammenfassungszeile>& zeilen, const QString& pfad,
                              QString* grund);

// Each result row's margin beside the what-if's, with the difference, by row of the results
// (class key, or the group's and the account's totals).
nlohmann::json vergleichJson(const Lauf& basis, const Lauf& wasWaere);
void vergleichAusgeben(const QString& portfolio, const nlohmann::json& vergleich);
