#include "pricing/Rueckwaertsinduktion.h"

#include <algorithm>

namespace {

// The nodes of each slice that can be worth anything. A node from which only worthless nodes
// can be reached (no value in the starting slice, no exercise value on the way) is worth
// exactly 0, so leaving it alone changes no digit of the result: for a call these lie at the
// bottom of the tree, for a put at the top. Far from the money most of a tree is such nodes.
class Wertbereich {
public:
    Wertbereich(Optionsart art, const Knoten& V, const Knoten& E, int schritte)
        : schritte_(schritte)
        , wertlosBis_(-1)
        , wertlosAb_(schritte + 1) {
        const auto wertlos = [&](int j) { return V[j] == 0 && E[2 * j] <= 0; };
        if (art == Optionsart::Call)
            while (wertlosBis_ < schritte && wertlos(wertlosBis_ + 1)) ++wertlosBis_;
        else
            while (wertlosAb_ > 0 && wertlos(wertlosAb_ - 1)) --wertlosAb_;
    }

    // The first and the last node of slice m to compute.
    int von(int m) const { return std::max(0, wertlosBis_ + 1 - (schritte_ - m)); }
    int bis(int m) const { return std::min(m, wertlosAb_ - 1); }

private:
    int schritte_;
    int wertlosBis_; // call: the starting nodes 0 … wertlosBis_ are worthless
    int wertlosAb_;  // put: the starting nodes wertlosAb_ … schritte are worthless
};

// The value of a node from the hold value h and its exercise value e; without exercise the
// exercise values are not even read.
template <bool ausuebbar> long double knoten(long double h, const long double* e) {
    if constexpr (ausuebbar)
        return std::max(h, *e);
    else
        return h;
}

// One step back: nodes von … bis of slice m from slice m + 1. e points to the exercise value of
// node (m, 0); the nodes of a slice lie two levels apart.
template <bool ausuebbar>
void einSchritt(Knoten& V, const long double* e, int von, int bis, long double auf,
                long double ab) {
    long double darunter = V[von];
    for (int j = von; j <= bis; ++j) {
        const long double darueber = V[j + 1];
        V[j] = knoten<ausuebbar>(auf * darueber + ab * darunter, e + 2 * j);
        darunter = darueber;
    }
}

// Two steps back in one pass: nodes von … bis of slice m − 1 from slice m + 1, with the values
// of slice m held in registers. Each node then costs half a read and half a write of an
// extended value, which are what the x87 unit is slowest at. e as for slice m.
template <bool ausuebbar>
void zweiSchritte(Knoten& V, const long double* e, int von, int bis, long double auf,
                  long double ab) {
    const long double* e0 = e + 1;                                         // slice m − 1
    long double a = V[von + 1];                                            // V(m + 1, j + 1)
    long double b = knoten<ausuebbar>(auf * a + ab * V[von], e + 2 * von); // V(m, j)
    for (int j = von; j <= bis; ++j) {
        const long double c = V[j + 2];
        const long double b2 = knoten<ausuebbar>(auf * c + ab * a, e + 2 * j + 2); // V(m, j + 1)
        V[j] = knoten<ausuebbar>(auf * b2 + ab * b, e0 + 2 * j);
        a = c;
        b = b2;
    }
}

template <bool ausuebbar>
void induktion(Optionsart art, Knoten& V, const Knoten& E, int schritte, long double auf,
               long double ab, Baumspitze* spitze) {
    const Wertbereich bereich(art, V, E, schritte);
    const auto ebene = [&](int m) { return &E[schritte - m]; }; // node (m, 0)
    const auto festhalten = [&](int m) {
        if (spitze && m <= 2) std::copy_n(V.begin(), m + 1, spitze->V[m]);
    };
    int m = schritte;
    // Two slices at a time down to slice 2 or 3; the last ones singly, for the sensitivities.
    for (; m >= 4; m -= 2)
        zweiSchritte<ausuebbar>(V, ebene(m - 1), bereich.von(m - 2), bereich.bis(m - 2), auf, ab);
    festhalten(m);
    for (; m >= 1; --m) {
        einSchritt<ausuebbar>(V, ebene(m - 1), bereich.von(m - 1), bereich.bis(m - 1), auf, ab);
        festhalten(m - 1);
    }
}

// What is known of the exercised nodes at the bottom of a slice being computed: nodes
// 0 … ausgeuebt − 1 are exercised, of them nodes 0 … gefolgert − 1 without being computed.
struct Rand {
    int ausgeuebt;
    int gefolgert;

    // Node j from its hold value h and its exercise value x.
    long double knoten(int j, long double h, long double x) {
        if (ausgeuebt == j && h < x) ++ausgeuebt;
        return std::max(h, x);
    }
};

// Puts whose exercised nodes spread upwards (Ausuebungswissen::Gebiet): a node whose two
// successors are exercised is known to be worth its exercise value and is not computed; V holds
// no value for it. Two slices at a time as above, the last ones singly.
class Gebietsinduktion {
public:
    Gebietsinduktion(Knoten& V, const Knoten& E, int schritte, long double auf, long double ab,
                     long double toleranz)
        : V_(V)
        , E_(E)
        , schritte_(schritte)
        , auf_(auf)
        , ab_(ab)
        , bereich_(Optionsart::Put, V, E, schritte) {
        while (rand_.ausgeuebt <= schritte &&
               V[rand_.ausgeuebt] <= e(schritte, rand_.ausgeuebt) + toleranz)
            ++rand_.ausgeuebt;
    }

    void rechnen(Baumspitze* spitze) {
        int m = schritte_;
        for (; m >= 4; m -= 2) zweiSchritte(m);
        festhalten(m, spitze);
        for (; m >= 1; --m) {
            einSchritt(m);
            festhalten(m - 1, spitze);
        }
        V_[0] = wert(0, 0);
    }

private:
    long double e(int m, int j) const { return E_[schritte_ - m + 2 * j]; }
    // Node j of slice m, the slice last computed.
    long double wert(int j, int m) const { return j < rand_.gefolgert ? e(m, j) : V_[j]; }

    // Slice m − 1 from slice m, from the highest node whose successors are not both exercised.
    void einSchritt(int m) {
        const int von = std::max(rand_.ausgeuebt - 1, 0);
        Rand neu{von, von};
        long double darunter = wert(von, m);
        for (int j = von; j <= bereich_.bis(m - 1); ++j) {
            const long double darueber = V_[j + 1];
            V_[j] = neu.knoten(j, auf_ * darueber + ab_ * darunter, e(m - 1, j));
            darunter = darueber;
        }
        rand_ = neu;
    }

    // Slice m − 2 from slice m in one pass, slice m − 1 in registers: a node of slice m − 2 is
    // known once its two successors of slice m − 1 are.
    void zweiSchritte(int m) {
        Rand mitte{std::max(rand_.ausgeuebt - 1, 0), 0};
        const int von = std::max(mitte.ausgeuebt - 1, 0);
        Rand neu{von, von};
        long double a = wert(von + 1, m);     // V(m, j + 1)
        long double b = von < mitte.ausgeuebt // V(m − 1, j)
                            ? e(m - 1, von)
                            : mitte.knoten(von, auf_ * a + ab_ * wert(von, m), e(m - 1, von));
        for (int j = von; j <= bereich_.bis(m - 2); ++j) {
            const long double c = V_[j + 2];
            const long double b2 = mitte.knoten(j + 1, auf_ * c + ab_ * a, e(m - 1, j + 1));
            if (j + 1 < mitte.ausgeuebt && neu.gefolgert == j)
                neu.gefolgert = neu.ausgeuebt = j + 1;
            else
                V_[j] = neu.knoten(j, auf_ * b2 + ab_ * b, e(m - 2, j));
            a = c;
            b = b2;
        }
        rand_ = neu;
    }

    void festhalten(int m, Baumspitze* spitze) const {
        if (spitze && m <= 2)
            for (int j = 0; j <= m; ++j) spitze->V[m][j] = wert(j, m);
    }

    Knoten& V_;
    const Knoten& E_;
    int schritte_;
    long double auf_, ab_;
    Wertbereich bereich_;
    Rand rand_{0, 0}; // of the slice last computed
};

} // namespace

void Rueckwaertsinduktion(Optionsart art, Knoten& V, const Knoten& E, int schritte, long double auf,
                          long double ab, Baumspitze* spitze, const Ausuebungswissen& wissen) {
    switch (wissen.art) {
    case Ausuebungswissen::Nie:
        induktion<false>(art, V, E, schritte, auf, ab, spitze);
        break;
    case Ausuebungswissen::Gebiet:
        Gebietsinduktion(V, E, schritte, auf, ab, wissen.toleranz).rechnen(spitze);
        break;
    case Ausuebungswissen::Keins:
        induktion<true>(art, V, E, schritte, auf, ab, spitze);
        break;
    }
}
