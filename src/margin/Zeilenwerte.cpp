/*
 * Derives the per-row inputs of the margin calculation: a class parameter's interval, an option
 * row's price, the underlying price and the contract multiplier. Product rules choose each path.
 * Products margined by runtime scale by FPPARA factors and take prices per runtime. Power
 * contracts take their size from the calendar.
 */
#include "margin/Zeilenwerte.h"

#include "margin/Produktregeln.h"
#include "pricing/PreisJeLaufzeit.h"
#include "pricing/Preisdienste.h"
#include "store/Produktarten.h"

namespace Margin {

double Laufzeitfaktor(const Berechnungsdaten& daten, const Produktsatz& produkt,
                      const QString& klasse, int laufzeitIndex) {
    if (!nachLaufzeitMarginiert(produkt)) return 1;
    // A missing or non-positive FPPARA entry gives factor 1, so an unset parameter leaves the
    // interval unchanged.
    const double f =
        daten.FPPARA.value(Berechnungsdaten::FPPARASchluessel(klasse, laufzeitIndex), 0.0);
    return f > 0 ? f : 1;
}

double AmperoKontraktgroesse(const Kalenderdaten& kalender, const QString& produkt,
                             Datum letzterHT) {
    // Only an entry whose last trading day equals a valid given date counts. Otherwise the size is
    // 0, and through Multiplikator the multiplier is 0 as well.
    for (const Amperotermin& t : kalender.amperoVon(produkt.trimmed().toStdString()))
        if (letzterHT.gueltig() && t.LETZTER_HT == letzterHT) return double(t.CONTRACT_SIZE);
    return 0;
}

bool inPunkten(const QString& parameterArt) {
    // Trimmed and upper-cased, so " points" and "Punkte" both read as points.
    const QString art = parameterArt.trimmed().toUpper();
    return art == "PUNKTE" || art == "POINTS";
}

Preiskontext preiskontext(const Rechenumgebung& u, const Berechnungszeile& z,
                          const Produktsatz& p) {
    return {.fenster = Preisfenster::Ausgabe1,
            .produkt = p,
            .zinsen = u.daten.referenz.zinsen(),
            .laufzeiten = u.werte(p).laufzeiten,
            .LaufzeitIndex = z.LaufzeitIndex,
            .Berechnungsdatum = u.daten.Berechnungsdatum,
            .datumsstil = u.daten.Datumsstil};
}

double Zeilenpreis(const Rechenumgebung& u, const Preiskontext& k, const Berechnungszeile& z,
                   double vola, double kurs) {
    const Produktsatz& p = k.produkt;
    // The call flag alone picks call or put. Dividend days come from the product's values in the
    // environment, and the rest from the row and the context.
    return Optionspreis(z.call ? Optionsart::Call : Optionsart::Put, u.werte(p).dividendenTage,
                        p.OPM, p.Art, k, p.TickSize, p.Dividende, z.Laufzeit_Tage, vola,
                        z.Basispreis, kurs);
}

double Multiplikator(const Rechenumgebung& u, const Berechnungszeile& z, const Produktsatz& p) {
    return istStromkontrakt(p)
               ? AmperoKontraktgroesse(u.daten.kalender, z.Prod_Neu, z.letzterHandelstag)
               : p.Multiplikator;
}

double Basiskurs(const Rechenumgebung& u, const Berechnungszeile& z, const Produktsatz& p) {
    // Products not priced by runtime use the row's current price as it stands.
    if (!Produktarten::preisNachLaufzeit(p)) return z.Akt_Preis_Neu;
    return PreisJeLaufzeit(preiskontext(u, z, p), z.LaufzeitIndex, p.UnderlyingPrice,
                           z.Akt_Preis_Neu);
}

double Intervall(const Rechenumgebung& u, const Klassensatz& klasse, const Berechnungszeile& z,
                 const Produktsatz& p) {
    // A parameter in points is the interval itself; otherwise it is a percentage of the current
    // price. Example: 5 percent at a price of 200 gives 10, and a runtime factor of 1.5 makes 15.
    const double basis = inPunkten(klasse.ParameterArt)
                             ? klasse.MarginParameter
                             : klasse.MarginParameter * z.Akt_Preis_Neu / 100;
    return basis * Laufzeitfaktor(u.daten, p, z.MarginKlasse, z.LaufzeitIndex);
}

} // namespace Margin
