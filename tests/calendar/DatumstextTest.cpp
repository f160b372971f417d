/*
 * Tests reading and writing date texts under two styles, each made of a code and a separator.
 * lesen reads in the style's field order and also takes two-digit years and ISO dates. It gives no
 * date for empty masks and non-dates, and istLeer tells the two apart. lesenNachTrenner takes the
 * field order from the separator, and schreiben writes a two-digit day and month with a four-digit
 * year, which the last test reads back.
 */
#include "calendar/Datumstext.h"

#include <gtest/gtest.h>

namespace {

// As the cases show, the '.' style reads day first and the '/' style reads month first.
const Datumstext::Stil kDeutsch{"d", '.'};
const Datumstext::Stil kEnglisch{"e", '/'};

TEST(Datumstext, ReadsLocalOrderShortYearsAndIso) {
    struct Fall {
        const char* text;
        Datumstext::Stil stil;
        QDate erwartet;
    };
    // Two-digit years go to either century: 99 gives 1999 and 49 gives 2049. Blanks around fields
    // and mixed separators are read in the style's order, so "7-3/08" under '.' is 7 March 2008. A
    // leading four-digit year reads as year-month-day under either style.
    const Fall faelle[] = {
        {"07.03.2008", kDeutsch, {2008, 3, 7}},    {"7.3.2008", kDeutsch, {2008, 3, 7}},
        {"07.03.08", kDeutsch, {2008, 3, 7}},      {"03/07/2008", kEnglisch, {2008, 3, 7}},
        {"03/07/08", kEnglisch, {2008, 3, 7}},     {"31.12.99", kDeutsch, {1999, 12, 31}},
        {"01.01.49", kDeutsch, {2049, 1, 1}},      {"2008-03-07", kEnglisch, {2008, 3, 7}},
        {" 29.02.2008 ", kDeutsch, {2008, 2, 29}}, {"7 . 3 - 2008", kDeutsch, {2008, 3, 7}},
        {"7-3/08", kDeutsch, {2008, 3, 7}},        {"2008-3-7", kDeutsch, {2008, 3, 7}},
    };
    for (const Fall& f : faelle) {
        const auto d = Datumstext::lesen(f.text, f.stil);
        ASSERT_TRUE(d) << f.text;
        EXPECT_EQ(*d, f.erwartet) << f.text;
    }
}

TEST(Datumstext, EmptyMasksAndNonDatesGiveNoDate) {
    for (const char* leer : {"", "..", "  .  .  ", "//", "  /  /  ", "   "}) {
        EXPECT_TRUE(Datumstext::istLeer(leer)) << '"' << leer << '"';
        EXPECT_FALSE(Datumstext::lesen(leer, kDeutsch));
    }
    // Only the forms of an empty entry mask mean "no date": anything else that
    // is no date is an error the caller reports.
    for (const char* falsch :
         {"29.02.2009", "13/13/2008", "07.03", "abc", "07.03.2008x", "32.1.2008", "-", ".  .", "--",
          "_", "2008.03.07", "123.3.2008", "07.03.208", "07.03.20081", "2008-03-07-01",
          "20081-03-07", "2008--03-07", "07.0x.2008"}) {
        EXPECT_FALSE(Datumstext::istLeer(falsch)) << falsch;
        EXPECT_FALSE(Datumstext::lesen(falsch, kDeutsch)) << falsch;
    }
    // Month first puts 13 in the month, so this gives no date, though a day-first reading would
    // succeed.
    EXPECT_FALSE(Datumstext::lesen("13/01/2008", kEnglisch)) << "month first in style e";
}

TEST(Datumstext, TextsOfAnotherInstallationTakeTheirOrderFromTheirSeparator) {
    for (const Datumstext::Stil& stil : {kDeutsch, kEnglisch}) {
        EXPECT_EQ(Datumstext::lesenNachTrenner("10.06.2026", stil), QDate(2026, 6, 10));
        EXPECT_EQ(Datumstext::lesenNachTrenner("06/10/2026", stil), QDate(2026, 6, 10));
        EXPECT_EQ(Datumstext::lesenNachTrenner("2026-06-10", stil), QDate(2026, 6, 10));
    }
    EXPECT_EQ(Datumstext::lesenNachTrenner("10-06-2026", kDeutsch), QDate(2026, 6, 10));
    EXPECT_EQ(Datumstext::lesenNachTrenner("06-10-2026", kEnglisch), QDate(2026, 6, 10));
    // '/' reads month first here even under the day-first style, so 13 is taken as the month and
    // no date results.
    EXPECT_FALSE(Datumstext::lesenNachTrenner("13/10/2026", kDeutsch)) << "month 13";
}

TEST(Datumstext, WritesTwoDigitDayAndMonthInLocalOrder) {
    EXPECT_EQ(Datumstext::schreiben({2008, 3, 7}, kDeutsch), "07.03.2008");
    EXPECT_EQ(Datumstext::schreiben({2008, 3, 7}, kEnglisch), "03/07/2008");
    EXPECT_EQ(Datumstext::schreiben(QDate(), kDeutsch), "");
}

// A year before 1000 that was read from four digits is written with four and reads back.
TEST(Datumstext, EarlyYearsKeepFourDigitsAndReadBack) {
    // The year digits are kept as written, so 0107 is the year 107 and not a short year; schreiben
    // pads it back to four digits.
    const auto d = Datumstext::lesen("07/20/0107", kEnglisch);
    ASSERT_EQ(d, QDate(107, 7, 20));
    EXPECT_EQ(Datumstext::schreiben(*d, kEnglisch), "07/20/0107");
    EXPECT_EQ(Datumstext::lesen(Datumstext::schreiben(*d, kDeutsch), kDeutsch), d);
}

} // namespace
