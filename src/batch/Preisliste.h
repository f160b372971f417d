#pragma once

#include "store/Referenzdaten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>

class Eingabelogik;

// The prices of a product that a sheet or a saved portfolio sets and a what-if changes: the
// current price, the underlying price and the prices of its contract months.
struct Produktpreise {
    double AktPreis = 0;
    double UnderlyingPrice = 0;
    std::array<double, 20> Preis_Faelligkeit{};
    bool operator==(const Produktpreise&) const = default;
};

// Every product's prices by product code (upper case).
using Preisliste = std::map<QString, Produktpreise>;

Preisliste Preise_Von(const Referenzdaten& referenz);

// Gives the products the listed prices where theirs differ, as stored prices are given before
// positions are read (a sheet's own prices then still take their place). Products the input
// does not know are left out.
void Preise_Vorgeben(Eingabelogik& logik, const Preisliste& preise);

// Gives the products of the rows the listed prices as the input window's price fields do (the
// class's products take the current price, its option rows are valued again at their implied
// volatilities): the underlying and contract-month prices first, then the current price.
// Products whose prices are already the listed ones are not touched.
void Preise_Uebernehmen(Eingabelogik& logik, const Preisliste& preise);

// Do the two lists give the same prices to these products? A product listed in only one of
// them counts as changed.
bool Gleiche_Preise(const Preisliste& a, const Preisliste& b, const QStringList& produkte);
