// The program used from the keyboard: Alt keys for every menu and control, Enter and Escape in
// every tool window, Ctrl+Tab out of a grid, the Window menu, and the main workflow without a
// mouse.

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
#include "shell/Kuerzel.h"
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
    // Without a focus widget, a modal widget comes before the plain active window, so keys reach
    // an open dialog first.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // Events are processed after each key, so closing and focus changes settle before the next key
    // looks up its target.
    QTest::keyClick(ziel(), k, m);
    QCoreApplication::processEvents();
}

// Each character to whatever has the focus by then: the first one opens a grid's editor.
void tippen(const QString& text) {
    // The target is looked up again for each character, because the first one may open an editor
    // that takes the focus. For ASCII punctuation, Qt's key codes equal the character codes, so
    // ':' and '/' arrive as their own keys.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, ziel(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    QCoreApplication::processEvents();
}

// Presses the key until the condition holds, at most `mal` times.
bool bis(const std::function<bool()>& erreicht, Qt::Key k, Qt::KeyboardModifiers m = {},
         int mal = 40) {
    // The condition is checked before each press, so no key is sent when it already holds; the
    // final check lets the caller's QVERIFY fail when mal presses were not enough.
    for (int i = 0; i < mal && !erreicht(); ++i) taste(k, m);
    return erreicht();
}

QString beschreibung(const QString& fenster, const QString& sprache, const QStringList& texte) {
    // Builds failure text in the form window (language): text | text, naming every control in
    // conflict.
    return fenster + " (" + sprache + "): " + texte.join(" | ");
}

// The controls of a window that answer an Alt key, by letter.
QMultiMap<QChar, QString> kuerzelImFenster(QWidget* fenster) {
    // A multimap keeps every text under its letter, so two controls sharing one letter show as a
    // count above 1.
    QMultiMap<QChar, QString> k;
    const auto eintragen = [&](const QString& text) {
        if (!kuerzel(text).isNull()) k.insert(kuerzel(text), text);
    };
    for (auto* knopf : fenster->findChildren<QAbstractButton*>())
        if (!qobject_cast<QToolButton*>(knopf)) eintragen(knopf->text());
    for (auto* gruppe : fenster->findChildren<QGroupBox*>()) eintragen(gruppe->title());
    // Only labels with a buddy count, since a label's Alt key moves the focus to its buddy.
    for (auto* label : fenster->findChildren<QLabel*>())
        if (label->buddy()) eintragen(label->text());
    return k;
}

// A push button is reached with Alt: by its own letter, its label's or its group's.
bool mitAltErreichbar(QPushButton* knopf, QWidget* fenster) {
    if (!kuerzel(knopf->text()).isNull()) return true;
    for (auto* label : fenster->findChildren<QLabel*>())
        if (label->buddy() == knopf && !kuerzel(label->text()).isNull()) return true;
    // Walks up from the button's parent to, but not including, the window, so a titled group
    // anywhere between them counts.
    for (QWidget* w = knopf->parentWidget(); w && w != fenster; w = w->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(w); g && !kuerzel(g->title()).isNull()) return true;
    return false;
}

// Letters are unique in the window and, in a child of the work area, leave the menu bar's
// letters alone (they would compete for the same Alt key).
void fensterPruefen(QWidget* fenster, const QString& name, const QString& sprache,
                    const QSet<QChar>& menueleiste) {
    const QMultiMap<QChar, QString> k = kuerzelImFenster(fenster);
    // A window whose parent is not a QMdiSubWindow, such as the choice or a window parented
    // straight to the main window, may reuse the menu bar's letters.
    const bool mdiKind = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()) != nullptr;
    for (const QChar c : k.uniqueKeys()) {
        QVERIFY2(k.count(c) == 1, qPrintable(beschreibung(name, sprache, k.values(c))));
        QVERIFY2(!mdiKind || !menueleiste.contains(c),
                 qPrintable(beschreibung(name, sprache, k.values(c)) + " and the menu bar"));
    }
    // Only buttons whose text has a letter must be reachable; a text of symbols alone cannot carry
    // a mark.
    for (auto* knopf : fenster->findChildren<QPushButton*>()) {
        const bool mitBuchstaben = std::any_of(knopf->text().cbegin(), knopf->text().cend(),
                                               [](QChar c) { return c.isLetter(); });
        if (mitBuchstaben)
            QVERIFY2(mitAltErreichbar(knopf, fenster),
                     qPrintable(beschreibung(name, sprache, {knopf->text()})));
    }
    // A mark without a buddy would be drawn as an ampersand.
    for (auto* label : fenster->findChildren<QLabel*>())
        QVERIFY2(label->buddy() || kuerzel(label->text()).isNull(),
                 qPrintable(beschreibung(name, sprache, {label->text()})));
}

// Every item except separators needs a letter that is unique within its own menu; submenus are
// checked recursively with their own set, so a letter may recur between a menu and its submenu.
void menuePruefen(QMenu* menue, const QString& sprache) {
    QSet<QChar> gesehen;
    for (QAction* a : menue->actions()) {
        if (a->isSeparator()) continue;
        const QChar c = kuerzel(a->text());
        QVERIFY2(!c.isNull(), qPrintable(beschreibung(menue->title(), sprache, {a->text()})));
        QVERIFY2(!gesehen.contains(c),
                 qPrintable(beschreibung(menue->title(), sprache, {a->text()})));
        gesehen.insert(c);
        if (a->menu()) menuePruefen(a->menu(), sprache);
    }
}

QSet<QChar> menueleistePruefen(TMain& haupt, const QString& sprache) {
    QSet<QChar> leiste;
    for (QAction* a : haupt.menuBar()->actions()) {
        const QChar c = kuerzel(a->text());
        // qFail is called directly because QVERIFY returns without a value and cannot be used in a
        // function that returns a set; the letters found so far are returned.
        if (c.isNull() || leiste.contains(c)) {
            QTest::qFail(qPrintable(beschreibung("menu bar", sprache, {a->text()})), __FILE__,
                         __LINE__);
            return leiste;
        }
        leiste.insert(c);
        menuePruefen(a->menu(), sprache);
    }
    return leiste;
}

QMdiSubWindow* aktiverRahmen(Programmlauf& p) {
    return p.haupt->arbeitsflaeche()->currentSubWindow();
}

// Steps through the child windows with Ctrl+F6 until the named one is active.
bool aktivieren(Programmlauf& p, const QString& name) {
    // Twelve presses at most, enough to pass every open child window.
    return bis([&] { return aktiverRahmen(p) && aktiverRahmen(p)->objectName() == name; },
               Qt::Key_F6, Qt::ControlModifier, 12);
}

// Once the database choice has gone, the main window has the keyboard again, as a window
// manager would see to; the offscreen platform leaves no window active.
bool hauptfensterAktiv(Programmlauf& p) {
    // Gives up unless the choice has closed within two seconds, then activates the main window and
    // waits until it is the active window.
    if (!QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("DBWahl"); }, 2000)) return false;
    p.haupt->activateWindow();
    return QTest::qWaitForWindowActive(p.haupt.get());
}

// Counts what a mouse would send, so that a test can say none was sent.
struct Mauszaehler : QObject {
    // The filter is installed on the whole application and returns false, so mouse events are
    // counted but still delivered.
    Mauszaehler() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
            e->type() == QEvent::MouseButtonDblClick)
            ++anzahl;
        return false;
    }
    int anzahl = 0;
};

} // namespace

class TastaturTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // For each language, the menu bar's letters are gathered first, so every work-area window can
    // be checked against them.
    void altKeysAreUniquePerMenuAndWindowInBothLanguages() {
        Programmlauf p;
        for (const QString sprache : {"d", "e"}) {
            p.haupt->SwitchLanguage(sprache);
            const QSet<QChar> leiste = menueleistePruefen(*p.haupt, sprache);
            for (const QString& name : Fensterfabrik::namen()) {
                // The choice is built and checked directly at the end of each round instead of
                // through zeigen.
                if (name == "DBWahl") continue;
                QWidget* fenster = p.haupt->zeigen(name);
                QVERIFY2(fenster, qPrintable(name));
                fensterPruefen(fenster, name, sprache, leiste);
                // The input window is left open; every other window is closed, and pending
                // deferred deletions are run at once before the next one is shown.
                if (name == "Eingabe") continue;
                fensterSchliessen(fenster);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // The choice and the two change dialogs are built directly with the main window as
            // owner; menuesFreigeben(true) is called right after the choice is built.
            TDBWahl wahl(*p.haupt);
            p.haupt->menuesFreigeben(true);
            TAend_Dat datum(p.haupt.get());
            TAend_Kurs kurs(p.haupt.get());
            for (auto [fenster, name] : {std::pair<QWidget*, const char*>{&wahl, "DBWahl"},
                                         {&datum, "aend_dat"},
                                         {&kurs, "aend_kurs"}})
                fensterPruefen(fenster, name, sprache, leiste);
        }
    }

    // Escape closes each tool window, from whatever control has the focus; the input window
    // stays. Enter presses the default button, or the focused one.
    void escapeClosesToolWindowsAndEnterPressesTheDefaultButton() {
        // For each tool window, the focus must start inside it, and Escape must close it within
        // two seconds.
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
        // Escape in the input window neither closes it nor minimises its frame.
        taste(Qt::Key_Escape);
        QVERIFY(p.haupt->IsChildOpen("Eingabe"));
        QVERIFY(!fensterrahmen(p.eingabe)->isMinimized());

        p.haupt->zeigen("Info");
        // On a freshly shown Info, Return presses its default button, which closes the window.
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Info"); }, 2000));

        // Enter in a field applies the paths; on the focused "Abbrechen" it cancels.
        const auto proxy = [&] {
            return IniDatei(p.ordner.datei("margin.INI")).text("Update", "ProxyServer");
        };
        QWidget* pfade = p.haupt->zeigen("Fehler_Updatepfad");
        auto* feld = pfade->findChild<QLineEdit*>("Edit5");
        // Tab reaches Edit5, Ctrl+A selects its text, the typed address replaces it, and Return
        // applies and closes.
        QVERIFY(bis([&] { return QApplication::focusWidget() == feld; }, Qt::Key_Tab));
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen("http://proxy.intern:3128/");
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Fehler_Updatepfad"); }, 2000));
        QCOMPARE(proxy(), QString("http://proxy.intern:3128/"));

        pfade = p.haupt->zeigen("Fehler_Updatepfad");
        auto* abbrechen = pfade->findChild<QPushButton*>("BitBtn1");
        // The text is changed directly; with the focus on BitBtn1, that button is the default and
        // BitBtn2 is not, so Return cancels and the address written before stays.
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
        // The first holiday's description is read before any key, to compare with the grid and the
        // table at the end.
        const QString vorher = Sql::wert(p.logik().db(), abfrage).toString();
        auto* fenster =
            qobject_cast<Stammdatenfenster*>(p.haupt->zeigen("Einstellungen_Feiertage"));
        QVERIFY(fenster);
        // Write protection is unchecked before the grid gets the focus and Tab moves to column 1,
        // the description.
        fenster->schreibschutz()->setChecked(false);
        fenster->gitter()->setFocus();
        QVERIFY(bis([&] { return fenster->gitter()->currentIndex().column() == 1; }, Qt::Key_Tab));
        // Return commits the first text into the row, leaving a pending row change; the second
        // text opens the editor again.
        tippen("Umbenannt");
        taste(Qt::Key_Return);
        tippen("Zweimal");
        QVERIFY(fenster->gitter()->bearbeitet());
        // The first Escape drops only the editor's text, so a row is still being changed; the
        // second reverts that row and leaves the window open.
        taste(Qt::Key_Escape);
        QVERIFY(!fenster->gitter()->bearbeitet());
        QVERIFY(fenster->daten().tabelle().bearbeiteteZeile() >= 0);
        taste(Qt::Key_Escape);
        QVERIFY(p.haupt->IsChildOpen("Einstellungen_Feiertage"));
        QCOMPARE(fenster->modell()->index(0, 1).data().toString(), vorher);
        // The third Escape closes the window, and the stored description still equals the one read
        // at the start.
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
        // Tab moves from column to column inside the grid and never leaves it.
        QVERIFY(bis([&] { return QApplication::focusWidget() == gitter; }, Qt::Key_Tab));
        const int spalte = gitter->currentIndex().column();
        taste(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gitter);
        QVERIFY(gitter->currentIndex().column() > spalte);

        // F opens the grid's editor; Ctrl+Tab leaves for BitBtn1 and ends the edit without leaving
        // it pending.
        tippen("F");
        QVERIFY(gitter->isAncestorOf(QApplication::focusWidget()));
        taste(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), p.eingabe->findChild<QPushButton*>("BitBtn1"));
        QVERIFY(!static_cast<Datengitter*>(gitter)->bearbeitet());

        // Shift+Tab presses return the focus to the grid; Ctrl+Shift+Tab then jumps to a control
        // of the input window that lies above the grid.
        QVERIFY(bis([&] { return QApplication::focusWidget() == gitter; }, Qt::Key_Backtab,
                    Qt::ShiftModifier));
        taste(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(p.eingabe->isAncestorOf(fokus) && !gitter->isAncestorOf(fokus) && fokus != gitter);
        QVERIFY(fokus->y() < gitter->y());
    }

    // The Window menu arranges the child windows, steps through them with Ctrl+F6 and lists
    // them with the current one ticked; Ctrl+F4 closes the active one.
    void theWindowMenu() {
        Programmlauf p;
        QVERIFY(hauptfensterAktiv(p));
        p.haupt->zeigen("Info");
        p.haupt->zeigen("Zins");
        QCOMPARE(aktiverRahmen(p)->objectName(), QString("Zins"));
        // Ctrl+F6 steps to another frame and Ctrl+Shift+F6 steps back to Zins.
        taste(Qt::Key_F6, Qt::ControlModifier);
        const QString naechstes = aktiverRahmen(p)->objectName();
        QVERIFY(naechstes != "Zins");
        taste(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(aktiverRahmen(p)->objectName(), QString("Zins"));

        // Alt+F opens the Window menu, L_4. Its checkable items list the frames numbered in order,
        // with the active Zins ticked; key 2 activates Info.
        taste(Qt::Key_F, Qt::AltModifier);
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menue);
        QCOMPARE(menue, p.haupt->menue("L_4"));
        QStringList liste;
        for (QAction* a : menue->actions())
            if (a->isCheckable()) liste << (a->isChecked() ? "*" : "") + a->text();
        QCOMPARE(liste, (QStringList{"&1 Eingabe", "&2 Info", "*&3 Einstellungen - Zinssatz"}));
        taste(Qt::Key_2);
        QCOMPARE(aktiverRahmen(p)->objectName(), QString("Info"));

        // Alt+F and then N choose the side-by-side item, after which no two frames may overlap.
        taste(Qt::Key_F, Qt::AltModifier);
        taste(Qt::Key_N); // Nebeneinander
        const QList<QMdiSubWindow*> fenster = p.haupt->arbeitsflaeche()->subWindowList();
        for (QMdiSubWindow* a : fenster)
            for (QMdiSubWindow* b : fenster)
                QVERIFY(a == b || !a->geometry().intersects(b->geometry()));

        // Ctrl+F4 closes Info, which key 2 made active, while Zins stays open.
        taste(Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Info"); }, 2000));
        QVERIFY(p.haupt->IsChildOpen("Zins"));
    }

    // Choose the database, type a future, a short call and a long put, check, calculate, open
    // the class details and save the portfolio: keys only.
    void theMainWorkflowRunsOnTheKeyboardAlone() {
        // The counter is created before the program so that every mouse event of the run is
        // counted; nullptr as the button leaves the choice open for Return.
        Mauszaehler maus;
        Programmlauf p({}, nullptr);
        QVERIFY(p.haupt->IsChildOpen("DBWahl"));
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return p.haupt->IsChildOpen("Eingabe"); }, 3000));
        QVERIFY(hauptfensterAktiv(p));
        p.eingabe = static_cast<TEingabe*>(p.haupt->fenster("Eingabe"));
        QTableView* gitter = p.eingabe->gitter();
        QVERIFY(bis([&] { return QApplication::focusWidget() == gitter; }, Qt::Key_Tab));

        // Compares visual positions, so the move is correct even if the header reorders columns:
        // Tab when the target lies to the right, Shift+Tab when it lies to the left.
        const auto spalte = [&](const QString& feld) {
            const auto* kopf = gitter->horizontalHeader();
            const int ziel = kopf->visualIndex(p.eingabe->modell()->spalteVon(feld));
            const auto jetzt = [&] { return kopf->visualIndex(gitter->currentIndex().column()); };
            return jetzt() < ziel
                       ? bis([&] { return jetzt() == ziel; }, Qt::Key_Tab)
                       : bis([&] { return jetzt() == ziel; }, Qt::Key_Backtab, Qt::ShiftModifier);
        };
        using Zeile = std::vector<std::pair<const char*, QString>>;
        const QString future = p.laufzeit("FSXA", 1);
        const QString laufzeit = p.laufzeit("OSXA", 1);
        const std::vector<Zeile> positionen = {{{"Prod_Neu", "FSXA"},
                                                {"Laufzeit", future},
                                                {"LS", "L"},
                                                {"Anzahl", "2"},
                                                {"TradePrice", "4860"}},
                                               {{"Prod_Neu", "OSXA"},
                                                {"Laufzeit", laufzeit},
                                                {"Basispreis", "4900"},
                                                {"ProduktArt", "C"},
                                                {"LS", "S"},
                                                {"Anzahl", "10"},
                                                {"TradePrice", "150"}},
                                               {{"Prod_Neu", "OSXA"},
                                                {"Laufzeit", laufzeit},
                                                {"Basispreis", "4800"},
                                                {"ProduktArt", "P"},
                                                {"LS", "L"},
                                                {"Anzahl", "5"},
                                                {"TradePrice", "90"}}};
        // Down on the last row opens a new row below it. After each field, Return must hand the
        // focus back to the grid.
        for (const Zeile& zeile : positionen) {
            if (&zeile != &positionen.front()) taste(Qt::Key_Down); // a new row below the last
            for (const auto& [feld, text] : zeile) {
                QVERIFY2(spalte(feld), feld);
                tippen(text);
                taste(Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), gitter);
            }
        }
        QCOMPARE(p.logik().tabelle().anzahl(), 3);
        QCOMPARE(p.zeile(0).Produkte, QString("FSXA"));
        QCOMPARE(p.zeile(1).ProduktArt + p.zeile(1).LS, QString("CS"));
        QCOMPARE(p.zeile(2).ProduktArt + p.zeile(2).LS, QString("PL"));
        QVERIFY(p.zeile(2).ImplVola > 0);

        // Ctrl+P runs the check: the error log must stay closed and the FehlerP table empty.
        taste(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!p.haupt->IsChildOpen("Fehlerprotokoll"));
        QCOMPARE(Sql::wert(p.logik().db(), "SELECT count(*) FROM FehlerP").toInt(), 0);

        // F9 opens the results window; the run may take up to a minute before laeuft turns false.
        taste(Qt::Key_F9);
        auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
        QVERIFY(ergebnisse);
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 60000));
        // Ctrl+F6 makes the results window active, Tab finds its first radio button, and Space
        // opens the class details for that button's class.
        QVERIFY(aktivieren(p, "Ausgabe1"));
        QVERIFY(bis([] { return qobject_cast<QRadioButton*>(QApplication::focusWidget()); },
                    Qt::Key_Tab));
        const QString klasse = static_cast<QRadioButton*>(QApplication::focusWidget())->text();
        taste(Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] { return p.haupt->IsChildOpen("Ausgabe2"); }, 2000));
        QCOMPARE(Programm::instanz().AusgewaehlteKlasse, klasse);

        // Ctrl+S, Tab to the field named Name, the name, then Return; the table must then hold
        // three rows under that name, one per position.
        taste(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(p.haupt->IsChildOpen("Speichern"));
        QVERIFY(
            bis([] { return QApplication::focusWidget()->objectName() == "Name"; }, Qt::Key_Tab));
        tippen("TASTATUR");
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Speichern"); }, 2000));
        QCOMPARE(Sql::wert(p.logik().db(),
                           "SELECT count(*) FROM Speichern_2 WHERE SpeicherName = 'TASTATUR'")
                     .toInt(),
                 3);
        // No mouse press, release or double click was sent anywhere in the run.
        QCOMPARE(maus.anzahl, 0);
    }
};

QTEST_MAIN(TastaturTest)
#include "TastaturTest.moc"
