// Commands that write, killed (SIGKILL) at moments spread over their whole run: afterwards the
// database file is sound and holds exactly what it held before the command or what the command
// leaves when it finishes, never a mix.

#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class Unterbrechung : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(ordner.datei("vorlage"));
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18",
                       ordner.datei("vorlage/Quilm.abs")})
                      .exitcode,
                  0);
    }

    // Runs the command on copies of the template: once to its end, then killed `kills` times
    // at moments spread evenly over the time the whole run took.
    void pruefen(const QStringList& argumente, int kills) {
        const QString datei = ordner.datei("lauf/Quilm.abs");
        const auto vorbereiten = [&] {
            QDir().mkpath(ordner.datei("lauf"));
            for (const char* rest : {"", "-journal"}) QFile::remove(datei + rest);
            ASSERT_TRUE(QFile::copy(ordner.datei("vorlage/Quilm.abs"), datei));
        };
        QStringList mitDatei = argumente;
        mitDatei.replaceInStrings("%DB%", datei);

        vorbereiten();
        const Datenbankstand vorher = datenbankstand(datei);
        QElapsedTimer uhr;
        uhr.start();
        const CliLauf ganz = cli(mitDatei);
        const qint64 dauer = uhr.elapsed();
        ASSERT_EQ(ganz.exitcode, 0) << ganz.ausgabe.toStdString() << ganz.fehler.toStdString();
        const Datenbankstand nachher = datenbankstand(datei);
        ASSERT_NE(vorher.inhalt, nachher.inhalt) << "the command changed nothing";

        int dazwischen = 0;
        for (int k = 0; k < kills; ++k) {
            vorbereiten();
            QProcess p;
            p.start(cliProgramm(), mitDatei);
            ASSERT_TRUE(p.waitForStarted());
            const qint64 moment = dauer * (2 * k + 1) / (2 * kills);
            QElapsedTimer seit;
            seit.start();
            while (seit.elapsed() < moment && p.state() == QProcess::Running) QThread::usleep(200);
            p.kill();
            p.waitForFinished();
            const Datenbankstand s = datenbankstand(datei);
            EXPECT_EQ(s.integritaet, "ok") << argumente.join(' ').toStdString() << " at " << moment;
            EXPECT_TRUE(s.inhalt == vorher.inhalt || s.inhalt == nachher.inhalt)
                << argumente.join(' ').toStdString() << " killed after " << moment << " ms";
            dazwischen += s.inhalt == vorher.inhalt && p.exitStatus() == QProcess::CrashExit;
        }
        // Most kills hit the command while it ran, not before it started or after it ended.
        EXPECT_GT(dazwischen, 0);
    }

    TestOrdner ordner;
};

TEST_F(Unterbrechung, FullUpdate) {
    const QString verzeichnis = ordner.datei("update");
    QDir().mkpath(verzeichnis);
    // The files of Tuesday 17 November 2026, the business day before the update runs.
    for (const auto& [name, demo] :
         {std::pair<QString, QString>{"update_produkte12.txt", "update_produkte12.txt"},
          {"mp20261117.txt", "mp_demo.txt"},
          {"ms20261117.txt", "ms_demo.txt"},
          {"ve20261117.txt", "ve_demo.txt"},
          {"pa20261117.txt", "pa_demo.txt"}})
        ASSERT_TRUE(QFile::copy(QString(QUILLMARK_DATEN) + "/" + demo, verzeichnis + "/" + name));
    // The product file's prices differ from the database's, so the update changes it.
    ordner.schreiben("margin.INI", "[DBVersion]\nDBVersion=1.0\n");
    const QStringList update = {"update",     "--db",      "%DB%",
                                "--local",    verzeichnis, "--date",
                                "2026-11-18", "--config",  ordner.datei("margin.INI")};
    // The update's state of the reference data history is part of what it leaves: killed, the
    // file holds no state of it, as it holds none of its changes.
    const QString historie = ordner.datei("vorlage/Historie.abs");
    ASSERT_TRUE(QFile::copy(ordner.datei("vorlage/Quilm.abs"), historie));
    ASSERT_EQ(cli(QStringList(update).replaceInStrings("%DB%", historie)).exitcode, 0);
    EXPECT_TRUE(cli({"history", "list", "--db", historie})
                    .ausgabe.contains(QRegularExpression("2026-11-17  update .* 2\n")));
    pruefen(update, 40);
}

TEST_F(Unterbrechung, PortfolioSaveReplacingAnother) {
    ordner.schreiben("a.csv", "Name;A\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                              "Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n;FSXA;Dec26;;;2;;4860;L\n");
    ordner.schreiben("b.csv", "Name;B\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                              "Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                              ";OSXA;Dec26;;;10;4900;150;S;C;;4870\n;FSXA;Mar27;;;3;;4875;S\n"
                              ";QS0010001012;;12.11.2026;16.11.2026;100;;42;L;;NETTO;43.1\n");
    ASSERT_EQ(cli({"portfolio", "save", "--db", ordner.datei("vorlage/Quilm.abs"), "--name", "P",
                   "--date-style", "d", ordner.datei("a.csv")})
                  .exitcode,
              0);
    pruefen({"portfolio", "save", "--db", "%DB%", "--name", "P", "--replace", "--date-style", "d",
             ordner.datei("b.csv")},
            35);
}

TEST_F(Unterbrechung, MarginWritingItsResults) {
    ordner.schreiben("c.csv", "Name;C\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                              "Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                              ";OSXA;Dec26;;;10;4900;150;S;C;;4870\n;OSXA;Mar27;;;5;4600;120;L;P\n"
                              ";FBND;Dec26;;;10;;130.45;L\n;OQBE;Dec26;;;20;44;1.2;S;C\n");
    pruefen({"margin", "--db", "%DB%", "--write", "--date-style", "d", ordner.datei("c.csv")}, 35);
}

} // namespace
