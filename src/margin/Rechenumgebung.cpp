/*
 * Holds the run's shared read-only data: each product's maturities and dividend days, computed
 * once in the constructor, plus the cancel flag and the thread count handed to ParallelFuer.
 */
#include "margin/Rechenumgebung.h"

#include "calendar/LaufzeitenBerechnen.h"
#include "pricing/Parallelarbeit.h"
#include "pricing/Preisdienste.h"

namespace Margin {

Rechenumgebung::Rechenumgebung(const Berechnungsdaten& d,
                               const std::vector<Berechnungszeile>& berechnung,
                               const std::vector<VolaShiftZeile>& vola_shifts_berechnung,
                               const std::atomic<bool>* abbruch, int threads)
    : daten(d)
    , volaShifts(vola_shifts_berechnung)
    , abbruch_(abbruch)
    , threads_(threads) {
    for (const Berechnungszeile& z : berechnung) {
        // Rows without a product are skipped, and each product is computed once however many rows
        // share it.
        if (!z.produkt || produktwerte_.contains(z.produkt)) continue;
        const Produktsatz& p = *z.produkt;
        Produktwerte& w = produktwerte_[z.produkt];
        LaufzeitenBerechnen(w.laufzeiten, p.Produkt.toStdString(), double(p.Laufzeit),
                            p.LZB.toStdString(), d.Berechnungsdatum, d.kalender);
        w.dividendenTage = TageBisDatum(p.DividendenTage, d.Berechnungsdatum, d.Datumsstil);
    }
}

const Produktwerte& Rechenumgebung::werte(const Produktsatz& p) const {
    static const Produktwerte keine;
    const auto it = produktwerte_.constFind(&p);
    // A product not seen in the constructor gets an empty Produktwerte with 0 dividend days.
    return it == produktwerte_.constEnd() ? keine : *it;
}

void Rechenumgebung::abbruchPruefen() const {
    // Without a flag the run never stops; a set flag throws at the next check.
    if (abbruch_ && abbruch_->load(std::memory_order_relaxed)) throw Berechnungsabbruch{};
}

void Rechenumgebung::parallelFuer(size_t n, const std::function<void(size_t)>& f,
                                  const std::function<void()>& zwischendurch) const {
    ParallelFuer(n, threads_, f, zwischendurch);
}

} // namespace Margin
