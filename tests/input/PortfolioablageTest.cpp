// Saved portfolios: save, open and delete on the input of a small market, each in one
// transaction.

#include "Eingabeumgebung.h"

#include "input/Portfolioablage.h"
#include "shell/Programm.h"
#include "store/Sql.h"

#include <gtest/gtest.h>

namespace {

using Quelle = Meldung::Quelle;
using Wahl = Portfolioablage::Datumswahl;

// The calculation date of each environment. It is stored with the portfolio, and
// `Wahl::Gespeichert` brings it back on opening.
const QDate kTag(2008, 5, 20);

// Four positions: a short future, a long call, an equity and a bond; and maturity prices of the
// future for all twenty contract months.
void portfolioEingeben(Eingabeumgebung& u) {
    // The first position goes into row 0. Each later one goes into the row that `neueZeile()`
    // returns, so rows 0 to 3 are FDAX, ODAX, DE0001 and DE0002.
    u.eingeben(0, {{"Prod_Neu", "FDAX"},
                   {"Laufzeit", "Jun08"},
                   {"LS", "S"},
                   {"Anzahl", 3},
                   {"TradePrice", 6480.5}});
    u.eingeben(u.e().neueZeile(), {{"Prod_Neu", "ODAX"},
                                   {"Laufzeit", "Sep08"},
                                   {"Basispreis", 6600},
                                   {"ProduktArt", "C"},
                                   {"LS", "L"},
                                   {"Anzahl", 2},
                                   {"TradePrice", 210}});
    // The trade date is day-first (9 May 2008); the month-first test later expects it as
    // 05/09/2008.
    u.eingeben(u.e().neueZeile(), {{"Prod_Neu", "DE0001"},
                                   {"LS", "L"},
                                   {"Anzahl", 10},
                                   {"TradePrice", 50},
                                   {"BruttoNetto", "NETTO"},
                                   {"Handelstag", "09.05.2008"}});
    u.eingeben(u.e().neueZeile(), {{"Prod_Neu", "DE0002"},
                                   {"LS", "L"},
                                   {"Anzahl", 100000},
                                   {"TradePrice", 101.5},
                                   {"Handelstag", "16.05.2008"}});
    // Contract months k = 1 to 20 get 6501 to 6520, so each restored month price can be told apart
    // from the others and from the 1 set by `preiseVerstellen`.
    for (int k = 1; k <= 20; ++k)
        u.e().produktfeldSetzen("FDAX", QString("Preis_Faelligkeit_%1").arg(k), 6500 + k);
    u.e().produktfeldSetzen("FDAX", "UnderlyingPrice", 6510);
    u.e().produktfeldSetzen("FDAX", "AktPreis", 6505);
}

// Overwrites every FDAX price with 1, so any value other than 1 after opening must come from the
// saved portfolio.
void preiseVerstellen(Eingabeumgebung& u) {
    for (int k = 1; k <= 20; ++k)
        u.e().produktfeldSetzen("FDAX", QString("Preis_Faelligkeit_%1").arg(k), 1);
    u.e().produktfeldSetzen("FDAX", "UnderlyingPrice", 1);
    u.e().produktfeldSetzen("FDAX", "AktPreis", 1);
}

// Counts the stored rows of one portfolio in `Speichern_2`. The name must be given in its stored
// upper-case form.
int gespeicherteZeilen(const Eingabeumgebung& u, const QString& name) {
    return Sql::wert(u.datenbank.db(), "SELECT count(*) FROM Speichern_2 WHERE SpeicherName = ?",
                     {name})
        .toInt();
}

// Each test gets a fresh environment at `kTag`, with the archive bound to its input.
struct Ablage : ::testing::Test {
    Eingabeumgebung u{kTag};
    Portfolioablage ablage{u.e()};
};

TEST_F(Ablage, OpeningRestoresEveryColumnAndThePricesOfContractMonthsOneToTwelve) {
    portfolioEingeben(u);
    // Saving under "buch a" succeeds with message 23 and sets the project name in upper case.
    ASSERT_TRUE(ablage.Speichern("buch a"));
    EXPECT_EQ(u.meldungen(), std::vector<int>{23});
    EXPECT_EQ(u.e().zustand().Projektname, "BUCH A");
    const std::vector<Position> vorher = u.e().tabelle().zeilen();

    preiseVerstellen(u);
    // Clearing the grid and moving the calculation date by one day ensure that the rows, the date
    // and the prices checked below come from the saved portfolio.
    ASSERT_EQ(u.e().Alle_Loeschen(), 1);
    u.e().zustand().Berechnungsdatum = kTag.addDays(1);
    u.dialoge.leeren();
    // The name differs in case from the save. With `Gespeichert`, the passed date 2030-01-01 is
    // not used, and the calculation date goes back to `kTag`.
    const auto g = ablage.Oeffnen("Buch A", Wahl::Gespeichert, QDate(2030, 1, 1));
    ASSERT_TRUE(g.ok);
    EXPECT_FALSE(g.fehlerprotokoll) << "the saved rows pass the check";
    EXPECT_TRUE(u.dialoge.meldungen().empty());
    EXPECT_EQ(u.e().zustand().Berechnungsdatum, kTag);
    EXPECT_EQ(u.e().zustand().Projektname, "BUCH A");
    ASSERT_EQ(u.e().tabelle().anzahl(), 4);
    // Every column as saved; AktuellerPreis carries the product's price at saving time.
    for (size_t i = 0; i < vorher.size(); ++i)
        for (const QString& feld : Position::felder()) {
            // `AktuellerPreis` is not compared with the saved row; it is checked separately below.
            if (feld == "AktuellerPreis") continue;
            // An empty long/short or call/put comes back as the grid's blank.
            const auto wert = [&](const Position& z) {
                const QVariant w = z.wert(feld);
                // String values are trimmed, so an empty long/short or call/put field equals the
                // grid's blank.
                return w.typeId() == QMetaType::QString ? QVariant(w.toString().trimmed()) : w;
            };
            EXPECT_EQ(wert(u.zeile(int(i))), wert(vorher[i])) << i << " " << feld.toStdString();
        }
    EXPECT_EQ(u.zeile(0).AktuellerPreis, 6505);
    // Row 2 is DE0001, entered with trade price 50.
    EXPECT_EQ(u.zeile(2).AktuellerPreis, 50) << "the equity's price";

    const Produktsatz& p = *u.e().referenz().produkt("FDAX");
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(p.Preis_Faelligkeit[size_t(k - 1)], k <= 12 ? 6500 + k : 1) << k;
    EXPECT_EQ(p.UnderlyingPrice, 6510);
    EXPECT_EQ(p.AktPreis, 6505);
    // Month 12 restored (6512) plus month 13 left at 1 gives 6513 in the `Produkt` table.
    EXPECT_EQ(Sql::wert(u.datenbank.db(),
                        "SELECT Preis_Faelligkeit_12 + Preis_Faelligkeit_13 FROM Produkt "
                        "WHERE Produkt = 'FDAX'")
                  .toDouble(),
              6512 + 1)
        << "written to the product table too";
}

TEST_F(Ablage, NamesAreUpperCaseAndAnExistingOneIsReplacedOnlyAfterConfirmation) {
    portfolioEingeben(u);
    // Surrounding spaces are dropped and the name is upper-cased: "  abc " is stored as "ABC",
    // with `kTag` as its date.
    ASSERT_TRUE(ablage.Speichern("  abc "));
    EXPECT_EQ(Portfolioablage::liste(u.datenbank.db()).front().Name, "ABC");
    EXPECT_EQ(Portfolioablage::liste(u.datenbank.db()).front().Datum, kTag);
    // With row 3 removed, a replacement stores 3 rows where the current portfolio has 4, so the
    // row count shows whether the replacement happened.
    u.e().tabelle().loeschen(3);

    u.dialoge.leeren();
    // The answer "no" to special confirmation 1 refuses the replacement.
    u.dialoge.antworten({false});
    EXPECT_FALSE(ablage.Speichern("Abc"));
    EXPECT_EQ(u.dialoge.nummern(Quelle::Spezialbestaetigung), std::vector<int>{1});
    EXPECT_EQ(gespeicherteZeilen(u, "ABC"), 4) << "refused: the stored portfolio stays";

    u.dialoge.antworten({true});
    EXPECT_TRUE(ablage.Speichern("Abc"));
    EXPECT_EQ(gespeicherteZeilen(u, "ABC"), 3);
    EXPECT_EQ(Portfolioablage::liste(u.datenbank.db()).size(), 1u);

    u.dialoge.leeren();
    // A blank name is refused with message 22. An empty name on opening adds message 21, and the
    // list keeps 22 because it is not cleared in between.
    EXPECT_FALSE(ablage.Speichern("   "));
    EXPECT_EQ(u.meldungen(), std::vector<int>{22});
    EXPECT_FALSE(ablage.Oeffnen("", Wahl::Gespeichert, kTag).ok);
    EXPECT_EQ(u.meldungen(), (std::vector<int>{22, 21}));
}

TEST_F(Ablage, DeletingRemovesThePositionsWithThePortfolio) {
    portfolioEingeben(u);
    ASSERT_TRUE(ablage.Speichern("A"));
    // Each delete asks confirmation 10; after "no", all four stored rows remain.
    u.dialoge.antworten({false});
    EXPECT_FALSE(ablage.Loeschen("a"));
    EXPECT_EQ(gespeicherteZeilen(u, "A"), 4);
    u.dialoge.antworten({true});
    EXPECT_TRUE(ablage.Loeschen("a"));
    EXPECT_EQ(u.dialoge.nummern(Quelle::Bestaetigung), (std::vector<int>{10, 10}));
    EXPECT_EQ(gespeicherteZeilen(u, "A"), 0);
    EXPECT_TRUE(Portfolioablage::liste(u.datenbank.db()).empty());

    // After the deletion, the name is free again: the save needs no confirmation and stores the
    // current 3 rows.
    u.e().tabelle().loeschen(0);
    ASSERT_TRUE(ablage.Speichern("A"));
    EXPECT_EQ(gespeicherteZeilen(u, "A"), 3);
}

// A failure halfway (here: the disk fills while the third position is written) undoes the
// whole replacement and says why.
TEST_F(Ablage, AFailureHalfwayThroughAReplaceLeavesTheOldPortfolioWhole) {
    portfolioEingeben(u);
    ASSERT_TRUE(ablage.Speichern("A"));
    const QString vorher =
        Sql::wert(u.datenbank.db(), "SELECT group_concat(Produkte || Anzahl, ',') FROM "
                                    "Speichern_2")
            .toString();
    // The trigger aborts the insert of DE0001, the third position, with a disk-full error in the
    // middle of the replacement.
    Sql::ausfuehren(u.datenbank.db(),
                    "CREATE TRIGGER voll BEFORE INSERT ON Speichern_2 WHEN NEW.Produkte = "
                    "'DE0001' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    // Row 0's count changes, so a partly written replacement would differ from `vorher`.
    u.e().tabelle().zeile(0).Anzahl = 7;
    u.dialoge.leeren();
    EXPECT_FALSE(ablage.Speichern("a"));
    ASSERT_FALSE(u.dialoge.meldungen().empty());
    const Meldung& m = u.dialoge.meldungen().back();
    EXPECT_EQ(m.quelle, Quelle::Hinweis);
    EXPECT_TRUE(m.text.contains("nicht gespeichert")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("disk is full")) << m.text.toStdString();
    // The stored rows equal the ones before, so the failed replacement was undone as a whole.
    EXPECT_EQ(
        Sql::wert(u.datenbank.db(), "SELECT group_concat(Produkte || Anzahl, ',') FROM Speichern_2")
            .toString(),
        vorher);
    EXPECT_EQ(Portfolioablage::liste(u.datenbank.db()).size(), 1u);
}

TEST_F(Ablage, AFailureWhileOpeningLeavesTheInputRowsAndPrices) {
    portfolioEingeben(u);
    ASSERT_TRUE(ablage.Speichern("A"));
    preiseVerstellen(u);
    u.e().tabelle().loeschen(3);
    // The trigger fails when the fourth saved row, DE0002, is written into `Eingabe` while
    // opening.
    Sql::ausfuehren(u.datenbank.db(),
                    "CREATE TRIGGER voll BEFORE INSERT ON Eingabe WHEN NEW.Produkte = 'DE0002' "
                    "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
    u.dialoge.leeren();
    EXPECT_FALSE(ablage.Oeffnen("A", Wahl::Gespeichert, kTag).ok);
    EXPECT_TRUE(u.dialoge.meldungen().back().text.contains("database is locked"));
    // The grid and `Eingabe` keep the 3 rows from before opening, and `AktPreis` stays at 1 both
    // in memory and in the `Produkt` table.
    EXPECT_EQ(u.e().tabelle().anzahl(), 3);
    EXPECT_EQ(Sql::wert(u.datenbank.db(), "SELECT count(*) FROM Eingabe").toInt(), 3);
    EXPECT_EQ(u.e().referenz().produkt("FDAX")->AktPreis, 1);
    EXPECT_EQ(Sql::wert(u.datenbank.db(), "SELECT AktPreis FROM Produkt WHERE Produkt = 'FDAX'")
                  .toDouble(),
              1);
}

TEST_F(Ablage, AProductThatNoLongerExistsIsNamedAndTheOthersAreRestored) {
    portfolioEingeben(u);
    ASSERT_TRUE(ablage.Speichern("A"));
    // ODAX is removed from the database, and the products are reloaded so the input no longer
    // knows it.
    u.datenbank.ausfuehren("DELETE FROM Produkt WHERE Produkt = 'ODAX'");
    u.e().Produkte_Neu_Laden();
    u.dialoge.leeren();
    ASSERT_TRUE(ablage.Oeffnen("A", Wahl::Gespeichert, kTag).ok);
    // Opening still succeeds with special error 21 naming ODAX. The ODAX row is left out, so
    // DE0001 moves up to row 1.
    EXPECT_EQ(u.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{21});
    EXPECT_TRUE(u.dialoge.meldungen().front().text.contains("ODAX"));
    ASSERT_EQ(u.e().tabelle().anzahl(), 3);
    EXPECT_EQ(u.zeile(1).Produkte, "DE0001");
}

// Today's date instead of the saved one: the future has expired meanwhile, and the check says so.
TEST_F(Ablage, OpeningAtTodaysDateChecksTheRowsForThatDate) {
    portfolioEingeben(u);
    ASSERT_TRUE(ablage.Speichern("A"));
    u.dialoge.leeren();
    const QDate heute(2008, 7, 1);
    // With `Aktuell`, the passed date 2008-07-01 becomes the calculation date, and the FDAX Jun08
    // row is checked against it. The row stays, with error 3 and message 40.
    const auto g = ablage.Oeffnen("A", Wahl::Aktuell, heute);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(u.e().zustand().Berechnungsdatum, heute);
    EXPECT_TRUE(g.fehlerprotokoll);
    EXPECT_EQ(u.e().tabelle().anzahl(), 4);
    EXPECT_EQ(u.fehlernummern(), std::vector<int>{3}) << "the expired maturity was emptied";
    EXPECT_EQ(u.meldungen(), std::vector<int>{40});
}

// Saved on a day-first installation, opened on a month-first one.
TEST_F(Ablage, DatesSavedByAnotherInstallationKeepTheirDay) {
    portfolioEingeben(u);
    ASSERT_TRUE(ablage.Speichern("A"));
    // The date format is reset before the assertions, because an `ASSERT` that fails returns at
    // once and would leave the global setting month-first for later tests.
    Programm::instanz().datumsformatSetzen('/');
    const bool geoeffnet = ablage.Oeffnen("A", Wahl::Gespeichert, kTag).ok;
    Programm::instanz().datumsformatSetzen('.');
    ASSERT_TRUE(geoeffnet);
    // 09.05.2008 reappears as 05/09/2008: the day stays the 9th, only the order changes.
    EXPECT_EQ(u.zeile(2).Handelstag, "05/09/2008");
    EXPECT_EQ(u.zeile(3).Handelstag, "05/16/2008");
    EXPECT_TRUE(u.fehlernummern().empty());
}

// "d" gives the German text with the day first, "e" the English text with the month first. The day
// always has two digits, and May is written without the abbreviation dot, e.g. "20. May 2008"
// against "07. Mar. 2008".
TEST(Ablagetexte, TheSavedDateChoiceNamesTheDateInBothLanguages) {
    const struct {
        QDate datum;
        const char* sprache;
        const char* text;
    } faelle[] = {
        {{2008, 3, 7}, "d", "gespeichertes Datum - 07. Mar. 2008"},
        {{2008, 5, 20}, "d", "gespeichertes Datum - 20. May 2008"},
        {{2008, 12, 1}, "e", "Saved Date - Dec. 01. 2008"},
        {{2008, 5, 31}, "e", "Saved Date - May 31. 2008"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Portfolioablage::gespeichertesDatumText(f.datum, f.sprache), f.text);
}

} // namespace
