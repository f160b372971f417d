// quillmark-cli margin: a positions sheet read, checked and calculated on a
// private copy of the database, with what each step reported and the exit codes.

#include "TestUmgebung.h"

#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The first newline ends the Datum row and the second leaves row 3 empty. The header is therefore
// row 4 and positions start at row 5.
const QString kKopf =
    "\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n";

// A positions sheet as a CSV grid: name, date text of B2, position rows.
QString blatt(const QString& datum, const QString& zeilen) {
    // The date text lands in B2. blatt("18.11.2026", "") gives a valid sheet with a header and no
    // positions.
    return "Name;Test\nDatum;" + datum + kKopf + zeilen;
}

// Each test gets a fresh folder and a database built by init-db from the demo data as of
// 2026-11-18. The ASSERT stops the test if that build fails.
class MarginBefehl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", datenbank()})
                      .exitcode,
                  0);
    }
    QString datenbank() const { return ordner.datei("Quilm.abs"); }
    // Always writes p.csv, so each call replaces the sheet written before.
    QString datei(const QString& inhalt) {
        ordner.schreiben("p.csv", inhalt);
        return ordner.datei("p.csv");
    }
    // Output that is not a JSON object parses to an empty object, so a failed run shows up as
    // missing keys.
    QJsonObject json(const CliLauf& l) {
        return QJsonDocument::fromJson(l.ausgabe.toUtf8()).object();
    }
    // With the date style given, or day first.
    CliLauf margin(const QString& inhalt, QStringList optionen = {}) {
        if (!optionen.contains("--date-style"))
            optionen << "--date-style"
                     << "d";
        optionen << "--json" << datei(inhalt);
        return cli(QStringList{"margin", "--db", datenbank()} + optionen);
    }

    TestOrdner ordner;
};

// The dividend dates of the reference data are stored as the product file writes them (day
// first); a month-first date style shown to the user changes no implied volatility and no
// figure of an option on a share paying a dividend before its expiry.
TEST_F(MarginBefehl, TheDateStyleChangesNoFigure) {
    // Two option rows are calculated once under style d and once under e.
    const QString inhalt = blatt("18.11.2026", ";OQBE;Jun27;;;5;40;5.1;L;C\n"
                                               ";OGWP;Jun27;;;3;100;9.2;S;P\n");
    QJsonObject ergebnis[2];
    for (int i = 0; i < 2; ++i) {
        const CliLauf l = margin(inhalt, {"--date-style", i ? "e" : "d"});
        ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString();
        ergebnis[i] = json(l);
    }
    // Compares the objects as compact JSON text, so every key and value must match and a failure
    // prints both.
    const auto text = [](const QJsonValue& v) {
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    };
    EXPECT_EQ(text(ergebnis[0]["MarginRequirement"]), text(ergebnis[1]["MarginRequirement"]));
    const QJsonArray d = ergebnis[0]["Eingabe"].toArray(), e = ergebnis[1]["Eingabe"].toArray();
    ASSERT_EQ(d.size(), 2);
    ASSERT_EQ(e.size(), 2);
    // Implied volatilities must match exactly, row by row, with no tolerance.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(d[i].toObject()["ImplVola"].toDouble(), e[i].toObject()["ImplVola"].toDouble())
            << i;
}

// The three rows are a short call, a long future and a row with trade date, value date and NETTO.
TEST_F(MarginBefehl, AValidSheetIsCalculatedOnAPrivateCopy) {
    const CliLauf l =
        margin(blatt("18.11.2026", ";OSXA;Dec26;;;10;4900;150;S;C\n"
                                   ";FSXA;Dec26;;;2;;4860;L\n"
                                   ";QS0010001012;;12.11.2026;16.11.2026;100;;42;L;;NETTO\n"));
    ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString();
    const QJsonObject b = json(l);
    EXPECT_TRUE(b["ok"].toBool());
    EXPECT_EQ(b["Berechnungsdatum"].toString(), "2026-11-18");
    EXPECT_EQ(b["Eingabe"].toArray().size(), 3);
    EXPECT_TRUE(b["FehlerP"].toArray().isEmpty());
    const QJsonArray ausgabe1 = b["Ausgabe1"].toArray();
    ASSERT_GE(ausgabe1.size(), 3);
    // Ausgabe1 ends with the Account Total row, after one row per class.
    const QJsonObject summe = ausgabe1.last().toObject();
    EXPECT_EQ(summe["MarginKlasse"].toString(), "Account Total");
    EXPECT_GT(summe["TotalMargin_Gruppe"].toDouble(), 0);
    EXPECT_GT(b["Ausgabe2_rows"].toInt(), 0);

    // Opens the database after the run to show that the tool worked on its own copy. The
    // connection is closed again right after.
    EXPECT_EQ(Sql::wert(Datenbank::oeffnen(datenbank()), "SELECT count(*) FROM Ausgabe1").toInt(),
              0)
        << "without --write nothing is written";
    Datenbank::schliessen();
}

// What the import, the quiet date update and the check report, step by step, and whether the
// sheet is calculated.
TEST_F(MarginBefehl, EveryStepReportsItsRowsAndTheExitCodeFollowsThem) {
    // An expected FehlerP row, giving the step, the number and the extra text.
    struct Zeile {
        QString phase;
        int nummer;
        QString zusatz;
    };
    // exitcode 0 or 3 means a calculation ran; meldungen are the message numbers in the order
    // reported.
    struct Fall {
        const char* name;
        QString inhalt;
        QStringList optionen;
        int exitcode;
        std::vector<Zeile> zeilen;
        std::vector<int> meldungen;
        QString datum;      // the calculation date, when the case is about it
        QString handelstag; // of the first row, when the case is about it
    };
    // A valid future row follows the faulty row, so the sheet still holds a calculable position.
    const QString fsxa = ";FSXA;Dec26;;;2;;4860;L\n";
    // %1 is the trade date and %2 the value date of a share row.
    const QString aktie = ";QS0010001012;;%1;%2;100;;42;L;;NETTO\n";
    // clang-format off
    const std::vector<Fall> faelle = {
        {"mistyped product code", blatt("18.11.2026", ";FSXQ;Dec26;;;1;;4860;L\n" + fsxa), {},
         1, {{"Import", 16, "FSXQ"}}, {40}, "2026-11-18", ""},
        {"the same, calculated anyway", blatt("18.11.2026", ";FSXQ;Dec26;;;1;;4860;L\n" + fsxa),
         {"--keep-going"}, 3, {{"Import", 16, "FSXQ"}}, {40}, "2026-11-18", ""},
        {"unreadable B2", blatt("gestern", ""), {},
         1, {{"Import", 63, ""}}, {40}, "", ""},
        {"a trade date that is no date", blatt("18.11.2026", aktie.arg("-", "")), {},
         1, {{"Import", 17, "-"}, {"Pruefung", 29, ""}, {"Pruefung", 28, ""}}, {40, 2},
         "2026-11-18", ""},
        {"day-first sheet on a month-first installation",
         blatt("18.11.2026", aktie.arg("12.11.2026", "16.11.2026")), {"--date-style", "e"},
         0, {}, {}, "2026-11-18", "11/12/2026"},
        {"month-first sheet on a day-first installation",
         blatt("11/18/2026", aktie.arg("11/12/2026", "11/16/2026")), {"--date-style", "d"},
         0, {}, {}, "2026-11-18", "12.11.2026"},
        {"weather product out of its listing years",
         blatt("10.08.2027", ";FWTH;Sep27;;;1;;100;L\n"), {},
         1, {{"Pruefung", 1, "FWTH"}}, {40}, "2027-08-10", ""},
        {"maturity whose last trading day is today",
         blatt("18.12.2026", ";FSXA;Dec26;;;12;;4860;L\n"), {},
         1, {{"Datum", 77, ""}, {"Pruefung", 77, ""}}, {60, 61, 40, 40}, "2026-12-18", ""},
        {"a current price of 0", blatt("18.11.2026", ";FSXA;Dec26;;;2;;4860;L;;;0\n"), {},
         1, {{"Pruefung", 13, ""}}, {40}, "2026-11-18", ""},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        // Every failure inside the loop names its case.
        SCOPED_TRACE(f.name);
        const CliLauf l = margin(f.inhalt, f.optionen);
        EXPECT_EQ(l.exitcode, f.exitcode) << l.ausgabe.toStdString();
        const QJsonObject b = json(l);
        const QJsonArray zeilen = b["FehlerP"].toArray();
        // ASSERT keeps the index loop below inside the array. The first count mismatch ends the
        // whole test, not only this case.
        ASSERT_EQ(size_t(zeilen.size()), f.zeilen.size()) << l.ausgabe.toStdString();
        for (size_t i = 0; i < f.zeilen.size(); ++i) {
            const QJsonObject z = zeilen[qsizetype(i)].toObject();
            EXPECT_EQ(z["Phase"].toString(), f.zeilen[i].phase) << i;
            EXPECT_EQ(z["Nummer"].toInt(), f.zeilen[i].nummer) << i;
            EXPECT_EQ(z["Zusatz"].toString(), f.zeilen[i].zusatz) << i;
        }
        std::vector<int> meldungen;
        for (const auto& n : b["Meldungen"].toArray()) meldungen.push_back(n.toInt());
        EXPECT_EQ(meldungen, f.meldungen);
        if (!f.datum.isEmpty()) {
            EXPECT_EQ(b["Berechnungsdatum"].toString(), f.datum);
        }
        // Output and MarginRequirement must exist exactly when a calculation ran: exit 0, or exit
        // 3 with --keep-going as in the second case. For example, the mistyped code alone gives
        // exit 1 and no Ausgabe1.
        EXPECT_EQ(!b["Ausgabe1"].toArray().isEmpty(), f.exitcode == 0 || f.exitcode == 3);
        EXPECT_EQ(b.contains("MarginRequirement"), f.exitcode == 0 || f.exitcode == 3);
        // The trade date is shown in the installation's style. A day-first 12.11.2026 under style
        // e reads back as 11/12/2026.
        if (!f.handelstag.isEmpty()) {
            EXPECT_EQ(b["Eingabe"].toArray()[0].toObject()["Handelstag"].toString(), f.handelstag);
        }
    }
}

// The object leads with the account's margin requirement as the results window shows it. In
// group STROM one class gains and offsets the other, so the Account Total's TotalMargin (before
// the offsets) is not that figure; FPRP belongs to no group.
TEST_F(MarginBefehl, TheSummaryLeadsWithTheRequirementTheResultsWindowShows) {
    // Two rows give group STROM, the bond row gives group ANL, and FPRP has no group.
    const CliLauf l = margin(blatt("18.11.2026", ";FPWM;Jan27;;;1;;84.6;L\n"
                                                 ";OPWM;Feb27;;;2;85;3.2;S;C\n"
                                                 ";QS0020002018;;12.11.2026;17.11.2026;100000;;"
                                                 "104.35;L\n"
                                                 ";FPRP;Mar27;;;3;;100;L\n"));
    ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString();
    // Checked on the raw text because the parsed object does not keep key order.
    EXPECT_TRUE(l.ausgabe.startsWith("{\n  \"MarginRequirement\": {")) << l.ausgabe.toStdString();
    const QJsonObject b = json(l);
    const QJsonArray zeilen = b["Ausgabe1"].toArray();
    const QJsonObject summe = zeilen.last().toObject();
    const QJsonObject a = b["MarginRequirement"].toObject();
    EXPECT_EQ(a["Currency"].toString(), "EUR");
    // The account requirement is the group total, which takes in the offsets within STROM. It is
    // not the plain TotalMargin column.
    EXPECT_EQ(a["TotalMargin"].toDouble(), summe["TotalMargin_Gruppe"].toDouble());
    EXPECT_NE(a["TotalMargin"].toDouble(), summe["TotalMargin"].toDouble());
    // Maps each JSON figure to its Ausgabe1 column. The spread margin is spelled differently in
    // the two, and the total and additional margins come from the _Gruppe columns.
    const std::vector<std::pair<QString, QString>> spalten = {
        {"TotalMargin", "TotalMargin_Gruppe"},
        {"PremiumMargin", "PremiumMargin"},
        {"CurrentLiquidatingMargin", "CurrentLiquidatingMargin"},
        {"FuturesSpreadMargin", "FutureSpreadMargin"},
        {"AdditionalMargin", "AdditionalMargin_Gruppe"}};
    for (const auto& [name, spalte] : spalten)
        EXPECT_EQ(a[name].toDouble(), summe[spalte].toDouble()) << name.toStdString();

    const QJsonArray klassen = a["Classes"].toArray();
    // One class entry per Ausgabe1 row, in the same order, leaving out the Account Total row.
    ASSERT_EQ(klassen.size(), zeilen.size() - 1);
    QMap<QString, double> strom;
    for (int i = 0; i < klassen.size(); ++i) {
        const QJsonObject k = klassen[i].toObject();
        const QJsonObject z = zeilen[i].toObject();
        EXPECT_EQ(k["MarginClass"].toString(), z["MarginKlasse"].toString());
        EXPECT_EQ(k["MarginClassByMaturity"].toString(), z["MK_neu"].toString());
        // Only FPRP's entry may have a null group.
        EXPECT_EQ(k["MarginGroup"].isNull(), z["MarginKlasse"].toString() == "FPRP");
        for (const auto& [name, spalte] : spalten) {
            EXPECT_EQ(k[name].toDouble(), z[spalte].toDouble()) << name.toStdString();
            // Adds up each figure over the classes of STROM, to be compared with the group's own
            // figures below.
            if (k["MarginGroup"].toString() == "STROM") strom[name] += z[spalte].toDouble();
        }
    }
    QStringList gruppen;
    for (const QJsonValue g : a["Groups"].toArray()) {
        gruppen << g["MarginGroup"].toString();
        if (g["MarginGroup"].toString() != "STROM") continue;
        // The group lists its classes by maturity.
        EXPECT_EQ(g["Classes"].toArray(), (QJsonArray{"FPWM Jan27", "FPWM Feb27"}));
        for (const auto& [name, spalte] : spalten)
            EXPECT_DOUBLE_EQ(g[name].toDouble(), strom[name]) << name.toStdString();
    }
    // Sorted, because only the set of groups is checked and not their order.
    gruppen.sort();
    EXPECT_EQ(gruppen, (QStringList{"ANL", "STROM"}));
}

// A calculation that does not finish says why in its JSON, as the text output does on
// standard error.
TEST_F(MarginBefehl, ACalculationThatDoesNotFinishNamesWhy) {
    const QString sheet = blatt("18.11.2026", ";FSXA;Dec26;;;2;;4860;L\n");
    // An unknown currency stops the calculation with exit 1.
    const CliLauf l = margin(sheet, {"--currency", "XYZ"});
    EXPECT_EQ(l.exitcode, 1);
    const QJsonObject b = json(l);
    EXPECT_FALSE(b["ok"].toBool());
    ASSERT_EQ(b["Hinweise"].toArray().size(), 1) << l.ausgabe.toStdString();
    EXPECT_TRUE(b["Hinweise"][0].toString().contains("XYZ"));
    // Without such a problem the Hinweise key is left out entirely, not written as an empty array.
    EXPECT_FALSE(json(margin(sheet)).contains("Hinweise"));
}

TEST_F(MarginBefehl, TheTextOutputShowsTheRowsWithTheirStep) {
    // Text output, without --json and with the default date style.
    ordner.schreiben("p.csv", blatt("18.11.2026", ";FSXQ;Dec26;;;1;;4860;L\n"));
    const CliLauf l = cli({"margin", "--db", datenbank(), ordner.datei("p.csv")});
    EXPECT_EQ(l.exitcode, 1);
    // Each row is tagged with its step and row number, counted from 0, and the code appears again
    // in the message text.
    EXPECT_TRUE(l.ausgabe.contains(QRegularExpression("\\[Import\\] Row 0 FSXQ: .*FSXQ")))
        << l.ausgabe.toStdString();
    EXPECT_TRUE(l.ausgabe.contains("Messages: 40")) << l.ausgabe.toStdString();
    // Standard error points to --keep-going as the way to calculate anyway.
    EXPECT_TRUE(l.fehler.contains("--keep-going")) << l.fehler.toStdString();
}

// An empty file, a comma-separated table, a sheet with no header, and an .xlsx that is no zip
// file.
TEST_F(MarginBefehl, FilesThatAreNoPositionsSheetAndBadUsageAreExitCodeTwo) {
    const struct {
        const char* name;
        const char* inhalt;
    } faelle[] = {
        {"leer.csv", ""},
        {"fremd.csv", "a,b,c\n1,2,3\n"},
        {"ohneKopf.csv", ";FSXA;Dec26;;;2;;4860;L\n"},
        {"kaputt.xlsx", "kein Zip"},
    };
    for (const auto& f : faelle) {
        ordner.schreiben(f.name, f.inhalt);
        const CliLauf l = cli({"margin", "--db", datenbank(), ordner.datei(f.name)});
        EXPECT_EQ(l.exitcode, 2) << f.name;
        // Nothing goes to standard output; standard error names the file.
        EXPECT_TRUE(l.ausgabe.isEmpty()) << f.name;
        EXPECT_TRUE(l.fehler.contains(f.name)) << l.fehler.toStdString();
    }
    // A missing sheet, a missing database and a missing --db all give 2 as well.
    EXPECT_EQ(cli({"margin", "--db", datenbank(), ordner.datei("fehlt.csv")}).exitcode, 2);
    ordner.schreiben("p.csv", blatt("18.11.2026", ""));
    EXPECT_EQ(cli({"margin", "--db", ordner.datei("fehlt.abs"), ordner.datei("p.csv")}).exitcode,
              2);
    EXPECT_EQ(cli({"margin", ordner.datei("p.csv")}).exitcode, 2);
}

// Hedges reach the calculation through the import: short options covered by long options and
// by futures, futures netted and paired as spot and back month spreads. What is left open of
// each row (in sheet order), the spread counts of the class, and its total as the results window
// shows it: every part of the class's margin, the account's the sum of the classes'.
TEST_F(MarginBefehl, HedgesOfAnImportedSheetOffset) {
    // offen holds one value per row in sheet order, from Berechnung. The three counts come from
    // the FSXA row of Ausgabe1.
    struct Fall {
        const char* name;
        QString datum;
        QString zeilen;
        std::vector<double> offen;
        int anzSpot, anzBack, anzNonSpread;
    };
    // clang-format off
    const std::vector<Fall> faelle = {
        {"long puts of a later maturity and the same strike cover short puts", "18.11.2026",
         ";OSXA;Jun27;;;8;4000;28;L;P\n;OSXA;Mar27;;;26;4000;8.5;S;P\n", {0, 18}, 0, 0, 0},
        {"a long call of a lower strike and a later maturity covers", "18.11.2026",
         ";OSXA;Dec26;;;10;5600;0.7;S;C\n;OSXA;Jan27;;;10;5500;11;L;C\n", {0, 0}, 0, 0, 0},
        {"of two short calls the earlier expiry is covered first", "18.11.2026",
         ";OSXA;Mar27;;;10;5600;4;S;C\n;OSXA;Dec26;;;10;5600;0.7;S;C\n"
         ";OSXA;Jun27;;;10;5500;40;L;C\n", {10, 0, 0}, 0, 0, 0},
        {"a long call of a higher strike does not", "18.11.2026",
         ";OSXA;Dec26;;;10;5600;0.7;S;C\n;OSXA;Jan27;;;10;5700;3.7;L;C\n", {10, 10}, 0, 0, 0},
        {"one long future covers two short calls (multipliers 25 and 10)", "18.11.2026",
         ";OSXA;Dec26;;;5;5600;0.7;S;C\n;FSXA;Mar27;;;2;;4870;L\n", {1, 2}, 0, 0, 2},
        {"back month spreads leave one future open", "18.11.2026",
         ";FSXA;Dec26;;;12;;4860;L\n;FSXA;Mar27;;;13;;4870;S\n", {0, 1}, 0, 12, 1},
        {"one month nets", "18.11.2026",
         ";FSXA;Mar27;;;5;;4870;L\n;FSXA;Mar27;;;3;;4870;S\n", {2, 0}, 0, 0, 2},
        {"spot month spreads in the month of the front contract", "09.12.2026",
         ";FSXA;Dec26;;;5;;4860;L\n;FSXA;Mar27;;;3;;4870;S\n", {2, 0}, 3, 0, 2},
        {"the same a month earlier are back month spreads", "18.11.2026",
         ";FSXA;Dec26;;;5;;4860;L\n;FSXA;Mar27;;;3;;4870;S\n", {2, 0}, 0, 3, 2},
        {"one short against two later longs", "18.11.2026",
         ";FSXA;Mar27;;;10;;4870;S\n;FSXA;Jun27;;;4;;4880;L\n;FSXA;Sep27;;;3;;4890;L\n",
         {3, 0, 0}, 0, 7, 3},
    };
    // clang-format on
    double spreadmargin = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // --write stores Berechnung and Ausgabe1 so they can be queried below. Each case's write
        // replaces the last, since every case checks only its own rows.
        const CliLauf l = margin(blatt(f.datum, f.zeilen), {"--write"});
        ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString();
        {
            const QSqlDatabase db = Datenbank::oeffnen(datenbank());
            std::vector<double> offen;
            QSqlQuery q =
                Sql::ausfuehren(db, "SELECT OffenePositionen FROM Berechnung ORDER BY LfdNr");
            while (q.next()) offen.push_back(q.value(0).toDouble());
            // For example, one short March against 4 long June and 3 long September futures forms
            // 4 + 3 = 7 back month spreads. That leaves 3 of the 10 short open, so offen is {3, 0,
            // 0}.
            EXPECT_EQ(offen, f.offen);
            QSqlQuery k = Sql::ausfuehren(db, "SELECT AnzSpot, AnzBack, AnzNonSpread FROM Ausgabe1 "
                                              "WHERE MarginKlasse = 'FSXA'");
            // There must be an FSXA row; every case has FSXA or OSXA positions.
            EXPECT_TRUE(k.next());
            EXPECT_EQ(k.value(0).toInt(), f.anzSpot);
            EXPECT_EQ(k.value(1).toInt(), f.anzBack);
            EXPECT_EQ(k.value(2).toInt(), f.anzNonSpread);
            // GROUP BY rowid makes each row its own group, so total() can add the four parts per
            // row. total() counts a NULL part as 0.
            QSqlQuery a = Sql::ausfuehren(
                db, "SELECT MarginKlasse, total(PremiumMargin) + total(CurrentLiquidatingMargin) "
                    "+ total(FutureSpreadMargin) + total(AdditionalMargin_Gruppe), "
                    "TotalMargin_Gruppe, FutureSpreadMargin FROM Ausgabe1 GROUP BY rowid");
            // konto starts at -1 so a missing Account Total row fails the check below.
            double klassen = 0, konto = -1;
            while (a.next()) {
                if (a.value(0).toString() == "Account Total") {
                    konto = a.value(2).toDouble();
                    continue;
                }
                // Every class's group total must equal its four parts.
                EXPECT_NEAR(a.value(2).toDouble(), a.value(1).toDouble(), 1e-6)
                    << a.value(0).toString().toStdString();
                klassen += a.value(2).toDouble();
                // Spread margin is summed over all cases, so only one case needs to produce it.
                spreadmargin += a.value(3).toDouble();
            }
            // The account is the sum of the classes' totals, but never below 0.
            EXPECT_NEAR(konto, std::max(klassen, 0.0), 1e-6);
        }
        Datenbank::schliessen();
    }
    EXPECT_GT(spreadmargin, 0) << "a spread's margin is part of its class's total";
}

} // namespace
