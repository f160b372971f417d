#pragma once

#include "calendar/Laufzeiten.h"

// The maturity lists of the position input, one set per thread (empty at start), so that the
// margin service can run several inputs at once:
// - LaufzeitenEingabe: the product of the current position row, rebuilt whenever a row's
//   product is chosen or the row is revalidated;
// - LaufzeitenSpread: the product whose futures spread margin is being computed;
// - LaufzeitenAktuell: the product last shown in the maturity pick list (a copy of
//   LaufzeitenEingabe, or filled directly when rows are re-priced); the pricing services
//   read Monat from it.
inline thread_local Laufzeiten LaufzeitenEingabe;
inline thread_local Laufzeiten LaufzeitenSpread;
inline thread_local Laufzeiten LaufzeitenAktuell;
