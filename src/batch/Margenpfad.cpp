/*
 * Computes the margin path. A date range is parsed and expanded into business days, and the
 * portfolio is run on each day by worker threads that each hold a private copy of the database
 * file. Days are handed out through a shared atomic counter, so they finish in any order, but each
 * lands in its own slot. After all threads join, verlassenSetzen compares consecutive days'
 * expired months. The remaining functions only read the finished days to give figures, groups,
 * reasons and the chart.
 */
#include "batch/Margenpfad.h"

#include "calendar/DatumQt.h"
#include "pricing/Modellgedaechtnis.h"
#include "pricing/Parallelarbeit.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

std::optional<Pfadbereich> Pfadbereich_Lesen(const QString& text, int jeder, std::string* grund) {
    static const QRegularExpression form("^(\\d{4}-\\d{2}-\\d{2})\\.\\.(\\d{4}-\\d{2}-\\d{2})$");
    const auto nein = [grund](const std::string& warum) {
        if (grund) *grund = warum;
        return std::nullopt;
    };
    const QRegularExpressionMatch m = form.match(text.trimmed());
    // Without a match both dates stay invalid, and an impossible date such as month 13 is invalid
    // too, so both fall under the malformed-text message.
    const Pfadbereich b{m.hasMatch() ? QDate::fromString(m.captured(1), Qt::ISODate) : QDate(),
                        m.hasMatch() ? QDate::fromString(m.captured(2), Qt::ISODate) : QDate(),
                        jeder};
    if (!b.von.isValid() || !b.bis.isValid())
        return nein("--path takes FROM..TO, two dates YYYY-MM-DD, e.g. 2026-11-18..2027-03-19: " +
                    text.toStdString());
    if (b.von > b.bis)
        return nein("--path: FROM " + m.captured(1).toStdString() + " is after TO " +
                    m.captured(2).toStdString());
    if (jeder < 1) return nein("--every takes a number of business days of 1 or more");
    if (b.bis > b.von.addYears(kPfadHoechstJahre))
        return nein("--path covers at most " + std::to_string(kPfadHoechstJahre) +
                    " years: TO no later than " +
                    b.von.addYears(kPfadHoechstJahre).toString(Qt::ISODate).toStdString());
    return b;
}

std::vector<QDate> Pfadtage(const Pfadbereich& b, const Feiertage& feiertage) {
    std::vector<QDate> tage;
    int gezaehlt = 0;
    for (QDate d = b.von; d <= b.bis; d = d.addDays(1))
        if (istGeschaeftstag(ausQDate(d), feiertage) && gezaehlt++ % b.jeder == 0)
            tage.push_back(d);
    return tage;
}

std::vector<QDate> Pfadtage_Bis_Ende(const Pfadbereich& b, const Feiertage& feiertage) {
    std::vector<QDate> tage = Pfadtage(b, feiertage);
    const std::vector<QDate> jeder = Pfadtage({b.von, b.bis, 1}, feiertage);
    // tage is non-empty whenever jeder is, since the step always keeps the first business day;
    // e.g. Mon..Fri with jeder 3 give Mon and Thu, and Fri is appended.
    if (!jeder.empty() && tage.back() != jeder.back()) tage.push_back(jeder.back());
    return tage;
}

// Ceiling division: 130 business days with at most 60 give (130+59)/60 = 3; a limit of 0 is
// treated as 1, and the step is never below 1.
int Pfad_Schrittweite(size_t geschaeftstage, size_t hoechstens) {
    hoechstens = std::max<size_t>(hoechstens, 1);
    return static_cast<int>(std::max<size_t>((geschaeftstage + hoechstens - 1) / hoechstens, 1));
}

namespace {

// A worker's copy of the database, open under a connection of its own while it lives; it must
// live and end on the thread that calculates on it.
class Pfadplatz {
public:
    Pfadplatz(QString datei, QString verbindung)
        : verbindung_(std::move(verbindung)) {
        db_ = Datenbank::oeffnen(datei, verbindung_);
    }
    // The handle is dropped first so this object holds no reference to the connection when it is
    // closed.
    ~Pfadplatz() {
        db_ = QSqlDatabase();
        Datenbank::schliessen(verbindung_);
    }
    Pfadplatz(const Pfadplatz&) = delete;
    Pfadplatz& operator=(const Pfadplatz&) = delete;
    const QSqlDatabase& db() const { return db_; }

private:
    QString verbindung_;
    QSqlDatabase db_;
};

QStringList ohne(const QStringList& liste, const QStringList& weg) {
    QStringList rest;
    for (const QString& s : liste)
        if (!weg.contains(s)) rest << s;
    return rest;
}

// A day that could not be calculated at all has no list: it takes the next day's from the
// last day that had one.
void verlassenSetzen(std::vector<Pfadtag>& tage) {
    QStringList vorher;
    for (Pfadtag& t : tage) {
        if (!t.ergebnis.lauf) continue;
        t.verlassen = ohne(t.ergebnis.lauf->verfallen, vorher);
        vorher = t.ergebnis.lauf->verfallen;
    }
}

} // namespace

std::vector<Pfadtag> Pfad_Rechnen(const QString& datei, const Laufgrundlage& g,
                                  const Portfolioquelle& q, const std::vector<QDate>& tage,
                                  const Stapeloptionen& o, int arbeiter,
                                  const std::function<void(size_t)>& fortschritt) {
    // Every day imports the same rows at the portfolio's own date first: the days share the
    // import's tree evaluations instead of each repeating them.
    const Modellgedaechtnis gedaechtnis;
    std::vector<Pfadtag> ergebnis(tage.size());
    const size_t n = std::min(Arbeitsthreads(arbeiter), std::max<size_t>(tage.size(), 1));
    // Each day's own calculation on one thread when the days fill the threads.
    Stapeloptionen tag = o;
    tag.wasWaere.verfalleneEntfernen = true;
    tag.behalten = false;
    tag.vergleichen = false;
    if (n > 1) tag.lauf.threads = 1;

    QTemporaryDir ordner;
    // The copies live in this folder and go with it when the function returns or throws.
    if (!ordner.isValid()) throw DatenbankFehler("Cannot create a folder for the path's copies");
    std::vector<QString> kopien;
    for (size_t i = 0; i < n; ++i) {
        kopien.push_back(ordner.filePath(QString("Pfad_%1.abs").arg(i)));
        if (!QFile::copy(datei, kopien.back()))
            throw DatenbankFehler("Cannot copy " + datei + " to " + kopien.back());
    }
    // The process-wide run number keeps connection names distinct when two paths are calculated at
    // the same time.
    static std::atomic<quint64> laeufe{0};
    const quint64 lauf = ++laeufe;
    std::atomic<size_t> naechster{0};
    std::exception_ptr fehler;
    std::mutex sperre; // of fehler and fortschritt
    const auto arbeiten = [&](size_t i) {
        try {
            const Pfadplatz platz(kopien[i], QString("QuilM_Pfad_%1_%2").arg(lauf).arg(i));
            // Each naechster++ claims the next unclaimed day for one worker only, so no two
            // workers write the same ergebnis slot.
            for (size_t k = naechster++; k < tage.size(); k = naechster++) {
                if (o.lauf.abbruch && *o.lauf.abbruch) break;
                if (fortschritt) {
                    const std::lock_guard<std::mutex> halten(sperre);
                    fortschritt(k);
                }
                Stapeloptionen mitTag = tag;
                mitTag.wasWaere.datum = tage[k];
                ergebnis[k].datum = tage[k];
                ergebnis[k].ergebnis = Portfolio_Ausfuehren(platz.db(), g, q, mitTag);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> halten(sperre);
            if (!fehler) fehler = std::current_exception();
            // Pushing naechster to the end stops the other workers after their current day; only
            // the first exception is kept, and it is rethrown after every thread has joined.
            naechster = tage.size();
        }
    };
    std::vector<std::thread> helfer;
    for (size_t i = 1; i < n; ++i) helfer.emplace_back(arbeiten, i);
    arbeiten(0);
    for (std::thread& t : helfer) t.join();
    if (fehler) std::rethrow_exception(fehler);
    verlassenSetzen(ergebnis);
    return ergebnis;
}

double Pfadwerte::gruppe(const QString& name) const {
    for (const auto& [g, wert] : gruppen)
        if (g == name) return wert;
    return 0;
}

std::optional<Pfadwerte> Pfadwerte_Von(const Pfadtag& t) {
    if (!t.ergebnis.lauf || !t.ergebnis.lauf->ergebnis) return std::nullopt;
    const Berichtsjson& a = t.ergebnis.lauf->bericht["MarginRequirement"];
    Pfadwerte w{a["TotalMargin"].get<double>(), {}};
    for (const Berichtsjson& g : a["Groups"])
        w.gruppen.push_back({QString::fromStdString(g["MarginGroup"].get<std::string>()),
                             g["TotalMargin"].get<double>()});
    return w;
}

QStringList Pfadgruppen(const std::vector<Pfadtag>& tage) {
    QStringList gruppen;
    for (const Pfadtag& t : tage)
        if (const auto w = Pfadwerte_Von(t))
            for (const auto& [gruppe, wert] : w->gruppen)
                if (!gruppen.contains(gruppe)) gruppen << gruppe;
    return gruppen;
}

std::string Pfadtag_Grund(const Pfadtag& t) {
    const Portfolioergebnis& e = t.ergebnis;
    // An unread day gives its read reason, a calculated day an empty text, and otherwise the
    // not-calculated reason, with the check's rows added only when the run was not valid.
    if (!e.lauf) return e.grund.toStdString();
    if (e.lauf->ergebnis) return {};
    std::string grund = "not calculated: " + Nicht_Gerechnet_Grund(*e.lauf);
    if (e.lauf->gueltig) return grund;
    for (const Fehlerzeile& f : e.lauf->fehler)
        if (f.Phase == "Pruefung")
            grund += "; Row " + std::to_string(f.ZeilenNr) + " " + f.ProdName.toStdString() + ": " +
                     f.Beschreibung.trimmed().toStdString();
    return grund;
}

Pfaddiagramm Pfad_Diagramm(const std::vector<Pfadtag>& tage, const QString& titel) {
    Pfaddiagramm d{titel, tage.empty() ? QDate() : tage.front().datum, {{"Total", {}}}, {}};
    const QStringList gruppen = Pfadgruppen(tage);
    for (const QString& g : gruppen) d.kurven.push_back({g, {}});
    for (const Pfadtag& t : tage) {
        // Marks are taken before the figures check, so a day without figures still marks months
        // that left; curve 0 is always "Total", and group i is curve i+1.
        if (!t.verlassen.isEmpty()) d.marken.push_back({t.datum, t.verlassen});
        const auto w = Pfadwerte_Von(t);
        if (!w) continue;
        d.kurven[0].punkte.push_back({t.datum, w->total});
        // A group absent that day gives 0 through Pfadwerte::gruppe, so every group curve has a
        // point on every calculated day.
        for (qsizetype i = 0; i < gruppen.size(); ++i)
            d.kurven[size_t(i) + 1].punkte.push_back({t.datum, w->gruppe(gruppen[i])});
    }
    return d;
}
