// quillmark-cli margin --explain and --chart: the breakdown of each class's additional margin
// adds up to what the calculation wrote, and a class's chart is written without a display.

#include "TestUmgebung.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Builds a position sheet: a name line, a date line, a blank line and the column header, followed
// by the given semicolon-separated rows with an empty Typ column.
QString blatt(const QString& zeilen) {
    return "Name;Test\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;"
           "Preis;LS;CP;BN\n" +
           zeilen;
}

class ErklaerungBefehl : public ::testing::Test {
protected:
    // Each test gets a new database made by init-db from the test data for 18.11.2026; if that
    // fails, the test stops here.
    void SetUp() override {
        ASSERT_EQ(
            cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", db()}).exitcode, 0);
    }
    QString db() const { return ordner.datei("Quilm.abs"); }
    // The sheet is rewritten to p.csv on every call, so each run sees only its own rows.
    CliLauf margin(const QString& zeilen, const QStringList& optionen) {
        ordner.schreiben("p.csv", blatt(zeilen));
        return cli(QStringList{"margin", "--db", db(), "--date-style", "d", ordner.datei("p.csv")} +
                   optionen);
    }

    TestOrdner ordner;
};

// Contributions add up to the scenario sum, sum and steps to the class's AdditionalMargin in
// Ausgabe1, each to the cent; the shares of a group add up to the group.
TEST_F(ErklaerungBefehl, TheBreakdownAddsUpToTheMarginOfEachClass) {
    // Each row reads Produkt, Laufzeit, Anzahl, Basis, Preis, LS and CP. For example,
    // ";OSXA;Dec26;;;10;4900;150;S;C" is 10 short calls with Basis 4900 at price 150.
    const struct {
        const char* name;
        QString zeilen;
        QStringList optionen;
    } faelle[] = {
        {"options only, short options at their minimum",
         ";OSXA;Dec26;;;10;4900;150;S;C\n;OSXA;Jun27;;;8;4000;28;L;P\n"
         ";OSXA;Mar27;;;26;4000;8.5;S;P\n",
         {}},
        {"futures spreads", ";FSXA;Dec26;;;12;;4860;L\n;FSXA;Mar27;;;13;;4870;S\n", {}},
        {"a group with offset",
         ";FSXA;Mar27;;;4;;4870;L\n;FSMA;Mar27;;;9;;3230;S\n"
         ";OSXA;Mar27;;;5;4600;60;L;P\n",
         {}},
        {"another output currency",
         ";FSXA;Mar27;;;4;;4870;L\n;OQBE;Mar27;;;20;44;1.5;S;C\n",
         {"--currency", "USD"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const CliLauf l = margin(f.zeilen, QStringList{"--json", "--explain"} + f.optionen);
        ASSERT_EQ(l.exitcode, 0) << l.fehler.toStdString();
        const QJsonObject b = QJsonDocument::fromJson(l.ausgabe.toUtf8()).object();
        // AdditionalMargin per class from Ausgabe1, keyed by MK_neu, to compare with the
        // breakdown.
        QHash<QString, double> ausgabe1;
        for (const auto& z : b["Ausgabe1"].toArray())
            ausgabe1.insert(z.toObject()["MK_neu"].toString(),
                            z.toObject()["AdditionalMargin"].toDouble());
        const QJsonArray klassen = b["Erklaerung"].toArray();
        ASSERT_FALSE(klassen.isEmpty());
        for (const auto& k : klassen) {
            const QJsonObject e = k.toObject();
            SCOPED_TRACE(e["MK_neu"].toString().toStdString());
            double summe = 0;
            // The class's contributions must add up to its scenario sum within half a cent.
            for (const auto& c : e["Beitraege"].toArray())
                summe += c.toObject()["Beitrag"].toDouble();
            EXPECT_NEAR(summe, e["Szenariosumme"].toDouble(), 0.005);
            // The scenario sum plus every step's amount must reach the class's AdditionalMargin.
            // No step may fall under the catch-all name "Weitere".
            double margin = e["Szenariosumme"].toDouble();
            for (const auto& s : e["Schritte"].toArray()) {
                EXPECT_NE(s.toObject()["Name"].toString(), "Weitere");
                margin += s.toObject()["Betrag"].toDouble();
            }
            EXPECT_NEAR(margin, e["AdditionalMargin"].toDouble(), 0.005);
            // value() gives 0 for a class missing from Ausgabe1, so a class the breakdown has but
            // Ausgabe1 lacks fails here unless its margin is 0.
            EXPECT_NEAR(e["AdditionalMargin"].toDouble(), ausgabe1.value(e["MK_neu"].toString()),
                        0.005);
            // The chosen side and volatility must be one of the named scenarios.
            EXPECT_TRUE(QStringList({"UP", "DOWN"}).contains(e["Seite"].toString()));
            EXPECT_TRUE(
                QStringList({"vsup", "vsneutral", "vsdown"}).contains(e["Vola"].toString()));
        }
        for (const auto& g : b["Gruppen"].toArray()) {
            double betrag = 0, anteil = 0;
            for (const auto& a : g.toObject()["Anteile"].toArray()) {
                betrag += a.toObject()["Betrag"].toDouble();
                anteil += a.toObject()["Anteil"].toDouble();
            }
            EXPECT_NEAR(betrag, g.toObject()["Summe"].toDouble(), 0.005);
            // Shares are only checked to add up to 1 when the group sum is not zero.
            if (g.toObject()["Summe"].toDouble() != 0) {
                EXPECT_NEAR(anteil, 1, 1e-9);
            }
        }
    }
}

// Short puts covered in part: the rest is worth its minimum at the adverse end, which the
// breakdown names as a step of its own.
TEST_F(ErklaerungBefehl, TheShortOptionMinimumIsAStepOfItsOwn) {
    // Eight long Jun27 puts against 26 short Mar27 puts, all with Basis 4000: the short position
    // is covered only in part.
    const CliLauf l = margin(";OSXA;Jun27;;;8;4000;28;L;P\n;OSXA;Mar27;;;26;4000;8.5;S;P\n",
                             {"--json", "--explain"});
    const QJsonObject e =
        QJsonDocument::fromJson(l.ausgabe.toUtf8()).object()["Erklaerung"].toArray()[0].toObject();
    EXPECT_EQ(e["Seite"].toString(), "DOWN");
    EXPECT_LT(e["Kursbewegung"].toDouble(), 0);
    QStringList namen;
    for (const auto& s : e["Schritte"].toArray()) namen << s.toObject()["Name"].toString();
    // The exact steps, in this order; any other step, or a missing one, fails.
    EXPECT_EQ(namen, (QStringList{"Short Option Minimum", "Premium Margin"}));
    const QJsonArray beitraege = e["Beitraege"].toArray();
    ASSERT_EQ(beitraege.size(), 2);
    // The contributions come sorted by absolute size, largest first.
    EXPECT_GE(std::abs(beitraege[0].toObject()["Beitrag"].toDouble()),
              std::abs(beitraege[1].toObject()["Beitrag"].toDouble()))
        << "largest first";

    // Without --json the text output must still name the class's side and the minimum step.
    const CliLauf text = margin(";OSXA;Mar27;;;26;4000;8.5;S;P\n", {"--explain"});
    EXPECT_TRUE(text.ausgabe.contains("FSXA: scenario DOWN")) << text.ausgabe.toStdString();
    EXPECT_TRUE(text.ausgabe.contains("Short Option Minimum"));
}

TEST_F(ErklaerungBefehl, AClassChartIsWrittenAsPictureAndPdfWithoutADisplay) {
    const QString zeilen = ";OSXA;Dec26;;;10;4900;150;S;C\n;FSXA;Mar27;;;2;;4870;L\n";
    // Each file is checked by its format's leading signature: PNG files start with the byte 0x89
    // followed by "PNG", PDF files with "%PDF".
    for (const auto& [datei, kopf] :
         {std::pair<QString, QByteArray>{"fsxa.png", "\x89PNG"}, {"fsxa.pdf", "%PDF"}}) {
        const CliLauf l = margin(zeilen, {"--chart", "FSXA", "--out", ordner.datei(datei)});
        EXPECT_EQ(l.exitcode, 0) << l.fehler.toStdString();
        QFile f(ordner.datei(datei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        EXPECT_TRUE(f.read(4).startsWith(kopf)) << datei.toStdString();
        // More than 5000 bytes, so that an empty picture does not pass.
        EXPECT_GT(f.size(), 5000);
    }
    // An unknown class, or a chart without --out, ends with exit code 2.
    EXPECT_EQ(margin(zeilen, {"--chart", "NIX", "--out", ordner.datei("x.png")}).exitcode, 2);
    EXPECT_EQ(margin(zeilen, {"--chart", "FSXA"}).exitcode, 2) << "--out is needed";
}

} // namespace
