/*
 * Explains each calculated class's additional margin from a run's Ergebnis, and splits each margin
 * group's margin among its classes. For a class with a recognised chosen scenario, erklaeren picks
 * the worse side of the price range under that shift from the class's Herleitung. It then collects
 * the positions' values at that scenario point from Ausgabe2 through beitraege, and lays out the
 * steps from their sum to AdditionalMargin. Gruppenanteile reads only Ausgabe1 and the group list.
 */
#include "margin/Erklaerung.h"

#include "margin/Vergleiche.h"

#include <algorithm>
#include <cmath>

namespace Margin {
namespace {

struct Verschiebung {
    Schicht schicht;
    const char* name;
};

// The volatility word of the class's chosen scenario (Ausgabe2.Szenario) as a shift.
std::optional<Verschiebung> verschiebung(const Ergebnis& e, const QString& klasse) {
    // A class with no entry, or with any other word, gets no shift, and Erklaeren then skips it.
    const QString wort = e.SzenarioJeKlasse.value(schluessel(klasse));
    if (wort == "UP") return Verschiebung{Up, "vsup"};
    if (wort == "NEUTRAL") return Verschiebung{Neutral, "vsneutral"};
    if (wort == "DOWN") return Verschiebung{Down, "vsdown"};
    return std::nullopt;
}

// The positions of the class at one point, by the value they have under the shift; what the
// short option minimum added is summed apart.
double beitraege(const Ergebnis& e, const QString& klasse, int zaehler, Schicht s,
                 std::vector<Erklaerungsbeitrag>& liste) {
    double minimum = 0;
    for (const Ausgabe2Zeile& a : e.Ausgabe2) {
        if (a.klassenzeile || a.Zaehler != zaehler) continue;
        const Berechnungszeile& z = e.Berechnung[size_t(a.zeile)];
        if (!gleich(z.MarginKlasse_NEU, klasse)) continue;
        // A contribution is the position's value under the shift minus what the short option
        // minimum added; the minimum total is returned separately so it shows as its own step.
        liste.push_back({z.LfdNr, z.Prod_Neu, Ausgabe2Bezeichnung(a, z), a.xWert[s] - a.Minimum[s]});
        minimum += a.Minimum[s];
    }
    // Sorts by largest absolute contribution first. The sort is stable, so contributions of equal
    // size keep their Ausgabe2 order.
    std::stable_sort(liste.begin(), liste.end(), [](const auto& x, const auto& y) {
        return std::abs(x.Beitrag) > std::abs(y.Beitrag);
    });
    return minimum;
}

void schritt(std::vector<Erklaerungsschritt>& s, const QString& name, double betrag,
             bool abgezogen = false) {
    // Leaves out steps smaller than 1e-9 in size, so a premium of 0 or a currency factor of 1 adds
    // no line.
    if (std::abs(betrag) > 1e-9) s.push_back({name, betrag, abgezogen});
}

Klassenerklaerung erklaeren(const Ergebnis& e, const Ausgabe1Zeile& a, Verschiebung v) {
    const Herleitung& h = a.herleitung;
    const auto& [oben, unten] = h.maxima[v.schicht];
    // A side that was never reached counts as 0, and ties go to UP.
    const double obenWert = oben.erreicht ? oben.wert - h.Praemie : 0;
    const double untenWert = unten.erreicht ? unten.wert - h.Praemie : 0;
    const Seitenmaximum& m = obenWert >= untenWert ? oben : unten;
    Klassenerklaerung k;
    k.MK_neu = a.MK_neu;
    k.MarginKlasse = a.MarginKlasse;
    k.MarginGruppe = a.MarginGruppe;
    k.Seite = obenWert >= untenWert ? "UP" : "DOWN";
    k.Vola = v.name;
    // If the chosen side was not reached there is no scenario point. The price then falls back to
    // the current price, the movement is 0 and no contributions are collected.
    k.Kurs = m.erreicht ? m.Kurs : h.Kurs;
    k.Kursbewegung = k.Kurs - h.Kurs;
    const double minimum = m.erreicht ? beitraege(e, a.MK_neu, m.Zaehler, v.schicht, k.Beitraege) : 0;
    for (const Erklaerungsbeitrag& b : k.Beitraege) k.Szenariosumme += b.Beitrag;
    k.AdditionalMargin = z(a.AdditionalMargin[Ohne]);
    // From the scenario sum to the margin, in the order the calculation goes.
    const double verlust = k.Szenariosumme + minimum - h.Praemie;
    const double mindestens = std::max(verlust, 0.0);
    schritt(k.Schritte, "Short Option Minimum", minimum);
    schritt(k.Schritte, "Premium Margin", -h.Praemie, true);
    schritt(k.Schritte, "Untergrenze 0", mindestens - verlust);
    schritt(k.Schritte, "Umrechnung in " + e.daten->Ausgabewaehrung,
            (h.Waehrungsfaktor - 1) * mindestens);
    schritt(k.Schritte, "Weitere", k.AdditionalMargin - h.Waehrungsfaktor * mindestens);
    return k;
}

} // namespace

std::vector<Klassenerklaerung> Erklaeren(const Ergebnis& e) {
    std::vector<Klassenerklaerung> liste;
    for (const Ausgabe1Zeile& a : e.Ausgabe1)
        if (a.herleitung.berechnet)
            if (const auto v = verschiebung(e, a.MK_neu)) liste.push_back(erklaeren(e, a, *v));
    return liste;
}

std::vector<Gruppenerklaerung> Gruppenanteile(const Ergebnis& e) {
    std::vector<Gruppenerklaerung> liste;
    for (const QString& gruppe : e.GruppenListe) {
        if (leer(gruppe)) continue;
        Gruppenerklaerung g{gruppe, 0, {}};
        for (const Ausgabe1Zeile& a : e.Ausgabe1)
            if (gleich(a.MarginGruppe, gruppe) && a.MarginKlasse != kAccountTotal) {
                g.Anteile.push_back({a.MK_neu, z(a.AdditionalMargin_Gruppe[Ohne]), 0});
                g.Summe += g.Anteile.back().Betrag;
            }
        for (Gruppenanteil& anteil : g.Anteile)
            anteil.Anteil = g.Summe != 0 ? anteil.Betrag / g.Summe : 0;
        liste.push_back(std::move(g));
    }
    return liste;
}

} // namespace Margin
