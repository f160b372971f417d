// What a year of daily updates adds to the database file through the reference data history:
// 250 business days of generated update files (parameters, volatility shifts and risk factors
// moving every day, products delisted and listed again now and then), each imported by
// quillmark-cli update as a user would. Reported: the growth of the file (compacted, so that
// free pages do not count) against one full copy of the reference data.
#include "Tagesdateien.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "history/Referenzhistorie.h"
#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTage = 250;

int cli(const QStringList& argumente) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QUILLMARK_CLI, argumente);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The size of a copy of the file, compacted; `nurReferenz` empties every table but those of a
// state (and the history's own), `ohneDaten` those as well.
qint64 groesse(const QString& datei, const QString& kopie, bool nurReferenz, bool ohneDaten) {
    QFile::remove(kopie);
    QFile::copy(datei, kopie);
    {
        const QSqlDatabase db = Datenbank::oeffnen(kopie, "Messung");
        QStringList tabellen;
        QSqlQuery q = Sql::ausfuehren(db, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite%'");
        while (q.next()) tabellen << q.value(0).toString();
        for (const QString& t : tabellen) {
            const bool referenz = Referenzhistorie::tabellen().contains(t);
            if ((nurReferenz && !referenz) || (ohneDaten && referenz) ||
                (nurReferenz && t.startsWith("Historie_")))
                Sql::ausfuehren(db, QString("DELETE FROM \"%1\"").arg(t));
        }
        Sql::ausfuehren(db, "VACUUM");
    }
    Datenbank::schliessen("Messung");
    return QFileInfo(kopie).size();
}

void BM_Historienwachstum(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication anwendung(argc, argv);
    QTemporaryDir ordner;
    const QString db = ordner.filePath("Quilm.abs");
    const QString ini = ordner.filePath("margin.INI");
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write("[DBVersion]\nDBVersion=1.0\n");
    f.close();
    cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-01-05", db});
    const Feiertage feiertage = FeiertageLesen(Datenbank::oeffnen(db, "Kalender"));
    Datenbank::schliessen("Kalender");
    const QString messkopie = ordner.filePath("messung.abs");
    const qint64 kopie = groesse(db, messkopie, true, false) - groesse(db, messkopie, true, true);
    const qint64 vorher = groesse(db, messkopie, false, false);
    const qint64 dateiVorher = QFileInfo(db).size();

    int fehlgeschlagen = 0;
    for (auto _ : state) {
        Tagesdateien tage(QUILLMARK_DATEN);
        Datum heute = Geschaeftstag_Nach(ausQDate(QDate(2026, 1, 5)), 1, feiertage);
        for (int i = 0; i < kTage; ++i) {
            const Datum dateitag = Geschaeftstag_Vor(heute, feiertage);
            const QString v = ordner.filePath(QString("tag%1").arg(i));
            tage.naechsterTag(v, alsQDate(dateitag).toString("yyyyMMdd"));
            fehlgeschlagen += cli({"update", "--db", db, "--local", v, "--date",
                                   alsQDate(heute).toString(Qt::ISODate), "--config", ini}) != 0;
            QDir(v).removeRecursively();
            heute = Geschaeftstag_Nach(heute, 1, feiertage);
        }
    }
    const qint64 nachher = groesse(db, messkopie, false, false);
    state.counters["Tage"] = kTage;
    state.counters["Fehlgeschlagen"] = fehlgeschlagen;
    state.counters["Kopie_KB"] = double(kopie) / 1024;
    state.counters["Wachstum_KB"] = double(nachher - vorher) / 1024;
    state.counters["Datei_Wachstum_KB"] = double(QFileInfo(db).size() - dateiVorher) / 1024;
    state.counters["Kopien"] = double(nachher - vorher) / double(kopie);
}

} // namespace

BENCHMARK(BM_Historienwachstum)->Iterations(1)->Unit(benchmark::kSecond);
