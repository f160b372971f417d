#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Stapellauf.h"

// Each result row's margin beside the what-if's, with the difference, by row of the results
// (class key, or the group's and the account's totals).
Berichtsjson vergleichJson(const Berichtsjson& basis, const Berichtsjson& wasWaere);

// A what-if's report beside the report of its base: "Vergleich" and "Basis" added.
void basisAnfuegen(Berichtsjson& wasWaere, const Berichtsjson& basis);

// One portfolio of a run of several or of a comparison: its report as a single run gives it,
// with "Portfolio" and, when compared, "Basis" (the report without the what-if) and
// "Vergleich"; one that could not be read has "ok" false and "Grund".
Berichtsjson portfolioJson(const Portfolioergebnis& e);
// The same with the reports taken out of e instead of copied.
Berichtsjson portfolioJson(Portfolioergebnis&& e);
