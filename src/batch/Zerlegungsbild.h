#pragma once

#include "analysis/Wasserfall.h"
#include "batch/Berichtsjson.h"

#include <QStringList>
#include <vector>

// The total margin of a row of a split (Zerlegung_Json): From, the four steps, To.
std::vector<double> Zerlegung_Gesamtwerte(const Berichtsjson& zeile);

// The waterfalls of a split, as the command's chart and the comparison window draw them: the
// account's, then those of the (at most five) classes whose margin changed most. `balken`
// names the six bars (From, the four steps, To) in the language wanted.
std::vector<Wasserfall> Zerlegung_Wasserfaelle(const Berichtsjson& zerlegung,
                                               const QStringList& balken);
