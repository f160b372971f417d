/*
 * Builds the pricing inputs for one input row: the pricing context, the underlying price and the
 * implied-volatility request. ImplVola_Berechnen joins them: it recomputes the row's amount, asks
 * for the implied volatility and stores it rounded to four decimals. Overloads taking a row index
 * read the row from the table, while the Position overloads price a row object passed in directly.
 */
#include "calendar/DatumQt.h"
#include "calendar/LaufzeitenInstanzen.h"
#include "input/Eingabelogik.h"
#include "input/Zeilenupdate.h"
#include "pricing/PreisJeLaufzeit.h"
#include "pricing/Preisdienste.h"
#include "shell/Programm.h"
#include "store/Produktarten.h"

#include <cfenv>
#include <cmath>

// The rounding mode is set to nearest-even only for this step and then restored. For example,
// 0.28125 times 10000 is 2812.5, which rounds to 2812, giving 0.2812.
double Eingabelogik::aufVierStellen(double wert) {
    // Half to even, as the rounding of the described system does.
    const int vorher = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double gerundet = std::nearbyint(wert * 10000) / 10000;
    std::fesetround(vorher);
    return gerundet;
}

Preiskontext Eingabelogik::preiskontext(int zeile, const Produktsatz& p) {
    return preiskontext(tabelle_.zeile(zeile), zeile, p);
}

Preiskontext Eingabelogik::preiskontext(const Position& z, int zeile, const Produktsatz& p) {
    Preiskontext k{Preisfenster::Eingabe, p, referenz_.zinsen(), LaufzeitenAktuell};
    k.LaufzeitIndex = z.LaufzeitIndex;
    k.Berechnungsdatum = ausQDate(zustand_.Berechnungsdatum);
    k.datumsstil = Programm::instanz().datumstextStil();
    k.meldungen = &meldungsanbindung_;
    // The row number in the context is 1-based, for the pricing module's reports.
    k.ZeilenNr = zeile + 1;
    k.Prod_Neu = p.Produkt;
    return k;
}

double Eingabelogik::laufzeitpreis(int zeile, const Produktsatz& p) {
    return laufzeitpreis(tabelle_.zeile(zeile), zeile, p);
}

double Eingabelogik::laufzeitpreis(const Position& z, int zeile, const Produktsatz& p) {
    // The maturities are built first, because PreisJeLaufzeit looks up the row's maturity index in
    // them.
    maturitaetenAufbauen(p);
    return PreisJeLaufzeit(preiskontext(z, zeile, p), z.LaufzeitIndex, p.UnderlyingPrice,
                           p.AktPreis);
}

double Eingabelogik::basiswertpreis(int zeile, const Produktsatz& p) {
    return basiswertpreis(tabelle_.zeile(zeile), zeile, p);
}

double Eingabelogik::basiswertpreis(const Position& z, int zeile, const Produktsatz& p) {
    // Products priced by maturity use the price of the row's maturity; all others use the
    // product's current price.
    return Produktarten::preisNachLaufzeit(p) ? laufzeitpreis(z, zeile, p) : p.AktPreis;
}

std::optional<Volaanfrage> Eingabelogik::volaanfrage(const Position& z, int zeile,
                                                     const Produktsatz& p) {
    const double kurs = basiswertpreis(z, zeile, p);
    const QString art = z.ProduktArt.trimmed().toUpper();
    // A row marked neither C nor P gives no request, and its ImplVola stays as it was.
    if (art != "C" && art != "P") return std::nullopt;
    return ImpliziteVolaAnfrage(art == "C" ? Optionsart::Call : Optionsart::Put, p.DividendenTage,
                                p.OPM, preiskontext(z, zeile, p), p.Art, p.Dividende,
                                z.Laufzeit_Tage, z.TradePrice, z.Basispreis, kurs);
}

bool Eingabelogik::ImplVola_Berechnen(int zeile, bool interaktiv) {
    Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    // Only option products of a derivative type are calculated; anything else returns false
    // without touching the row.
    if (!p || !Produktarten::IstDerivatTyp(p->Art) || p->O_F != "O") return false;
    const Zeilenupdate guard(zustand_.ZeilenUpdate);
    // For example, a multiplier of 100, a quantity of 10 and a trade price of 2.5 give an amount
    // of 2500.
    z.Betrag = p->Multiplikator * (z.Anzahl * z.TradePrice);
    bool fehlgeschlagen = false;
    if (const auto anfrage = volaanfrage(z, zeile, *p))
        z.ImplVola = aufVierStellen(
            ImpliziteVola(*anfrage, interaktiv, fehlgeschlagen, preiskontext(zeile, *p)));
    return fehlgeschlagen;
}
