#pragma once

#include "margin/Berechnungsdaten.h"

#include <vector>

namespace Margin {

// The rows of Berechnung: the positions in the order by group, class, product, days to expiry,
// strike, gross/net and long/short (ties in table order), with the look-up values of their
// product and, for options and futures, the whole quantity open. Every later step that reads
// Berechnung without an order relies on this order. `vorher`: Berechnung of an earlier run of
// the first rows alone, whose order they keep; only the rows after them are sorted, then merged.
std::vector<Berechnungszeile>
BerechnungVorbereiten(const Berechnungsdaten& daten,
                      const std::vector<Berechnungszeile>* vorher = nullptr);

} // namespace Margin
