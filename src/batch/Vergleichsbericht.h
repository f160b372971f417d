#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Stapellauf.h"

// Each result row's margin beside the what-if's, with the difference, by row of the results
// (class key, or the group's and the account's totals).
Berichtsjson vergleichJson(const Lauf& basis, const Lauf& wasWaere);

// One portfolio of a run of several or of a comparison: its report as a single run gives it,
// with "Portfolio" and, when compared, "Basis" (the report without the what-if) and
// "Vergleich"; one that could not be read has "ok" false and "Grund".
Berichtsjson portfolioJson(const Portfolioergebnis& e);
