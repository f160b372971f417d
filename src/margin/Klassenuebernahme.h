#pragma once

#include "margin/Berechnungszeile.h"
#include "margin/Ergebniszeilen.h"
#include "margin/Klassenlauf.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace Margin {

struct Ergebnis;

// Every class key of a run right after its steps and valuations, before the currency
// conversion and the totals touch its Ausgabe1 row: what a later run of the same rows with more
// rows after them takes over. The run's Berechnung is as the steps left it (nothing after them
// writes it). The chart rows of key i are those of the run's Ausgabe2 from ausgabe2Beginn[i] to
// ausgabe2Beginn[i + 1].
struct Klassenstaende {
    // The rows in the input of each margin class (under its key), ascending.
    using ZeilenJeKlasse = QHash<QString, std::vector<int>>;

    std::vector<Klassenauftrag> auftraege;
    ZeilenJeKlasse zeilenJeKlasse;
    std::vector<Ausgabe1Zeile> ausgabe1;
    std::vector<size_t> ausgabe2Beginn;
};

// Which class keys of a run come out as they did in an earlier run: those whose margin class
// has exactly the earlier run's rows (by their row in the input) and whose key has the same
// rows. A class touches only its own rows, so the earlier results stand for such a key.
class Klassenuebernahme {
public:
    // `vorher` may be null: then nothing is taken over.
    Klassenuebernahme(const Ergebnis* vorher, const std::vector<Klassenauftrag>& auftraege,
                      const std::vector<Berechnungszeile>& berechnung);

    bool uebernommen(size_t i) const { return alt_[i].has_value(); }
    // The number of chart rows of key i, taken over.
    size_t diagrammzeilen(size_t i) const;
    // Key i as the earlier run left it: its rows and its Ausgabe1 row written into e, its
    // chart rows appended to e's, pointing at e's rows and products.
    void uebernehmen(size_t i, Ergebnis& e) const;
    // The rows in the input of each margin class of this run, for its own class states.
    const Klassenstaende::ZeilenJeKlasse& zeilenJeKlasse() const { return zeilenJeKlasse_; }

private:
    const Ergebnis* vorher_;
    const std::vector<Klassenauftrag>& auftraege_;
    std::vector<std::optional<size_t>> alt_; // the earlier key of each key
    std::vector<int> neueZeile_;             // row in the input → Berechnung row of this run
    Klassenstaende::ZeilenJeKlasse zeilenJeKlasse_;
};

} // namespace Margin
