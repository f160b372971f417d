// Why the margin changed, through the command-line tool: pairs of sides that differ in one input
// or in all, split into the steps reference data, time, prices and positions; the steps add up
// to the difference to the cent, a step whose input is the same is 0, the sides are what margin
// gives for each, and the results between are what margin gives with the what-if that leads
// there.

#include "Historienumgebung.h"

#include <QImage>

namespace {

using namespace historientest;

const char* const kSchritte[] = {"ReferenceData", "Time", "Prices", "Positions"};
const char* const kZahlen[] = {"TotalMargin", "PremiumMargin", "CurrentLiquidatingMargin",
                               "FuturesSpreadMargin", "AdditionalMargin"};

// Whole cents as a two-decimal print shows the amount.
qint64 cent(double betrag) {
    return QString::number(betrag, 'f', 2).remove('.').toLongLong();
}

class Margenwechsel : public Historie {
protected:
    void SetUp() override {
        Historie::SetUp();
        aktualisieren("2026-11-19", "20261118", "410.0000");
        aktualisieren("2026-11-20", "20261119", "420.0000");
        blatt("spaeter.csv", "20.11.2026", 4870, 5);
        blatt("teurer.csv", "18.11.2026", 4950, 5);
        blatt("mehr.csv", "18.11.2026", 4870, 8);
        blatt("alles.csv", "20.11.2026", 4950, 8);
        // After the December call's expiry, without it.
        ordner.schreiben("januar.csv", "Name;P\nDatum;05.01.2027\n\nTyp;Produkt;Laufzeit;"
                                       "Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                                       ";OSXA;Mar27;;;5;4600;120;L;P\n;FSXA;Mar27;;;-3;;4875;L\n");
    }

    // The fixture's sheet with another date, current price of OSXA and number of puts.
    void blatt(const QString& name, const QString& datum, int preis, int puts) {
        ordner.schreiben(name, QString("Name;P\nDatum;%1\n\nTyp;Produkt;Laufzeit;Handelstag;"
                                       "Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                                       ";OSXA;Dec26;;;10;4900;150;S;C;;%2\n"
                                       ";OSXA;Mar27;;;%3;4600;120;L;P\n;FSXA;Mar27;;;-3;;4875;L\n")
                                   .arg(datum)
                                   .arg(preis)
                                   .arg(puts));
    }

    // A side as given on the command line: a sheet of the folder, @DATE kept.
    QString seite(const QString& angabe) const {
        return angabe.contains(".csv") ? ordner.datei(angabe) : angabe;
    }

    CliLauf wechsel(const QString& von, const QString& nach, const QStringList& mehr = {}) {
        return cli(
            QStringList{"margin-change", "--db", db, "--from", seite(von), "--to", seite(nach)} +
            mehr);
    }

    // margin --json of a side (@DATE as --as-of) with a what-if.
    QJsonObject anforderung(const QString& angabe, const QStringList& wasWaere = {}) {
        const QStringList teile = angabe.split('@');
        QStringList a = {"margin", "--db", db, "--json"};
        if (teile.size() == 2) a << "--as-of" << teile[1];
        const CliLauf l = cli(a + wasWaere + QStringList{seite(teile[0])});
        EXPECT_EQ(l.exitcode, 0) << l.fehler.toStdString();
        return json(l)["MarginRequirement"].toObject();
    }
};

// Every figure of a row: the steps add up to To - From in cents, unchanged steps are 0.
void stufenPruefen(const QJsonObject& zeile, const std::array<bool, 4>& geaendert,
                   const std::string& wo) {
    for (const char* zahl : kZahlen) {
        const QJsonObject f = zeile[zahl].toObject();
        qint64 summe = cent(f["From"].toDouble());
        for (size_t s = 0; s < 4; ++s) {
            summe += cent(f[kSchritte[s]].toDouble());
            if (!geaendert[s]) {
                EXPECT_EQ(f[kSchritte[s]].toDouble(), 0.0)
                    << wo << " " << zahl << " " << kSchritte[s];
            }
        }
        EXPECT_EQ(summe, cent(f["To"].toDouble())) << wo << " " << zahl;
    }
}

// The figures of a side as margin gives them, for the account and each class key.
void seitePruefen(const QJsonObject& z, const char* seite, const QJsonObject& margin) {
    for (const char* zahl : kZahlen) {
        EXPECT_EQ(z["Account"].toObject()[zahl].toObject()[seite].toDouble(),
                  margin[zahl].toDouble())
            << seite << zahl;
    }
    for (const auto& k : margin["Classes"].toArray()) {
        const QString schluessel = k.toObject()["MarginClassByMaturity"].toString();
        bool gefunden = false;
        for (const auto& zeile : z["Classes"].toArray())
            if (zeile.toObject()["MarginClassByMaturity"].toString() == schluessel) {
                gefunden = true;
                EXPECT_EQ(zeile.toObject()["TotalMargin"].toObject()[seite].toDouble(),
                          k.toObject()["TotalMargin"].toDouble())
                    << seite << " " << schluessel.toStdString();
            }
        EXPECT_TRUE(gefunden) << schluessel.toStdString();
    }
}

TEST_F(Margenwechsel, StepsAddUpAndUnchangedInputsGiveZero) {
    struct Fall {
        const char* von;
        const char* nach;
        std::array<bool, 4> geaendert;
    };
    const Fall faelle[] = {
        {"p.csv@2026-11-18", "p.csv", {true, false, false, false}},
        {"p.csv", "spaeter.csv", {false, true, false, false}},
        {"p.csv", "teurer.csv", {false, false, true, false}},
        {"p.csv", "mehr.csv", {false, false, false, true}},
        {"p.csv@2026-11-18", "alles.csv", {true, true, true, true}},
        // The old positions at the new date leave out the expired call: the time takes it.
        {"p.csv", "januar.csv", {false, true, true, true}},
    };
    for (const Fall& f : faelle) {
        const std::string wo = std::string(f.von) + " -> " + f.nach;
        const CliLauf l = wechsel(f.von, f.nach, {"--json"});
        ASSERT_EQ(l.exitcode, 0) << wo << l.fehler.toStdString();
        const QJsonObject z = json(l);
        EXPECT_TRUE(z["ok"].toBool());
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(z["Steps"].toArray()[int(s)].toObject()["Changed"].toBool(), f.geaendert[s])
                << wo << " " << s;
        }
        stufenPruefen(z["Account"].toObject(), f.geaendert, wo);
        for (const char* liste : {"Groups", "Classes"})
            for (const auto& zeile : z[liste].toArray())
                stufenPruefen(zeile.toObject(), f.geaendert, wo + " " + liste);
        seitePruefen(z, "From", anforderung(f.von));
        seitePruefen(z, "To", anforderung(f.nach));
        EXPECT_NE(z["Account"].toObject()["TotalMargin"].toObject()["Difference"].toDouble(), 0.0)
            << wo;
    }
}

// The results between the sides are the old sheet on the new reference data, then moved to the
// new date, then given the new prices: what margin gives with those what-ifs.
TEST_F(Margenwechsel, ResultsBetweenAreTheOldSheetWithTheWhatIfs) {
    const CliLauf l = wechsel("p.csv@2026-11-18", "alles.csv", {"--json"});
    ASSERT_EQ(l.exitcode, 0) << l.fehler.toStdString();
    const QJsonObject t = json(l)["Account"].toObject()["TotalMargin"].toObject();
    qint64 stand = cent(t["From"].toDouble());
    const QStringList wasWaere[] = {
        {}, {"--date", "2026-11-20"}, {"--date", "2026-11-20", "--price", "OSXA=4950"}};
    for (size_t s = 0; s < 3; ++s) {
        stand += cent(t[kSchritte[s]].toDouble());
        EXPECT_EQ(stand, cent(anforderung("p.csv", wasWaere[s])["TotalMargin"].toDouble()))
            << kSchritte[s];
    }
}

TEST_F(Margenwechsel, SavedPortfolioTableAndChart) {
    ASSERT_EQ(
        cli({"portfolio", "save", "--db", db, "--name", "woche", ordner.datei("p.csv")}).exitcode,
        0);
    const CliLauf l = wechsel("WOCHE", "alles.csv", {"--chart", ordner.datei("w.png")});
    ASSERT_EQ(l.exitcode, 0) << l.fehler.toStdString();
    EXPECT_TRUE(l.ausgabe.contains("Steps: Reference data (unchanged), Time, Prices, Positions"))
        << l.ausgabe.toStdString();
    // The account's row: from, the four steps, to, as the JSON gives them.
    const QJsonObject t = json(wechsel("WOCHE", "alles.csv", {"--json"}))["Account"]
                              .toObject()["TotalMargin"]
                              .toObject();
    QStringList werte;
    for (const char* s : {"From", "ReferenceData", "Time", "Prices", "Positions", "To"})
        werte << QString::number(t[s].toDouble(), 'f', 2);
    const QString konto = l.ausgabe.section("Account Total", 1).simplified();
    EXPECT_EQ(konto, werte.join(' '));
    EXPECT_EQ(t["From"].toDouble(), json(cli({"margin", "--db", db, "--json", "--portfolio",
                                              "WOCHE"}))["MarginRequirement"]
                                        .toObject()["TotalMargin"]
                                        .toDouble());
    const QImage bild(ordner.datei("w.png"));
    EXPECT_FALSE(bild.isNull());

    // The saved portfolio and the sheet it was saved from: nothing changed.
    const QJsonObject gleich = json(wechsel("WOCHE", "p.csv", {"--json"}));
    for (const auto& s : gleich["Steps"].toArray()) {
        EXPECT_FALSE(s.toObject()["Changed"].toBool())
            << s.toObject()["Step"].toString().toStdString();
    }
    const QJsonObject g = gleich["Account"].toObject()["TotalMargin"].toObject();
    EXPECT_EQ(g["From"].toDouble(), g["To"].toDouble());
}

TEST_F(Margenwechsel, Errors) {
    ordner.schreiben("fremd.csv", "Name;P\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;"
                                  "Valuta;Anzahl;Basis;Preis;LS\n;XXXX;Mar27;;;1;;100;L\n");
    const struct {
        const char* von;
        const char* nach;
        int exitcode;
        const char* grund;
    } faelle[] = {
        {"p.csv@2026-11-16", "p.csv", 2, "2026-11-16 or before: the first is of 2026-11-17"},
        {"p.csv", "NIEMAND", 2, "No positions sheet and no saved portfolio named NIEMAND"},
        {"p.csv", "fremd.csv", 1, "was not calculated"},
    };
    for (const auto& f : faelle) {
        const CliLauf l = wechsel(f.von, f.nach);
        EXPECT_EQ(l.exitcode, f.exitcode) << f.nach;
        EXPECT_TRUE(l.fehler.contains(f.grund)) << l.fehler.toStdString();
    }
}

} // namespace
