// quillmark-cli margin --path: each day as the what-if date gives it, contract months leaving on
// their expiry, the chart, the ranges it refuses.

#include "TestUmgebung.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kKopf = "Name;Index\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                      "Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n";
// The December rows expire on Friday 18 December 2026, the March rows stay.
const QString kDezember = ";OSXA;Dec26;;;10;4900;150;S;C\n;FSXA;Dec26;;;2;;4860;L\n";
const QString kMaerz = ";OSXA;Mar27;;;5;4600;120;L;P\n;FSXA;Mar27;;;3;;4875;S\n";

class PfadBefehl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ordner_ = new TestOrdner;
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18",
                       ordner_->datei("Quilm.abs")})
                      .exitcode,
                  0);
        ordner_->schreiben("index.csv", kKopf + kDezember + kMaerz);
        ordner_->schreiben("maerz.csv", kKopf + kMaerz);
    }
    static void TearDownTestSuite() { delete ordner_; }

    static CliLauf margin(const QStringList& argumente) {
        return cli(QStringList{"margin", "--db", ordner_->datei("Quilm.abs"), "--date-style", "d"} +
                   argumente);
    }
    static QJsonObject anforderung(const QString& blatt, const QString& tag) {
        const CliLauf l = margin({"--json", "--date", tag, ordner_->datei(blatt)});
        EXPECT_EQ(l.exitcode, 0) << tag.toStdString() << l.ausgabe.toStdString();
        return QJsonDocument::fromJson(l.ausgabe.toUtf8())["MarginRequirement"].toObject();
    }

    static TestOrdner* ordner_;
};
TestOrdner* PfadBefehl::ordner_ = nullptr;

// From a Saturday: the business days from the Monday on. Before the expiry a day is what
// --date gives, to the last digit; on the expiry day the December months leave, named once,
// and the days after are the March rows alone at that date. The chart is a picture.
TEST_F(PfadBefehl, DaysAreTheWhatIfDateAndExpiredMonthsLeave) {
    const QString bild = ordner_->datei("pfad.png");
    const CliLauf l = margin({"--json", "--path", "2026-12-12..2026-12-22", "--chart", bild,
                              ordner_->datei("index.csv")});
    ASSERT_EQ(l.exitcode, 0) << l.fehler.toStdString() << l.ausgabe.toStdString();
    const QJsonArray tage = QJsonDocument::fromJson(l.ausgabe.toUtf8()).array();
    QStringList daten, verfallen;
    for (const QJsonValue t : tage) {
        daten << t["Berechnungsdatum"].toString();
        for (const QJsonValue m : t["Verfallen"].toArray())
            verfallen << t["Berechnungsdatum"].toString() + " " + m.toString();
    }
    EXPECT_EQ(daten, (QStringList{"2026-12-14", "2026-12-15", "2026-12-16", "2026-12-17",
                                  "2026-12-18", "2026-12-21", "2026-12-22"}));
    EXPECT_EQ(verfallen, (QStringList{"2026-12-18 OSXA Dec26", "2026-12-18 FSXA Dec26"}));
    EXPECT_EQ(tage[2]["MarginRequirement"].toObject(), anforderung("index.csv", "2026-12-16"));
    EXPECT_EQ(tage[4]["MarginRequirement"].toObject(), anforderung("maerz.csv", "2026-12-18"));
    EXPECT_EQ(tage[6]["MarginRequirement"].toObject(), anforderung("maerz.csv", "2026-12-22"));

    const QImage png(bild);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(1400, 800));
    // Inside the plot area, away from the axes: the total's curve and the expiry day's mark.
    bool kurve = false, marke = false;
    for (int y = 120; y < 720; ++y)
        for (int x = 150; x < 1000; ++x) {
            kurve |= png.pixelColor(x, y) == QColor(Qt::black);
            marke |= png.pixelColor(x, y) == QColor(Qt::gray);
        }
    EXPECT_TRUE(kurve);
    EXPECT_TRUE(marke);

    // The table marks the expiry day and names the months.
    const CliLauf text = margin({"--path", "2026-12-17..2026-12-18", ordner_->datei("index.csv")});
    EXPECT_TRUE(
        text.ausgabe.contains(QRegularExpression("\n2026-12-18\\* .*OSXA Dec26, FSXA Dec26")))
        << text.ausgabe.toStdString();
}

TEST_F(PfadBefehl, RangesAndOptionsItRefuses) {
    const QString blatt = ordner_->datei("index.csv");
    const QStringList faelle[] = {
        {"--path", "2026-12-22..2026-12-14", blatt},
        {"--path", "2026-12-14..2026-12-22", "--every", "0", blatt},
        {"--path", "2026-12-14..2029-01-04", blatt},
        {"--path", "2026-12-14-2026-12-22", blatt},
        {"--path", "2026-12-14..2026-13-01", blatt},
        {"--path", "2026-12-19..2026-12-20", blatt}, // a weekend: no business day
        {"--path", "2026-12-14..2026-12-22", "--date", "2026-12-15", blatt},
        {"--path", "2026-12-14..2026-12-22", "--chart", ordner_->datei("x.svg"), blatt},
        {"--path", "2026-12-14..2026-12-22", blatt, ordner_->datei("maerz.csv")},
        {"--every", "2", blatt},
    };
    for (const QStringList& argumente : faelle) {
        const CliLauf l = margin(argumente);
        EXPECT_EQ(l.exitcode, 2) << argumente.join(' ').toStdString();
        EXPECT_FALSE(l.fehler.trimmed().isEmpty()) << argumente.join(' ').toStdString();
        EXPECT_TRUE(l.ausgabe.isEmpty()) << argumente.join(' ').toStdString();
    }
}

} // namespace
