// The commands init-db and update of quillmark-cli: what they build, what they print and their
// exit codes.

#include "TestUmgebung.h"
#include "Testserver.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(UpdateBefehle, InitDbBuildsBothDatabasesFromTheDemoData) {
    TestOrdner ordner;
    for (const QStringList& art : {QStringList(), QStringList({"--derivatives"})}) {
        const QString datei = ordner.datei(art.isEmpty() ? "Quilm.abs" : "Quilm_Derivate.abs");
        EXPECT_EQ(cli(QStringList({"init-db", "--data", QUILLMARK_DATEN, "--date", "2025-05-14"}) +
                      art + QStringList({datei}))
                      .exitcode,
                  0);
        EXPECT_TRUE(QFile::exists(datei));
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

} // namespace
