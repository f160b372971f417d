/*
 * Captures every product's prices into a list keyed by upper-case code, and writes such a list
 * back through the input logic: Preise_Vorgeben sets every listed product that exists by its
 * fields, and Preise_Uebernehmen sets only the products the rows use, with Preis_Setzen.
 * Gleiche_Preise compares two lists over given products.
 */
#include "batch/Preisliste.h"

#include "input/Eingabelogik.h"

namespace {

Produktpreise preiseVon(const Produktsatz& p) {
    return {p.AktPreis, p.UnderlyingPrice, p.Preis_Faelligkeit};
}

// Writes the underlying and contract-month prices that differ; true when one did.
bool nebenpreiseSetzen(Eingabelogik& logik, const Produktsatz& p, const Produktpreise& soll) {
    bool geaendert = false;
    // Only fields that differ are written, so an unchanged product causes no write.
    if (p.UnderlyingPrice != soll.UnderlyingPrice) {
        logik.produktfeldSetzen(p.Produkt, "UnderlyingPrice", soll.UnderlyingPrice);
        geaendert = true;
    }
    for (size_t i = 0; i < soll.Preis_Faelligkeit.size(); ++i)
        if (p.Preis_Faelligkeit[i] != soll.Preis_Faelligkeit[i]) {
            // Field names count from 1: index 0 writes Preis_Faelligkeit_1.
            logik.produktfeldSetzen(p.Produkt, QString("Preis_Faelligkeit_%1").arg(i + 1),
                                    soll.Preis_Faelligkeit[i]);
            geaendert = true;
        }
    return geaendert;
}

} // namespace

Preisliste Preise_Von(const Referenzdaten& referenz) {
    Preisliste liste;
    // Keys are upper-cased; every lookup in this file upper-cases its code to match.
    for (const Produktsatz& p : referenz.produkte()) liste[p.Produkt.toUpper()] = preiseVon(p);
    return liste;
}

void Preise_Vorgeben(Eingabelogik& logik, const Preisliste& preise) {
    for (const auto& [code, soll] : preise) {
        const Produktsatz* p = logik.referenz().produkt(code);
        if (!p) continue;
        // Name and current price are taken before the writes, which go through the logic and may
        // change the record p points to.
        const QString produkt = p->Produkt;
        const double aktPreis = p->AktPreis;
        nebenpreiseSetzen(logik, *p, soll);
        // The current price is written last, after the underlying and contract-month prices.
        if (aktPreis != soll.AktPreis) logik.produktfeldSetzen(produkt, "AktPreis", soll.AktPreis);
    }
}

void Preise_Uebernehmen(Eingabelogik& logik, const Preisliste& preise) {
    QStringList produkte;
    for (int i = 0; i < logik.tabelle().anzahl(); ++i) {
        // Each code once, trimmed and upper-cased, in the order of its first row.
        const QString code = logik.tabelle().zeile(i).Produkte.trimmed().toUpper();
        if (!code.isEmpty() && !produkte.contains(code)) produkte << code;
    }
    for (const QString& code : produkte) {
        const auto soll = preise.find(code);
        const Produktsatz* p = logik.referenz().produkt(code);
        // Products missing from the list or from the reference data are left as they are.
        if (soll == preise.end() || !p) continue;
        const QString produkt = p->Produkt;
        // A price taken over by the class from a product before counts as given.
        const bool neben = nebenpreiseSetzen(logik, *p, soll->second);
        // The product is looked up again after the side prices were written; a changed side price
        // alone is enough to set the current price.
        if (neben || logik.referenz().produkt(produkt)->AktPreis != soll->second.AktPreis)
            logik.Preis_Setzen(produkt, soll->second.AktPreis);
    }
}

bool Gleiche_Preise(const Preisliste& a, const Preisliste& b, const QStringList& produkte) {
    for (const QString& code : produkte) {
        const auto x = a.find(code.toUpper());
        const auto y = b.find(code.toUpper());
        // A product in one list but not the other makes them differ; a product in neither counts
        // as equal.
        if ((x == a.end()) != (y == b.end())) return false;
        if (x != a.end() && !(x->second == y->second)) return false;
    }
    return true;
}
