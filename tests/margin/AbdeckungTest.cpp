/*
 * These tests check how short options are offset in the margin calculation: which long options or
 * futures may cover them, how many contracts pair off and how premium margin adds up. Each test
 * fills a Marginumgebung with classes, products and positions, runs rechnen, and reads the result
 * by position number through berechnungszeile and offen, numbered from 1 in the order the
 * positions were added. Strikes are compared as fixed-width text made by BasispreisText, so the
 * order of those texts is tested first.
 */
#include "Marginhilfen.h"
#include "margin/Paarung.h"

#include <gtest/gtest.h>

namespace {

using Margin::Ergebnis;

TEST(BasispreisText, StrikesCompareAsTextsInTheOrderOfTheirValues) {
    // The integer part is padded to seven characters and at least five decimals are kept. A minus
    // sign counts among the seven, so -5 gives "00000-5". A value with more decimals keeps all of
    // them, so the padding makes 999.5 sort before 1000 as text.
    EXPECT_EQ(Margin::BasispreisText(3600), "0003600.00000");
    EXPECT_EQ(Margin::BasispreisText(12.5), "0000012.50000");
    EXPECT_EQ(Margin::BasispreisText(-5), "00000-5.00000");
    EXPECT_EQ(Margin::BasispreisText(1.1234567), "0000001.1234567");
    EXPECT_LT(Margin::BasispreisText(999.5), Margin::BasispreisText(1000));
}

TEST(Paarung, TheSmallerQuantityIsUsedUp) {
    long long kurz = 10, lang = 4;
    // Paaren returns the smaller quantity and subtracts it from both: 10 against 4 pairs 4 and
    // leaves 6 and 0; 6 against 6 then leaves both at 0.
    EXPECT_EQ(Margin::Paaren(kurz, lang), 4);
    EXPECT_EQ(kurz, 6);
    EXPECT_EQ(lang, 0);
    lang = 6;
    EXPECT_EQ(Margin::Paaren(kurz, lang), 6);
    EXPECT_EQ(kurz, 0);
    EXPECT_EQ(lang, 0);
}

// An index option class at 3000 with an interval of 100 points: far out-of-the-money short
// options are worth less than their minimum value, so it binds and they may be covered.
struct Optionsklasse {
    Marginumgebung m;
    // With margin parameter 100, strike interval 50, a group offset of 0 and multiplier 1, far
    // out-of-the-money strikes are worth less than the minimum, so coverage applies.
    explicit Optionsklasse(const QString& gruppe = "GRP", double aktPreis = 3000) {
        m.klasse({.MarginKlasse = "OIDX",
                  .MarginGruppe = gruppe,
                  .MarginParameter = 100,
                  .Basispreisabstand = 50});
        m.gruppe(gruppe, 0);
        m.produkt({.Produkt = "OIDX",
                   .MarginKlasse = "OIDX",
                   .O_F = "O",
                   .Multiplikator = 1,
                   .AktPreis = aktPreis});
    }
    // Every option trades at price 1; the amount defaults to 0 and matters only for premium
    // margin.
    void option(const QString& ls, const QString& cp, double strike, double tage, double anzahl,
                double betrag = 0) {
        m.position({.Produkte = "OIDX",
                    .MarginKlasse = "OIDX",
                    .O_F = "O",
                    .LS = ls,
                    .ProduktArt = cp,
                    .Laufzeit_Tage = tage,
                    .Basispreis = strike,
                    .Anzahl = anzahl,
                    .TradePrice = 1,
                    .Betrag = betrag});
    }
};

// A leg's strike, days to expiry and quantity.
struct Bein {
    double strike, tage, anzahl;
};
struct Abdeckungsfall {
    const char* name;
    const char* cp;
    Bein kurz;
    std::vector<Bein> lang;
    // The quantity of the short leg still open after pairing, and below it that of each long leg
    // in the order given.
    double kurzOffen;
    std::vector<double> langOffen;
    double aktPreis = 3000;
};

class Abdeckung : public testing::TestWithParam<Abdeckungsfall> {};

// The short leg is added first, so it is position 1 and the long legs follow from 2.
TEST_P(Abdeckung, ShortOptionsAreCoveredByLongOptionsThatLiveLongerWithABetterStrike) {
    const Abdeckungsfall& f = GetParam();
    Optionsklasse k("GRP", f.aktPreis);
    k.option("S", f.cp, f.kurz.strike, f.kurz.tage, f.kurz.anzahl);
    for (const Bein& l : f.lang) k.option("L", f.cp, l.strike, l.tage, l.anzahl);
    const Ergebnis e = k.m.rechnen();
    // Coverage only counts where the minimum binds, so this guards each case against passing for
    // the wrong reason.
    EXPECT_GT(berechnungszeile(e, 1).sopa(Margin::Ohne), 0) << "the minimum binds";
    EXPECT_EQ(offen(e, 1), f.kurzOffen);
    for (size_t i = 0; i < f.langOffen.size(); ++i) EXPECT_EQ(offen(e, int(i) + 2), f.langOffen[i]);
}

// In TwoCandidatesUsedUp the short 10 pairs with 4 and then 3, leaving 3 open and both longs at 0.
// For puts the long needs the higher strike: 2500 covers 6 of 10 shorts at 2400, leaving 4.
// StrikesAsTexts, priced at 700, relies on "999.5" sorting before "1000".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Abdeckung,
    testing::Values(
        Abdeckungsfall{"LowerStrikeLongerLife", "C", {3600, 30, 10}, {{3500, 60, 10}}, 0, {0}},
        Abdeckungsfall{"HigherStrikeDoesNotCover", "C", {3600, 30, 10}, {{3700, 60, 10}}, 10, {10}},
        Abdeckungsfall{"ShorterLifeDoesNotCover", "C", {3600, 30, 10}, {{3500, 20, 10}}, 10, {10}},
        Abdeckungsfall{
            "TwoCandidatesUsedUp", "C", {3600, 30, 10}, {{3500, 60, 4}, {3400, 60, 3}}, 3, {0, 0}},
        Abdeckungsfall{"StrikesAsTexts", "C", {1000, 30, 5}, {{999.5, 60, 5}}, 0, {0}, 700},
        Abdeckungsfall{"HigherPutCovers", "P", {2400, 30, 10}, {{2500, 60, 6}}, 4, {0}},
        Abdeckungsfall{"LowerPutDoesNotCover", "P", {2400, 30, 10}, {{2300, 60, 6}}, 10, {6}}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST(SopaWerte, MinimumIsTradePricePlusAQuarterIntervalTimesMultiplier) {
    // Trade price 2, interval 40, multiplier 10: M = (2 + 10) × 10 = 120.
    for (const auto& [tickSize, erwartet] : {std::pair{0.0, 120.0}, std::pair{100.0, 0.0}}) {
        Marginumgebung m;
        m.klasse({.MarginKlasse = "OIDX", .MarginParameter = 40});
        m.produkt({.Produkt = "OIDX",
                   .MarginKlasse = "OIDX",
                   .O_F = "O",
                   .Multiplikator = 10,
                   .AktPreis = 1000,
                   .TickSize = tickSize});
        m.position({.Produkte = "OIDX",
                    .MarginKlasse = "OIDX",
                    .O_F = "O",
                    .LS = "S",
                    .ProduktArt = "C",
                    .Laufzeit_Tage = 30,
                    .Basispreis = 2000,
                    .Anzahl = 10,
                    .TradePrice = 2});
        m.position({.Produkte = "OIDX",
                    .MarginKlasse = "OIDX",
                    .O_F = "O",
                    .LS = "L",
                    .ProduktArt = "C",
                    .Laufzeit_Tage = 60,
                    .Basispreis = 1900,
                    .Anzahl = 10});
        const Ergebnis e = m.rechnen();
        // With a theoretical value of 100 × 10 = 1 000 the minimum does not bind: no coverage.
        for (const auto& s : berechnungszeile(e, 1).SopaWert) EXPECT_EQ(s, erwartet);
        EXPECT_EQ(offen(e, 1), erwartet > 0 ? 0 : 10);
    }
}

// The ratio of the multipliers comes from the product of the class's first option row; one
// without a multiplier gives no ratio and so no coverage.
TEST(FuturesAbdeckung, OneLongFutureCoversAsManyShortCallsAsItsMultiplierHoldsOptions) {
    // The future's multiplier of 100 is divided by that of the first option row. At 10 one future
    // holds 10 options and covers all 10 shorts. At 1000 it holds a tenth of one option and covers
    // none. At 0 there is no ratio, so all 10 stay open.
    for (const auto& [ersterMultiplikator, kurzOffen] :
         {std::pair{10.0, 0.0}, std::pair{1000.0, 10.0}, std::pair{0.0, 10.0}}) {
        Marginumgebung m;
        m.klasse({.MarginKlasse = "OIDX", .MarginParameter = 100});
        m.produkt({.Produkt = "OERST",
                   .MarginKlasse = "OIDX",
                   .O_F = "O",
                   .Multiplikator = ersterMultiplikator,
                   .AktPreis = 3000});
        m.produkt({.Produkt = "OIDX",
                   .MarginKlasse = "OIDX",
                   .O_F = "O",
                   .Multiplikator = 10,
                   .AktPreis = 3000});
        m.produkt(
            {.Produkt = "FIDX", .MarginKlasse = "OIDX", .Multiplikator = 100, .AktPreis = 3000});
        // This position only provides the class's first option row. Without LS and Anzahl it is
        // not the short being covered.
        m.position({.Produkte = "OERST",
                    .MarginKlasse = "OIDX",
                    .O_F = "O",
                    .ProduktArt = "P",
                    .Laufzeit_Tage = 30,
                    .Basispreis = 2000,
                    .TradePrice = 1});
        m.position({.Produkte = "OIDX",
                    .MarginKlasse = "OIDX",
                    .O_F = "O",
                    .LS = "S",
                    .ProduktArt = "C",
                    .Laufzeit_Tage = 30,
                    .Basispreis = 3600,
                    .Anzahl = 10,
                    .TradePrice = 1});
        m.position({.Produkte = "FIDX", .MarginKlasse = "OIDX", .Laufzeit_Tage = 90});
        const Ergebnis e = m.rechnen();
        EXPECT_GT(berechnungszeile(e, 2).sopa(Margin::Ohne), 0) << "the minimum binds";
        EXPECT_EQ(offen(e, 2), kurzOffen) << ersterMultiplikator;
        EXPECT_EQ(offen(e, 3), 1) << "the future keeps its quantity";
    }
}

TEST(Praemienmargin, ShortOptionsAddLongOptionsSubtractTheirAmountExceptInKamoAndRuta) {
    for (const auto& [gruppe, erwartet] :
         {std::pair{"GRP", 300.0}, std::pair{"KAMO", 0.0}, std::pair{"RUTA", 0.0}}) {
        Optionsklasse k(gruppe);
        k.option("S", "C", 3600, 30, 1, 500);
        k.option("L", "P", 2400, 30, 1, 200);
        EXPECT_EQ(zeile(k.m.rechnen(), "OIDX").PremiumMargin, erwartet) << gruppe;
    }
}

TEST(Praemienmargin, ClassWithProductsOfTwoTypesCountsItsPremiumOnce) {
    Optionsklasse k;
    // A second product of Art A in the same class gives the class a second A_MKlasse row. Both
    // shorts still add into the single OIDX row: 500 + 250 = 750.
    k.m.produkt({.Produkt = "OAKT",
                 .MarginKlasse = "OIDX",
                 .Art = "A",
                 .O_F = "O",
                 .Multiplikator = 1,
                 .AktPreis = 3000});
    k.option("S", "C", 3600, 30, 1, 500);
    k.m.position({.Produkte = "OAKT",
                  .MarginKlasse = "OIDX",
                  .O_F = "O",
                  .LS = "S",
                  .ProduktArt = "C",
                  .Laufzeit_Tage = 30,
                  .Basispreis = 3600,
                  .Anzahl = 1,
                  .Betrag = 250});
    const Ergebnis e = k.m.rechnen();
    EXPECT_EQ(e.A_MKlasse.size(), 2u);
    EXPECT_EQ(zeile(e, "OIDX").PremiumMargin, 750);
}

} // namespace
