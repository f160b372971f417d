/*
 * Turns the JSON of a margin split into waterfalls. The account's waterfall comes first, then
 * those of up to five classes whose TotalMargin Difference is largest in absolute value. Each
 * waterfall has one bar for From, one per step of Schrittnamen, and one for To, with From and To
 * flagged as totals.
 */
#include "batch/Zerlegungsbild.h"

#include "batch/Margenzerlegung.h"

#include <algorithm>
#include <cmath>

namespace {

Wasserfall wasserfall(const QString& titel, const Berichtsjson& zeile, const QStringList& balken) {
    const std::vector<double> werte = Zerlegung_Gesamtwerte(zeile);
    Wasserfall w{titel, {}};
    for (size_t i = 0; i < werte.size(); ++i)
        w.balken.push_back({balken.value(int(i)), werte[i], i == 0 || i + 1 == werte.size()});
    return w;
}

double differenz(const Berichtsjson* klasse) {
    // Absolute value, so rises and falls of the same size rank alike.
    return std::abs((*klasse)["TotalMargin"]["Difference"].get<double>());
}

} // namespace

std::vector<double> Zerlegung_Gesamtwerte(const Berichtsjson& zeile) {
    const Berichtsjson& t = zeile["TotalMargin"];
    std::vector<double> werte = {t["From"].get<double>()};
    for (const char* s : Schrittnamen()) werte.push_back(t[s].get<double>());
    werte.push_back(t["To"].get<double>());
    return werte;
}

std::vector<Wasserfall> Zerlegung_Wasserfaelle(const Berichtsjson& zerlegung,
                                               const QStringList& balken) {
    std::vector<Wasserfall> w;
    // A split without "Account" gives no waterfalls at all, not even for its classes.
    if (!zerlegung.contains("Account")) return w;
    w.push_back(
        wasserfall(QString("Account Total (%1)")
                       .arg(QString::fromStdString(zerlegung["Currency"].get<std::string>())),
                   zerlegung["Account"], balken));
    std::vector<const Berichtsjson*> klassen;
    for (const Berichtsjson& k : zerlegung["Classes"])
        if (differenz(&k) != 0) klassen.push_back(&k);
    // Classes with zero difference are already dropped. stable_sort keeps the input order on ties;
    // for example, differences -8, 5 and 8 give -8, then 8, then 5.
    std::stable_sort(
        klassen.begin(), klassen.end(),
        [](const Berichtsjson* a, const Berichtsjson* b) { return differenz(a) > differenz(b); });
    for (size_t i = 0; i < klassen.size() && i < 5; ++i)
        w.push_back(wasserfall(
            QString::fromStdString((*klassen[i])["MarginClassByMaturity"].get<std::string>()),
            *klassen[i], balken));
    return w;
}
