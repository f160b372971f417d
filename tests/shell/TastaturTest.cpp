// The program used from the keyboard: Enter and Escape in every tool window, Ctrl+Tab out of a
// grid.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "input/TAend_Dat.h"
#include "input/TAend_Kurs.h"
#include "margin/TAusgabe1.h"
#include "refdata/Stammdatenfenster.h"
#include "shell/Datengitter.h"
#include "shell/Fensterfabrik.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/TDBWahl.h"
#include "store/Sql.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Where a key goes: an open menu, else the focused control, else the active window.
QWidget* ziel() {
    if (QWidget* menue = QApplication::activePopupWidget()) return menue;
    if (QWidget* fokus = QApplication::focusWidget()) return fokus;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(ziel(), k, m);
    QCoreApplication::processEvents();
}

// Each character to whatever has the focus by then: the first one opens a grid's editor.
void tippen(const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, ziel(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    QCoreApplication::processEvents();
}

// Presses the key until the condition holds, at most `mal` times.
bool bis(const std::function<bool()>& erreicht, Qt::Key k, Qt::KeyboardModifiers m = {},
         int mal = 40) {
    for (int i = 0; i < mal && !erreicht(); ++i) taste(k, m);
    return erreicht();
}

// Once the database choice has gone, the main window has the keyboard again, as a window
// manager would see to; the offscreen platform leaves no window active.
bool hauptfensterAktiv(Programmlauf& p) {
    if (!QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("DBWahl"); }, 2000)) return false;
    p.haupt->activateWindow();
    return QTest::qWaitForWindowActive(p.haupt.get());
}

} // namespace

class TastaturTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // Escape closes each tool window, from whatever control has the focus; the input window
    // stays. Enter presses the default button, or the focused one.
    void escapeClosesToolWindowsAndEnterPressesTheDefaultButton() {
        Programmlauf p;
        QVERIFY(hauptfensterAktiv(p));
        for (const char* name : {"Info", "Zins", "Waehrung", "Fehlerprotokoll",
                                 "Einstellungen_Feiertage", "Einstellungen_Produkte", "Oeffnen",
                                 "Speichern", "Update", "Fehler_Updatepfad", "Ausgabe2"}) {
            QWidget* fenster = p.haupt->zeigen(name);
            QVERIFY2(fenster, name);
            QVERIFY2(fenster->isAncestorOf(QApplication::focusWidget()), name);
            taste(Qt::Key_Escape);
            QVERIFY2(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen(name); }, 2000), name);
        }
        p.haupt->zeigen("Eingabe");
        taste(Qt::Key_Escape);
        QVERIFY(p.haupt->IsChildOpen("Eingabe"));
        QVERIFY(!fensterrahmen(p.eingabe)->isMinimized());

        p.haupt->zeigen("Info");
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Info"); }, 2000));

        // Enter in a field applies the paths; on the focused "Abbrechen" it cancels.
        const auto proxy = [&] {
            return IniDatei(p.ordner.datei("margin.INI")).text("Update", "ProxyServer");
        };
        QWidget* pfade = p.haupt->zeigen("Fehler_Updatepfad");
        auto* feld = pfade->findChild<QLineEdit*>("Edit5");
        QVERIFY(bis([&] { return QApplication::focusWidget() == feld; }, Qt::Key_Tab));
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen("http://proxy.intern:3128/");
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Fehler_Updatepfad"); }, 2000));
        QCOMPARE(proxy(), QString("http://proxy.intern:3128/"));

        pfade = p.haupt->zeigen("Fehler_Updatepfad");
        auto* abbrechen = pfade->findChild<QPushButton*>("BitBtn1");
        pfade->findChild<QLineEdit*>("Edit5")->setText("http://anders:1/");
        QVERIFY(bis([&] { return QApplication::focusWidget() == abbrechen; }, Qt::Key_Tab));
        QVERIFY(abbrechen->isDefault());
        QVERIFY(!pfade->findChild<QPushButton*>("BitBtn2")->isDefault());
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Fehler_Updatepfad"); }, 2000));
        QCOMPARE(proxy(), QString("http://proxy.intern:3128/"));
    }

    // In a settings grid Escape first cancels what is being typed, then the row's change, and
    // only then closes the window; nothing reaches the database.
    void escapeInAGridCancelsBeforeItCloses() {
        Programmlauf p;
        QVERIFY(hauptfensterAktiv(p));
        const QString abfrage = "SELECT Beschreibung FROM Feiertage ORDER BY Dat LIMIT 1";
        const QString vorher = Sql::wert(p.logik().db(), abfrage).toString();
        auto* fenster =
            qobject_cast<Stammdatenfenster*>(p.haupt->zeigen("Einstellungen_Feiertage"));
        QVERIFY(fenster);
        fenster->schreibschutz()->setChecked(false);
        fenster->gitter()->setFocus();
        QVERIFY(bis([&] { return fenster->gitter()->currentIndex().column() == 1; }, Qt::Key_Tab));
        tippen("Umbenannt");
        taste(Qt::Key_Return);
        tippen("Zweimal");
        QVERIFY(fenster->gitter()->bearbeitet());
        taste(Qt::Key_Escape);
        QVERIFY(!fenster->gitter()->bearbeitet());
        QVERIFY(fenster->daten().tabelle().bearbeiteteZeile() >= 0);
        taste(Qt::Key_Escape);
        QVERIFY(p.haupt->IsChildOpen("Einstellungen_Feiertage"));
        QCOMPARE(fenster->modell()->index(0, 1).data().toString(), vorher);
        taste(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Einstellungen_Feiertage"); },
                                2000));
        QCOMPARE(Sql::wert(p.logik().db(), abfrage).toString(), vorher);
    }

    // Tab stays in the position grid; Ctrl+Tab and Ctrl+Shift+Tab leave it for the buttons
    // below and the fields above.
    void ctrlTabLeavesTheGrid() {
        Programmlauf p;
        QVERIFY(hauptfensterAktiv(p));
        QTableView* gitter = p.eingabe->gitter();
        QVERIFY(bis([&] { return QApplication::focusWidget() == gitter; }, Qt::Key_Tab));
        const int spalte = gitter->currentIndex().column();
        taste(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gitter);
        QVERIFY(gitter->currentIndex().column() > spalte);

        tippen("F");
        QVERIFY(gitter->isAncestorOf(QApplication::focusWidget()));
        taste(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), p.eingabe->findChild<QPushButton*>("BitBtn1"));
        QVERIFY(!static_cast<Datengitter*>(gitter)->bearbeitet());

        QVERIFY(bis([&] { return QApplication::focusWidget() == gitter; }, Qt::Key_Backtab,
                    Qt::ShiftModifier));
        taste(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(p.eingabe->isAncestorOf(fokus) && !gitter->isAncestorOf(fokus) && fokus != gitter);
        QVERIFY(fokus->y() < gitter->y());
    }
};

QTEST_MAIN(TastaturTest)
#include "TastaturTest.moc"
