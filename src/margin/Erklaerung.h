#pragma once

#include "margin/Berechnungslauf.h"

#include <QString>
#include <vector>

namespace Margin {

// Why a class's additional margin is what it is: the scenario that gave it (the side of the
// price range, the volatility shift of the class's chosen scenario, the scenario price), what
// each position is worth there (largest first), and the steps from that scenario sum to the
// class's AdditionalMargin in Ausgabe1. The contributions add up to the scenario sum; the sum
// and the steps add up to the margin.
struct Erklaerungsbeitrag {
    int LfdNr = 0;
    QString Produkt;
    QString Bezeichnung; // the chart label of the position
    double Beitrag = 0;  // loss positive, in the currency of the class's products
};

// Betrag is what the step adds to the margin. A step that takes a figure off (the premium
// margin) is `abgezogen`: it reads "− Name" with the figure itself, -Betrag, as the results show
// it.
struct Erklaerungsschritt {
    QString Name;
    double Betrag = 0;
    bool abgezogen = false;
};

struct Klassenerklaerung {
    QString MK_neu;
    QString MarginKlasse;
    QString MarginGruppe;
    QString Seite;           // "UP" or "DOWN"
    QString Vola;            // "vsup", "vsneutral" or "vsdown"
    double Kurs = 0;         // the scenario price
    double Kursbewegung = 0; // against the class's current price
    double Szenariosumme = 0;
    std::vector<Erklaerungsbeitrag> Beitraege;
    std::vector<Erklaerungsschritt> Schritte;
    double AdditionalMargin = 0; // as in Ausgabe1, in the output currency
};

// The share of each class in the additional margin of its margin group (after the offset).
struct Gruppenanteil {
    QString MK_neu;
    double Betrag = 0; // the class's AdditionalMargin_Gruppe
    double Anteil = 0; // of the group's sum; 0 when the sum is 0
};

struct Gruppenerklaerung {
    QString MarginGruppe;
    double Summe = 0;
    std::vector<Gruppenanteil> Anteile;
};

// The classes the scenario engine calculated, in the order of Ausgabe1.
std::vector<Klassenerklaerung> Erklaeren(const Ergebnis& e);
std::vector<Gruppenerklaerung> Gruppenanteile(const Ergebnis& e);

} // namespace Margin
