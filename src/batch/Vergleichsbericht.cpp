/*
 * Builds the comparison of a what-if's report with its base's from the rows of their "Ausgabe1"
 * arrays. It also attaches that comparison, with the base report, to a portfolio's report.
 * portfolioJson either moves the reports out of a Portfolioergebnis or copies them first. It calls
 * basisAnfuegen only when both runs exist.
 */
#include "batch/Vergleichsbericht.h"

#include <map>

namespace {

using json = Berichtsjson;

double totalMargin(const json& zeile) {
    const auto it = zeile.find("TotalMargin_Gruppe");
    // A missing or null TotalMargin_Gruppe counts as 0.
    return it == zeile.end() || it->is_null() ? 0.0 : it->get<double>();
}

// The rows of the results by what they total: class key, class or group.
QString zeilenschluessel(const json& z) {
    // Takes the first non-empty string among these fields. A row with none gets the empty key, so
    // all such rows share one entry.
    for (const char* feld : {"MK_neu", "MarginKlasse", "MarginGruppe"})
        if (z.contains(feld) && z[feld].is_string() && !z[feld].get<std::string>().empty())
            return QString::fromStdString(z[feld].get<std::string>());
    return {};
}

} // namespace

json vergleichJson(const json& basis, const json& wasWaere) {
    // Rows in the order of the results, those of the what-if's results first.
    std::vector<QString> reihenfolge;
    std::map<QString, std::pair<double, double>> werte;
    const auto sammeln = [&](const json& bericht, bool istWasWaere) {
        for (const json& z : bericht["Ausgabe1"]) {
            const QString s = zeilenschluessel(z);
            // A key seen again keeps its first place. A side without the row keeps 0 from the
            // map's default; for example, a class only in the base with 100 gives Basis 100,
            // WasWaere 0 and Differenz -100. A key repeated within one report keeps that report's
            // last value.
            if (!werte.count(s)) reihenfolge.push_back(s);
            auto& [b, w] = werte[s];
            (istWasWaere ? w : b) = totalMargin(z);
        }
    };
    sammeln(wasWaere, true);
    sammeln(basis, false);
    json liste = json::array();
    for (const QString& s : reihenfolge) {
        const auto [b, w] = werte[s];
        liste.push_back(
            {{"Zeile", s.toStdString()}, {"Basis", b}, {"WasWaere", w}, {"Differenz", w - b}});
    }
    return liste;
}

json portfolioJson(Portfolioergebnis&& e) {
    // Without a what-if run the report is the error object, and any base is left out.
    json p =
        e.lauf ? std::move(e.lauf->bericht) : json{{"ok", false}, {"Grund", e.grund.toStdString()}};
    p["Portfolio"] = e.name.toStdString();
    if (e.lauf && e.basis) basisAnfuegen(p, e.basis->bericht);
    return p;
}

json portfolioJson(const Portfolioergebnis& e) {
    // Copies only the two reports into fresh runs, then lets the moving overload build the result.
    Portfolioergebnis berichte{e.name, e.grund, {}, {}};
    for (auto [von, nach] : {std::pair{&e.lauf, &berichte.lauf}, {&e.basis, &berichte.basis}})
        if (*von) nach->emplace().bericht = (*von)->bericht;
    return portfolioJson(std::move(berichte));
}

void basisAnfuegen(json& wasWaere, const json& basis) {
    // Vergleich is computed before "Basis" is added, from the what-if's own Ausgabe1.
    wasWaere["Vergleich"] = vergleichJson(basis, wasWaere);
    wasWaere["Basis"] = basis;
}
