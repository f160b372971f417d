// Reference data from the maintenance spreadsheets, read from the files a user chooses.

#include "Updatetestumgebung.h"

#include "maintenance/Tabellenimporte.h"
#include "shell/Arbeitsmappe.h"
#include "store/Sql.h"
#include "update/Updateimport.h"

namespace {

using namespace Tabellenimporte;

// Every test starts from five products imported from an update file of version 2.0 plus one
// holiday. The recorded dialogs are then cleared, so each test sees only its own messages.
class Tabellenimport : public UpdateTest {
protected:
    Tabellenimport() {
        // Each product line is built from pairs of column number and value; column 1 is the
        // product code, and the three power codes are the ones the calendar rows name.
        const QString produkte = schreiben(
            "produkte.txt", {"2.0", produktzeile({{1, "PRD1"}, {5, "A"}}),
                             produktzeile({{1, "AKT1"}, {2, "AKT1"}, {4, "EQK"}, {5, "E"}}),
                             produktzeile({{1, "FPWD"}, {5, "P"}, {9, "V1"}}),
                             produktzeile({{1, "FPWW"}, {5, "P"}, {9, "V2"}}),
                             produktzeile({{1, "FPWM"}, {5, "P"}, {9, "V3"}})});
        // EXPECT rather than ASSERT lets the constructor finish; a failed import is reported
        // without ending the fixture.
        EXPECT_TRUE(Produktdatei_Importieren(u, produkte));
        // Whit Monday 9 June 2025 is a holiday.
        datenbank.ausfuehren("INSERT INTO Feiertage (Dat) VALUES ('2025-06-09')");
        dialoge.leeren();
    }

    // The sheet as the user saved it from the spreadsheet program (";" separated).
    Arbeitsmappe tabelle(const QStringList& zeilen) {
        // The path is queued as the answer of the file dialog that Tabelle_Oeffnen shows. If the
        // file cannot be opened, an empty workbook is returned so the test fails on its
        // expectations instead of dereferencing nothing.
        const QString pfad = schreiben("tabelle.txt", zeilen);
        dialoge.dateien({pfad});
        const auto m = Tabelle_Oeffnen(dialoge);
        EXPECT_TRUE(m);
        return m ? *m : Arbeitsmappe();
    }
    // Each protocol row is sheet row, message number and extra text, joined with "|".
    QStringList protokoll() const { return zeilen("SELECT ZeilenNr, Nummer, Zusatz FROM FehlerP"); }
};

TEST_F(Tabellenimport, FieldsNamedInTheHeaderAreSet) {
    // The header is sheet row 1, so the rows count from 2. PRD1 gets all three fields, with "2,5"
    // stored as 2.5. The unknown FEHLT is logged at row 3 with number 21. "viel" is logged with
    // its cell C4, since Multiplikator is column C of row 4. HINTER, after the empty row, is never
    // logged, so the empty row ends the sheet.
    Felder_Aus_Tabelle(datenbank.db(), dialoge,
                       tabelle({"Code;opm;Multiplikator;Laufzeit", "PRD1;BS;2,5;24",
                                "FEHLT;CRA;1;1", "AKT1;BS;viel;1", ";;;", "HINTER;CRA;1;1"}));
    EXPECT_EQ(zeilen("SELECT OPM, Multiplikator, Laufzeit FROM Produkt WHERE Produkt = 'PRD1'"),
              QStringList{"BS|2.5|24"});
    EXPECT_EQ(zeilen("SELECT OPM FROM Produkt WHERE Produkt = 'AKT1'"), QStringList{"CRA"})
        << "a row with a value that is no number is left out whole";
    EXPECT_EQ(protokoll(), (QStringList{"3|21|FEHLT", "4|36|C4: viel"}));
    EXPECT_EQ(spezialfehler(), std::vector<int>{2});

    // A header that names no field of the product table (or the code itself) changes nothing.
    for (const QString kopf : {"Code;Farbe", "Code;Produkt", "Code"}) {
        dialoge.leeren();
        Felder_Aus_Tabelle(datenbank.db(), dialoge, tabelle({kopf, "PRD1;X"}));
        EXPECT_EQ(zeilen("SELECT OPM FROM Produkt WHERE Produkt = 'PRD1'"), QStringList{"BS"});
        EXPECT_EQ(dialoge.meldungen().size(), 1u) << kopf.toStdString();
    }
}

TEST_F(Tabellenimport, EquitiesAndBondsWithTheirClassesAndGroups) {
    // New equities take their code as ISIN and Art E. A class is created from Klasse, Gruppe and
    // Parameter, with Art P giving "%" and Art A giving "Points", and "12,5" is stored as 12.5.
    // Only new groups, classes and products are logged with number 21: AKT and EQK from row 2, EQN
    // and the new code from row 3.
    Aktien_Aus_Tabelle(
        datenbank.db(), dialoge,
        tabelle({"Code;Klasse;Gruppe;Name;Whg;Parameter;Art", "AKT1;EQK;AKT;Alpha AG;EUR;15;P",
                 "QS0000000777;EQN;AKT;Beta AG;CHF;12,5;A"}));
    EXPECT_EQ(zeilen("SELECT Produkt, ISIN, Produktbezeichnung, MarginKlasse, Waehrung, Art, "
                     "Geloescht FROM Produkt WHERE Art = 'E' ORDER BY rowid"),
              (QStringList{"AKT1|AKT1|Alpha AG|EQK|EUR|E|",
                           "QS0000000777|QS0000000777|Beta AG|EQN|CHF|E|"}));
    EXPECT_EQ(zeilen("SELECT MarginKlasse, MarginGruppe, MarginParameter, ParameterArt FROM "
                     "MarginKlasse WHERE MarginKlasse LIKE 'EQ%' ORDER BY rowid"),
              (QStringList{"EQK|AKT|15|%", "EQN|AKT|12.5|Points"}));
    EXPECT_EQ(protokoll(), (QStringList{"2|21|AKT", "2|21|EQK", "3|21|EQN", "3|21|QS0000000777"}));

    dialoge.leeren();
    // The report pairs each imported bond name with its sheet row. The row with an impossible
    // coupon date is left out and logged with its cell F4, Kupontermin being column F. The coupon
    // date is kept in two text forms, day-first and month-first, both without the year. A zero
    // coupon stores "-" in the amount and both dates.
    const QStringList bericht =
        Anleihen_Aus_Tabelle(datenbank.db(), dialoge,
                             tabelle({"Gruppe;Klasse;Code;Name;Kupon;Kupontermin;Whg;Parameter",
                                      "ANL;BDK;QS0000000888;Anleihe 2030;3,5;15.03.2030;EUR;2",
                                      "ANL;BDK;QS0000000999;Null-Kupon;0;;EUR;2",
                                      "ANL;BDK;QS0000000111;Falsch;1;31.02.2030;EUR;2"}));
    EXPECT_EQ(bericht, (QStringList{"Anleihe 2030:2", "Null-Kupon:3"}));
    EXPECT_EQ(zeilen("SELECT Produkt, Art, Kuponhoehe, Kupontermin, Kupontermin_e FROM Produkt "
                     "WHERE Art = 'B' ORDER BY rowid"),
              (QStringList{"QS0000000888|B|3.5|15.03.|03/15/", "QS0000000999|B|-|-|-"}));
    EXPECT_EQ(zeilen("SELECT ParameterArt FROM MarginKlasse WHERE MarginKlasse = 'BDK'"),
              QStringList{"%"});
    EXPECT_EQ(protokoll().last(), "4|17|F4: 31.02.2030");
}

// Daily and weekly delivery end on the last business day of the delivery (the weekly one not
// on a Friday), other contracts on their expiry date; all move back over holidays.
TEST_F(Tabellenimport, PowerCalendarWithDerivedLastTradingDays) {
    // The row inserted beforehand is gone after the import, so the import replaces the whole
    // calendar rather than adding to it.
    datenbank.ausfuehren("INSERT INTO Ampero (PRODUCT_ID) VALUES ('ALT')");
    const QString kopf = "MARKET;PRODUCT_ID;J;M;Beginn;Verfall;Lieferbeginn;Lieferende;BOM;"
                         "Tage;Groesse;EMF;Woche;UL;ULJ;ULM";
    // The daily product delivers on the holiday, a Monday, and gets the Friday before as last
    // trading day. The weekly product's week starts on that holiday, and its last trading day is
    // the Thursday before the Friday expiry. The monthly expiry falls on the holiday and moves
    // back one calendar day to the Sunday. Without a Woche value the display text is built from
    // year and month, and CONTRACT_SIZE comes from Groesse.
    Ampero_Aus_Tabelle(datenbank.db(), dialoge,
                       tabelle({kopf,
                                "SPWR;FPWD;2025;6;01.06.2025;09.06.2025;09.06.2025;09.06.2025;"
                                ";1;24;;09Jun25;;;",
                                "SPWR;FPWW;2025;6;01.06.2025;13.06.2025;09.06.2025;15.06.2025;"
                                ";7;168;;W24/25;;;",
                                "SPWR;FPWM;2025;7;01.06.2025;09.06.2025;01.07.2025;31.07.2025;"
                                "01.07.2025;31;744;;;;;"}));
    EXPECT_EQ(zeilen("SELECT PRODUCT_ID, EXPIRY_YEAR, CONTRACT_SIZE, LETZTER_HT, Anzeigetext "
                     "FROM Ampero ORDER BY rowid"),
              (QStringList{"FPWD|2025|24|2025-06-06|09Jun25", "FPWW|2025|168|2025-06-12|W24/25",
                           "FPWM|2025|744|2025-06-08|Jul25"}));
    EXPECT_TRUE(dialoge.meldungen().empty());

    // One cell that is no date: the calendar stays as it was.
    const QStringList vorher = zeilen("SELECT * FROM Ampero ORDER BY rowid");
    // The Verfall cell of row 2 is column F; its text is logged with number 17, and no row is
    // written.
    Ampero_Aus_Tabelle(datenbank.db(), dialoge,
                       tabelle({kopf, "SPWR;FPWD;2025;6;01.06.2025;bald;09.06.2025;09.06.2025;"
                                      ";1;24;;;;;"}));
    EXPECT_EQ(zeilen("SELECT * FROM Ampero ORDER BY rowid"), vorher);
    EXPECT_EQ(protokoll(), QStringList{"2|17|F2: bald"});
}

// The file only has the .xlsx name, not workbook content, so opening fails with message 74.
TEST_F(Tabellenimport, AFileThatIsNoWorkbookIsMessage74) {
    const QString pfad = ordner.datei("kaputt.xlsx");
    ordner.schreiben("kaputt.xlsx", "kein Arbeitsblatt");
    dialoge.dateien({pfad});
    EXPECT_FALSE(Tabelle_Oeffnen(dialoge));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{74});
    // No path is queued any more, so the file dialog acts as cancelled and the open fails again.
    EXPECT_FALSE(Tabelle_Oeffnen(dialoge)) << "cancelled";
}

} // namespace
