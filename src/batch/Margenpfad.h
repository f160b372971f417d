#pragma once

#include "analysis/Pfadbild.h"
#include "batch/Stapellauf.h"
#include "calendar/Feiertage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The margin path to expiry: one portfolio calculated at a row of business days, each day as
// the what-if date does it (the quiet date update) except that the rows of contract months
// expired by the day leave the portfolio, as the date change dialog removes them. The
// reference data is the same at every day.

// The days asked for: "FROM..TO" (YYYY-MM-DD) and every jeder-th business day.
struct Pfadbereich {
    QDate von, bis;
    int jeder = 1;
};

// The longest path: two years from its first day.
inline constexpr int kPfadHoechstJahre = 2;

// The range of the text, or the reason it is none: a malformed text, TO before FROM, jeder
// below 1, more than kPfadHoechstJahre years.
std::optional<Pfadbereich> Pfadbereich_Lesen(const QString& text, int jeder, std::string* grund);

// From the first business day on or after von, every jeder-th business day (weekends and the
// exchange's holidays are none) up to bis.
std::vector<QDate> Pfadtage(const Pfadbereich& b, const Feiertage& feiertage);

// The same days, and the range's last business day after them when the step left it out: a
// path to an expiry ends on the expiry day, where the months leave.
std::vector<QDate> Pfadtage_Bis_Ende(const Pfadbereich& b, const Feiertage& feiertage);

// The step that keeps a path of `geschaeftstage` business days to at most `hoechstens` days.
int Pfad_Schrittweite(size_t geschaeftstage, size_t hoechstens = 60);

struct Pfadtag {
    QDate datum;
    Portfolioergebnis ergebnis; // its lauf's verfallen: every month expired by the day
    // The contract months that left since the day before it on the path (on the first day:
    // since the portfolio's own date).
    QStringList verlassen;
};

// The portfolio at each day, the days side by side on `arbeiter` threads (0: one per core),
// each thread on its own copy of the database file `datei` (which no one may write meanwhile)
// from the reference data read before. A day that cannot be read or calculated keeps its
// reason; the others go on. o.wasWaere's price and added positions apply at every day.
// fortschritt, when given, hears of each day as it begins (the count begun before it), on the
// thread that takes the day, one at a time. When o.lauf.abbruch is set, no further day begins
// and the days begun stop without figures: the caller discards such a path. Throws DatenbankFehler
// when a copy cannot be made or opened.
std::vector<Pfadtag> Pfad_Rechnen(const QString& datei, const Laufgrundlage& g,
                                  const Portfolioquelle& q, const std::vector<QDate>& tage,
                                  const Stapeloptionen& o, int arbeiter,
                                  const std::function<void(size_t)>& fortschritt = {});

// A calculated day's figures in the output currency, as its MarginRequirement gives them: the
// account total and each margin group's total.
struct Pfadwerte {
    double total = 0;
    std::vector<std::pair<QString, double>> gruppen;
    // A group without positions that day (its months have left) needs nothing.
    double gruppe(const QString& name) const;
};
std::optional<Pfadwerte> Pfadwerte_Von(const Pfadtag& t);

// The margin groups of the path in the order they first appear.
QStringList Pfadgruppen(const std::vector<Pfadtag>& tage);

// Why the day has no figures: what could not be read, or why it was not calculated with the
// rows the check refused ("Row 3 FSXA: ...").
std::string Pfadtag_Grund(const Pfadtag& t);

// The path's chart: the total and the groups over the days, the days on which months left
// marked.
Pfaddiagramm Pfad_Diagramm(const std::vector<Pfadtag>& tage, const QString& titel);
