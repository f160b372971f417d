#pragma once

#include <QString>

struct Produktsatz;

// What a product's type letter (Produkt.Art) means to every part of the
// program: the input, the calculation and the update imports.
namespace Produktarten {

// Futures and options: "A", "I", "Z", "X", "V", "C", "N", "D", "R", "P", "W".
bool IstDerivatTyp(const QString& art);
// Equities "E" and bonds "B".
bool istKassaTyp(const QString& art);
// Types whose price depends on the contract month: interest rates,
// commodities, inflation, volatility.
bool istSpotMonthTyp(const QString& art);
// The underlying price of such a product depends on the chosen maturity.
bool preisNachLaufzeit(const Produktsatz& p);

} // namespace Produktarten
