// The maintenance window driven as its users do: through the menu, the buttons, the search
// field and the grid; what it wrote is checked in the database and in its files.

#include "Fensterliste.h"
#include "Programmlauf.h"
#include "Stammdateneingabe.h"

#include "maintenance/TPemby_Export.h"
#include "shell/Arbeitsmappe.h"
#include "store/Sql.h"

#include <QPlainTextEdit>

namespace {

using Quelle = Meldung::Quelle;

// The window is opened through its menu action, as a user would, and then looked up by name; the
// dynamic_cast gives null if that name holds another window type, which the callers check with
// QVERIFY.
TPemby_Export* oeffnen(Programmlauf& p) {
    p.haupt->aktion("Export1")->trigger();
    return dynamic_cast<TPemby_Export*>(p.haupt->fenster("Pemby_Export"));
}

// processEvents lets the events queued by the click be handled before the test reads the grid, the
// database or the recorded dialogs.
void klicken(TPemby_Export* f, const char* knopf) {
    QTest::mouseClick(f->knopf(knopf), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Takes one code per model row from the product table by row index, so the list holds the grid's
// order and length; an empty grid gives an empty list.
QStringList codes(TPemby_Export* f) {
    QStringList c;
    for (int i = 0; i < f->modell()->rowCount(); ++i)
        c << f->produkte().tabelle().text(i, "Produkt");
    return c;
}

// Reads a single value from the database of the running program's logic, so checks see what the
// window actually wrote.
QVariant wert(Programmlauf& p, const QString& sql) {
    return Sql::wert(p.logik().db(), sql);
}

} // namespace

class TPemby_ExportTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any test slot builds its Programmlauf and opens a window.
    void initTestCase() { Fenster_Eintragen(); }

    void listsAndSearch() {
        // The INI text turns the export on and sets a database version of 2.5, which the version
        // field shows with three decimals as "2.500".
        Programmlauf p("[Pemby]\nPemby_Export=true\n[Datenbank]\nDB_Version=2.5\n");
        QVERIFY(p.haupt->aktion("Export1")->isVisible());
        auto* f = oeffnen(p);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Pemby Export"));
        QCOMPARE(f->modell()->columnCount(), 26);
        QCOMPARE(f->version()->text(), QString("2.500"));
        QCOMPARE(f->modell()->rowCount(), wert(p, "SELECT count(*) FROM Produkt").toInt());
        QVERIFY(!f->knopf("Quilm2")->isVisible());

        // "Neue" narrows the grid to two products; the search text then replaces that list. Its
        // leading space is typed as well, and Return confirms it.
        klicken(f, "Neue");
        QCOMPARE(codes(f), (QStringList{"FINF", "OINF"}));
        QTest::keyClicks(f->produktsuche(), " fsx");
        QTest::keyClick(f->produktsuche(), Qt::Key_Return);
        QCOMPARE(codes(f), (QStringList{"FSXA", "OSXA", "OSW2", "OSXL", "FSXD", "OSXD"}));
        // No product of this database is left when "OhneKupons" filters the grid.
        klicken(f, "OhneKupons");
        QCOMPARE(f->modell()->rowCount(), 0);
    }

    // A product marked in the grid as no longer used is deleted only after "Yes".
    void deletionAsksFirst() {
        // The switch is written in capitals here, and the window opens just as with lower case.
        Programmlauf p("[Pemby]\nPemby_Export=TRUE\n");
        auto* f = oeffnen(p);
        const int zeile = f->produkte().tabelle().suchen("FSXD", "Produkt");
        // The entry marks the product in the grid; Return completes the edit before the delete
        // button is pressed.
        eingeben(f, zeile, "Geloescht", "T");
        QTest::keyClick(f->gitter(), Qt::Key_Return);
        const QString anzahl = "SELECT count(*) FROM Produkt WHERE Produkt = 'FSXD'";

        // The first queued answer is "No": the question is asked, yet the product stays. The
        // second run answers "Yes" and deletes it.
        p.dialoge.antworten({false});
        klicken(f, "AlteLoeschen");
        QCOMPARE(p.dialoge.meldungen().back().text,
                 QString("alle nicht mehr verwendeten Produkte löschen?"));
        QCOMPARE(wert(p, anzahl).toInt(), 1);
        p.dialoge.antworten({true});
        klicken(f, "AlteLoeschen");
        QCOMPARE(wert(p, anzahl).toInt(), 0);
        // The report counts the deleted products, and the grid is reloaded to the table's new
        // size.
        QCOMPARE(f->bericht()->toPlainText(), QString("Gelöschte Produkte: 1"));
        QCOMPARE(f->modell()->rowCount(), wert(p, "SELECT count(*) FROM Produkt").toInt());
    }

    // The product file goes to the update folder with the version typed; the grid to a sheet
    // with the 26 titles in row 1.
    void productFileAndSheet() {
        Programmlauf p("[Pemby]\nPemby_Export=TRUE\n");
        auto* f = oeffnen(p);
        // The field is cleared first so the typed "3,5" is its whole content; the file writes it
        // as "3.5".
        f->version()->clear();
        QTest::keyClicks(f->version(), "3,5");
        klicken(f, "Txt");
        // SkipEmptyParts drops the empty part after the final line break, so the size is one
        // version line plus one line per product.
        const QStringList datei =
            p.ordner.lesen("UpdateFiles/update_produkte10.txt").split('\n', Qt::SkipEmptyParts);
        QCOMPARE(datei.first(), QString("3.5"));
        QCOMPARE(datei.size(), 1 + wert(p, "SELECT count(*) FROM Produkt").toInt());
        // The only special error message recorded by this export is number 41.
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{41});

        const QString blatt = p.ordner.datei("produkte.xlsx");
        // The queued path is what the save dialog returns, so the sheet is written there without
        // user input.
        p.dialoge.dateien({blatt});
        klicken(f, "Excel");
        const auto m = Arbeitsmappe::laden(blatt);
        QVERIFY(m);
        QCOMPARE(m->lesen("A1").text, QString("Produkt"));
        // Column Z is the 26th column, matching the grid's 26 columns. Row 1 holds the titles, so
        // grid row i lands in sheet row i + 2: with n rows the last product is in row n + 1.
        QCOMPARE(m->lesen("Z1").text, QString("Geloescht"));
        QCOMPARE(m->lesen("A2").text, f->produkte().tabelle().text(0, "Produkt"));
        QCOMPARE(m->lesen(QString("A%1").arg(f->modell()->rowCount() + 1)).text,
                 f->produkte().tabelle().text(f->modell()->rowCount() - 1, "Produkt"));
    }

    // Equities from a sheet: the new product is listed, the error log window shows what was
    // appended; a missing exchange file says so and changes nothing.
    void importsReportThroughTheErrorLog() {
        Programmlauf p("[Pemby]\nPemby_Export=TRUE\n");
        auto* f = oeffnen(p);
        // The sheet is ";" separated with a header row, as the equity import reads it.
        p.ordner.schreiben("aktien.txt", "Code;Klasse;Gruppe;Name;Whg;Parameter;Art\n"
                                         "QS0000000777;EQBE;AKT;Neue AG;EUR;15;P\n");
        p.dialoge.dateien({p.ordner.datei("aktien.txt")});
        klicken(f, "Aktien");
        QCOMPARE(wert(p, "SELECT Produktbezeichnung FROM Produkt WHERE Produkt = 'QS0000000777'")
                     .toString(),
                 QString("Neue AG"));
        QVERIFY(p.haupt->IsChildOpen("Fehlerprotokoll"));
        QVERIFY(codes(f).contains("QS0000000777"));

        // Clearing the recorded dialogs makes the following check see only the messages of the
        // derivatives import.
        p.dialoge.leeren();
        const int vorher = wert(p, "SELECT count(*) FROM Produkt").toInt();
        klicken(f, "Derivate");
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), std::vector<int>{92});
        QCOMPARE(wert(p, "SELECT count(*) FROM Produkt").toInt(), vorher);
        // After the failed import the button is enabled again.
        QVERIFY(f->knopf("Wertpapiere")->isEnabled());
    }
};

QTEST_MAIN(TPemby_ExportTest)
#include "TPemby_ExportTest.moc"
