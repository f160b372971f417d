// The commands init-db and update of quillmark-cli: what they build, what they print and their
// exit codes.

#include "TestUmgebung.h"
#include "Testserver.h"

#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The rows of a query on a database file, columns joined by "|", read through a connection of
// the test's own.
QStringList zeilen(const QString& datei, const QString& sql) {
    QStringList alle;
    {
        QSqlQuery q = Sql::ausfuehren(Datenbank::oeffnen(datei, "Nachsehen"), sql);
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < q.record().count(); ++i) z << q.value(i).toString();
            alle << z.join('|');
        }
    }
    Datenbank::schliessen("Nachsehen");
    return alle;
}

QStringList markierung(const QString& datei) {
    return zeilen(datei, "SELECT Produkte FROM Datenbankart");
}

// What a product update may change and what it must keep: per product the prices and dividends
// the user entered, the classes and groups, the products' classes that exist.
QStringList produktstand(const QString& datei) {
    QStringList spalten = {"Produkt", "AktPreis", "UnderlyingPrice", "Dividende", "DividendenTage"};
    for (int i = 1; i <= 20; ++i) spalten << QString("Preis_Faelligkeit_%1").arg(i);
    return zeilen(datei, "SELECT " + spalten.join(", ") + " FROM Produkt ORDER BY Produkt") +
           zeilen(datei, "SELECT MarginKlasse, MarginGruppe FROM MarginKlasse ORDER BY 1") +
           zeilen(datei, "SELECT MarginGruppe FROM MarginGruppe ORDER BY 1") +
           zeilen(datei, "SELECT count(*) FROM Produkt p WHERE NOT EXISTS "
                         "(SELECT 1 FROM MarginKlasse k WHERE k.MarginKlasse = p.MarginKlasse)");
}

// The update files of the product update: both product files, whichever the database needs.
class Produktupdate : public ::testing::Test {
protected:
    Produktupdate() {
        QDir().mkpath(ordner.datei("update"));
        for (const char* name : {"update_produkte12.txt", "update_produkte_der12.txt"})
            QFile::copy(QString(QUILLMARK_DATEN) + "/" + name,
                        ordner.datei(QString("update/") + name));
        ordner.schreiben("margin.INI", "[DBVersion]\nDBVersion=1.0\n");
    }
    QString anlegen(const QString& name, const QStringList& optionen = {}) {
        const QString datei = ordner.datei(name);
        EXPECT_EQ(cli(QStringList{"init-db", "--data", QUILLMARK_DATEN, "--date", "2025-05-14"} +
                      optionen + QStringList{datei})
                      .exitcode,
                  0);
        return datei;
    }
    CliLauf update(const QString& datei, const QStringList& optionen = {},
                   const QString& art = "Database") {
        return cli(QStringList{"update", "--db", datei, "--local", ordner.datei("update"), "--kind",
                               art, "--config", ordner.datei("margin.INI")} +
                   optionen);
    }
    // As a file made before files were marked.
    static void markierungEntfernen(const QString& datei) {
        zeilen(datei, "DELETE FROM Datenbankart");
    }

    TestOrdner ordner;
};

// Each database says what it holds from the moment it is built, with or without its data.
TEST(UpdateBefehle, InitDbBuildsBothDatabasesMarkedWithWhatTheyHold) {
    TestOrdner ordner;
    const struct {
        QStringList optionen;
        const char* markierung;
        const char* produkte;
    } faelle[] = {{{}, "Alle", "68"},
                  {{"--derivatives"}, "Derivate", "57"},
                  {{"--empty"}, "Alle", "0"},
                  {{"--empty", "--derivatives"}, "Derivate", "0"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.optionen.join(' ').toStdString());
        const QString datei = ordner.datei("db" + f.optionen.join("") + ".abs");
        EXPECT_EQ(cli(QStringList({"init-db", "--data", QUILLMARK_DATEN, "--date", "2025-05-14"}) +
                      f.optionen + QStringList({datei}))
                      .exitcode,
                  0);
        EXPECT_EQ(markierung(datei), QStringList{f.markierung});
        EXPECT_EQ(zeilen(datei, "SELECT count(*) FROM Produkt"), QStringList{f.produkte});
        EXPECT_EQ(cli({"init-db", datei}).exitcode, 2);
    }
    EXPECT_EQ(cli({"init-db", "--date", "14.05.2025", ordner.datei("x.abs")}).exitcode, 2);
    EXPECT_EQ(cli({"init-db", "--data", ordner.datei("fehlt"), ordner.datei("x.abs")}).exitcode, 2);
    EXPECT_FALSE(QFile::exists(ordner.datei("x.abs")));
}

TEST(UpdateBefehle, UpdateReportsMessagesErrorRowsAndExitCodes) {
    TestDatenbank db;
    TestOrdner ordner;
    // The update runs on Monday 18 May 2026: its file is that of Friday the 15th.
    ordner.schreiben("ve20260515.txt", "              30  1.0000  0.000 16.000  2.000 -9.000\n"
                                       "kaputt\n");

    const CliLauf ok = cli({"update", "--db", db.pfad(), "--local", ordner.pfad(), "--kind",
                            "volashifts", "--date", "2026-05-18"});
    EXPECT_EQ(ok.exitcode, 0);
    EXPECT_TRUE(ok.ausgabe.contains("Message [F90]")) << ok.ausgabe.toStdString();
    EXPECT_TRUE(ok.ausgabe.contains(QRegularExpression("Error log: line 2 .*ve\\d{8}\\.txt:2")))
        << ok.ausgabe.toStdString();
    EXPECT_TRUE(ok.ausgabe.contains("vola_shifts: 1 rows"));

    const CliLauf fehlt =
        cli({"update", "--db", db.pfad(), "--local", ordner.pfad(), "--kind", "FPPARA"});
    EXPECT_EQ(fehlt.exitcode, 1);
    EXPECT_TRUE(fehlt.ausgabe.contains("Message [S33]")) << fehlt.ausgabe.toStdString();

    EXPECT_EQ(cli({"update", "--db", ordner.datei("fehlt.abs"), "--local", ordner.pfad()}).exitcode,
              2);
    EXPECT_EQ(
        cli({"update", "--db", db.pfad(), "--local", ordner.pfad(), "--kind", "Zinsen"}).exitcode,
        2);
}

// The internet variant with the pages of a configuration file given on the command line: only
// what was asked for and found makes exit code 0.
TEST(UpdateBefehle, UpdateFromThePagesOfAConfiguration) {
    TestDatenbank db;
    TestOrdner web;
    QDir().mkpath(web.datei("blob"));
    QDir().mkpath(web.datei("seite"));
    web.schreiben("blob/pa20260515.txt", "KL1  26 6 1.00\n");
    web.schreiben("seite/index.html", "<a href=\"/blob/pa20260515.txt\">pa</a>");
    const Testserver server(web.pfad());
    TestOrdner ordner;
    const QString seite = server.adresse() + "/seite/";
    ordner.schreiben("margin.INI", "[Update]\nUpdatepfad_FPPARA=" + seite +
                                       "\nUpdatepfad_Derivate=" + seite + "\n");
    const QStringList basis = {"update",         "--db",
                               db.pfad(),        "--internet",
                               "--config",       ordner.datei("margin.INI"),
                               "--download-dir", ordner.datei("dl"),
                               "--date",         "2026-05-18",
                               "--kind"};

    const CliLauf ok = cli(basis + QStringList{"FPPARA"});
    EXPECT_EQ(ok.exitcode, 0) << ok.ausgabe.toStdString();
    EXPECT_TRUE(ok.ausgabe.contains("Status: Lade Daten aus dem Internet"));
    EXPECT_TRUE(ok.ausgabe.contains("Reading " + ordner.datei("dl/pa20260515.txt")))
        << ok.ausgabe.toStdString();
    EXPECT_TRUE(ok.ausgabe.contains("FPPARA: 1 rows"));
    EXPECT_TRUE(QDir(ordner.datei("dl")).entryList(QDir::Files).isEmpty());

    const CliLauf fehlt = cli(basis + QStringList{"Derivate"});
    EXPECT_EQ(fehlt.exitcode, 1);
    EXPECT_TRUE(fehlt.ausgabe.contains("Message [F95]")) << fehlt.ausgabe.toStdString();
    EXPECT_EQ(cli({"update", "--db", db.pfad(), "--internet", "--local", ordner.pfad()}).exitcode,
              2);
    EXPECT_EQ(cli({"update", "--db", db.pfad()}).exitcode, 2);
}

// Renaming a file never changes what an update does to it: an all-products database under
// another name keeps its equities and bonds, a derivatives database named like the
// all-products one gets none; both keep every product's prices and dividends.
TEST_F(Produktupdate, TheProductFileFollowsWhatTheDatabaseHoldsNotItsName) {
    const struct {
        const char* name;
        QStringList optionen;
        const char* markierung;
        int produkte;
    } faelle[] = {{"desk.abs", {}, "Alle", 68}, {"Quilm.abs", {"--derivatives"}, "Derivate", 57}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = anlegen(f.name, f.optionen);
        const QStringList vorher = produktstand(datei);

        const CliLauf lauf = update(datei);

        EXPECT_EQ(lauf.exitcode, 0) << lauf.ausgabe.toStdString() << lauf.fehler.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QString("Produkt: %1 rows").arg(f.produkte)))
            << lauf.ausgabe.toStdString();
        EXPECT_EQ(produktstand(datei), vorher);
        EXPECT_EQ(markierung(datei), QStringList{f.markierung});
    }
}

// A file from before files were marked is judged by its products; one without products is only
// updated when the user says what it holds, and never against what a file says of itself.
TEST_F(Produktupdate, AnUnmarkedDatabaseIsJudgedByItsProductsOrTold) {
    const QString alt = anlegen("desk.abs");
    markierungEntfernen(alt);
    const QStringList vorher = produktstand(alt);
    EXPECT_EQ(update(alt).exitcode, 0);
    EXPECT_EQ(produktstand(alt), vorher);
    EXPECT_EQ(markierung(alt), QStringList{"Alle"});

    const QString leer = anlegen("leer.abs", {"--empty"});
    markierungEntfernen(leer);
    const QByteArray unveraendert = datenbankstand(leer).inhalt;
    for (const char* art : {"Database", "all"}) {
        const CliLauf lauf = update(leer, {}, art);
        EXPECT_EQ(lauf.exitcode, 2);
        EXPECT_TRUE(lauf.fehler.contains("--products derivatives")) << lauf.fehler.toStdString();
        EXPECT_EQ(datenbankstand(leer).inhalt, unveraendert);
    }

    const CliLauf gesagt = update(leer, {"--products", "derivatives"});
    EXPECT_EQ(gesagt.exitcode, 0) << gesagt.ausgabe.toStdString();
    EXPECT_TRUE(gesagt.ausgabe.contains("Produkt: 57 rows")) << gesagt.ausgabe.toStdString();
    EXPECT_EQ(markierung(leer), QStringList{"Derivate"});

    for (const QString& datei : {leer, alt}) {
        const QByteArray stand = datenbankstand(datei).inhalt;
        const CliLauf widerspruch =
            update(datei, {"--products", datei == leer ? "all" : "derivatives"});
        EXPECT_EQ(widerspruch.exitcode, 2);
        EXPECT_TRUE(widerspruch.fehler.contains("contradicts")) << widerspruch.fehler.toStdString();
        EXPECT_EQ(datenbankstand(datei).inhalt, stand);
    }
}

} // namespace
