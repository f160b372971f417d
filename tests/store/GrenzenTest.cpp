// Files far beyond anything real and a database another program holds: each is refused at once
// with the reason, or read in bounded memory; nothing hangs and nothing is half done.

#include "TestUmgebung.h"

#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

const QString kKopf = "Name;G\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;"
                      "Basis;Preis;LS;CP;BN;Akt;Zweit\n";

// A workbook of one sheet whose sheet part is `blatt` (compressed, so a few kilobytes may
// unpack to many megabytes).
void mappeSchreiben(const QString& pfad, const QByteArray& blatt) {
    const QByteArray mappe =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name="P" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray bezuege =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
    int fehler = 0;
    zip_t* z = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    ASSERT_TRUE(z);
    for (const auto& [name, inhalt] : {std::pair{"xl/workbook.xml", &mappe},
                                       {"xl/_rels/workbook.xml.rels", &bezuege},
                                       {"xl/worksheets/sheet1.xml", &blatt}}) {
        zip_source_t* q =
            zip_source_buffer(z, inhalt->constData(), zip_uint64_t(inhalt->size()), 0);
        ASSERT_GE(zip_file_add(z, name, q, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray blatt(const QByteArray& inhalt) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData>" +
           inhalt + "</sheetData></worksheet>";
}

class Grenzen : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(ordner.datei("db"));
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", datenbank()})
                      .exitcode,
                  0);
    }
    QString datenbank() const { return ordner.datei("db/Quilm.abs"); }

    TestOrdner ordner;
};

// A part that unpacks beyond 64 MB (a zip of about 80 KB), more than a million cells, a CSV file
// beyond 64 MB: each refused before it is read whole, with the reason.
TEST_F(Grenzen, SheetsBeyondTheLimitsAreRefusedWithTheReason) {
    mappeSchreiben(ordner.datei("teil.xlsx"), blatt(QByteArray(80 * 1024 * 1024, ' ')));
    QByteArray zellen = "<row r=\"1\">";
    for (int i = 0; i < 1000001; ++i) zellen += "<c><v>1</v></c>";
    mappeSchreiben(ordner.datei("zellen.xlsx"), blatt(zellen + "</row>"));
    ordner.schreiben("gross.csv", kKopf);
    QFile csv(ordner.datei("gross.csv"));
    ASSERT_TRUE(csv.resize(65 * 1024 * 1024));

    for (const auto& [datei, grund] :
         {std::pair{"teil.xlsx", "a part of the workbook unpacks to more than 64 MB"},
          {"zellen.xlsx", "more than 1 000 000 cells"},
          {"gross.csv", "larger than 64 MB"}}) {
        const CliLauf lauf =
            cli({"margin", "--db", datenbank(), "--date-style", "d", ordner.datei(datei)});
        EXPECT_EQ(lauf.exitcode, 2) << datei;
        EXPECT_TRUE(lauf.fehler.contains(grund)) << datei << ": " << lauf.fehler.toStdString();
    }
}

// A product code of 10 MB in one CSV line is read; its row is refused as an unknown product and
// the other rows are calculated.
TEST_F(Grenzen, ACsvLineOfTenMegabytesRefusesOnlyItsRow) {
    ordner.schreiben("lang.csv", kKopf + ";" + QString(10 * 1024 * 1024, 'X') +
                                     ";Dec26;;;2;;4860;L\n;FSXA;Dec26;;;2;;4860;L\n");
    const CliLauf lauf = cli({"margin", "--db", datenbank(), "--date-style", "d", "--keep-going",
                              "--json", ordner.datei("lang.csv")});
    EXPECT_EQ(lauf.exitcode, 3) << lauf.fehler.toStdString();
    const QJsonObject ergebnis = QJsonDocument::fromJson(lauf.ausgabe.toUtf8()).object();
    EXPECT_EQ(ergebnis["Meldungen"].toArray(), QJsonArray{40});
    const QJsonArray klassen = ergebnis["Ausgabe1"].toArray();
    EXPECT_TRUE(std::any_of(klassen.begin(), klassen.end(), [](const QJsonValue& k) {
        return k.toObject()["MarginKlasse"].toString() == "FSXA";
    })) << lauf.ausgabe.right(600).toStdString();
}

// An update file of 100 MB is not read: the message names it, the run fails and the file's
// own table keeps what it held.
TEST_F(Grenzen, AnUpdateFileBeyondTheLimitIsRefused) {
    const QString verzeichnis = ordner.datei("update");
    QDir().mkpath(verzeichnis);
    for (const auto& [name, demo] : {std::pair<QString, QString>{"ms20261117.txt", "ms_demo.txt"},
                                     {"ve20261117.txt", "ve_demo.txt"},
                                     {"pa20261117.txt", "pa_demo.txt"},
                                     {"mp20261117.txt", "mp_demo.txt"}})
        ASSERT_TRUE(QFile::copy(QString(QUILLMARK_DATEN) + "/" + demo, verzeichnis + "/" + name));
    QFile gross(verzeichnis + "/mp20261117.txt");
    ASSERT_TRUE(gross.resize(100 * 1024 * 1024));
    const QByteArray vorher = datenbankstand(datenbank()).inhalt;
    ordner.schreiben("margin.INI", "[DBVersion]\nDBVersion=1.0\n");

    const CliLauf lauf =
        cli({"update", "--db", datenbank(), "--local", verzeichnis, "--date", "2026-11-18",
             "--kind", "Derivate", "--config", ordner.datei("margin.INI")});
    EXPECT_EQ(lauf.exitcode, 1);
    EXPECT_TRUE(lauf.ausgabe.contains("[S43]")) << lauf.ausgabe.toStdString();
    EXPECT_TRUE(lauf.ausgabe.contains("[F92]")) << lauf.ausgabe.toStdString();
    EXPECT_EQ(datenbankstand(datenbank()).inhalt, vorher);
}

// While a program holds the file, every command that would write to it stops at once with the
// reason; a calculation that only reads still runs on a consistent copy.
TEST_F(Grenzen, ADatabaseInUseIsRefusedToWritersWithTheReason) {
    ordner.schreiben("p.csv", kKopf + ";FSXA;Dec26;;;2;;4860;L\n");
    ordner.schreiben("margin.INI", "[DBVersion]\nDBVersion=1.0\n");
    Datenbank::oeffnenAllein(datenbank(), "AnderesProgramm");
    for (const QStringList& befehl :
         {QStringList{"portfolio", "save", "--db", datenbank(), "--name", "P", "--date-style", "d",
                      ordner.datei("p.csv")},
          {"margin", "--db", datenbank(), "--write", "--date-style", "d", ordner.datei("p.csv")},
          {"update", "--db", datenbank(), "--local", ordner.pfad(), "--date", "2026-11-18",
           "--config", ordner.datei("margin.INI")},
          {"portfolio", "delete", "--db", datenbank(), "--name", "P"}}) {
        const CliLauf lauf = cli(befehl);
        EXPECT_EQ(lauf.exitcode, 2) << befehl.join(' ').toStdString();
        EXPECT_TRUE(lauf.fehler.contains("is in use by another Quillmark program"))
            << befehl.join(' ').toStdString() << ": " << lauf.fehler.toStdString();
    }
    const CliLauf lesen =
        cli({"margin", "--db", datenbank(), "--date-style", "d", ordner.datei("p.csv")});
    EXPECT_EQ(lesen.exitcode, 0) << lesen.fehler.toStdString();
    Datenbank::schliessen("AnderesProgramm");

    EXPECT_EQ(cli({"portfolio", "save", "--db", datenbank(), "--name", "P", "--date-style", "d",
                   ordner.datei("p.csv")})
                  .exitcode,
              0);
}

// The commands that only read run on a consistent copy while another program holds the file,
// even in the middle of a change it has not confirmed, and leave the file as it was.
TEST_F(Grenzen, CommandsThatOnlyReadRunWhileAnotherProgramHoldsTheFile) {
    ordner.schreiben("p.csv", kKopf + ";FSXA;Dec26;;;2;;4860;L\n");
    ASSERT_EQ(cli({"portfolio", "save", "--db", datenbank(), "--name", "P", "--date-style", "d",
                   ordner.datei("p.csv")})
                  .exitcode,
              0);
    const QByteArray vorher = datenbankstand(datenbank()).inhalt;
    {
        const QSqlDatabase anderes = Datenbank::oeffnenAllein(datenbank(), "AnderesProgramm");
        Sql::ausfuehren(anderes, "BEGIN");
        Sql::ausfuehren(anderes, "DELETE FROM Speichern_1");

        const QStringList liste = {"portfolio", "list", "--db", datenbank()};
        for (const QStringList& befehl :
             {liste,
              {"portfolio", "export", "--db", datenbank(), "--name", "P", ordner.datei("p.xlsx")},
              {"products", "export", "--db", datenbank(), "--version", "1.0",
               ordner.datei("produkte.txt")},
              {"maturities", "--db", datenbank(), "--date", "2026-11-18", "--product", "FSXA"},
              {"expiry", "--rule", "1", "--year", "2027", "--month", "3", "--db", datenbank()}}) {
            const CliLauf lauf = cli(befehl);
            EXPECT_EQ(lauf.exitcode, 0)
                << befehl.join(' ').toStdString() << ": " << lauf.fehler.toStdString();
        }
        EXPECT_TRUE(cli(liste).ausgabe.startsWith("P\t"));
        EXPECT_TRUE(QFile::exists(ordner.datei("p.xlsx")));
        Sql::ausfuehren(anderes, "ROLLBACK");
    }
    Datenbank::schliessen("AnderesProgramm");
    EXPECT_EQ(datenbankstand(datenbank()).inhalt, vorher);
}

} // namespace
