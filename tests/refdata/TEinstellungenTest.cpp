// The reference data settings windows driven as a user does: through the menu, typing into the
// grid, the navigator and the keys; what they wrote is checked in the database file.

#include "Fensterliste.h"
#include "Programmlauf.h"
#include "Stammdateneingabe.h"

#include "history/Referenzhistorie.h"
#include "history/Standvergleich.h"
#include "margin/Berechnungslauf.h"
#include "margin/TAusgabe1.h"
#include "refdata/Satzfeld.h"
#include "refdata/TEinstellungen_Feiertage.h"
#include "refdata/TEinstellungen_MarginKlasse.h"
#include "refdata/TEinstellungen_Produkte.h"
#include "refdata/TReferenzdaten_Historie.h"
#include "refdata/TWaehrung.h"
#include "refdata/TZins.h"
#include "shell/Arbeitsmappe.h"
#include "shell/Datengitter.h"
#include "shell/Fensterrahmen.h"
#include "shell/Navigator.h"
#include "shell/Zahlformat.h"
#include "store/Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

namespace {

using Quelle = Meldung::Quelle;

// A key pressed in the grid itself (no cell editor open): Enter posts, Escape cancels.
void taste(Stammdatenfenster* f, Qt::Key k) {
    // Pending events are processed so that whatever the key started is finished before the test
    // reads the grid or the file.
    QTest::keyClick(f->gitter(), k);
    QCoreApplication::processEvents();
}

void knopf(Stammdatenfenster* f, Navigator::Knopf k) {
    // Triggers the navigator's action for the button as a click would, then lets its events run
    // like taste does.
    f->navigator()->aktion(k)->trigger();
    QCoreApplication::processEvents();
}

// A new row posted under one key, then the row of another key deleted.
void anlegenUndLoeschen(Stammdatenfenster* f, const QString& feld, const QString& neu,
                        const QString& weg) {
    // Enter posts the inserted row before the other row is looked up. suchen gives that row's grid
    // index, which becomes current so the delete button acts on it.
    knopf(f, Navigator::Einfuegen);
    eingeben(f, f->aktuelleZeile(), feld, neu);
    taste(f, Qt::Key_Return);
    f->gitter()->setCurrentIndex(f->modell()->index(f->daten().tabelle().suchen(weg, feld), 0));
    knopf(f, Navigator::Loeschen);
}

// dynamic_cast gives null when the named window is missing or of another type; each test checks
// this with QVERIFY. The protection box is cleared only for Stammdatenfenster windows, so their
// grids accept edits; other windows come back untouched.
template <class T> T* oeffnen(Programmlauf& p, const char* menue, const char* name) {
    p.haupt->aktion(menue)->trigger();
    auto* f = dynamic_cast<T*>(p.haupt->fenster(name));
    if (auto* s = dynamic_cast<Stammdatenfenster*>(f)) s->schreibschutz()->setChecked(false);
    return f;
}

// Values bind to the ? placeholders in order, as the callers passing a product code use them.
QVariant wert(Programmlauf& p, const QString& sql, const QVariantList& werte = {}) {
    return Sql::wert(p.logik().db(), sql, werte);
}

// A workbook written by an export, as the user would open it.
Arbeitsmappe ausgeben(Programmlauf& p, QPushButton* knopf) {
    // Removing the old file first keeps an earlier export from passing for this one. The file name
    // is queued as the answer to the save dialog the button opens. If the file cannot be loaded,
    // an empty workbook comes back and the checks fail on its contents.
    const QString datei = p.ordner.datei("export.xlsx");
    QFile::remove(datei);
    p.dialoge.dateien({datei});
    QTest::mouseClick(knopf, Qt::LeftButton);
    auto m = Arbeitsmappe::laden(datei);
    return m ? *m : Arbeitsmappe();
}

// Types into a rate field and confirms it with Enter.
void tippen(Satzfeld* feld, const QString& text) {
    // Selecting all first makes the typed text replace the field's value instead of joining it.
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
}

// The option row of the run and a position in another product after it.
void zweiPositionen(Programmlauf& p, const char* produkt) {
    // Row 0 becomes the option position. A new input row is then added and the input reloaded
    // before the product is typed into row 1, giving two positions in different products.
    p.optionszeile(0);
    p.logik().neueZeile();
    p.eingabe->zeilenNeuLaden();
    p.eingeben(1, "Prod_Neu", produkt);
}

// Everything a deletion in the class, group or product grid can reach, as the file holds it.
QString kaskadenstand(Programmlauf& p) {
    // ifnull keeps rows with no parent in the list. In SQLite a NULL joined with || gives NULL,
    // and group_concat skips NULL, so such a row would otherwise vanish from the state. The four
    // lines cover groups, classes, products and positions.
    QStringList stand;
    for (const char* sql :
         {"SELECT group_concat(MarginGruppe || '=' || ifnull(OffsetFaktor, ''), ' ') FROM "
          "MarginGruppe",
          "SELECT group_concat(MarginKlasse || '>' || ifnull(MarginGruppe, ''), ' ') FROM "
          "MarginKlasse",
          "SELECT group_concat(Produkt || '>' || ifnull(MarginKlasse, ''), ' ') FROM Produkt",
          "SELECT group_concat(Produkte || '>' || ifnull(MarginGruppe, ''), ' ') FROM Eingabe"})
        stand << wert(p, sql).toString();
    return stand.join('\n');
}

// The entries of a grid cell's drop-down as the user opens it; the editor closes unchanged.
QStringList eintraege(Stammdatenfenster* f, int zeile, const QString& feld) {
    // Opening the cell's editor shows what the user would pick from. If the editor is no combo
    // box, an empty list comes back and the contains checks fail. Escape closes the editor so the
    // cell keeps its value.
    const QModelIndex index = f->modell()->index(zeile, f->modell()->spalteVon(feld));
    f->gitter()->setCurrentIndex(index);
    f->gitter()->edit(index);
    auto* box = qobject_cast<QComboBox*>(f->gitter()->indexWidget(index));
    if (!box) return {};
    QStringList e;
    for (int i = 0; i < box->count(); ++i) e << box->itemText(i);
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return e;
}

QString zelle(const Arbeitsmappe& m, int blatt, const QString& name) {
    // The workbook is copied because activating a sheet changes it and the argument is const.
    // Numbers go through QString::number so they match database values formatted the same way.
    Arbeitsmappe kopie = m;
    kopie.aktivieren(blatt);
    const Arbeitsmappe::Zelle z = kopie.lesen(name);
    return z.art == Arbeitsmappe::Zelle::Art::Zahl ? QString::number(z.zahl) : z.text;
}

} // namespace

// Each test slot starts its own Programmlauf and drives the windows through menu actions, keys and
// clicks. The Programm singleton is shared by all slots.
class TEinstellungenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    void productTabsShowTheColumnsOfTheirType() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        QVERIFY(f);
        // There are twelve tabs, bonds first and weather last; the bond tab starts with exactly
        // the rows of type B.
        QCOMPARE(f->reiter()->count(), 12);
        QCOMPARE(f->reiter()->tabText(0), QString("Anleihen"));
        QCOMPARE(f->reiter()->tabText(11), QString("Wetter-Derivate"));
        QCOMPARE(f->modell()->rowCount(),
                 wert(p, "SELECT count(*) FROM Produkt WHERE Art = 'B'").toInt());
        const auto versteckt = [&](const char* feld) {
            return f->gitter()->isColumnHidden(f->modell()->spalteVon(feld));
        };
        // On the bond tab the coupon columns show, while O_F, the second coupon field and the
        // settlement days stay hidden.
        QVERIFY(versteckt("O_F") && versteckt("Kupontermin_e") && versteckt("DaysUntilSettelment"));
        QVERIFY(!versteckt("Kuponhoehe") && !versteckt("Kupontermin"));
        f->reiter()->setCurrentIndex(11);
        QVERIFY(versteckt("O_F") && !versteckt("Laufzeit") && !versteckt("LZB"));
        // The weather tab shows the Laufzeit column under the heading "Einführungsjahr".
        QCOMPARE(
            f->modell()
                ->headerData(f->modell()->spalteVon("Laufzeit"), Qt::Horizontal, Qt::DisplayRole)
                .toString(),
            QString("Einführungsjahr"));
        f->reiter()->setCurrentIndex(3);
        // Tab 3, equity derivatives, shows O_F and Dividende but hides OPM.
        QVERIFY(!versteckt("O_F") && !versteckt("Dividende") && versteckt("OPM"));
        // Volatility index: its maturity rule shown, its contract month left as it was.
        f->reiter()->setCurrentIndex(0);
        f->reiter()->setCurrentIndex(10);
        // Coming from bonds, the Laufzeit column stays hidden. Coming from weather, where it is
        // shown, it stays shown.
        QVERIFY(!versteckt("LZB") && versteckt("Laufzeit"));
        f->reiter()->setCurrentIndex(11);
        f->reiter()->setCurrentIndex(10);
        QVERIFY(!versteckt("LZB") && !versteckt("Laufzeit"));

        // With protection off, the navigator is 240 wide and shows delete. Checking protection
        // narrows it to 96, hides delete and makes cells read-only.
        QCOMPARE(f->navigator()->width(), 240);
        QVERIFY(f->navigator()->aktion(Navigator::Loeschen)->isVisible());
        f->schreibschutz()->setChecked(true);
        QCOMPARE(f->navigator()->width(), 96);
        QVERIFY(!f->navigator()->aktion(Navigator::Loeschen)->isVisible());
        QVERIFY(!(f->modell()->flags(f->modell()->index(0, 0)) & Qt::ItemIsEditable));
    }

    // A new future on the index tab: defaults of the tab, code in upper case, tick value from
    // tick size and multiplier; a duplicate code and an empty one are refused and the row stays
    // in edit until Escape.
    void aNewProductIsCheckedBeforeItIsPosted() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        f->reiter()->setCurrentIndex(4);
        knopf(f, Navigator::Einfuegen);
        const int neu = f->aktuelleZeile();
        eingeben(f, neu, "Produkt", "fneu");
        eingeben(f, neu, "MarginKlasse", "FSXA");
        eingeben(f, neu, "O_F", "f");
        eingeben(f, neu, "TickSize", "0.5");
        eingeben(f, neu, "Multiplikator", "10");
        taste(f, Qt::Key_Return);
        QCOMPARE(wert(p, "SELECT Art || OPM || O_F || TickValue || MarginKlasse FROM Produkt "
                         "WHERE Produkt = 'FNEU'")
                     .toString(),
                 QString("IBSF5.0FSXA"));

        p.dialoge.leeren();
        // fsxa is upper-cased to an existing code and refused with special error 20. The row stays
        // in edit until Escape restores it, leaving one FNEU.
        eingeben(f, f->produkte().tabelle().suchen("FNEU", "Produkt"), "Produkt", "fsxa");
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{20});
        QVERIFY(f->produkte().tabelle().bearbeiteteZeile() >= 0);
        taste(f, Qt::Key_Escape);
        QVERIFY(f->produkte().tabelle().bearbeiteteZeile() < 0);
        QCOMPARE(wert(p, "SELECT count(*) FROM Produkt WHERE Produkt = 'FNEU'").toInt(), 1);

        const int zeile = f->produkte().tabelle().suchen("FNEU", "Produkt");
        // Changing only the multiplier gives tick value 0.5 × 20 = 10, and no second error 20
        // appears.
        eingeben(f, zeile, "Multiplikator", "20");
        taste(f, Qt::Key_Return);
        // Its own code is accepted.
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{20});
        QCOMPARE(wert(p, "SELECT TickValue FROM Produkt WHERE Produkt = 'FNEU'").toDouble(), 10.0);

        // A blank code posted through the navigator gives error message 19; Verwerfen then
        // discards the edit.
        eingeben(f, zeile, "Produkt", " ");
        knopf(f, Navigator::Buchen);
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), std::vector<int>{19});
        knopf(f, Navigator::Verwerfen);
    }

    void bondCouponAndEquityDividendDates() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        // Typing "2902" on the first bond gives message 68, and the stored coupon fields then read
        // as compared.
        eingeben(f, 0, "Kupontermin", "2902");
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), std::vector<int>{68});
        const QString code = f->produkte().tabelle().text(0, "Produkt");
        QCOMPARE(
            wert(p, "SELECT Kupontermin || Kupontermin_e FROM Produkt WHERE Produkt = ?", {code})
                .toString(),
            QString("28.02.02/28/"));
        // "3104" names no real day: message 63 follows, and Escape drops the refused edit.
        eingeben(f, 0, "Kupontermin", "3104");
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), (std::vector<int>{68, 63}));
        taste(f, Qt::Key_Escape);

        f->reiter()->setCurrentIndex(2); // equities
        p.dialoge.leeren();
        const QDate heute = p.logik().zustand().Berechnungsdatum;
        // Three dividend dates are entered in turn on equities: an impossible day, one 40 days
        // back and one 40 days ahead. Two messages appear, 63 and 67, and only the future date is
        // stored, as dd.MM.yy.
        eingeben(f, 0, "DividendenTage", "310299");
        taste(f, Qt::Key_Return);
        eingeben(f, 0, "DividendenTage", heute.addDays(-40).toString("ddMMyy"));
        taste(f, Qt::Key_Return);
        eingeben(f, 0, "DividendenTage", heute.addDays(40).toString("ddMMyy"));
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), (std::vector<int>{63, 67}));
        QCOMPARE(wert(p, "SELECT DividendenTage FROM Produkt WHERE Produkt = ?",
                      {f->produkte().tabelle().text(0, "Produkt")})
                     .toString(),
                 heute.addDays(40).toString("dd.MM.yy"));
    }

    // Deleting a product takes its positions out of the portfolio; other positions stay.
    void deletingAProductDeletesItsPositions() {
        Programmlauf p;
        zweiPositionen(p, "FSXA");
        QCOMPARE(p.logik().tabelle().anzahl(), 2);
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        f->reiter()->setCurrentIndex(4);
        // Answering yes to the first question and no to the second asks questions 1 and 7, and
        // OSXA stays.
        p.dialoge.antworten({true, false});
        f->gitter()->setCurrentIndex(
            f->modell()->index(f->produkte().tabelle().suchen("OSXA", "Produkt"), 0));
        knopf(f, Navigator::Loeschen);
        QCOMPARE(p.dialoge.nummern(Quelle::Bestaetigung), (std::vector<int>{1, 7}));
        QCOMPARE(wert(p, "SELECT count(*) FROM Produkt WHERE Produkt = 'OSXA'").toInt(), 1);
        // The second delete removes OSXA with its position. The FSXA position stays, and the
        // input's reference data no longer knows the product.
        knopf(f, Navigator::Loeschen);
        QCOMPARE(wert(p, "SELECT count(*) FROM Produkt WHERE Produkt = 'OSXA'").toInt(), 0);
        QCOMPARE(wert(p, "SELECT group_concat(Produkte) FROM Eingabe").toString(), QString("FSXA"));
        QCOMPARE(p.logik().tabelle().anzahl(), 1); // the input shows it at once
        QVERIFY(!p.logik().referenz().produkt("OSXA"));
    }

    void searchTakesUpperCaseWithoutStarsCodeFirstThenName() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        f->reiter()->setCurrentIndex(4);
        // "osx*" loses its star and becomes OSX in the field; the current row moves to a product
        // whose code starts with it.
        f->suchtext()->setText("osx*");
        QTest::mouseClick(f->suchen(), Qt::LeftButton);
        QCOMPARE(f->suchtext()->text(), QString("OSX"));
        QVERIFY(f->produkte().tabelle().text(f->aktuelleZeile(), "Produkt").startsWith("OSX"));
        // A text that starts no code is matched against the description instead.
        f->suchtext()->setText("Sorvant Mid");
        QTest::mouseClick(f->suchen(), Qt::LeftButton);
        QVERIFY(f->produkte()
                    .tabelle()
                    .text(f->aktuelleZeile(), "Produktbezeichnung")
                    .startsWith("Sorvant Mid"));
        // "zz*z" becomes ZZZ, which matches nothing, so special error 21 names it.
        f->suchtext()->setText("zz*z");
        QTest::mouseClick(f->suchen(), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{21});
        QVERIFY(p.dialoge.meldungen().back().text.contains("ZZZ"));
    }

    // The workbook of all products: one sheet per type but weather, bonds first, the columns of
    // each type in its order and kind.
    void theProductExportHasASheetPerTypeInTheirLayout() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        const Arbeitsmappe m = ausgeben(p, f->ausgabe());
        QStringList namen;
        for (const auto& b : m.blaetter()) namen << b.name;
        // There is one sheet per tab except weather, plus a last sheet named "Tabelle1".
        QCOMPARE(namen,
                 (QStringList{"Anleihen", "Rohstoff-Derivate", "Aktien", "Aktien-Derivate",
                              "Aktienindex-Derivate", "Aktienindex-Dividenden-Derivat",
                              "EXTF-Derivate", "Inflations-Derivate", "Zins-Derivate",
                              "Immobilien-Derivate", "Volatilitätsindex-Derivate", "Tabelle1"}));
        QCOMPARE(zelle(m, 0, "A1"), QString("Anleihen"));
        const QStringList anleihe = {"Produkt",       "ISIN",      "Produktbezeichnung",
                                     "Margin-Klasse", "Kupon (%)", "Kupontermin",
                                     "Währung"};
        // Headings sit in row 3 and data starts in row 4. Zellbezug counts rows from zero, so row
        // index 2 names row 3.
        for (int s = 0; s < anleihe.size(); ++s)
            QCOMPARE(zelle(m, 0, Zellbezug{2, s}.name()), anleihe[s]);
        QSqlQuery q = Sql::ausfuehren(p.logik().db(),
                                      "SELECT Produkt, ISIN, Produktbezeichnung, MarginKlasse, "
                                      "Kuponhoehe, Kupontermin, Waehrung FROM Produkt WHERE "
                                      "Art = 'B' ORDER BY rowid");
        // Bond rows are checked in insertion order, seven columns each; the coupon in column 4 is
        // compared as a number.
        for (int r = 4; q.next(); ++r)
            for (int s = 0; s < 7; ++s) {
                const QString name = Zellbezug{r - 1, s}.name();
                const QString erwartet =
                    s == 4 ? QString::number(q.value(s).toDouble()) : q.value(s).toString();
                QCOMPARE(zelle(m, 0, qPrintable(name)), erwartet);
            }
        // Equity derivatives: the dividend date preceded by one space, numbers as numbers.
        Arbeitsmappe a = m;
        a.aktivieren(3);
        QCOMPARE(a.lesen("J3").text, QString("Dividende"));
        QCOMPARE(a.lesen("F4").art, Arbeitsmappe::Zelle::Art::Zahl);
        QVERIFY(a.lesen("K4").text.startsWith(' '));
        a.aktivieren(1);
        QCOMPARE(a.lesen("I3").text, QString("Laufzeitregel")); // commodities: their rule
    }

    // Closing after a change checks the portfolio with the products as they are now.
    void closingAfterAChangeChecksThePortfolio() {
        Programmlauf p;
        p.optionszeile(0);
        auto* f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        // The window closes later, so the test waits up to two seconds. With nothing changed, no
        // error log window opens.
        QTest::mouseClick(f->schliessen(), Qt::LeftButton);
        QVERIFY(
            QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Einstellungen_Produkte"); }, 2000));
        QVERIFY2(!p.haupt->IsChildOpen("Fehlerprotokoll"), "nothing changed: no check");

        f = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        f->reiter()->setCurrentIndex(4);
        const int osxa = f->produkte().tabelle().suchen("OSXA", "Produkt");
        eingeben(f, osxa, "LZB", "ZZ"); // a maturity rule nobody knows: no maturities
        taste(f, Qt::Key_Return);
        // Closing after a posted change runs the check: the error log window opens and message 40
        // is shown.
        QTest::mouseClick(f->schliessen(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return p.haupt->IsChildOpen("Fehlerprotokoll"); }, 2000));
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), std::vector<int>{40});
    }

    void marginClassesRefuseDuplicatesAndTakeTheirProductsAlongWhenDeleted() {
        Programmlauf p;
        zweiPositionen(p, "FSMA");
        auto* f = oeffnen<TEinstellungen_MarginKlasse>(p, "L_2_2", "Einstellungen_MarginKlasse");
        QVERIFY(f);
        const int fsxa = f->daten().tabelle().suchen("FSXA", "MarginKlasse");
        // fsma is upper-cased and collides with FSMA, giving special error 19. Escape drops it
        // before MarginParameter 410 is posted.
        eingeben(f, fsxa, "MarginKlasse", "fsma");
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{19});
        taste(f, Qt::Key_Escape);
        eingeben(f, fsxa, "MarginParameter", "410");
        taste(f, Qt::Key_Return);
        QCOMPARE(wert(p, "SELECT MarginParameter FROM MarginKlasse WHERE MarginKlasse = 'FSXA'")
                     .toDouble(),
                 410.0);

        // With both questions answered yes, questions 1 and 8 are asked and the class goes with
        // its products. Of the two positions, only the FSMA one remains.
        p.dialoge.antworten({true, true});
        f->gitter()->setCurrentIndex(f->modell()->index(fsxa, 0));
        knopf(f, Navigator::Loeschen);
        QCOMPARE(p.dialoge.nummern(Quelle::Bestaetigung), (std::vector<int>{1, 8}));
        QCOMPARE(wert(p, "SELECT count(*) FROM Produkt WHERE MarginKlasse = 'FSXA'").toInt(), 0);
        QCOMPARE(wert(p, "SELECT count(*) FROM MarginKlasse WHERE MarginKlasse = 'FSXA'").toInt(),
                 0);
        QCOMPARE(wert(p, "SELECT group_concat(Produkte) FROM Eingabe").toString(), QString("FSMA"));

        // "xyz" finds no class, so special error 23 names XYZ.
        f->suchtext()->setText("xyz");
        QTest::mouseClick(f->suchen(), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), (std::vector<int>{19, 23}));
        QVERIFY(p.dialoge.meldungen().back().text.contains("XYZ"));

        const Arbeitsmappe m = ausgeben(p, f->ausgabe());
        QCOMPARE(m.blaetter().front().name, QString("Margin-Klassen"));
        QSqlQuery q = Sql::ausfuehren(p.logik().db(), "SELECT * FROM MarginKlasse ORDER BY rowid");
        // Each row's first seven columns are checked against the sheet from row 4, in insertion
        // order. Doubles are formatted as zelle formats numbers.
        for (int r = 4; q.next(); ++r)
            for (int s = 0; s < 7; ++s) {
                const QVariant v = q.value(s);
                const QString erwartet =
                    v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
                QCOMPARE(zelle(m, 0, Zellbezug{r - 1, s}.name()), erwartet);
            }
    }

    // A new row that was given the key of an existing one and deleted before it was posted:
    // nothing depends on it, so nothing but the row goes, and there is no question about what
    // would go with it.
    void deletingARowNeverPostedOnlyDiscardsIt_data() {
        // There is one row per settings grid, with the menu action, window name, key field and a
        // key that is already in the file.
        QTest::addColumn<QString>("menue");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("code");
        QTest::newRow("class") << "L_2_2"
                               << "Einstellungen_MarginKlasse"
                               << "MarginKlasse"
                               << "FSXA";
        QTest::newRow("group") << "L_2_3"
                               << "Einstellungen_MarginGruppe"
                               << "MarginGruppe"
                               << "IDX";
        QTest::newRow("product") << "L_2_1"
                                 << "Einstellungen_Produkte"
                                 << "Produkt"
                                 << "OSXA";
    }

    void deletingARowNeverPostedOnlyDiscardsIt() {
        QFETCH(QString, menue);
        QFETCH(QString, fenster);
        QFETCH(QString, feld);
        QFETCH(QString, code);
        Programmlauf p;
        p.optionszeile(0); // OSXA, class FSXA, group IDX
        auto* f = oeffnen<Stammdatenfenster>(p, qPrintable(menue), qPrintable(fenster));
        QVERIFY(f);
        const QString vorher = kaskadenstand(p);
        const int zeilen = f->modell()->rowCount();
        // The new row takes an existing key but is never posted. The delete therefore asks only
        // question 1, and the cascade state, the single position and the grid's row count stay as
        // they were.
        knopf(f, Navigator::Einfuegen);
        eingeben(f, f->aktuelleZeile(), feld, code);
        knopf(f, Navigator::Loeschen);
        QCOMPARE(kaskadenstand(p), vorher);
        QCOMPARE(p.logik().tabelle().anzahl(), 1);
        QCOMPARE(f->modell()->rowCount(), zeilen);
        QCOMPARE(p.dialoge.nummern(Quelle::Bestaetigung), std::vector<int>{1});
    }

    // A class renamed in the grid and deleted before the new name was posted: the class the
    // file knows goes with its products and their positions; the class whose name was typed
    // keeps all of its own.
    void deletingARenamedRowGoesByTheKeyInTheFile() {
        Programmlauf p;
        zweiPositionen(p, "FSMA");
        auto* f = oeffnen<TEinstellungen_MarginKlasse>(p, "L_2_2", "Einstellungen_MarginKlasse");
        const QString fsxa =
            "SELECT group_concat(Produkt) FROM Produkt WHERE MarginKlasse = 'FSXA'";
        const QString produkteVonFsxa = wert(p, fsxa).toString();
        const QString gruppen =
            wert(p, "SELECT group_concat(MarginGruppe) FROM MarginGruppe").toString();
        // FSMA's row is given the name FSXA, and the delete comes before it is posted.
        eingeben(f, f->daten().tabelle().suchen("FSMA", "MarginKlasse"), "MarginKlasse", "FSXA");
        knopf(f, Navigator::Loeschen);
        // Questions 1 and 8 are asked. The file's class for that row, FSMA, goes with its products
        // and the FSMA position. FSXA with its products, the OSXA position and all groups stay.
        QCOMPARE(p.dialoge.nummern(Quelle::Bestaetigung), (std::vector<int>{1, 8}));
        QCOMPARE(wert(p, "SELECT group_concat(MarginKlasse) FROM MarginKlasse WHERE MarginKlasse "
                         "IN ('FSMA', 'FSXA')")
                     .toString(),
                 QString("FSXA"));
        QCOMPARE(wert(p, "SELECT count(*) FROM Produkt WHERE MarginKlasse = 'FSMA'").toInt(), 0);
        QCOMPARE(wert(p, fsxa).toString(), produkteVonFsxa);
        QCOMPARE(wert(p, "SELECT group_concat(Produkte) FROM Eingabe").toString(), QString("OSXA"));
        QCOMPARE(wert(p, "SELECT group_concat(MarginGruppe) FROM MarginGruppe").toString(),
                 gruppen);
    }

    // The group drop-down of the class grid and the class drop-down of the product grid offer
    // the rows as they are now, also when another open window changed them.
    void theDropDownsFollowTheirTables() {
        Programmlauf p;
        auto* produkte = oeffnen<TEinstellungen_Produkte>(p, "L_2_1", "Einstellungen_Produkte");
        auto* klassen =
            oeffnen<TEinstellungen_MarginKlasse>(p, "L_2_2", "Einstellungen_MarginKlasse");
        auto* gruppen =
            oeffnen<TEinstellungen_MarginGruppe>(p, "L_2_3", "Einstellungen_MarginGruppe");
        // All three windows are open at once; before any change, IDX and FSMA are offered.
        QVERIFY(eintraege(klassen, 0, "MarginGruppe").contains("IDX"));
        QVERIFY(eintraege(produkte, 0, "MarginKlasse").contains("FSMA"));

        // Group NEUG is added and IDX deleted in the group window; class NEUK is added and FSMA
        // deleted in the class window.
        anlegenUndLoeschen(gruppen, "MarginGruppe", "NEUG", "IDX");
        anlegenUndLoeschen(klassen, "MarginKlasse", "NEUK", "FSMA");

        // The other windows' drop-downs now show the new keys and not the deleted ones. Picking
        // NEUK in the product grid posts.
        const QStringList g = eintraege(klassen, 0, "MarginGruppe");
        QVERIFY2(g.contains("NEUG") && !g.contains("IDX"), qPrintable(g.join(' ')));
        const QStringList k = eintraege(produkte, 0, "MarginKlasse");
        QVERIFY2(k.contains("NEUK") && !k.contains("FSMA"), qPrintable(k.join(' ')));
        eingeben(produkte, 0, "MarginKlasse", "NEUK");
        taste(produkte, Qt::Key_Return);
        QCOMPARE(wert(p, "SELECT MarginKlasse FROM Produkt WHERE Produkt = ?",
                      {produkte->produkte().tabelle().text(0, "Produkt")})
                     .toString(),
                 QString("NEUK"));
    }

    // Deleting a group leaves its classes, without group; positions in their products lose it.
    void deletingAMarginGroupEmptiesTheGroupOfItsClasses() {
        Programmlauf p;
        p.optionszeile(0);
        // Row 0's position carries group IDX before the deletion.
        QCOMPARE(p.zeile(0).MarginGruppe, QString("IDX"));
        auto* f = oeffnen<TEinstellungen_MarginGruppe>(p, "L_2_3", "Einstellungen_MarginGruppe");
        QVERIFY(f);
        // A blank group name gives error 17, and Escape drops it.
        eingeben(f, 0, "MarginGruppe", " ");
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), std::vector<int>{17});
        taste(f, Qt::Key_Escape);
        const int klassen = wert(p, "SELECT count(*) FROM MarginKlasse").toInt();
        f->gitter()->setCurrentIndex(
            f->modell()->index(f->daten().tabelle().suchen("IDX", "MarginGruppe"), 0));
        knopf(f, Navigator::Loeschen);
        // Questions 1 and 9 are asked. IDX goes while every class stays, and class FSXA and the
        // position lose their group.
        QCOMPARE(p.dialoge.nummern(Quelle::Bestaetigung), (std::vector<int>{1, 9}));
        QCOMPARE(wert(p, "SELECT count(*) FROM MarginGruppe WHERE MarginGruppe = 'IDX'").toInt(),
                 0);
        QCOMPARE(wert(p, "SELECT count(*) FROM MarginKlasse").toInt(), klassen);
        QCOMPARE(
            wert(p, "SELECT MarginGruppe FROM MarginKlasse WHERE MarginKlasse = 'FSXA'").toString(),
            QString());
        QCOMPARE(wert(p, "SELECT MarginGruppe FROM Eingabe").toString(), QString());

        // The export has its title in A1, the heading in B3 and the first group in row 4; the
        // offset factor is compared as a number.
        const Arbeitsmappe m = ausgeben(p, f->ausgabe());
        QCOMPARE(zelle(m, 0, "A1"), QString("Margin-Gruppen"));
        QCOMPARE(zelle(m, 0, "B3"), QString("Offset-Faktor"));
        QCOMPARE(zelle(m, 0, "A4"),
                 wert(p, "SELECT MarginGruppe FROM MarginGruppe ORDER BY rowid").toString());
        QCOMPARE(zelle(m, 0, "B4"),
                 QString::number(
                     wert(p, "SELECT OffsetFaktor FROM MarginGruppe ORDER BY rowid").toDouble()));
    }

    void aDatabaseErrorWhilePostingIsShownAndTheRowStaysInEdit() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_MarginGruppe>(p, "L_2_3", "Einstellungen_MarginGruppe");
        // The trigger aborts every update of MarginGruppe with the given text.
        Sql::ausfuehren(p.logik().db(), "CREATE TRIGGER gesperrt BEFORE UPDATE ON MarginGruppe "
                                        "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
        eingeben(f, 0, "OffsetFaktor", "0.25");
        taste(f, Qt::Key_Return);
        QVERIFY(!p.dialoge.meldungen().empty());
        QVERIFY(p.dialoge.meldungen().back().text.contains("database is locked"));
        // After the failure the row is still in edit and keeps 0.25, so the value is not lost;
        // Escape ends the edit.
        QCOMPARE(f->daten().tabelle().bearbeiteteZeile(), 0);
        QCOMPARE(f->daten().tabelle().wert(0, "OffsetFaktor").toDouble(), 0.25);
        taste(f, Qt::Key_Escape);
    }

    // The overnight rate moves the two equity and bond rates; the input reads the rates again
    // when the window closes, and a valid portfolio gives no message. "3.5" reads as 3.5 also
    // in the German notation the window shows.
    void ratesAreWrittenAtOnceAndReadByTheInputOnClose() {
        Programmlauf p;
        p.optionszeile(0);
        auto* z = oeffnen<TZins>(p, "L_2_5", "Zins");
        QVERIFY(z);
        const QString kassa = "SELECT Zinssatz_RAIRU || '/' || Zinssatz_RAIRD FROM Zinsen";
        Satzfeld* eonia = z->feld("Zinssatz_EONIA");
        // EONIA 3.5 sets RAIRU to 4.5 and RAIRD to 2.5, one point above and below, written at
        // once. The field shows "4,500", three decimals in German notation.
        tippen(eonia, "3.5");
        QCOMPARE(wert(p, kassa).toString(), QString("4.5/2.5"));
        QCOMPARE(z->feld("Zinssatz_RAIRU")->text(), QString("4,500"));
        // Leaving it unchanged sets them again, whatever was typed into them meanwhile.
        p.haupt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.haupt.get()));
        // The typed rates are written as 9.0/9.0. Leaving EONIA with Tab, unchanged, sets them
        // back to 4.5/2.5.
        tippen(z->feld("Zinssatz_RAIRU"), "9");
        tippen(z->feld("Zinssatz_RAIRD"), "9");
        QCOMPARE(wert(p, kassa).toString(), QString("9.0/9.0"));
        eonia->setFocus();
        QVERIFY(eonia->hasFocus());
        QTest::keyClick(eonia, Qt::Key_Tab);
        QVERIFY(!eonia->hasFocus());
        QCOMPARE(wert(p, kassa).toString(), QString("4.5/2.5"));
        QCOMPARE(z->feld("Zinssatz_RAIRD")->text(), QString("2,500"));
        // The monthly rate is typed without Enter. Closing writes 7, and the input's reference
        // data reads it as Zinssatz[0].
        Satzfeld* monat = z->feld("Zinssatz_1");
        monat->selectAll();
        QTest::keyClicks(monat, "7");
        fensterSchliessen(z);
        QCOMPARE(wert(p, "SELECT Zinssatz_1 FROM Zinsen").toDouble(), 7.0);
        QCOMPARE(p.logik().referenz().zinsen().Zinssatz[0], 7.0);
        QVERIFY(p.dialoge.meldungen().empty());
    }

    // Each post is recorded in the reference data history with the change, under today's date;
    // a day's posts in the settings leave one state.
    void settingsPostsLeaveOneStateOfTheDay() {
        Programmlauf p;
        const QSqlDatabase db = p.logik().db();
        // The states are counted before any change; staende[vorher - 1] below needs at least one
        // state to exist already.
        const size_t vorher = Referenzhistorie::staende(db).size();
        auto* k = oeffnen<TEinstellungen_MarginKlasse>(p, "L_2_2", "Einstellungen_MarginKlasse");
        QVERIFY(k);
        eingeben(k, k->daten().tabelle().suchen("FSXA", "MarginKlasse"), "MarginParameter", "410");
        taste(k, Qt::Key_Return);
        fensterSchliessen(k);
        auto* z = oeffnen<TZins>(p, "L_2_5", "Zins");
        QVERIFY(z);
        tippen(z->feld("Zinssatz_EONIA"), "3.5");

        const auto staende = Referenzhistorie::staende(db);
        // A class post and an EONIA post in two windows add only one state, from the settings and
        // dated today.
        QCOMPARE(staende.size(), vorher + 1);
        const Historienstand& heute = staende.back();
        QCOMPARE(heute.quelle, Standquelle::Einstellungen);
        QCOMPARE(heute.datum, QDate::currentDate());
        // Comparing the state before with today's finds one margin parameter change, FSXA to 410.
        // It also finds EONIA and the two rates it moved, in that order.
        const Standvergleich v =
            Staende_Vergleichen(Referenzhistorie::lesen(db, staende[vorher - 1].nr),
                                Referenzhistorie::lesen(db, heute.nr));
        QCOMPARE(v.marginParameter.size(), size_t(1));
        QCOMPARE(v.marginParameter[0].schluessel, QString("FSXA"));
        QCOMPARE(v.marginParameter[0].neu.toDouble(), 410.0);
        QStringList zinsen;
        for (const Wertaenderung& w : v.zinsen) zinsen << w.feld + "=" + w.neu.toString();
        QCOMPARE(zinsen,
                 QStringList({"Zinssatz_EONIA=3.5", "Zinssatz_RAIRU=4.5", "Zinssatz_RAIRD=2.5"}));
    }

    // Through the Settings menu: the states listed newest first, the change between the chosen
    // one and the one compared with, and the open portfolio calculated with an older state, the
    // current data left as it is.
    void theHistoryWindowComparesStatesAndCalculatesWithOne() {
        Programmlauf p;
        p.optionszeile(0);
        auto* k = oeffnen<TEinstellungen_MarginKlasse>(p, "L_2_2", "Einstellungen_MarginKlasse");
        QVERIFY(k);
        eingeben(k, k->daten().tabelle().suchen("FSXA", "MarginKlasse"), "MarginParameter", "900");
        taste(k, Qt::Key_Return);
        fensterSchliessen(k);
        // BitBtn2 on the input starts the calculation. The test waits up to 30 seconds for the
        // results window and keeps the total margin with FSXA at 900.
        QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
        QVERIFY(ergebnisse && QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000));
        const double heute =
            ergebnisse->letztesErgebnis()->Ausgabe1.back().TotalMargin[0].value_or(0);

        p.haupt->aktion("L_2_13")->trigger();
        auto* h =
            dynamic_cast<TReferenzdaten_Historie*>(p.haupt->fenster("Referenzdaten_Historie"));
        QVERIFY(h);
        const auto staende = Referenzhistorie::staende(p.logik().db());
        // There is one list row per state, newest first: row 0 shows the last state's number in
        // column 3, and the text shows the 400 to 900 change.
        QCOMPARE(h->liste()->rowCount(), int(staende.size()));
        QCOMPARE(h->liste()->item(0, 3)->text(), QString::number(staende.back().nr));
        QVERIFY2(h->unterschiede()->toPlainText().contains("FSXA MarginParameter: 400 -> 900"),
                 qPrintable(h->unterschiede()->toPlainText()));

        // Row 1 is the earlier state and shows no difference. Calculating with it gives a lower
        // margin than at 900.
        h->liste()->selectRow(1);
        QVERIFY(h->unterschiede()->toPlainText().contains("Kein Unterschied"));
        QTest::mouseClick(h->berechnenKnopf(), Qt::LeftButton);
        ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
        QVERIFY(ergebnisse && QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000));
        QVERIFY(ergebnisse->letztesErgebnis()->Ausgabe1.back().TotalMargin[0].value_or(0) < heute);
        // The title ends with that state's date in the locale's short format. The file still holds
        // 900, and no state was added.
        const QString tag =
            QLocale().toString(staende[staende.size() - 2].datum, QLocale::ShortFormat);
        QVERIFY2(ergebnisse->windowTitle().endsWith("Referenzdaten vom " + tag),
                 qPrintable(ergebnisse->windowTitle()));
        QCOMPARE(wert(p, "SELECT MarginParameter FROM MarginKlasse WHERE MarginKlasse = 'FSXA'")
                     .toDouble(),
                 900.0);
        QCOMPARE(Referenzhistorie::staende(p.logik().db()).size(), staende.size());

        // Calculated again from the input, it is today's data and says nothing of a state.
        QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000));
        QCOMPARE(ergebnisse->letztesErgebnis()->Ausgabe1.back().TotalMargin[0].value_or(0), heute);
        QVERIFY(!ergebnisse->windowTitle().contains("Referenzdaten"));
    }

    void theOutputCurrencyIsChosenForTheNextCalculation() {
        Programmlauf p;
        auto* w = oeffnen<TWaehrung>(p, "L_2_6", "Waehrung");
        QVERIFY(w);
        QVERIFY(w->ausgabewaehrung("EUR")->isChecked());
        // The click sets the Programm singleton's output currency at once. Later slots share it,
        // so EUR is put back at the end.
        QTest::mouseClick(w->ausgabewaehrung("USD"), Qt::LeftButton);
        QCOMPARE(Programm::instanz().Ausgabewaehrung, QString("USD"));
        Satzfeld* usd = w->kurs("USD");
        // A rate of 0 or below would make every conversion fail or turn signs: refused with
        // the reason, the rate stays.
        const double kurs = wert(p, "SELECT USD FROM Waehrung").toDouble();
        // Each refused rate gives exactly one message naming EUR / USD. The stored rate and the
        // field's five-decimal text stay unchanged.
        for (const char* falsch : {"0", "-1.1"}) {
            p.dialoge.leeren();
            tippen(usd, falsch);
            QCOMPARE(p.dialoge.meldungen().size(), size_t(1));
            QVERIFY(p.dialoge.meldungen().back().text.contains("EUR / USD"));
            QCOMPARE(wert(p, "SELECT USD FROM Waehrung").toDouble(), kurs);
            QCOMPARE(usd->text(), zahlAnzeigen(kurs, "#0.00000"));
        }
        p.dialoge.leeren();
        // 1.25 is typed without Enter and written when the window closes; the input's reference
        // data then returns it.
        usd->selectAll();
        QTest::keyClicks(usd, "1.25");
        fensterSchliessen(w);
        QCOMPARE(wert(p, "SELECT USD FROM Waehrung").toDouble(), 1.25);
        QCOMPARE(*p.logik().referenz().waehrungskurs("USD"), 1.25);
        QVERIFY(p.dialoge.meldungen().empty());
        Programm::instanz().Ausgabewaehrung = "EUR";
    }

    // A holiday typed in the local order becomes the calendar's day; the input's calendar knows
    // it once the window closes. A text that is no date and a day entered already are refused.
    void holidaysAreCheckedWhenPosted() {
        Programmlauf p;
        auto* f = oeffnen<TEinstellungen_Feiertage>(p, "L_2_7", "Einstellungen_Feiertage");
        QVERIFY(f);
        const QDate heute = p.logik().zustand().Berechnungsdatum;
        // Days that are no holiday yet, whatever today is.
        const auto keinFeiertag = [&](QDate tag, int schritt) {
            while (p.logik().istFeiertag(tag)) tag = tag.addDays(schritt);
            return tag;
        };
        // Adding (8 - weekday) % 7 reaches a Monday: a Wednesday (3) gets 5 more days, a Monday
        // (1) none. Stepping by 7 keeps it a Monday.
        const QDate neu = keinFeiertag(heute.addDays(30 + (8 - heute.addDays(30).dayOfWeek()) % 7),
                                       7); // a Monday
        // Starts three days back and steps further back past any holidays.
        const QDate vorher = keinFeiertag(heute.addDays(-3), -1);
        knopf(f, Navigator::Einfuegen);
        const int zeile = f->aktuelleZeile();
        eingeben(f, zeile, "Datum", neu.toString("dd.MM.yyyy"));
        eingeben(f, zeile, "Beschreibung", "Brueckentag");
        taste(f, Qt::Key_Return);
        QCOMPARE(wert(p, "SELECT Beschreibung FROM Feiertage WHERE Dat = ?", {Sql::datum(neu)})
                     .toString(),
                 QString("Brueckentag"));
        // 30.02.2027 is refused with special error 17 and its text. The row stays in edit, and the
        // file keeps the posted date.
        eingeben(f, zeile, "Datum", "30.02.2027");
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Spezialfehler), std::vector<int>{17});
        QVERIFY(p.dialoge.meldungen().back().text.contains("30.02.2027 ist ungültig"));
        QCOMPARE(f->daten().tabelle().bearbeiteteZeile(), zeile);
        QCOMPARE(wert(p, "SELECT Datum FROM Feiertage WHERE Dat = ?", {Sql::datum(neu)}).toString(),
                 neu.toString("dd.MM.yyyy"));
        // A past day gives error 16; the row is then set back to neu and posted.
        eingeben(f, zeile, "Datum", vorher.toString("dd.MM.yyyy"));
        taste(f, Qt::Key_Return);
        QCOMPARE(p.dialoge.nummern(Quelle::Fehlermeldung), std::vector<int>{16});
        eingeben(f, zeile, "Datum", neu.toString("dd.MM.yyyy"));
        taste(f, Qt::Key_Return);
        const int feiertage = wert(p, "SELECT count(*) FROM Feiertage").toInt();
        // The same day again, with a two-digit year, is refused as already a holiday, and the
        // count stays.
        knopf(f, Navigator::Einfuegen);
        eingeben(f, f->aktuelleZeile(), "Datum", neu.toString("dd.MM.yy"));
        taste(f, Qt::Key_Return);
        QVERIFY(p.dialoge.meldungen().back().text.contains("bereits als Feiertag"));
        QCOMPARE(wert(p, "SELECT count(*) FROM Feiertage").toInt(), feiertage);
        taste(f, Qt::Key_Escape);
        // The input's calendar learns the new day only when the window closes.
        QVERIFY(!p.logik().istFeiertag(neu));
        fensterSchliessen(f);
        QVERIFY(p.logik().istFeiertag(neu));
    }
};

// QTEST_MAIN builds the application and runs each private slot in order. initTestCase runs first,
// and each _data slot runs before its test.
QTEST_MAIN(TEinstellungenTest)
#include "TEinstellungenTest.moc"
