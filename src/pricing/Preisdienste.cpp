/*
 * Turns a position's context into model inputs and the models' results into prices and implied
 * volatilities. ImpliziteVolaAnfrage reads the dividend date and the maturity's rate into a
 * request. ImpliziteVola evaluates it through Modellrechnung and falls back to 25.
 * ImpliziteVolasVorausberechnen evaluates distinct tree requests in parallel into the model
 * memory, so that the ImpliziteVola calls made afterwards in row order find them there. This only
 * helps while a Modellgedaechtnis object lives. Optionspreis builds its inputs from days and never
 * returns less than the minimum price.
 */
#include "pricing/Preisdienste.h"

#include "calendar/DatumQt.h"
#include "pricing/Kennungen.h"
#include "pricing/Modellauswahl.h"
#include "pricing/Modellgedaechtnis.h"
#include "pricing/Parallelarbeit.h"
#include "pricing/Rechenfehler.h"
#include "store/Referenzdaten.h"

#include <string_view>
#include <unordered_set>

namespace {

// The code as the model selection spells it; empty when OPM names no model.
std::string_view modellcode(const QString& OPM) {
    // The returned view points at a string literal, so it stays valid inside a stored Volaanfrage.
    for (std::string_view code : {"BS", "TB76", "CRA", "CRF"})
        if (istKennung(OPM, code.data())) return code;
    return {};
}

void fehler56Melden(bool interaktiv, const Preiskontext& k) {
    if (!k.meldungen) return;
    // Interactive callers get the numbered message; others get an error log row with the context's
    // row number and product and type 'F'.
    if (interaktiv)
        k.meldungen->Fehlermeldung_Zeigen(56);
    else
        k.meldungen->Fehlerzeile_Anhaengen(k.ZeilenNr, k.Prod_Neu, 56, 'F', {});
}

} // namespace

// A stored dividend date keeps the order it was written in (the product file's "30.04.27"): it
// is read by its own separator, so that the margin does not follow the date style shown.
int TageBisDatum(const QString& text, Datum Berechnungsdatum, const Datumstext::Stil& stil) {
    const std::optional<QDate> datum = Datumstext::lesenNachTrenner(text, stil);
    // A text that is not a date, or an invalid calculation date, counts as 0 days.
    if (!datum || !Berechnungsdatum.gueltig()) return 0;
    // A date 3 days before the calculation date gives −3, clamped to 0.
    return std::max(ausQDate(*datum) - Berechnungsdatum, 0);
}

int TageBisDatum(const QString& text, const Preiskontext& kontext) {
    return TageBisDatum(text, kontext.Berechnungsdatum, kontext.datumsstil);
}

double ZinssatzJeLaufzeit(const QString& Art, const Preiskontext& kontext) {
    const Produktsatz& p = kontext.produkt;
    if (p.LZB.trimmed().startsWith('V', Qt::CaseInsensitive) || istKennung(p.Produkt, "JLU") ||
        istKennung(p.Produkt, "HMAV") || istKennung(Art, "Z"))
        return 0;
    const int k = kontext.LaufzeitIndex;
    const double zins = k >= 0 && k < static_cast<int>(kontext.zinsen.Zinssatz.size())
                            ? kontext.zinsen.Zinssatz[static_cast<std::size_t>(k)]
                            : 0;
    // A rate of 0, or a missing column, becomes 0.01.
    return zins == 0 ? 0.01 : zins;
}

Volaanfrage ImpliziteVolaAnfrage(Optionsart art, const QString& DividendenTage, const QString& OPM,
                                 const Preiskontext& kontext, const QString& Art, double Dividende,
                                 double Tage, double Optionspreis, double Basis, double Kurs) {
    // The traded price travels in the Vola field, which the implied-volatility operation reads as
    // its target. The dividend days are taken unshifted here, unlike in Optionspreis.
    return {modellcode(OPM), art,
            Optionsdaten{.DivTage = static_cast<long double>(TageBisDatum(DividendenTage, kontext)),
                         .Dividende = Dividende,
                         .Tage = Tage,
                         .Zins = ZinssatzJeLaufzeit(Art, kontext),
                         .Vola = Optionspreis,
                         .Basis = Basis,
                         .Kurs = Kurs}};
}

double ImpliziteVola(Optionsart art, const QString& DividendenTage, const QString& OPM,
                     bool interaktiv, bool& fehlgeschlagen, const Preiskontext& kontext,
                     const QString& Art, double Dividende, double Tage, double Optionspreis,
                     double Basis, double Kurs) {
    return ImpliziteVola(ImpliziteVolaAnfrage(art, DividendenTage, OPM, kontext, Art, Dividende,
                                              Tage, Optionspreis, Basis, Kurs),
                         interaktiv, fehlgeschlagen, kontext);
}

double ImpliziteVola(const Volaanfrage& anfrage, bool interaktiv, bool& fehlgeschlagen,
                     const Preiskontext& kontext) {
    fehlgeschlagen = false;
    const auto ergebnis =
        Modellrechnung(anfrage.code, Modelloperation::ImplVola, anfrage.art, anfrage.e);
    // Unknown model: 25 and the flag, without error 56.
    if (!ergebnis) {
        fehlgeschlagen = true;
        return 25;
    }
    const double vola = ergebnis->Wert;
    // Black-Scholes returns its starting 50 % when the search could not take a step.
    const bool verworfen = anfrage.code == "BS" && (vola == 50 || vola > 200);
    // Black-Scholes at exactly 50 or at 201 is rejected, while a tree result of 250 is accepted.
    if (vola > 0 && !verworfen) return vola;
    fehlgeschlagen = true;
    fehler56Melden(interaktiv, kontext);
    return 25;
}

void ImpliziteVolasVorausberechnen(const std::vector<Volaanfrage>& anfragen, int threads) {
    std::vector<const Volaanfrage*> verschieden;
    // The same key as the memory uses, so rows with identical inputs are computed once.
    std::unordered_set<Modellgedaechtnis::Schluessel, Modellgedaechtnis::Streuung> gesehen;
    for (const Volaanfrage& a : anfragen) {
        const TOptionsRechenModell* modell = ModellFuer(a.code);
        // Closed-form requests are skipped: the pass over the rows computes them directly.
        if (Modellgedaechtnis::lohnend(modell) &&
            gesehen
                .insert(
                    Modellgedaechtnis::schluessel(modell, Modelloperation::ImplVola, a.art, a.e))
                .second)
            verschieden.push_back(&a);
    }
    ParallelFuer(verschieden.size(), threads, [&](std::size_t i) {
        const Volaanfrage& a = *verschieden[i];
        // The result is dropped, because only filling the memory matters here. A Rechenfehler is
        // swallowed so that the other requests go on, and the later pass meets the failure again
        // and reports it.
        try {
            Modellrechnung(a.code, Modelloperation::ImplVola, a.art, a.e);
        } catch (const Rechenfehler&) {
        }
    });
}

double Optionspreis(Optionsart art, int dividendenTage, const QString& OPM, const QString& Art,
                    const Preiskontext& kontext, double Mindestpreis, double Dividende, double Tage,
                    double Vola, double Basis, double Kurs) {
    // 10 days to the dividend give 9. 0 or fewer give 0.
    const Optionsdaten e{.DivTage =
                             static_cast<long double>(dividendenTage > 0 ? dividendenTage - 1 : 0),
                         .Dividende = Dividende,
                         .Tage = Tage,
                         .Zins = ZinssatzJeLaufzeit(Art, kontext),
                         .Vola = Vola,
                         .Basis = Basis,
                         .Kurs = Kurs};
    const auto ergebnis = Modellrechnung(modellcode(OPM), Modelloperation::Preis, art, e);
    const double preis = ergebnis ? ergebnis->Wert : 0;
    // An unknown model gives 0, so the minimum price comes back. A model price of 0.004 with a
    // minimum of 0.01 gives 0.01.
    return Mindestpreis > preis ? Mindestpreis : preis;
}
