/*
 * Runs one portfolio's margin calculation on a series of business days and prints each day as a
 * table row or a JSON object, with an optional chart file. Pfad_Befehl reads the range and step,
 * opens a read copy of the database, and builds the day list from that range and the stored
 * holidays. It then calculates all days with a progress line, prints them, and ranks the per-day
 * results into one exit code. tagJson and tabelleAusgeben are the two output forms, and
 * schlechtester folds the days' results together.
 */
#include "Pfadbefehl.h"

#include "Stapelbefehl.h"
#include "store/Lesekopie.h"

#include "batch/Margenpfad.h"
#include "calendar/KalenderdatenLesen.h"
#include "store/Datenbank.h"

#include <iomanip>
#include <iostream>

namespace {

using json = Berichtsjson;

// Each day becomes one object. "ok" is whether Pfadwerte_Von yields values. MarginRequirement is
// copied from the run's report only when a run exists and produced a result; otherwise the day
// carries its reason under "Grund". "Verfallen" is always present and is an empty array when no
// contract month left that day.
json tagJson(const Pfadtag& t) {
    json j = {{"Berechnungsdatum", t.datum.toString(Qt::ISODate).toStdString()},
              {"ok", Pfadwerte_Von(t).has_value()},
              {"Exitcode", t.ergebnis.exitcode()}};
    if (t.ergebnis.lauf && t.ergebnis.lauf->ergebnis)
        j["MarginRequirement"] = t.ergebnis.lauf->bericht["MarginRequirement"];
    else
        j["Grund"] = Pfadtag_Grund(t);
    json verfallen = json::array();
    for (const QString& m : t.verlassen) verfallen.push_back(m.toStdString());
    j["Verfallen"] = verfallen;
    return j;
}

// The column set comes from Pfadgruppen over all days, so every row uses the same group columns. A
// day without values prints its reason in place of the numbers, which leaves that row shorter than
// the header.
void tabelleAusgeben(const std::vector<Pfadtag>& tage) {
    const QStringList gruppen = Pfadgruppen(tage);
    std::cout << std::left << std::setw(12) << "Date" << std::right << std::setw(18) << "Total";
    for (const QString& g : gruppen) std::cout << std::setw(18) << g.toStdString();
    // std::fixed and setprecision(2) stay set on std::cout, so every total and group value below
    // prints with two decimals.
    std::cout << "  Expired\n" << std::fixed << std::setprecision(2);
    for (const Pfadtag& t : tage) {
        // A day on which contract months left is marked, so that the jump is explained.
        const std::string datum =
            t.datum.toString(Qt::ISODate).toStdString() + (t.verlassen.isEmpty() ? "" : "*");
        // An ISO date has 10 characters, or 11 with the "*", so the 12-wide column keeps at least
        // one space before the right-aligned totals.
        std::cout << std::left << std::setw(12) << datum << std::right;
        if (const auto w = Pfadwerte_Von(t)) {
            std::cout << std::setw(18) << w->total;
            for (const QString& g : gruppen) std::cout << std::setw(18) << w->gruppe(g);
        } else
            std::cout << "  " << Pfadtag_Grund(t);
        if (!t.verlassen.isEmpty()) std::cout << "  " << t.verlassen.join(", ").toStdString();
        std::cout << "\n";
    }
}

// Copies each day's result so that the batch ranking Schlechtester_Exitcode decides the path's
// exit code in the same way it does for a batch run.
int schlechtester(const std::vector<Pfadtag>& tage) {
    std::vector<Portfolioergebnis> ergebnisse;
    for (const Pfadtag& t : tage) ergebnisse.push_back(t.ergebnis);
    return Schlechtester_Exitcode(ergebnisse);
}

} // namespace

int Pfad_Befehl(const Pfadauftrag& a) {
    std::string grund;
    // A range that cannot be read returns 2 with the reason Pfadbereich_Lesen wrote, before the
    // database is touched.
    const auto bereich = Pfadbereich_Lesen(QString::fromStdString(a.bereich), a.jeder, &grund);
    if (!bereich) {
        std::cerr << grund << "\n";
        return 2;
    }
    // Starts at 2, so an exception thrown before the days are ranked ends with 2.
    int ergebnis = 2;
    try {
        const Lesekopie kopie(a.datenbank);
        // The holidays are read from the same copy, so the business days match the reference data
        // being calculated.
        const std::vector<QDate> tage = Pfadtage(*bereich, FeiertageLesen(kopie.db()));
        if (tage.empty()) {
            std::cerr << "No business day from " << bereich->von.toString(Qt::ISODate).toStdString()
                      << " to " << bereich->bis.toString(Qt::ISODate).toStdString() << "\n";
            return 2;
        }
        // The same what-if and run options apply on every day of the path.
        const Stapeloptionen o{a.wasWaere, a.lauf, false, false};
        std::vector<Pfadtag> pfad;
        {
            const Fortschrittszeile fortschritt(tage.size(), "Day");
            pfad =
                Pfad_Rechnen(kopie.datei(), Laufgrundlage::laden(kopie.db()), a.quelle, tage, o,
                             a.lauf.threads, [&fortschritt](size_t i) { fortschritt.melden(i); });
        }
        if (a.alsJson) {
            json liste = json::array();
            for (const Pfadtag& t : pfad) liste.push_back(tagJson(t));
            std::cout << liste.dump(2) << "\n";
        } else
            tabelleAusgeben(pfad);
        // Ranked after printing, so the output appears even when the exit code reports failing
        // days.
        ergebnis = schlechtester(pfad);
        QString fehler;
        const QString titel = "Margin path of " + a.quelle.name() + " in " + a.lauf.waehrung +
                              (a.jeder == 1 ? QString(", every business day")
                                            : QString(", every %1 business days").arg(a.jeder));
        // The chart is written only when a file was given. A write failure sets the exit code to
        // 2, even though the table or JSON has already been printed.
        if (!a.bild.isEmpty() && !PfadbildSchreiben(Pfad_Diagramm(pfad, titel), a.bild, &fehler)) {
            std::cerr << fehler.toStdString() << "\n";
            ergebnis = 2;
        }
    } catch (const std::exception& f) {
        std::cerr << f.what() << "\n";
    }
    return ergebnis;
}
