// Names and codes from users and files that carry quotes, wildcards, semicolons, SQL
// fragments, very long texts, other scripts and NUL bytes: through every path that takes them,
// each is stored and shown as given or refused with a clear message, and none changes a
// statement.

#include "TestUmgebung.h"

#include "input/Eingabelogik.h"
#include "maintenance/Produktlisten.h"
#include "refdata/Produkteinstellungen.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Programm.h"
#include "store/Sql.h"
#include "update/Updatebegleitung.h"
#include "update/Updateimport.h"
#include "update/Updateumgebung.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QStringList& werte() {
    static const QStringList w = {
        "O'BRIEN",
        "A\"B",
        "50%",
        "A_C",
        "X; DROP TABLE PRODUKT; --",
        "' OR '1'='1",
        QString(10000, 'L'),
        "ΩΜΈΓΑ株式",
        QString::fromUtf8("NUL\0BYTE", 8),
    };
    return w;
}

QStringList spalte(const QSqlDatabase& db, const QString& sql, const QVariantList& werte = {}) {
    QStringList ergebnis;
    QSqlQuery q = Sql::ausfuehren(db, sql, werte);
    while (q.next()) ergebnis << q.value(0).toString();
    return ergebnis;
}

class FeindlicheWerte : public ::testing::Test {
protected:
    FeindlicheWerte() {
        Programm::instanz().initialisieren(QCoreApplication::applicationDirPath(), '.');
        Programm::instanz().datumsformatSetzen('.');
    }
    TestDatenbank datenbank;
    TestOrdner ordner;
    AufzeichnendeDialoge dialoge{true};
};

// The product file: a value as product code and as description comes back as it was; one
// holding ";" breaks its line's layout and the line is refused; NUL makes the file unreadable.
TEST_F(FeindlicheWerte, UpdateFileStoresThemAsGiven) {
    QString datei = "2.0\n";
    for (int i = 0; i < werte().size(); ++i) {
        const QString w = werte()[i];
        if (w.contains(QChar(0))) continue;
        datei += QString("%1;ISIN%2;%1;KL;A;F;1;;1;0;;0;EUR;0;%1;0;;0;12;10;KL;GR;1;%;0;0;0;GR;0\n")
                     .arg(w)
                     .arg(i);
    }
    ordner.schreiben("produkte.txt", datei);
    Updatebegleitung begleitung;
    Updateumgebung u{datenbank.db(), dialoge, begleitung, ordner.pfad()};
    ASSERT_TRUE(Produktdatei_Importieren(u, ordner.datei("produkte.txt")));
    for (const QString& w : werte()) {
        const QStringList gespeichert =
            spalte(datenbank.db(), "SELECT Produktbezeichnung FROM Produkt WHERE Produkt = ?", {w});
        const bool zerbricht = w.contains(';') || w.contains(QChar(0));
        EXPECT_EQ(gespeichert, zerbricht ? QStringList() : QStringList{w})
            << w.left(20).toStdString();
    }
    EXPECT_EQ(spalte(datenbank.db(), "SELECT Nummer FROM FehlerP"), QStringList{"34"});

    ordner.schreiben("nul.txt", QString::fromUtf8("2.0\nA\0B;x\n", 10));
    dialoge.leeren();
    EXPECT_FALSE(Produktdatei_Importieren(u, ordner.datei("nul.txt")));
    EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{92});
}

// A positions sheet names them as product codes: each is reported as it was written.
TEST_F(FeindlicheWerte, ImportedSheetReportsThemAsGiven) {
    QString blatt = "Name;X\nDatum;18.11.2026\n\nTyp;Produkt\n";
    for (const QString& w : werte())
        if (!w.contains(';') && !w.contains(QChar(0)) && !w.contains('"')) blatt += ";" + w + "\n";
    ordner.schreiben("blatt.csv", blatt);
    Eingabelogik e(datenbank.db(), dialoge);
    ASSERT_TRUE(e.Excel_Import(ordner.datei("blatt.csv")));
    const QStringList gemeldet =
        spalte(datenbank.db(), "SELECT Zusatz FROM FehlerP ORDER BY LfdNr");
    for (const QString& w : werte()) {
        if (w.contains(';') || w.contains(QChar(0)) || w.contains('"')) continue;
        EXPECT_TRUE(gemeldet.contains(w)) << w.left(20).toStdString();
    }
}

// The product settings: typed as a product code, each value is posted as given.
TEST_F(FeindlicheWerte, ProductSettingsStoreThemAsGiven) {
    Produkteinstellungen p(datenbank.db(), dialoge);
    p.artWaehlen(4);
    for (const QString& w : werte()) {
        const int zeile = p.einfuegen();
        ASSERT_GE(zeile, 0);
        p.tabelle().setzen(zeile, "Produkt", w);
        EXPECT_TRUE(p.tabelle().buchen()) << w.left(20).toStdString();
    }
    for (const QString& w : werte())
        EXPECT_EQ(spalte(datenbank.db(), "SELECT Produkt FROM Produkt WHERE Produkt = ?", {w}),
                  QStringList{w})
            << w.left(20).toStdString();
}

// The maintenance search takes "%" and "_" as they are typed: "A_C" finds A_C, not ABC.
TEST_F(FeindlicheWerte, SearchEscapesWildcards) {
    datenbank.ausfuehren("INSERT INTO Produkt (Produkt) VALUES ('ABC');"
                         "INSERT INTO Produkt (Produkt) VALUES ('A_C');"
                         "INSERT INTO Produkt (Produkt) VALUES ('50X');"
                         "INSERT INTO Produkt (Produkt) VALUES ('50%')");
    const auto treffer = [&](const QString& text) {
        const Produktlisten::Abfrage a = Produktlisten::suche(text);
        return spalte(datenbank.db(), "SELECT Produkt FROM Produkt WHERE " + a.bedingung, a.werte);
    };
    EXPECT_EQ(treffer("a_c"), QStringList{"A_C"});
    EXPECT_EQ(treffer("50%"), QStringList{"50%"});
    EXPECT_EQ(treffer("a"), (QStringList{"ABC", "A_C"}));
}

// Saved portfolio names through the command line: listed as given (upper case), a name longer
// than 50 characters refused with a clear message, a name with "%" never matching another.
TEST_F(FeindlicheWerte, PortfolioNamesOnTheCommandLine) {
    ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18",
                   ordner.datei("Quilm.abs")})
                  .exitcode,
              0);
    ordner.schreiben("p.csv", "Name;P\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                              "Anzahl;Basis;Preis;LS\n;FSXA;Dec26;;;2;;4860;L\n");
    const QString db = ordner.datei("Quilm.abs");
    QStringList gespeichert;
    for (const QString& w : werte()) {
        if (w.contains(QChar(0))) continue; // no command line argument holds one
        const CliLauf l = cli({"portfolio", "save", "--db", db, "--name", w, "--date-style", "d",
                               ordner.datei("p.csv")});
        if (w.size() > 50) {
            EXPECT_EQ(l.exitcode, 2);
            EXPECT_TRUE(l.fehler.contains("at most 50 characters"));
            continue;
        }
        EXPECT_EQ(l.exitcode, 0) << w.toStdString() << l.fehler.toStdString();
        gespeichert << w;
    }
    QStringList gelistet;
    for (const auto& p :
         QJsonDocument::fromJson(cli({"portfolio", "list", "--db", db, "--json"}).ausgabe.toUtf8())
             .array())
        gelistet << p.toObject()["Name"].toString();
    gelistet.sort();
    gespeichert.sort();
    EXPECT_EQ(gelistet, gespeichert);

    ASSERT_EQ(cli({"portfolio", "delete", "--db", db, "--name", "50%"}).exitcode, 0);
    EXPECT_EQ(cli({"portfolio", "delete", "--db", db, "--name", "A%"}).exitcode, 2);
    EXPECT_EQ(cli({"portfolio", "delete", "--db", db, "--name", "A_C"}).exitcode, 0);
    const CliLauf preis = cli({"margin", "--db", db, "--date-style", "d", "--price",
                               "X'; DROP TABLE Produkt; --=1", ordner.datei("p.csv")});
    EXPECT_EQ(preis.exitcode, 2);
    EXPECT_TRUE(preis.fehler.contains("DROP TABLE")) << preis.fehler.toStdString();
    EXPECT_EQ(cli({"margin", "--db", db, "--date-style", "d", ordner.datei("p.csv")}).exitcode, 0);
}

} // namespace
