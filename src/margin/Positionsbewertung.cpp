/*
 * Values one row at one scenario point in four volatility layers, losses positive. Serie and
 * SerieBewerten price an option series once per point, reusing the price of any layer whose
 * volatility equals an earlier one. Zeilenbewertung fixes a row's multiplier, underlying price and
 * weather value before the walk. Bewerten then builds the row's Positionswert: futures from the
 * price distance D, options from their series' prices, with the short option minimum applied at
 * the adverse end.
 */
#include "margin/Positionsbewertung.h"

#include "store/Referenzdaten.h"

#include <algorithm>

namespace Margin {
namespace {

bool istArt(const Produktsatz& p, const char* art) {
    return p.Art.compare(art, Qt::CaseInsensitive) == 0;
}

// A weather future's loss is its price distance to the bound, at most the margin parameter.
double wetterwert(const Rechenumgebung& u, const Klassensatz& klasse, const Berechnungszeile& z,
                  const Produktsatz& p) {
    // w caps the loss; e.g. w = 300 at price 98 gives long min(9790, 300) = 300 and short min(200,
    // 300) = 200.
    const double w =
        klasse.MarginParameter * Laufzeitfaktor(u.daten, p, z.MarginKlasse, z.LaufzeitIndex) * 100;
    if (z.lang) return std::min((z.Akt_Preis_Neu - 0.1) * 100, w);
    if (z.kurz) return std::min((100 - z.Akt_Preis_Neu) * 100, w);
    return 0;
}

void futurewert(const Zeilenbewertung& b, const Bewertungspunkt& pt, Positionswert& w) {
    const Berechnungszeile& z = b.zeile;
    // Rows with no open positions stay 0 in every layer.
    if (z.OffenePositionen <= 0) return;
    double q = 0;
    if (istArt(b.produkt, "W"))
        q = z.OffenePositionen * b.wetterwert;
    else if (z.lang || z.kurz)
        q = (z.lang ? -1 : 1) * z.OffenePositionen * pt.punkt.D * b.N;
    w.wert.fill(q);
}

// At the adverse end of the range the uncovered part of a short option is worth at least its
// minimum value, the covered part its theoretical value. Interest rate options are margined
// net of the premium received, except where the minimum binds.
void kurzeOption(const Zeilenbewertung& b, const Bewertungspunkt& pt,
                 const std::array<double, 4>& preise, Positionswert& w) {
    const Berechnungszeile& z = b.zeile;
    const bool zins = istArt(b.produkt, "Z");
    // Calls are adverse at the last point, the top of the range; puts at the first point, and only
    // if the current price lies above its lower bound.
    const bool nachteilig =
        z.call ? pt.punkt.letzter : (pt.punkt.E == 0 && z.Akt_Preis_Neu > pt.lo);
    for (Schicht s : {Ohne, Up, Neutral, Down}) {
        w.wert[s] = z.Anzahl * b.N * preise[s];
        if (nachteilig) {
            // Example: Anzahl 10, 4 open, N 1, price 2, sopa 5: wert 20, sopa 4·5 + 6·2 = 32, so
            // the minimum adds 12 and the value becomes 32.
            w.sopa[s] =
                z.OffenePositionen * z.sopa(s) + (z.Anzahl - z.OffenePositionen) * b.N * preise[s];
            if (w.sopa[s] > w.wert[s] && z.OffenePositionen > 0) {
                w.minimum[s] = w.sopa[s] - (w.wert[s] - (zins ? z.Betrag : 0));
                w.wert[s] = w.sopa[s];
                continue;
            }
        }
        // Where the minimum does not bind, an interest rate option is netted against its premium
        // Betrag.
        if (zins) w.wert[s] -= z.Betrag;
    }
}

void optionswert(const Zeilenbewertung& b, const Serienpreise& p, const Bewertungspunkt& pt,
                 Positionswert& w) {
    const Berechnungszeile& z = b.zeile;
    // Entry 0 is the implied volatility; only the three shifted ones are kept.
    std::copy(p.vola.begin() + 1, p.vola.end(), w.vola.begin());
    if (!z.call && !z.put) return;
    if (z.lang) {
        const double praemie = istArt(b.produkt, "Z") ? z.Betrag : 0;
        for (Schicht s : {Ohne, Up, Neutral, Down})
            w.wert[s] = -z.Anzahl * b.N * p.preis[s] + praemie;
    } else if (z.kurz) {
        kurzeOption(b, pt, p.preis, w);
    }
}

} // namespace

Serie::Serie(const Rechenumgebung& umgebung, const Berechnungszeile& z, const Produktsatz& p)
    : u(umgebung)
    , zeile(z)
    , kontext(preiskontext(umgebung, z, p))
    , O(Basiskurs(umgebung, z, p))
    , kurve(ZeilenShiftkurve(umgebung, z, p, O)) {}

// Equal volatilities (a shift of 0) share one price.
Serienpreise SerieBewerten(const Serie& s, double B, double P) {
    Serienpreise p;
    // C moves O by the point's distance from P.
    p.C = s.O + (B - P);
    p.vola = Volatilitaeten(s.kurve, s.zeile.ImplVola, s.O, p.C);
    if (!s.zeile.call && !s.zeile.put) return p;
    for (size_t i = 0; i < 4; ++i) {
        // E.g. volatilities 0.2, 0.25, 0.2, 0.15 are priced three times, layer 2 taking layer 0's
        // price.
        const auto gleich =
            std::find(p.vola.begin(), p.vola.begin() + std::ptrdiff_t(i), p.vola[i]);
        p.preis[i] = gleich != p.vola.begin() + std::ptrdiff_t(i)
                         ? p.preis[size_t(gleich - p.vola.begin())]
                         : Zeilenpreis(s.u, s.kontext, s.zeile, p.vola[i], p.C);
    }
    return p;
}

Zeilenbewertung::Zeilenbewertung(const Rechenumgebung& u, const Klassensatz& klasse,
                                 const Berechnungszeile& z, const Produktsatz& p)
    : zeile(z)
    , produkt(p)
    , N(Multiplikator(u, z, p))
    , O(Basiskurs(u, z, p))
    , wetterwert(z.future && istArt(p, "W") ? Margin::wetterwert(u, klasse, z, p) : 0) {}

Positionswert Bewerten(const Zeilenbewertung& b, const Serienpreise* preise,
                       const Bewertungspunkt& pt) {
    Positionswert w;
    w.C = b.O + (pt.punkt.B - pt.P);
    // Options without series prices, and rows that are neither future nor option, stay 0.
    if (b.zeile.future)
        futurewert(b, pt, w);
    else if (b.zeile.option && preise)
        optionswert(b, *preise, pt, w);
    return w;
}

} // namespace Margin
