// The example Python client against a real service: the figures it prints are those margin
// --json gives for the sheet, and those of margin --compare --add for its what-if.

#include "Serverumgebung.h"
#include "TestUmgebung.h"

#include "shell/Arbeitsmappe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

// Written to the token file below under the name "klient" and passed with --token, so the client's
// requests in the loop are accepted.
const QString kToken = "klient-0123456789abcdef";
// The what-if base: Name and Datum lines, an empty line, the column heads, then four positions; it
// is saved once as CSV and once as a workbook, so the client is run on both forms.
const QString kBlatt = "Name;Hedge\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                       "Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                       ";OSXA;Dec26;;;10;4900;150;S;C\n;FSXA;Mar27;;;3;;4875;S\n"
                       ";FBND;Dec26;;;10;;130.45;L\n;OQBE;Dec26;;;5;44;1.2;L;C\n";

// exitcode keeps -1 when the client timed out or did not end normally, so neither case can pass
// for exit code 0.
struct Lauf {
    int exitcode = -1;
    QString ausgabe;
    QString fehler;
};

// Runs the client script with the configured Python interpreter and waits up to 120 s; on a
// timeout the default Lauf comes back with empty output and error text.
Lauf klient(const QStringList& argumente) {
    QProcess p;
    p.start(QUILLMARK_PYTHON, QStringList{QUILLMARK_KLIENT} + argumente);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Text that is not a JSON object gives an empty object, which the ASSERT_FALSE checks below catch.
QJsonObject json(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The rows of figures the client printed after a line starting with `ab`: the label, then its
// numbers.
std::map<QString, std::vector<double>> zeilen(const QString& ausgabe, const QString& ab) {
    // A row is two spaces, a label starting with a non-space, then one to three numbers with
    // exactly two decimals; the lazy label stops before the first number, so "  Total margin
    // 1234.56" gives "Total margin" with {1234.56}, and a class row with base, what-if and
    // difference gives three values.
    static const QRegularExpression zeile(R"(^  (\S.*?)\s+(-?\d+\.\d\d)(?:\s+(-?\d+\.\d\d))?)"
                                          R"((?:\s+(-?\d+\.\d\d))?$)");
    std::map<QString, std::vector<double>> z;
    bool drin = false;
    for (const QString& l : ausgabe.split('\n')) {
        // Only unindented lines switch the section: a heading starting with `ab` opens it and any
        // other heading closes it, while indented rows keep the current state.
        if (!l.startsWith("  ")) drin = l.startsWith(ab);
        const auto t = zeile.match(l);
        if (!drin || !t.hasMatch()) continue;
        // Groups 2 to 4 hold the numbers; only those present are pushed, and a label printed twice
        // appends to the same vector.
        for (int i = 2; i <= 4; ++i)
            if (t.hasCaptured(i)) z[t.captured(1)].push_back(t.captured(i).toDouble());
    }
    return z;
}

TEST(Klient, PrintsTheFiguresOfTheServiceForTheSheetAndTheWhatIf) {
    TestOrdner ordner;
    const QString db = ordner.datei("Quilm.abs");
    // The reference data are dated 2026-11-18, the Datum of every sheet written here.
    ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", db}).exitcode, 0);
    ordner.schreiben("hedge.csv", kBlatt);
    ordner.schreiben("tokens", "klient " + kToken + "\n");
    // The position the what-if adds; the two client calls below pass the same position once as
    // options and once as JSON.
    ordner.schreiben("dazu.csv",
                     "Name;Hedge\nDatum;18.11.2026\n\n\n;OSXA;Mar27;;;4;4600;120;L;P\n");
    const QString csv = ordner.datei("hedge.csv");
    const QString xlsx = ordner.datei("hedge.xlsx");
    ASSERT_TRUE(Arbeitsmappe::laden(csv)->speichern(xlsx));

    // The expected figures come from the command-line tool on the same database, dates read day
    // first like the service's.
    const QStringList tool = {"margin", "--db", db, "--date-style", "d", "--json"};
    const QJsonObject margin =
        json(cli(tool + QStringList{csv}).ausgabe)["MarginRequirement"].toObject();
    // With --compare the tool nests each portfolio under Portfolios; the first one holds the
    // Vergleich rows and the what-if's MarginRequirement.
    const QJsonObject wasWaere =
        json(cli(tool + QStringList{"--compare", "--add", ordner.datei("dazu.csv"), csv})
                 .ausgabe)["Portfolios"][0]
            .toObject();
    ASSERT_FALSE(margin.isEmpty());
    ASSERT_FALSE(wasWaere["Vergleich"].toArray().isEmpty());
    std::map<QString, std::vector<double>> vergleich;
    // Each Vergleich row is keyed by its Zeile and holds base, what-if and difference, the three
    // numbers the client prints per class.
    for (const QJsonValue zeile : wasWaere["Vergleich"].toArray()) {
        const QJsonObject r = zeile.toObject();
        vergleich[r["Zeile"].toString()] = {r["Basis"].toDouble(), r["WasWaere"].toDouble(),
                                            r["Differenz"].toDouble()};
    }
    // Only classes and the total are printed, not the groups.
    std::map<QString, std::vector<double>> klassen = {{"Account Total", {}}};
    for (const QJsonValue k : wasWaere["MarginRequirement"]["Classes"].toArray())
        klassen[k["MarginClassByMaturity"].toString()] = {};
    for (auto& [name, werte] : klassen) {
        ASSERT_TRUE(vergleich.count(name)) << name.toStdString();
        werte = vergleich[name];
    }
    // The total plus at least three classes, so the comparison covers more than one class.
    ASSERT_GT(klassen.size(), 3u);

    Dienstprozess dienst({"--db", db, "--date-style", "d", "--state", ordner.datei("state.db"),
                          "--token-file", ordner.datei("tokens")});
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    const QStringList verbindung = {"--url", dienst.adresse(), "--token", kToken};
    // The same position as options and as JSON, the sheet as CSV and as a workbook.
    const std::vector<QStringList> aufrufe = {
        {csv, "HEDGE", "--product", "OSXA", "--expiry", "Mar27", "--quantity", "4", "--strike",
         "4600", "--trade-price", "120", "--side", "L", "--kind", "P"},
        {xlsx, "HEDGE", "--replace", "--position",
         R"({"Prod_Neu": "OSXA", "Laufzeit": "Mar27", "Anzahl": 4, "Basispreis": 4600,
             "TradePrice": 120, "LS": "L", "ProduktArt": "P"})"},
    };
    for (const QStringList& aufruf : aufrufe) {
        SCOPED_TRACE(aufruf.join(' ').toStdString());
        // The first call holds HEDGE from the CSV; the second replaces it from the workbook.
        const Lauf l = klient(verbindung + aufruf);
        ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString() << l.fehler.toStdString();
        const auto konto = zeilen(l.ausgabe, "Margin of");
        const std::map<QString, const char*> felder = {
            {"Total margin", "TotalMargin"},
            {"Premium margin", "PremiumMargin"},
            {"Current liquidating margin", "CurrentLiquidatingMargin"},
            {"Futures spread margin", "FuturesSpreadMargin"},
            {"Additional margin", "AdditionalMargin"}};
        // Exactly the five account rows, so an extra or missing printed row fails.
        ASSERT_EQ(konto.size(), felder.size()) << l.ausgabe.toStdString();
        for (const auto& [zeile, feld] : felder) {
            ASSERT_EQ(konto.count(zeile), 1u) << zeile.toStdString();
            // The client prints two decimals, hence the tolerance of 0.005.
            EXPECT_NEAR(konto.at(zeile)[0], margin[feld].toDouble(), 0.005) << feld;
        }
        const auto gedruckt = zeilen(l.ausgabe, "What-if");
        ASSERT_EQ(gedruckt.size(), klassen.size()) << l.ausgabe.toStdString();
        for (const auto& [name, werte] : klassen) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_EQ(gedruckt.count(name), 1u);
            ASSERT_EQ(gedruckt.at(name).size(), 3u);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(gedruckt.at(name)[i], werte[i], 0.005) << i;
        }
    }
    // After the loop HEDGE is held, so repeating the first call without --replace must report the
    // conflict.
    EXPECT_TRUE(klient(verbindung + aufrufe[0]).fehler.contains("HTTP 409"))
        << "held already, without --replace";

    // A token that is not in the token file.
    const Lauf falsch = klient({"--url", dienst.adresse(), "--token", "falsch-0123456789abcdef",
                                csv, "HEDGE", "--product", "FSXA"});
    // An HTTP error ends the client with 1; a call without a position ends with 2 below.
    EXPECT_EQ(falsch.exitcode, 1);
    EXPECT_TRUE(falsch.fehler.contains("HTTP 401")) << falsch.fehler.toStdString();
    EXPECT_EQ(klient({"--url", dienst.adresse(), csv, "HEDGE"}).exitcode, 2)
        << "a what-if needs a position";
}

} // namespace
