#include "input/Positionsblatt.h"

namespace {

using Zelle = Arbeitsmappe::Zelle;

constexpr int kErstePosition = 4; // row 5, counted from 0
constexpr int kSpalteProdukt = 1; // column B

// The first row from row 5 on whose product cell is empty: the import stops there.
int ersteLeereZeile(const Arbeitsmappe::Blatt& blatt) {
    int zeile = kErstePosition;
    while (true) {
        const auto it = blatt.zellen.find(Zellbezug{zeile, kSpalteProdukt});
        if (it == blatt.zellen.end() || it->second.text.trimmed().isEmpty()) return zeile;
        ++zeile;
    }
}

void setzen(Arbeitsmappe& m, const Zellbezug& bezug, const Zelle& z) {
    const QString name = bezug.name();
    if (z.art == Zelle::Art::Zahl)
        m.schreiben(name, z.zahl);
    else if (z.art == Zelle::Art::Datum)
        m.schreibenDatum(name, z.datum);
    else if (z.art == Zelle::Art::Text)
        m.schreiben(name, z.text);
}

// The rows of `blatt` above row `bis` (counted from 0), then the positions of `zusatz`.
Arbeitsmappe zusammensetzen(const Arbeitsmappe& blatt, int bis, const Arbeitsmappe& zusatz) {
    const Arbeitsmappe::Blatt& weitere = zusatz.blaetter().front();
    Arbeitsmappe m;
    // The cells lie in row order: those of the rows below are not even visited.
    const auto& zellen = blatt.blaetter().front().zellen;
    const auto ende = zellen.lower_bound(Zellbezug{bis, 0});
    for (auto it = zellen.begin(); it != ende; ++it) setzen(m, it->first, it->second);
    const int zusatzEnde = ersteLeereZeile(weitere);
    for (const auto& [bezug, z] : weitere.zellen)
        if (bezug.zeile >= kErstePosition && bezug.zeile < zusatzEnde)
            setzen(m, {bis + bezug.zeile - kErstePosition, bezug.spalte}, z);
    return m;
}

} // namespace

Arbeitsmappe Positionen_Anhaengen(const Arbeitsmappe& blatt, const Arbeitsmappe& zusatz) {
    return zusammensetzen(blatt, ersteLeereZeile(blatt.blaetter().front()), zusatz);
}

Arbeitsmappe Positionen_Unter_Kopf(const Arbeitsmappe& blatt, const Arbeitsmappe& zusatz) {
    return zusammensetzen(blatt, kErstePosition, zusatz);
}
