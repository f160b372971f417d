/*
 * Turns the rows of the results table into the requirement JSON. The "Account Total" row supplies
 * the top-level figures, and every other row becomes a class entry. Rows with a margin group are
 * also summed into one entry per group, kept in the order the groups first appear.
 */
#include "batch/Anforderung.h"

#include <map>
#include <string>
#include <utility>

namespace {

using json = Berichtsjson;

// The grid's columns by the names the results window gives them.
const std::pair<const char*, const char*> kZahlen[] = {
    {"TotalMargin", "TotalMargin_Gruppe"},
    {"PremiumMargin", "PremiumMargin"},
    {"CurrentLiquidatingMargin", "CurrentLiquidatingMargin"},
    {"FuturesSpreadMargin", "FutureSpreadMargin"},
    {"AdditionalMargin", "AdditionalMargin_Gruppe"}};

double zahl(const json& zeile, const char* spalte) {
    const auto it = zeile.find(spalte);
    // A missing or non-numeric cell counts as 0, so a row lacking a column adds nothing to its
    // group's sums.
    return it == zeile.end() || !it->is_number() ? 0.0 : it->get<double>();
}

std::string text(const json& zeile, const char* spalte) {
    const auto it = zeile.find(spalte);
    return it == zeile.end() || !it->is_string() ? std::string() : it->get<std::string>();
}

json zahlen(const json& zeile) {
    json z = json::object();
    for (const auto& [name, spalte] : kZahlen) z[name] = zahl(zeile, spalte);
    return z;
}

// A group of only spaces, such as " ", counts as no group.
bool ohneGruppe(const std::string& gruppe) {
    return QString::fromStdString(gruppe).trimmed().isEmpty();
}

} // namespace

json anforderungJson(const json& ausgabe1, const QString& waehrung) {
    json klassen = json::array();
    json gruppen = json::array();
    std::map<std::string, size_t> gruppeAn; // index in gruppen
    json summe = json::object();
    for (const json& zeile : ausgabe1) {
        if (text(zeile, "MarginKlasse") == "Account Total") {
            // If several rows are "Account Total", the last one wins; with none, summe stays an
            // empty object and every top-level figure is 0.
            summe = zeile;
            continue;
        }
        const std::string gruppe = text(zeile, "MarginGruppe");
        json klasse = {{"MarginGroup", ohneGruppe(gruppe) ? json(nullptr) : json(gruppe)},
                       {"MarginClass", text(zeile, "MarginKlasse")},
                       {"MarginClassByMaturity", text(zeile, "MK_neu")}};
        klasse.update(zahlen(zeile));
        klassen.push_back(klasse);
        if (ohneGruppe(gruppe)) continue;
        // gruppeAn keeps each group's index, so a group seen again is summed into its existing
        // entry; e.g. two rows of group X with TotalMargin_Gruppe 10 and 5 give X a TotalMargin of
        // 15, and both rows' MK_neu keys are listed in its Classes.
        if (!gruppeAn.count(gruppe)) {
            gruppeAn[gruppe] = gruppen.size();
            json g = {{"MarginGroup", gruppe}};
            for (const auto& [name, spalte] : kZahlen) g[name] = 0.0;
            g["Classes"] = json::array();
            gruppen.push_back(g);
        }
        json& g = gruppen[gruppeAn[gruppe]];
        for (const auto& [name, spalte] : kZahlen)
            g[name] = g[name].get<double>() + zahl(zeile, spalte);
        g["Classes"].push_back(text(zeile, "MK_neu"));
    }
    json a = {{"Currency", waehrung.toStdString()}};
    a.update(zahlen(summe));
    a["Groups"] = gruppen;
    a["Classes"] = klassen;
    return a;
}
