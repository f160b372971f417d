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

// Puts whose exercised nodes spread upwards (Ausuebungswissen::Gebiet): the exercised nodes at
// the bottom of each slice whose successors are both exercised are not computed, only known to
// be worth their exercise values. One slice at a time, from the first node not so known.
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
        while (ausgeuebt_ <= schritte && V[ausgeuebt_] <= e(schritte, ausgeuebt_) + toleranz)
            ++ausgeuebt_;
    }

    void rechnen(Baumspitze* spitze) {
        festhalten(schritte_, spitze);
        for (int m = schritte_; m >= 1; --m) {
            schritt(m);
            festhalten(m - 1, spitze);
        }
        V_[0] = wert(0);
    }

private:
    long double e(int m, int j) const { return E_[schritte_ - m + 2 * j]; }
    // Node j of the slice last computed, m.
    long double wert(int j, int m = 0) const { return j < gefolgert_ ? e(m, j) : V_[j]; }

    // Slice m − 1 from slice m: its nodes below ausgeuebt_ − 1 have exercised successors only.
    void schritt(int m) {
        const int gefolgert = std::max(ausgeuebt_ - 1, 0);
        int ausgeuebt = gefolgert;
        long double darunter = wert(gefolgert, m);
        for (int j = gefolgert; j <= bereich_.bis(m - 1); ++j) {
            const long double darueber = V_[j + 1];
            const long double halten = auf_ * darueber + ab_ * darunter;
            const long double ausuebung = e(m - 1, j);
            V_[j] = std::max(halten, ausuebung);
            if (ausgeuebt == j && halten < ausuebung) ++ausgeuebt;
            darunter = darueber;
        }
        gefolgert_ = gefolgert;
        ausgeuebt_ = ausgeuebt;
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
    int ausgeuebt_ = 0; // the nodes 0 … ausgeuebt_ − 1 of the slice are exercised
    int gefolgert_ = 0; // of them, the nodes 0 … gefolgert_ − 1 have no value in V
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
