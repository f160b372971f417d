/*
 * These tests check the margin run as a whole on one mixed portfolio. A run gives one result row
 * per class key and identical tables when repeated. Its result does not depend on the number of
 * threads. A run holding an earlier result values only the class keys that added rows touch.
 * Progress and cancelling are reported as tests below check, and of two classes that cannot
 * finish, the first in dispatch order is named. gemischtesPortfolio fills a Marginumgebung. Tests
 * either run it directly, or load a Margin::Berechnungslauf from its database and pass a progress
 * callback, thread count and optionally an earlier result.
 */
#include "Marginhilfen.h"
#include "margin/Berechnungsfehler.h"
#include "shell/AufzeichnendeDialoge.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Margin::Ergebnis;

// Several classes of every kind: index options and futures in a group with offset, equity
// options on the binomial tree, futures spreads, a product margined per maturity, bonds.
void gemischtesPortfolio(Marginumgebung& m) {
    m.gruppe("GRP", 50);
    m.klasse({.MarginKlasse = "OIDX",
              .MarginParameter = 8,
              .ParameterArt = "%",
              .Basispreisabstand = 25});
    m.produkt({.Produkt = "OIDX", .MarginKlasse = "OIDX", .O_F = "O", .AktPreis = 400});
    m.produkt({.Produkt = "FIDX", .MarginKlasse = "OIDX", .AktPreis = 400});
    m.klasse({.MarginKlasse = "AKT",
              .MarginGruppe = "AKTG",
              .MarginParameter = 15,
              .ParameterArt = "%"});
    m.produkt({.Produkt = "AKT",
               .MarginKlasse = "AKT",
               .Art = "A",
               .O_F = "O",
               .Multiplikator = 100,
               .OPM = "CRA",
               .AktPreis = 60,
               .Dividende = 1,
               .DividendenTage = "01.08.07"});
    m.klasse({.MarginKlasse = "ZINS",
              .MarginParameter = 0.5,
              .SpotMonthSpread = 30,
              .BackMonthSpread = 20,
              .Basispreisabstand = 0.25});
    m.produkt({.Produkt = "ZINS",
               .MarginKlasse = "ZINS",
               .Art = "Z",
               .O_F = "F",
               .LZB = "E",
               .AktPreis = 95,
               .MATURITY_SWITCH = "Y",
               .Preis_Faelligkeit = {95.2, 95.4, 95.5}});
    m.klasse({.MarginKlasse = "ANL", .MarginGruppe = "", .MarginParameter = 1.5});
    m.produkt({.Produkt = "DE0002",
               .MarginKlasse = "ANL",
               .Art = "B",
               .O_F = " ",
               .AktPreis = 99,
               .Kuponhoehe = 4});
    m.volaShift("I", "", "C", 0, 1, -10, 20, 5, -10);
    m.volaShift("I", "", "C", 0, 1, 10, 10, 0, -5);
    m.volaShift("I", "", "P", 0, 1, 0, 15, 5, -5);
    m.volaShift("", "", "", 0, 1, 0, 12, 3, -6);
    // Six index options: even i is long and odd i short; i = 0 and 3 are puts and the others
    // calls. Days run 30 to 180, strikes 350 to 450 and amounts 60 to 110.
    for (int i = 0; i < 6; ++i)
        m.position({.Produkte = "OIDX",
                    .MarginKlasse = "OIDX",
                    .O_F = "O",
                    .LS = i % 2 ? "S" : "L",
                    .ProduktArt = i % 3 ? "C" : "P",
                    .Laufzeit_Tage = 30.0 + 30 * i,
                    .Basispreis = 350.0 + 20 * i,
                    .Anzahl = 5,
                    .TradePrice = 12,
                    .ImplVola = 22,
                    .Betrag = 60.0 + 10 * i});
    m.position({.Produkte = "FIDX", .MarginKlasse = "OIDX", .LS = "S", .Anzahl = 2});
    m.position({.Produkte = "AKT",
                .MarginKlasse = "AKT",
                .MarginGruppe = "AKTG",
                .O_F = "O",
                .LS = "S",
                .ProduktArt = "P",
                .Laufzeit_Tage = 120,
                .Basispreis = 55,
                .Anzahl = 3,
                .TradePrice = 2,
                .ImplVola = 30,
                .Betrag = 600});
    // Three maturities of the rate future with the middle one short; with MATURITY_SWITCH "Y" each
    // becomes a class key of its own in the result.
    for (int i = 0; i < 3; ++i)
        m.position({.Produkte = "ZINS",
                    .MarginKlasse = "ZINS",
                    .LS = i == 1 ? "S" : "L",
                    .Laufzeit = QString("Sep07 %1").arg(i),
                    .Laufzeit_Tage = 90.0 + 91 * i,
                    .LaufzeitIndex = i,
                    .Anzahl = 4.0 + i});
    m.position({.Produkte = "DE0002",
                .MarginKlasse = "ANL",
                .MarginGruppe = "",
                .O_F = "B",
                .Anzahl = 50000,
                .Betrag = 49000,
                .Stueckzinsen = 300,
                .SettlementDays = "20.06.2007",
                .Laufzeit_Tage_3 = 60});
}

TEST(Berechnungslauf, MixedPortfolioGivesOneResultRowPerClassKey) {
    Marginumgebung m;
    gemischtesPortfolio(m);
    const Ergebnis e = m.rechnen();
    QStringList schluessel;
    for (const auto& a : e.Ausgabe1) schluessel << a.MK_neu;
    // The row with an empty key comes last and carries the group total checked below.
    EXPECT_EQ(schluessel, (QStringList{"ANL", "AKT", "OIDX", "ZINS Sep07 0", "ZINS Sep07 1",
                                       "ZINS Sep07 2", QString()}));
    EXPECT_TRUE(e.Informationsfenster);
    EXPECT_GT(*zeile(e, "OIDX").PremiumMargin, 0);
    EXPECT_GT(*e.Ausgabe1.back().TotalMargin_Gruppe, 0);
}

TEST(Berechnungslauf, RunningTwiceGivesIdenticalTables) {
    Marginumgebung m;
    gemischtesPortfolio(m);
    const QStringList tabellen = {"Berechnung",
                                  "A_MKlasse",
                                  "Ausgabe1",
                                  "Ausgabe2",
                                  "Szenarien",
                                  "vola_shifts_tmp",
                                  "vola_shifts_berechnung"};
    // berechnen writes the listed tables; the second run reproduces every one of them. Ausgabe2 is
    // checked to hold rows, and the "Long" table to stay empty.
    m.berechnen();
    std::vector<QStringList> erster;
    for (const QString& t : tabellen) erster.push_back(m.tabelle(t));
    m.berechnen();
    for (qsizetype i = 0; i < tabellen.size(); ++i)
        EXPECT_EQ(m.tabelle(tabellen[i]), erster[size_t(i)]);
    EXPECT_FALSE(erster[3].isEmpty());
    EXPECT_TRUE(m.tabelle("Long").isEmpty());
}

TEST(Berechnungslauf, ThreadsGiveTheSameResultAsOne) {
    Marginumgebung m;
    gemischtesPortfolio(m);
    // abbild turns a whole result into comparable text, so any difference between 1, 2 or 4
    // threads shows.
    const QStringList einer = abbild(m.rechnen(1));
    EXPECT_EQ(abbild(m.rechnen(2)), einer);
    EXPECT_EQ(abbild(m.rechnen(4)), einer);
}

// A run of the same rows with rows added after them takes over the class keys the added rows
// leave alone and comes out as a run from nothing does: chart rows pointing at this run's rows
// and products. A key's plain class that gains a row is valued again with all its keys.
TEST(Berechnungslauf, RowsAddedAfterAnEarlierRunValueOnlyTheClassesTheyTouch) {
    struct Fall {
        const char* name;
        Positionsangaben zeile;
        int gerechnet; // class keys valued
    };
    // Adding to one maturity of the rate future values all three of its keys, since they share one
    // plain class; each other case values one key.
    const std::vector<Fall> faelle = {
        {"an index option",
         {.Produkte = "OIDX",
          .MarginKlasse = "OIDX",
          .O_F = "O",
          .LS = "S",
          .ProduktArt = "C",
          .Laufzeit_Tage = 75,
          .Basispreis = 410,
          .Anzahl = 2,
          .TradePrice = 9,
          .ImplVola = 21,
          .Betrag = 90},
         1},
        // The merge of the added rows into the held order puts a held row first among equals.
        {"an index option in the order of a held one",
         {.Produkte = "OIDX",
          .MarginKlasse = "OIDX",
          .O_F = "O",
          .LS = "L",
          .ProduktArt = "C",
          .Laufzeit_Tage = 90,
          .Basispreis = 390,
          .Anzahl = 7,
          .TradePrice = 12,
          .ImplVola = 22,
          .Betrag = 84},
         1},
        {"a maturity of the rate future, margined per maturity",
         {.Produkte = "ZINS",
          .MarginKlasse = "ZINS",
          .LS = "S",
          .Laufzeit = "Sep07 1",
          .Laufzeit_Tage = 181,
          .LaufzeitIndex = 1,
          .Anzahl = 2},
         3},
        {"a bond",
         {.Produkte = "DE0002",
          .MarginKlasse = "ANL",
          .MarginGruppe = "",
          .O_F = "B",
          .Anzahl = 20000,
          .Betrag = 19600,
          .Stueckzinsen = 120,
          .SettlementDays = "20.06.2007",
          .Laufzeit_Tage_3 = 60},
         1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Marginumgebung m;
        gemischtesPortfolio(m);
        const Ergebnis vorher = m.rechnen();
        m.position(f.zeile);
        int gerechnet = 0;
        // The loaded run sees the added row, and the earlier result is passed in. The callback
        // counts the keys actually valued. The result must equal a full run, with every chart
        // row's product pointing into this run's reference data.
        const Ergebnis e = Margin::Berechnungslauf::laden(m.db(), m.datum, m.waehrung)
                               .rechnen([&](int, int) { ++gerechnet; }, nullptr, 2, &vorher);
        EXPECT_EQ(gerechnet, f.gerechnet);
        EXPECT_EQ(abbild(e), abbild(m.rechnen()));
        for (const Margin::Ausgabe2Zeile& a : e.Ausgabe2) {
            if (a.produkt) {
                EXPECT_EQ(a.produkt, e.daten->referenz.produkt(a.produkt->Produkt));
            }
        }
    }
}

TEST(Berechnungslauf, ProgressCountsTheClassesInOrderOnTheCallingThreadAndCancellingWritesNothing) {
    Marginumgebung m;
    gemischtesPortfolio(m);
    // berechnen writes the tables first, so the Ausgabe1 snapshot shows whether the cancelled run
    // wrote anything.
    const Ergebnis vorher = m.berechnen();
    const QStringList ausgabe1 = m.tabelle("Ausgabe1");
    std::vector<int> schritte;
    std::atomic<bool> abbrechen{false};
    const auto lauf = Margin::Berechnungslauf::laden(m.db(), m.datum, m.waehrung);
    // With two threads the callback still runs on the calling thread and counts 1 to 6 in order, 6
    // being the number of named class keys.
    lauf.rechnen(
        [&, aufrufer = std::this_thread::get_id()](int i, int n) {
            schritte.push_back(i);
            EXPECT_EQ(n, 6);
            EXPECT_EQ(std::this_thread::get_id(), aufrufer) << "progress on the calling thread";
        },
        nullptr, 2);
    EXPECT_EQ(schritte, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The flag is set before the run starts, so Berechnen throws Berechnungsabbruch and Ausgabe1
    // keeps the earlier content.
    abbrechen = true;
    EXPECT_THROW(Margin::Berechnen(m.db(), m.datum, m.waehrung, {}, &abbrechen),
                 Margin::Berechnungsabbruch);
    EXPECT_EQ(m.tabelle("Ausgabe1"), ausgabe1);
}

TEST(Berechnungslauf, CalculationThatCannotFinishIsShownAndLeavesTheTables) {
    Marginumgebung m;
    gemischtesPortfolio(m);
    m.berechnen();
    const QStringList ausgabe2 = m.tabelle("Ausgabe2");
    // After the product's currency is changed, Berechnen returns false and shows one message
    // naming the currency and the product. The tables stay as the earlier run wrote them.
    m.ausfuehren("UPDATE Produkt SET Waehrung = 'GBP' WHERE Produkt = 'AKT'");
    AufzeichnendeDialoge dialoge;
    EXPECT_FALSE(Margin::Berechnen(m.db(), m.datum, m.waehrung, dialoge));
    ASSERT_EQ(dialoge.meldungen().size(), 1u);
    EXPECT_TRUE(dialoge.meldungen()[0].text.contains("GBP"));
    EXPECT_TRUE(dialoge.meldungen()[0].text.contains("AKT"));
    EXPECT_EQ(m.tabelle("Ausgabe2"), ausgabe2);
}

// Of two classes that cannot finish, the run stops at the first in dispatch order, however the
// threads share the classes.
TEST(Berechnungslauf, TheFirstClassThatCannotFinishIsNamedOnAnyNumberOfThreads) {
    Marginumgebung m;
    gemischtesPortfolio(m);
    m.klasse({.MarginKlasse = "RENTE", .MarginParameter = 1.5});
    m.produkt({.Produkt = "DE0003",
               .MarginKlasse = "RENTE",
               .Art = "B",
               .O_F = " ",
               .AktPreis = 98,
               .Kuponhoehe = 3});
    m.position({.Produkte = "DE0003",
                .MarginKlasse = "RENTE",
                .MarginGruppe = "",
                .O_F = "B",
                .Anzahl = 1000,
                .Betrag = 980,
                .SettlementDays = "20.06.2007"});
    // A successful run's row order shows which of the two bond classes comes first, and the test
    // expects the message of that one.
    QStringList reihenfolge;
    for (const auto& a : m.rechnen().Ausgabe1) reihenfolge << a.MK_neu;
    const QString erste =
        reihenfolge.indexOf("ANL") < reihenfolge.indexOf("RENTE") ? "ANL" : "RENTE";
    // Each class gets a different impossible settlement date, so the message shows which class
    // stopped the run.
    m.ausfuehren("UPDATE Eingabe SET SettlementDays = '31.02.2007' WHERE Produkte = 'DE0002'");
    m.ausfuehren("UPDATE Eingabe SET SettlementDays = '30.02.2007' WHERE Produkte = 'DE0003'");
    const auto lauf = Margin::Berechnungslauf::laden(m.db(), m.datum, m.waehrung);
    // The same loaded run is reused for 1, 2 and 4 threads; each time exactly one message is
    // shown.
    for (int threads : {1, 2, 4}) {
        AufzeichnendeDialoge dialoge;
        EXPECT_FALSE(Margin::Rechnen(lauf, dialoge, {}, nullptr, threads));
        ASSERT_EQ(dialoge.meldungen().size(), 1u);
        EXPECT_TRUE(
            dialoge.meldungen()[0].text.contains(erste == "ANL" ? "31.02.2007" : "30.02.2007"))
            << threads << ": " << dialoge.meldungen()[0].text.toStdString();
    }
}

} // namespace
