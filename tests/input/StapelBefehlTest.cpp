// quillmark-cli margin over many portfolios and with what-if: the same results as single
// calls and as the same changes made in the input logic, the summary, the exit codes.

#include "TestUmgebung.h"

#include "input/Eingabelogik.h"
#include "margin/Berechnungslauf.h"
#include "shell/Arbeitsmappe.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Programm.h"
#include "store/Datenbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QString kKopf = "\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN;"
                      "Akt;Zweit\n";

QString blatt(const QString& name, const QString& zeilen) {
    return "Name;" + name + "\nDatum;18.11.2026" + kKopf + zeilen;
}

// Portfolios of every kind of the demo data on 18 November 2026, each with its exit code.
struct Portfolio {
    QString datei, inhalt;
    int exitcode;
};
const std::vector<Portfolio>& portfolios() {
    static const std::vector<Portfolio> p = {
        {"1index.csv",
         blatt("Index", ";OSXA;Dec26;;;10;4900;150;S;C\n;OSXA;Mar27;;;5;4600;120;L;P\n"
                        ";FSXA;Dec26;;;2;;4860;L\n;FSXA;Mar27;;;3;;4875;S\n"),
         0},
        {"2zins.csv",
         blatt("Zins", ";FBND;Dec26;;;10;;130.45;L\n;OBND;Jan27;;;20;131;0.9;S;C\n"
                       ";FM3E;Mar27;;;15;;97.95;S\n;OM3E;Mar27;;;30;98;0.12;L;P\n"),
         0},
        {"3rohstoff.csv",
         blatt("Rohstoff", ";OQBE;Dec26;;;20;44;1.2;S;C\n;FQBE;Dec26;;;5;;42.3;L\n"
                           ";QS0010001012;;12.11.2026;16.11.2026;100;;42;L;;NETTO\n"
                           ";FGLD;Feb27;;;2;;2345;S\n"),
         0},
        {"4strom.csv",
         blatt("Strom", ";FPWM;Jan27;;;1;;84.6;L\n;OPWM;Feb27;;;2;85;3.2;S;C\n"
                        ";QS0020002018;;12.11.2026;17.11.2026;100000;;104.35;L\n"),
         0},
        {"5tippfehler.csv",
         blatt("Tippfehler", ";FSXQ;Dec26;;;1;;4860;L\n;FSXA;Dec26;;;2;;4860;L\n"), 1},
        {"6kaputt.csv", "kein Positionsblatt\n", 2},
    };
    return p;
}

QJsonObject objekt(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The same changes made in the input logic on a copy of the database: the sheet imported, the
// date changed quietly, FSXA's price typed into the price field of its row; then calculated as
// the results window calculates.
std::vector<Margin::Ausgabe1Zeile> wieImEingabefenster(const QString& quelle, const QString& blatt,
                                                       const QString& kopie) {
    Programm::instanz().initialisieren(QCoreApplication::applicationDirPath(), '.');
    Programm::instanz().datumsformatSetzen('.');
    QFile::remove(kopie);
    EXPECT_TRUE(QFile::copy(quelle, kopie));
    std::optional<Margin::Ergebnis> ergebnis;
    {
        const QSqlDatabase db = Datenbank::oeffnen(kopie);
        AufzeichnendeDialoge dialoge(true);
        Eingabelogik e(db, dialoge);
        EXPECT_TRUE(e.Excel_Import(blatt));
        e.Datum_Uebernehmen(false, QDate(2026, 12, 1));
        const int zeile = 2; // FSXA Dec26
        const Produktsatz* p = e.produktVon(e.tabelle().zeile(zeile));
        e.zustand().AlterAktPreis = p->AktPreis;
        e.zustand().AlterUnderlyingPrice = p->UnderlyingPrice;
        e.produktfeldSetzen("FSXA", "AktPreis", 5010);
        e.zustand().AktPreisGeaendert = true;
        e.Preis_Uebernehmen(true, zeile);
        EXPECT_TRUE(e.Berechnung_Starten());
        ergebnis = Margin::Berechnen(db, e.zustand().Berechnungsdatum, "EUR", dialoge);
    }
    Datenbank::schliessen();
    return ergebnis ? ergebnis->Ausgabe1 : std::vector<Margin::Ausgabe1Zeile>();
}

class StapelBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ordner_ = new TestOrdner;
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18",
                       ordner_->datei("Quilm.abs")})
                      .exitcode,
                  0);
        for (const Portfolio& p : portfolios()) ordner_->schreiben("blaetter/" + p.datei, p.inhalt);
    }
    static void TearDownTestSuite() { delete ordner_; }

    static QString datenbank() { return ordner_->datei("Quilm.abs"); }
    static QString datei(const QString& name) { return ordner_->datei("blaetter/" + name); }
    static CliLauf margin(const QStringList& argumente) {
        return cli(QStringList{"margin", "--db", datenbank(), "--date-style", "d"} + argumente);
    }

    static TestOrdner* ordner_;
};
TestOrdner* StapelBefehl::ordner_ = nullptr;

// Each portfolio of a batch (a folder, in name order) is reported as its single call reports
// it, to the last digit; the exit code is the worst of them.
TEST_F(StapelBefehl, ABatchGivesWhatSingleCallsGive) {
    const CliLauf stapel = margin({"--json", ordner_->datei("blaetter")});
    EXPECT_EQ(stapel.exitcode, 2);
    EXPECT_FALSE(stapel.fehler.contains("Portfolio 1 of")) << "no progress line into a pipe";
    const QJsonArray ergebnisse = objekt(stapel.ausgabe)["Portfolios"].toArray();
    ASSERT_EQ(ergebnisse.size(), int(portfolios().size())) << stapel.ausgabe.toStdString();
    for (size_t i = 0; i < portfolios().size(); ++i) {
        const Portfolio& p = portfolios()[i];
        QJsonObject imStapel = ergebnisse[int(i)].toObject();
        EXPECT_TRUE(imStapel.take("Portfolio").toString().endsWith(p.datei));
        const CliLauf einzeln = margin({"--json", datei(p.datei)});
        EXPECT_EQ(einzeln.exitcode, p.exitcode) << p.datei.toStdString();
        if (p.exitcode == 2) {
            EXPECT_FALSE(imStapel["ok"].toBool());
            EXPECT_TRUE(imStapel["Grund"].toString().contains("Not a positions sheet"));
            continue;
        }
        EXPECT_EQ(imStapel, objekt(einzeln.ausgabe)) << p.datei.toStdString();
    }
    // Without the broken sheet the worst is the failed one.
    EXPECT_EQ(margin({datei("1index.csv"), datei("5tippfehler.csv")}).exitcode, 1);
    EXPECT_EQ(margin({datei("1index.csv"), datei("2zins.csv")}).exitcode, 0);
}

// The output does not depend on the number of threads, to the last digit: the sheets above and
// equity options whose dividend falls in their life (binomial trees), with repeated series, a
// series that differs only in its strike and two whose prices have no implied volatility, whose
// error rows keep their row order.
TEST_F(StapelBefehl, OneThreadOrTwoGiveTheSameOutput) {
    ordner_->schreiben("dividende.csv",
                       blatt("Dividende",
                             ";OQBE;Jun27;;;10;42;3.1;S;C\n;OQBE;Jun27;;;4;42;3.1;L;C\n"
                             ";OQBE;Jun27;;;7;42.5;3.1;S;C\n;OQBE;Sep27;;;3;44;4.2;L;P\n"
                             ";OGWP;Jun27;;;2;95;0.01;L;P\n;OGWP;Jun27;;;5;95;6.4;S;P\n"
                             ";OETF;Sep27;;;8;60;1;S;P\n;FQBE;Jun27;;;3;;42.5;S\n"));
    QStringList blaetter = {ordner_->datei("dividende.csv")};
    for (const Portfolio& p : portfolios())
        if (p.exitcode != 2) blaetter << datei(p.datei);
    for (const QString& b : blaetter) {
        const CliLauf einer = margin({"--json", "--keep-going", "--threads", "1", b});
        const CliLauf zwei = margin({"--json", "--keep-going", "--threads", "2", b});
        EXPECT_EQ(einer.exitcode, zwei.exitcode) << b.toStdString();
        EXPECT_EQ(einer.ausgabe, zwei.ausgabe) << b.toStdString();
        EXPECT_TRUE(objekt(einer.ausgabe).contains("Ausgabe1")) << einer.ausgabe.toStdString();
    }
    const QJsonObject dividende =
        objekt(margin({"--json", "--keep-going", ordner_->datei("dividende.csv")}).ausgabe);
    // The date update goes down the rows, the check up.
    QStringList fehler;
    for (const QJsonValue f : dividende["FehlerP"].toArray())
        fehler << QString("%1 %2 %3")
                      .arg(f["Phase"].toString())
                      .arg(f["ZeilenNr"].toInt())
                      .arg(f["Nummer"].toInt());
    EXPECT_EQ(fehler, (QStringList{"Datum 5 56", "Datum 7 56", "Pruefung 7 56", "Pruefung 5 56"}));
}

// The summary as a sheet, read back: one row per portfolio with the account total's figures.
TEST_F(StapelBefehl, SummarySheetReadsBack) {
    const QString zusammenfassung = ordner_->datei("zusammenfassung.xlsx");
    const CliLauf l = margin({"--json", "--summary", zusammenfassung, ordner_->datei("blaetter")});
    const QJsonArray zeilen = objekt(l.ausgabe)["Zusammenfassung"].toArray();
    const auto mappe = Arbeitsmappe::laden(zusammenfassung);
    ASSERT_TRUE(mappe);
    EXPECT_EQ(mappe->lesen("A1").text, "Portfolio");
    EXPECT_EQ(mappe->lesen("E1").text, "Total");
    for (int i = 0; i < zeilen.size(); ++i) {
        const QJsonObject z = zeilen[i].toObject();
        const QString r = QString::number(i + 2);
        EXPECT_EQ(mappe->lesen("A" + r).text, z["Portfolio"].toString());
        EXPECT_EQ(mappe->lesen("C" + r).text, z["Status"].toString());
        EXPECT_EQ(mappe->lesen("D" + r).zahl, z["Exitcode"].toInt());
        if (z["TotalMargin"].isNull())
            EXPECT_EQ(mappe->lesen("E" + r).art, Arbeitsmappe::Zelle::Art::Leer);
        else
            EXPECT_DOUBLE_EQ(mappe->lesen("E" + r).zahl, z["TotalMargin"].toDouble());
    }
    EXPECT_EQ(zeilen[0].toObject()["Status"].toString(), "calculated");
    EXPECT_GT(zeilen[0].toObject()["TotalMargin"].toDouble(), 0);
    EXPECT_EQ(zeilen[4].toObject()["Status"].toString(), "not calculated: import problems");
}

// --add: the positions of a second sheet after the portfolio's own are the sheet with those
// rows appended.
TEST_F(StapelBefehl, AddedPositionsEqualASheetWithTheRowsAppended) {
    ordner_->schreiben("kombi.csv",
                       portfolios()[0].inhalt + portfolios()[2].inhalt.section(kKopf, 1));
    const CliLauf kombi = margin({"--json", ordner_->datei("kombi.csv")});
    const CliLauf zusatz = margin({"--json", "--add", datei("3rohstoff.csv"), datei("1index.csv")});
    ASSERT_EQ(zusatz.exitcode, 0) << zusatz.fehler.toStdString();
    EXPECT_EQ(objekt(zusatz.ausgabe)["Eingabe"].toArray().size(), 8);
    EXPECT_EQ(objekt(zusatz.ausgabe), objekt(kombi.ausgabe));
}

// --date and --price give what the quiet date change and the input window's price change give
// in the input logic, calculated as the results window calculates.
TEST_F(StapelBefehl, WhatIfEqualsTheSameChangesInTheInputLogic) {
    const CliLauf l =
        margin({"--json", "--date", "2026-12-01", "--price", "fsxa=5010", datei("1index.csv")});
    ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString();
    const QJsonObject b = objekt(l.ausgabe);
    EXPECT_EQ(b["Berechnungsdatum"].toString(), "2026-12-01");

    const std::vector<Margin::Ausgabe1Zeile> imFenster =
        wieImEingabefenster(datenbank(), datei("1index.csv"), ordner_->datei("kopie.abs"));
    const QJsonArray ausgabe1 = b["Ausgabe1"].toArray();
    ASSERT_EQ(ausgabe1.size(), int(imFenster.size()));
    for (size_t i = 0; i < imFenster.size(); ++i)
        for (const auto& [name, wert] : Margin::Ausgabe1Werte(imFenster[i], int(i) + 1)) {
            if (wert.typeId() != QMetaType::Double) continue;
            EXPECT_EQ(ausgabe1[int(i)].toObject()[name].toDouble(), wert.toDouble())
                << name.toStdString() << " row " << i;
        }

    // The comparison puts that result beside the sheet's own.
    const CliLauf vergleich = margin({"--json", "--compare", "--date", "2026-12-01", "--price",
                                      "FSXA=5010", datei("1index.csv")});
    const QJsonObject p = objekt(vergleich.ausgabe)["Portfolios"].toArray()[0].toObject();
    const QJsonObject ohne = objekt(margin({"--json", datei("1index.csv")}).ausgabe);
    EXPECT_EQ(p["Basis"].toObject(), ohne);
    EXPECT_EQ(p["Ausgabe1"].toArray(), ausgabe1);
    const QJsonObject summe = p["Vergleich"].toArray().last().toObject();
    EXPECT_EQ(summe["Zeile"].toString(), "Account Total");
    EXPECT_DOUBLE_EQ(
        summe["Differenz"].toDouble(),
        ausgabe1.last().toObject()["TotalMargin_Gruppe"].toDouble() -
            ohne["Ausgabe1"].toArray().last().toObject()["TotalMargin_Gruppe"].toDouble());
}

TEST_F(StapelBefehl, OptionsThatDoNotGoTogether) {
    const QString index = datei("1index.csv");
    const QStringList faelle[] = {
        {"--compare", index},
        {"--write", index, datei("2zins.csv")},
        {"--chart", "FSXA", "--out", ordner_->datei("x.png"), index, datei("2zins.csv")},
        {"--price", "FSXA", index},
        {"--price", "FEHLT=1", index},
        {"--add", datei("6kaputt.csv"), index},
        {ordner_->datei("leer")}, // a folder without sheets
    };
    QDir().mkpath(ordner_->datei("leer"));
    for (const QStringList& f : faelle)
        EXPECT_EQ(margin(f).exitcode, 2) << f.join(' ').toStdString();
}

} // namespace
