#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Stapellauf.h"

#include <QString>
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

Berichtsjson zusammenfassungJson(const std::vector<Zusammenfassungszeile>& zeilen);
void zusammenfassungAusgeben(const std::vector<Zusammenfassungszeile>& zeilen);
// As a sheet: .xlsx, or .csv; false with the reason when it cannot be written.
bool zusammenfassungSchreiben(const std::vector<Zusammenfassungszeile>& zeilen, const QString& pfad,
                              QString* grund);

// The comparison of a portfolio (vergleichJson) as a table.
void vergleichAusgeben(const QString& portfolio, const Berichtsjson& vergleich);
