/*
 * Tests the spreadsheet export and import of the input table. An .xlsx round trip carries the
 * rows, the calculation date and the project name into a fresh environment, and a CSV sheet with
 * bad cells is read as far as it goes, with its errors logged. Missing, locked or unreadable files
 * are refused with a message and leave the rows as they were. Each test builds its own
 * Eingabeumgebung and TestOrdner, so no state passes from one test to another.
 */
#include "Eingabeumgebung.h"

#include "shell/Arbeitsmappe.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Art = Arbeitsmappe::Zelle::Art;

TEST(Tabelle, ExportThenImportGivesTheSameRowsDateAndName) {
    TestOrdner ordner;
    QString datei;
    std::vector<Position> vorher;
    {
        // The exporting environment runs on 20 May 2008, the date the import must restore.
        Eingabeumgebung u(QDate(2008, 5, 20));
        u.e().zustand().Projektname = "Buch A";
        u.eingeben(0, {{"Prod_Neu", "FDAX"},
                       {"Laufzeit", "Jun08"},
                       {"LS", "S"},
                       {"Anzahl", 3},
                       {"TradePrice", 6480.5}});
        // neueZeile returns the index of the row it adds, which eingeben then fills.
        const int a = u.e().neueZeile();
        u.eingeben(a, {{"Prod_Neu", "DE0001"},
                       {"LS", "L"},
                       {"Anzahl", 10},
                       {"TradePrice", 50},
                       {"BruttoNetto", "NETTO"},
                       {"Handelstag", "09.05.2008"}});
        const int b = u.e().neueZeile();
        u.eingeben(b, {{"Prod_Neu", "DE0002"},
                       {"LS", "L"},
                       {"Anzahl", 100000},
                       {"TradePrice", 101.5},
                       {"Handelstag", "16.05.2008"}});
        Arbeitsmappe m = u.e().Excel_Export(false, "Eingabe");
        EXPECT_EQ(m.lesen("C5").zahlenformat, "@") << "maturities stay text";
        // D6 holds a trade date, which the export writes as a date cell and not as text.
        EXPECT_EQ(m.lesen("D6").art, Art::Datum);
        datei = ordner.datei("portfolio.xlsx");
        ASSERT_TRUE(m.speichern(datei));
        // The rows are copied before the block ends, because the first environment goes with it.
        vorher = u.e().tabelle().zeilen();
    }
    // A second environment on another date, 2 January 2008, so the restored 20 May can only come
    // from the file.
    Eingabeumgebung u(QDate(2008, 1, 2));
    ASSERT_EQ(u.e().Alle_Loeschen(), 1);
    ASSERT_TRUE(u.e().Excel_Import(datei));
    EXPECT_EQ(u.e().zustand().Berechnungsdatum, QDate(2008, 5, 20));
    EXPECT_EQ(u.e().zustand().Projektname, "Buch A");
    EXPECT_TRUE(u.fehlernummern().empty());
    ASSERT_EQ(u.e().tabelle().anzahl(), 3);
    // Derived fields such as Betrag, Stueckzinsen and the margin class and group are compared too,
    // so the import must recompute them as the export saw them.
    for (int i = 0; i < 3; ++i)
        for (const char* feld : {"Produkte", "Laufzeit", "LS", "Anzahl", "TradePrice", "Handelstag",
                                 "SettlementDays", "BruttoNetto", "Laufzeit_Tage", "Betrag",
                                 "Stueckzinsen", "MarginKlasse", "MarginGruppe"})
            EXPECT_EQ(u.zeile(i).wert(feld), vorher[static_cast<size_t>(i)].wert(feld))
                << i << feld;
}

TEST(Tabelle, ImportReadsWhatItCanAndLogsTheRest) {
    TestOrdner ordner;
    // Two header lines give the name and the date, then comes a blank line, the column titles and
    // six data lines. Cells such as "zwei", "x" and "abc" cannot be read as their column expects.
    ordner.schreiben(
        "p.csv", "Name;Buch B\n"
                 "Datum;20.05.2008\n\n"
                 "Typ;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                 ";FDAX; Jun08;;;zwei;;6400,5;x;;;6450;\n"
                 ";NIXDA;;;;1\n"
                 ";de0001;;21.05.2008;;5;;50;L;;brutto;;\n"
                 ";ODAX;Jun08;;;1;6500;120;S;C;;6460;abc\n"
                 ";;;;;\n"
                 ";FDAX;Sep08;;;1;;1;L\n");
    Eingabeumgebung u;
    ASSERT_TRUE(u.e().Excel_Import(ordner.datei("p.csv")));
    ASSERT_EQ(u.e().tabelle().anzahl(), 3)
        << "the empty code in B9 ends the sheet; NIXDA is skipped";
    EXPECT_EQ(u.zeile(0).Laufzeit, "Jun08") << "one leading blank removed";
    // "zwei" is no number, so the count stays 0.
    EXPECT_EQ(u.zeile(0).Anzahl, 0);
    EXPECT_EQ(u.zeile(0).TradePrice, 6400.5) << "a decimal comma reads too";
    // "x" is no long or short mark, so LS stays empty.
    EXPECT_TRUE(u.zeile(0).LS.isEmpty());
    EXPECT_TRUE(u.zeile(1).Handelstag.isEmpty()) << "trade date after the date";
    EXPECT_EQ(u.zeile(1).BruttoNetto, "BRUTTO");
    // The Akt column of the first FDAX line sets FDAX's current price in the reference data.
    EXPECT_EQ(u.e().referenz().produkt("FDAX")->AktPreis, 6450);
    EXPECT_EQ(u.e().referenz().produkt("ODAX")->AktPreis, 6450)
        << "the first product of a class gives the price";
    // The five logged error numbers come in the order in which the lines are read.
    EXPECT_EQ(u.fehlernummern(), (std::vector<int>{10, 65, 16, 9, 14}));
}

// A program writing a file locks it exclusively; one reading it (another run of this program
// looking at the same sheet at the same moment) holds a shared lock, which leaves it readable.
TEST(Tabelle, FilesThatCannotBeReadAreReportedAndChangeNothing) {
    TestOrdner ordner;
    ordner.schreiben("kaputt.xlsx", "kein Zip");
    ordner.schreiben("gesperrt.xlsx", "x");
    // A lock file named after gesperrt.xlsx sits beside it, as another program writing it would
    // leave.
    ordner.schreiben(".~lock.gesperrt.xlsx#", "anderes Programm");
    ordner.schreiben("geschrieben.xlsx", "kein Zip");
    ordner.schreiben("gelesen.xlsx", "kein Zip");
    // Opens the file read-only and places a flock of the given kind. The descriptor is returned so
    // the lock holds until the close calls at the end.
    const auto halten = [&](const char* datei, int art) {
        const int fd = ::open(QFile::encodeName(ordner.datei(datei)).constData(), O_RDONLY);
        EXPECT_EQ(::flock(fd, art), 0) << datei;
        return fd;
    };
    const int schreibend = halten("geschrieben.xlsx", LOCK_EX);
    const int lesend = halten("gelesen.xlsx", LOCK_SH);
    Eingabeumgebung u;
    // A row entered before the imports lets each case check that a refused import leaves it
    // untouched.
    u.eingeben(0, {{"Prod_Neu", "FDAX"}});
    struct Fall {
        const char* datei;
        int meldung;
    };
    // A missing file gives 76. A lock file or an exclusive lock gives 75. A file that is no zip
    // gives 74 even when a shared lock is held, since the shared lock lets reading go ahead to the
    // broken content.
    for (const Fall& f :
         {Fall{"fehlt.xlsx", 76}, Fall{"gesperrt.xlsx", 75}, Fall{"geschrieben.xlsx", 75},
          Fall{"kaputt.xlsx", 74}, Fall{"gelesen.xlsx", 74}}) {
        u.dialoge.leeren();
        EXPECT_FALSE(u.e().Excel_Import(ordner.datei(f.datei)));
        EXPECT_EQ(u.meldungen(), std::vector<int>{f.meldung}) << f.datei;
        EXPECT_EQ(u.zeile(0).Produkte, "FDAX");
    }
    ::close(schreibend);
    ::close(lesend);
}

} // namespace
