// The trees skip work where it cannot change a digit: worthless nodes, the maximum with the
// exercise value of calls on shares. Each tree here is compared with the plain induction, node
// by node with the maximum, written out below, to the last bit of the extended result.

#include "pricing/Binomialbaum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Baum {
    Baumart art;
    long double T, r, sigma;
    int n;
};

// The Cox-Ross-Rubinstein induction as written, every node and every maximum: from the values V
// of slice `schritte` whose lowest price is `unten`; the values of slices 0 to 2 into spitze.
long double vollstaendig(const Baum& b, Optionsart art, long double K, std::vector<long double> V,
                         int schritte, long double unten, Baumspitze* spitze = nullptr) {
    const long double dt = b.T / b.n;
    const long double R = std::exp(b.r * dt);
    const long double u = std::exp(b.sigma * std::sqrt(dt));
    const long double d = 1 / u;
    const long double p = ((b.art == Baumart::Aktien ? R : 1) - d) / (u - d);
    const long double auf = p / R, ab = (1 - p) / R;
    const long double s = art == Optionsart::Call ? 1 : -1;
    std::vector<long double> E;
    long double P = unten;
    for (int i = 0; i <= 2 * schritte; ++i, P *= u) E.push_back(s * (P - K));
    for (int m = schritte - 1; m >= 0; --m)
        for (int j = 0; j <= m; ++j) {
            V[size_t(j)] = std::max(auf * V[size_t(j) + 1] + ab * V[size_t(j)],
                                    E[size_t(2 * j + schritte - m)]);
            if (spitze && m <= 2) spitze->V[m][j] = V[size_t(j)];
        }
    return V[0];
}

long double vollstaendig(const Baum& b, Optionsart art, long double K, long double S,
                         Baumspitze* spitze) {
    const long double u = std::exp(b.sigma * std::sqrt(b.T / b.n));
    const long double unten = S * Potenz(1 / u, b.n);
    std::vector<long double> V;
    long double P = unten;
    for (int j = 0; j <= b.n; ++j, P *= u * u)
        V.push_back(std::max((art == Optionsart::Call ? 1 : -1) * (P - K), 0.0L));
    return vollstaendig(b, art, K, V, b.n, unten, spitze);
}

bool bitgleich(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Shares and futures; rates from negative over nothing and next to nothing to high; short and
// long lives at high and low volatilities.
std::vector<Baum> baeume() {
    std::vector<Baum> b;
    for (Baumart art : {Baumart::Aktien, Baumart::Futures})
        for (long double r : {-0.01L, 0.0L, 1e-13L, 1e-9L, 0.025L, 0.3L})
            for (auto [T, sigma, n] : {std::tuple{0.58L, 0.3L, 120}, std::tuple{0.02L, 0.8L, 120},
                                       std::tuple{2.5L, 0.12L, 120}})
                b.push_back({art, T, r, sigma, n});
    return b;
}

TEST(Rueckwaertsinduktion, TreesGiveThePlainInductionToTheLastBit) {
    int verglichen = 0;
    for (const Baum& b : baeume()) {
        const Binomialbaum baum(b.art, b.T, b.r, b.sigma, b.n);
        if (!baum.gueltig()) continue;
        for (Optionsart art : {Optionsart::Call, Optionsart::Put})
            for (long double K : {20.0L, 38.5L, 42.0L, 45.25L, 90.0L}) {
                const long double S = 42.3L;
                Baumspitze spitze, erwartet;
                const long double mit = baum.bewerten(art, K, S, b.n, &spitze);
                const long double ohne = vollstaendig(b, art, K, S, &erwartet);
                const std::string fall = std::string(art == Optionsart::Call ? "call" : "put") +
                                         " K " + std::to_string(double(K)) + " r " +
                                         std::to_string(double(b.r)) + " T " +
                                         std::to_string(double(b.T));
                EXPECT_TRUE(bitgleich(mit, ohne)) << fall << ": " << double(mit);
                for (int m = 0; m <= 2; ++m)
                    for (int j = 0; j <= m; ++j)
                        EXPECT_TRUE(bitgleich(spitze.V[m][j], erwartet.V[m][j]))
                            << fall << ", node " << m << "/" << j;
                ++verglichen;
            }
    }
    EXPECT_GT(verglichen, 300);
}

// From a slice like the dividend date's: each node worth its exercise value or more (what
// holding the ex-dividend option is worth), prices of another rounding than the tree's levels.
TEST(Rueckwaertsinduktion, FromADividendSliceAsTheFullInduction) {
    const Baum b{Baumart::Aktien, 0.58L, 0.025L, 0.3L, 120};
    const Binomialbaum baum(b.art, b.T, b.r, b.sigma, b.n);
    for (Optionsart art : {Optionsart::Call, Optionsart::Put})
        for (int k : {5, 37, 60}) {
            Knoten P;
            baum.kurse(P, 42.3L, k);
            Knoten V;
            std::vector<long double> start;
            for (int j = 0; j <= k; ++j) {
                const long double ausuebung = (art == Optionsart::Call ? 1 : -1) * (P[j] - 40);
                V[j] = std::max(ausuebung, j % 3 ? 0.0L : ausuebung + 0.25L * (j % 4));
                start.push_back(V[j]);
            }
            EXPECT_TRUE(bitgleich(baum.rueckwaerts(art, 40, k, V, P[0], nullptr),
                                  vollstaendig(b, art, 40, start, k, P[0])))
                << k;
        }
}

// The dividend tree as written: at each node of the dividend date the larger of the exercise
// value and the full induction of the ex-dividend tree; then the full induction to today.
long double dividendenbaum(Optionsart art, const Optionsdaten& e) {
    const Dividendenschritte st = DividendenschritteBestimmen(e.DivTage, e.Tage);
    const Baum haupt{Baumart::Aktien, e.Tage, e.Zins, e.Vola, int(st.n)};
    const Baum ex{Baumart::Aktien, e.Tage - e.DivTage, e.Zins, e.Vola, 120};
    const long double u = std::exp(e.Vola * std::sqrt(e.Tage / st.n));
    const long double unten = e.Kurs * Potenz(1 / u, st.k);
    const long double s = art == Optionsart::Call ? 1 : -1;
    std::vector<long double> V;
    long double P = unten;
    for (int j = 0; j <= st.k; ++j, P *= u * u)
        V.push_back(
            std::max(s * (P - e.Basis), vollstaendig(ex, art, e.Basis, P - e.Dividende, nullptr)));
    return vollstaendig(haupt, art, e.Basis, V, st.k, unten);
}

// Calls deep in the money, where exercising before the dividend beats holding, at the money and
// out of it; a dividend half way and one three days ahead (the narrow steps); a rate too small
// to tell holding from exercising.
TEST(Rueckwaertsinduktion, DividendTreeAsTheFullInductionOfEverySubTree) {
    for (Optionsart art : {Optionsart::Call, Optionsart::Put})
        for (long double r : {1e-13L, 0.025L, 0.3L})
            for (long double tD : {0.29L, 3 / 365.0L})
                for (long double K : {20.0L, 30.0L, 42.0L, 55.0L}) {
                    const Optionsdaten e{.DivTage = tD,
                                         .Dividende = 1.2L,
                                         .Tage = 0.58L,
                                         .Zins = r,
                                         .Vola = 0.3L,
                                         .Basis = K,
                                         .Kurs = 42.3L};
                    Fehlercode fehler = 0;
                    EXPECT_TRUE(
                        bitgleich(CRRDividendenbaum(art, fehler, e), dividendenbaum(art, e)))
                        << (art == Optionsart::Call ? "call" : "put") << " r " << double(r)
                        << " tD " << double(tD) << " K " << double(K);
                    EXPECT_EQ(fehler, 0);
                }
}

} // namespace
