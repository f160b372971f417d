#include "pricing/Binomialbaum.h"

#include "pricing/Rueckwaertsinduktion.h"
#include "pricing/TOptionsRechenModell.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSchritte = 120;

long double ausuebung(long double s, long double P, long double K) {
    return s * (P - K);
}

// The values at the dividend date: exercise on the cum-dividend price, or hold the option into
// the ex-dividend tree. The sub-trees share their constants; each checks its own spot. A spot
// that the dividend uses up (code 1) leaves an option on a worthless underlying, which is
// exercised at once: a put is worth its strike then, not nothing. A call whose sub-tree is
// bounded below its exercise value is exercised without valuing the sub-tree: the maximum
// would pick the exercise value all the same.
void exDividendenwerte(Optionsart art, Fehlercode& Fehler, const Optionsdaten& u, const Knoten& P,
                       Knoten& V, int k) {
    Optionsdaten ex = u;
    ex.Tage = u.Tage - u.DivTage;
    const Binomialbaum teilbaum(Baumart::Aktien, ex.Tage, u.Zins, u.Vola, kSchritte);
    const long double s = vorzeichen(art);
    const Knoten gewichte =
        art == Optionsart::Call && teilbaum.gueltig() ? teilbaum.pfadgewichte(kSchritte) : Knoten{};
    for (int j = 0; j <= k; ++j) {
        ex.Kurs = P[j] - u.Dividende;
        long double halten = 0;
        if (TOptionsRechenModell::ParameterPruefen(Fehler, ex)) {
            const auto grenze = art == Optionsart::Call && teilbaum.gueltig()
                                    ? teilbaum.callObergrenze(gewichte, u.Basis, ex.Kurs, kSchritte)
                                    : std::nullopt;
            if (grenze && *grenze < ausuebung(s, P[j], u.Basis))
                halten = *grenze;
            else if (teilbaum.gueltig())
                halten = teilbaum.bewerten(art, u.Basis, ex.Kurs, kSchritte);
            else
                Fehler = 3;
        } else if (Fehler == 1 && ex.Tage > 0.001) {
            halten = std::max(ausuebung(s, std::max(ex.Kurs, 0.0L), u.Basis), 0.0L);
        }
        V[j] = std::max(ausuebung(s, P[j], u.Basis), halten);
    }
}

} // namespace

long double Potenz(long double basis, long double exponent) {
    if (exponent == 0) return basis != 0 ? 1 : 0;
    if (basis > 0) return std::exp(exponent * std::log(basis));
    if (basis == 0 || exponent < 1 || exponent != std::floor(exponent)) return 0;
    return std::pow(basis, exponent);
}

Binomialbaum::Binomialbaum(Baumart art, long double T, long double r, long double sigma,
                           long double n)
    : art_(art)
    , dt_(T / n) {
    const long double R = std::exp(r * dt_);
    R_ = R;
    u_ = std::exp(sigma * std::sqrt(dt_));
    d_ = 1 / u_;
    u2_ = u_ * u_;
    p_ = ((art == Baumart::Aktien ? R : 1) - d_) / (u_ - d_);
    aufAbgezinst_ = p_ / R;
    abAbgezinst_ = (1 - p_) / R;
}

void Binomialbaum::kurse(Knoten& P, long double S, int m) const {
    P[0] = S * Potenz(d_, m);
    for (int j = 0; j < m; ++j) P[j + 1] = P[j] * u2_;
}

long double Binomialbaum::bewerten(Optionsart art, long double K, long double S, int n,
                                   Baumspitze* spitze) const {
    Knoten V;
    const long double unten = S * Potenz(d_, n);
    long double P = unten;
    const long double s = vorzeichen(art);
    for (int j = 0; j <= n; ++j, P *= u2_) V[j] = std::max(ausuebung(s, P, K), 0.0L);
    return rueckwaerts(art, K, n, V, unten, spitze);
}

long double Binomialbaum::rueckwaerts(Optionsart art, long double K, int schritte, Knoten& V,
                                      long double unten, Baumspitze* spitze) const {
    Knoten E;
    const long double s = vorzeichen(art);
    long double P = unten;
    long double oben = P;
    for (int i = 0; i <= 2 * schritte; ++i, P *= u_) {
        E[i] = ausuebung(s, P, K);
        oben = P;
    }
    Rueckwaertsinduktion(art, V, E, schritte, aufAbgezinst_, abAbgezinst_, spitze,
                         ausuebungswissen(art, K, oben));
    if (spitze && schritte >= 2) {
        spitze->gefuellt = true;
        spitze->u = u_;
        spitze->d = d_;
        spitze->dt = dt_;
    }
    return V[0];
}

// On a share that pays no dividend within the tree, holding a node whose two successors are
// worth their exercise values is worth about P − K/R (the probabilities make auf·u + ab·d = 1):
// K(1 − 1/R) more than the exercise value P − K of a call, as much less than the put's K − P.
// The rounding of the constants, of the prices along the levels and of the node's sum moves
// that by far less than 2⁻⁵⁰ (K + the highest price). Where the margin exceeds 2⁻⁴⁰ (K + that
// price), a call is therefore never exercised early (its values start at least at their
// exercise values, and so stay), and a put node whose successors are worth at most their
// exercise values plus 2⁻⁴⁵ (K + that price) is exercised: the maximum's choice is known.
Ausuebungswissen Binomialbaum::ausuebungswissen(Optionsart art, long double K,
                                                long double oben) const {
    if (art_ != Baumart::Aktien || !(K * (1 - 1 / R_) > 0x1p-40L * (K + oben))) return {};
    if (art == Optionsart::Call) return {Ausuebungswissen::Nie};
    return {Ausuebungswissen::Gebiet, 0x1p-45L * (K + oben)};
}

Knoten Binomialbaum::pfadgewichte(int n) const {
    Knoten w{};
    w[0] = Potenz(abAbgezinst_, n);
    for (int i = 0; i < n; ++i) w[i + 1] = w[i] * aufAbgezinst_ / abAbgezinst_ * (n - i) / (i + 1);
    return w;
}

// Never exercised early, the call's value is the sum over the leaves of their values times
// their path weights, each node computed as a sum of two terms of one sign; the rounding of all
// that and of the weights stays far below 2⁻⁴⁰ of the value.
std::optional<long double> Binomialbaum::callObergrenze(const Knoten& gewichte, long double K,
                                                        long double S, int n) const {
    if (!(aufAbgezinst_ > 0 && abAbgezinst_ > 0)) return std::nullopt;
    long double P = S * Potenz(d_, n);
    long double summe = 0;
    for (int i = 0; i <= n; ++i, P *= u2_)
        if (P > K) summe += gewichte[i] * (P - K);
    // P has gone one step past the highest leaf, above every price of the tree.
    if (ausuebungswissen(Optionsart::Call, K, P).art != Ausuebungswissen::Nie ||
        !std::isfinite(summe))
        return std::nullopt;
    return summe * (1 + 0x1p-40L);
}

Dividendenschritte DividendenschritteBestimmen(long double tD, long double T) {
    Dividendenschritte s;
    s.k = static_cast<int>(std::nearbyint(tD / T * s.n));
    if (s.k < 5 && tD > 0) {
        s.n = std::nearbyint(8 * T / tD);
        s.k = static_cast<int>(std::nearbyint(tD / T * s.n));
    }
    return s;
}

long double CRRBaum(Optionsart art, Baumart baumart, Fehlercode& Fehler, const Optionsdaten& u,
                    Baumspitze* spitze) {
    if (!TOptionsRechenModell::ParameterPruefen(Fehler, u)) return 0;
    const Binomialbaum baum(baumart, u.Tage, u.Zins, u.Vola, kSchritte);
    if (!baum.gueltig()) {
        Fehler = 3;
        return 0;
    }
    return baum.bewerten(art, u.Basis, u.Kurs, kSchritte, spitze);
}

long double CRRDividendenbaum(Optionsart art, Fehlercode& Fehler, const Optionsdaten& u,
                              Baumspitze* spitze) {
    if (u.Dividende == 0 || u.Tage < u.DivTage || u.DivTage < 0)
        return CRRBaum(art, Baumart::Aktien, Fehler, u, spitze);
    // Also bounds the trial volatilities of the implied-volatility search, whose growth
    // factors would otherwise leave the range of long double.
    if (!TOptionsRechenModell::ParameterPruefen(Fehler, u)) return 0;
    const Dividendenschritte schritte = DividendenschritteBestimmen(u.DivTage, u.Tage);
    const Binomialbaum baum(Baumart::Aktien, u.Tage, u.Zins, u.Vola, schritte.n);
    if (!baum.gueltig()) {
        Fehler = 3;
        return 0;
    }
    Knoten V;
    Knoten P;
    baum.kurse(P, u.Kurs, schritte.k);
    exDividendenwerte(art, Fehler, u, P, V, schritte.k);
    return baum.rueckwaerts(art, u.Basis, schritte.k, V, P[0], spitze);
}
