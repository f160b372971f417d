/*
 * Pairs each class key of this run with an earlier key whose results still hold, and copies those
 * results in. A key matches when an earlier key has the same key string, its margin class has the
 * same input rows in both runs, and its own and bond/equity rows map to the same input rows in
 * order. uebernehmen then copies the key's Berechnung rows, Ausgabe1 row and chart rows,
 * re-pointing them at this run's rows and products. diagrammzeilen and uebernehmen need
 * uebernommen(i) to be true.
 */
#include "margin/Klassenuebernahme.h"

#include "margin/Berechnungslauf.h"
#include "margin/Vergleiche.h"

#include <QHash>
#include <algorithm>

namespace Margin {
namespace {

// The lists hold input row numbers, sorted, so two runs compare equal however their Berechnung
// orders the rows.
Klassenstaende::ZeilenJeKlasse klassenzeilen(const std::vector<Berechnungszeile>& berechnung) {
    Klassenstaende::ZeilenJeKlasse je;
    for (const Berechnungszeile& z : berechnung) je[schluessel(z.MarginKlasse)].push_back(z.Zeile);
    for (auto& zeilen : je) std::sort(zeilen.begin(), zeilen.end());
    return je;
}

std::vector<int> eingabezeilen(const std::vector<int>& indizes,
                               const std::vector<Berechnungszeile>& berechnung) {
    std::vector<int> zeilen;
    for (int i : indizes) zeilen.push_back(berechnung[size_t(i)].Zeile);
    return zeilen;
}

// Comparing the lists in order needs equal counts and positions; uebernehmen relies on this to
// copy earlier row r onto row r.
bool gleicheZeilen(const Klassenauftrag& a, const std::vector<Berechnungszeile>& berechnung,
                   const Klassenauftrag& b, const std::vector<Berechnungszeile>& vorher) {
    return a.MarginKlasse == b.MarginKlasse && a.MK_neu == b.MK_neu &&
           eingabezeilen(a.zeilen, berechnung) == eingabezeilen(b.zeilen, vorher) &&
           eingabezeilen(a.kassazeilen, berechnung) == eingabezeilen(b.kassazeilen, vorher);
}

} // namespace

Klassenuebernahme::Klassenuebernahme(const Ergebnis* vorher,
                                     const std::vector<Klassenauftrag>& auftraege,
                                     const std::vector<Berechnungszeile>& berechnung)
    : vorher_(vorher && vorher->Klassen ? vorher : nullptr)
    , auftraege_(auftraege)
    , alt_(auftraege.size())
    , zeilenJeKlasse_(klassenzeilen(berechnung)) {
    // Without class states every alt_ entry stays empty.
    if (!vorher_) return;
    const Klassenstaende& k = *vorher_->Klassen;
    const auto& neu = zeilenJeKlasse_;
    const auto& alt = k.zeilenJeKlasse;
    QHash<QString, size_t> alterSchluessel;
    for (size_t j = 0; j < k.auftraege.size(); ++j)
        alterSchluessel.insert(schluessel(k.auftraege[j].MK_neu), j);
    for (size_t i = 0; i < auftraege.size(); ++i) {
        const Klassenauftrag& a = auftraege[i];
        const auto j = alterSchluessel.constFind(schluessel(a.MK_neu));
        // value gives an empty list for a class absent from one run, which never equals the
        // nonempty list of the other.
        if (j == alterSchluessel.cend() ||
            neu.value(schluessel(a.MarginKlasse)) != alt.value(schluessel(a.MarginKlasse)) ||
            !gleicheZeilen(a, berechnung, k.auftraege[*j], vorher_->Berechnung))
            continue;
        alt_[i] = *j;
    }
    // Maps input row to this run's Berechnung index; input rows absent here stay 0.
    for (size_t i = 0; i < berechnung.size(); ++i) {
        const auto zeile = size_t(berechnung[i].Zeile);
        if (zeile >= neueZeile_.size()) neueZeile_.resize(zeile + 1);
        neueZeile_[zeile] = int(i);
    }
}

size_t Klassenuebernahme::diagrammzeilen(size_t i) const {
    const std::vector<size_t>& beginn = vorher_->Klassen->ausgabe2Beginn;
    // ausgabe2Beginn holds one more entry than keys; e.g. beginnings 0, 4, 9 give key 1 five chart
    // rows.
    return beginn[*alt_[i] + 1] - beginn[*alt_[i]];
}

void Klassenuebernahme::uebernehmen(size_t i, Ergebnis& e) const {
    const Klassenstaende& k = *vorher_->Klassen;
    const Klassenauftrag& a = auftraege_[i];
    const Klassenauftrag& alt = k.auftraege[*alt_[i]];
    const auto zeilen = [&](const std::vector<int>& neu, const std::vector<int>& vorher) {
        for (size_t r = 0; r < neu.size(); ++r) {
            Berechnungszeile& z = e.Berechnung[size_t(neu[r])];
            const Produktsatz* produkt = z.produkt; // of this run's reference data
            // The earlier row replaces this one whole, but its product pointer belongs to the
            // earlier reference data, so this run's pointer is put back.
            z = vorher_->Berechnung[size_t(vorher[r])];
            z.produkt = produkt;
        }
    };
    zeilen(a.zeilen, alt.zeilen);
    zeilen(a.kassazeilen, alt.kassazeilen);
    e.Ausgabe1[a.ausgabe1] = k.ausgabe1[alt.ausgabe1];
    const auto von = vorher_->Ausgabe2.begin() + std::ptrdiff_t(k.ausgabe2Beginn[*alt_[i]]);
    // The rows of one series follow each other: their product is looked up once.
    const Produktsatz* gelesen = nullptr;
    const Produktsatz* neu = nullptr;
    for (auto d = von; d != von + std::ptrdiff_t(diagrammzeilen(i)); ++d) {
        Ausgabe2Zeile& zeile = e.Ausgabe2.emplace_back(*d);
        // Earlier Berechnung index, then input row, then this run's Berechnung index.
        zeile.zeile = neueZeile_[size_t(vorher_->Berechnung[size_t(d->zeile)].Zeile)];
        // Looked up by product name only when the product changes; rows without a product keep
        // their null pointer.
        if (d->produkt && d->produkt != gelesen) {
            gelesen = d->produkt;
            neu = e.daten->referenz.produkt(gelesen->Produkt);
        }
        if (d->produkt) zeile.produkt = neu;
    }
}

} // namespace Margin
