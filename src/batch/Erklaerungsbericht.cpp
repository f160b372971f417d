/*
 * Writes the per-class explanations from Margin::Erklaeren and the group shares from
 * Margin::Gruppenanteile into JSON. Each field is copied under its own key, with QStrings
 * converted to std::string. Classes, their contributions and steps, and groups all keep the order
 * in which those functions return them.
 */
#include "batch/Erklaerungsbericht.h"

#include "margin/Erklaerung.h"

using json = Berichtsjson;

json erklaerungJson(const Margin::Ergebnis& e) {
    json klassen = json::array();
    for (const Margin::Klassenerklaerung& k : Margin::Erklaeren(e)) {
        json beitraege = json::array();
        for (const auto& b : k.Beitraege)
            beitraege.push_back({{"LfdNr", b.LfdNr},
                                 {"Produkt", b.Produkt.toStdString()},
                                 {"Bezeichnung", b.Bezeichnung.toStdString()},
                                 {"Beitrag", b.Beitrag}});
        json schritte = json::array();
        for (const auto& s : k.Schritte)
            schritte.push_back({{"Name", s.Name.toStdString()}, {"Betrag", s.Betrag}});
        klassen.push_back({{"MK_neu", k.MK_neu.toStdString()},
                           {"MarginGruppe", k.MarginGruppe.toStdString()},
                           {"Seite", k.Seite.toStdString()},
                           {"Vola", k.Vola.toStdString()},
                           {"Kurs", k.Kurs},
                           {"Kursbewegung", k.Kursbewegung},
                           {"Szenariosumme", k.Szenariosumme},
                           {"Beitraege", beitraege},
                           {"Schritte", schritte},
                           {"AdditionalMargin", k.AdditionalMargin}});
    }
    json gruppen = json::array();
    for (const Margin::Gruppenerklaerung& g : Margin::Gruppenanteile(e)) {
        json anteile = json::array();
        for (const auto& a : g.Anteile)
            anteile.push_back(
                {{"MK_neu", a.MK_neu.toStdString()}, {"Anteil", a.Anteil}, {"Betrag", a.Betrag}});
        gruppen.push_back({{"MarginGruppe", g.MarginGruppe.toStdString()},
                           {"Summe", g.Summe},
                           {"Anteile", anteile}});
    }
    // Both lists are always present, as empty arrays when there is nothing to explain; the ordered
    // JSON keeps "Erklaerung" before "Gruppen".
    return {{"Erklaerung", klassen}, {"Gruppen", gruppen}};
}
