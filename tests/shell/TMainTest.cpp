/*
 * Drives the main window TMain through Qt Test slots and checks its menus, title, database choice,
 * child windows, help and language switching. Most slots build an Umgebung, a fresh program folder
 * with both label files and an optional margin.INI. They then construct TMain on that folder with
 * recording dialogs, wait for the DBWahl choice that opens on the main window's first timer tick,
 * and press one of its buttons. The open database is then checked through Datenbank::verbindung
 * and Sql. Messages land in AufzeichnendeDialoge, so tests read their numbers and queue answers
 * instead of showing boxes. The last slots use Programmlauf for a program that is already running
 * with a database chosen.
 */
#include "Programmlauf.h"
#include "TestUmgebung.h"

#include "Fensterliste.h"
#include "input/Eingabelogik.h"
#include "input/Eingabemodell.h"
#include "input/TEingabe.h"
#include "input/TOeffnen.h"
#include "input/TSpeichern.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Datumsfeld.h"
#include "shell/Fensterfabrik.h"
#include "shell/Fensterrahmen.h"
#include "shell/Programm.h"
#include "shell/Programmversion.h"
#include "shell/Sprachumgebung.h"
#include "shell/THilfe.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlTableModel>
#include <QTextBrowser>
#include <QtTest>

namespace {

// German labels: the program name, the first menu and its first item, the Info title line and the
// language button; the -D suffix lets a test tell which file a text came from.
const char* kLabelD = "[Allgemein]\nProgrammname=Quillmark-D\n"
                      "[Menue]\nL_1=Datei-D\nL_1_1=Neu-D\n"
                      "[Info]\nL30=Titel-D\nL1=Stand-D\n"
                      "[DBWahl]\nBT_Sprache=English-D\n";
// English labels under the same keys with an -E suffix; its BT_Sprache text names German, the
// language the button switches to from English.
const char* kLabelE = "[Allgemein]\nProgrammname=Quillmark-E\n"
                      "[Menue]\nL_1=File-E\nL_1_1=New-E\n"
                      "[Info]\nL30=Title-E\nL1=As of-E\n"
                      "[DBWahl]\nBT_Sprache=Deutsch-E\n";

// A program folder with both label files and, when given, a configuration file.
struct Umgebung {
    // Only isNull is checked, so a null QString writes no margin.INI at all, while an empty but
    // non-null string still writes an empty file.
    explicit Umgebung(const QString& konfiguration = "[Sprache]\nSprache=d\n") {
        ordner.schreiben("Label_d.ini", kLabelD);
        ordner.schreiben("Label_e.ini", kLabelE);
        if (!konfiguration.isNull()) ordner.schreiben("margin.INI", konfiguration);
    }
    TestOrdner ordner;
    // Collects every message the program shows and serves the answers queued with antworten, so no
    // modal box stops the run.
    AufzeichnendeDialoge dialoge;
};

// The database choice appears on the first tick of the main window's timer.
QWidget* offenesFenster(TMain& haupt, const QString& name) {
    (void)QTest::qWaitFor([&] { return haupt.IsChildOpen(name); }, 2000);
    // The wait's result is ignored on purpose: if the window does not open within two seconds, the
    // caller's own check on the returned pointer reports it.
    return haupt.fenster(name);
}

// Clicks the named button of the database choice and waits until the choice has gone; a failed
// QVERIFY here returns only from this helper, so the caller's next checks fail on their own.
void datenbankWaehlen(TMain& haupt, const char* knopf) {
    QWidget* wahl = offenesFenster(haupt, "DBWahl");
    QVERIFY(wahl);
    QTest::mouseClick(wahl->findChild<QPushButton*>(knopf), Qt::LeftButton);
    // Closing can take effect after further events, so the check is retried rather than made once.
    QTRY_VERIFY(!haupt.IsChildOpen("DBWahl"));
}

// The configuration keeps an input window larger than a small main window.
const char* kGrosseEingabe = "[Sprache]\nSprache=d\n[Einstellungen]\n"
                             "Breite_Eingabefenster=1000\nHoehe_Eingabefenster=600\n";

// The size is set before show, so the work area already has its final size when the database
// choice opens the input window.
void gezeigtMitDatenbank(TMain& haupt, QSize groesse) {
    haupt.resize(groesse);
    haupt.show();
    datenbankWaehlen(haupt, "BT_Alles");
}

} // namespace

class TMainTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test slot, so each window name is known to the factory in every
    // test.
    void initTestCase() { Fenster_Eintragen(); }

    // With Sprache=e, the second language item is ticked rather than the first, the title and the
    // first menu come from Label_e.ini, and the help film path is the program folder followed by
    // Help/Help.
    void startInEnglishTicksEnglishAndUsesItsFiles() {
        Umgebung u("[Sprache]\nSprache=e\n[DBVersion]\nDBVersion=1.6\n");
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QVERIFY(haupt.aktion("L_2_9_2")->isChecked());
        QVERIFY(!haupt.aktion("L_2_9_1")->isChecked());
        QCOMPARE(haupt.windowTitle(), "Quillmark-E " + Programmversion());
        QCOMPARE(haupt.menue("L_1")->title(), QString("File-E"));
        QCOMPARE(Programm::instanz().hilfefilm, u.ordner.pfad() + "Help/Help");
    }

    // Without margin.INI no label file is read: the title is "x " plus the version, neither
    // language item is ticked, the first item keeps its built-in "&Neu", and the export and help
    // film items stay hidden.
    void startWithoutLanguageKeyKeepsBuiltInTexts() {
        Umgebung u(QString{});
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QCOMPARE(haupt.windowTitle(), "x " + Programmversion());
        QVERIFY(!haupt.aktion("L_2_9_1")->isChecked());
        QVERIFY(!haupt.aktion("L_2_9_2")->isChecked());
        QCOMPARE(haupt.aktion("L_1_1")->text(), QString("&Neu"));
        QVERIFY(!haupt.aktion("Export1")->isVisible());
        QVERIFY2(!haupt.aktion("L_3_4")->isVisible(), "no help film installed");
    }

    // Until a database is chosen, the File and Help menus are disabled, and close() on the choice
    // returns false. BT_Derivate then creates and opens Quilm_Derivate.abs, leaves Quilm.abs
    // unmade, and enables the menus.
    void databaseChoiceOpensTheChosenFileAndFreesTheMenus() {
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        haupt.show();
        QVERIFY(offenesFenster(haupt, "DBWahl"));
        QVERIFY(!haupt.menue("L_1")->menuAction()->isEnabled());
        QVERIFY(!haupt.menue("L_3")->menuAction()->isEnabled());
        QVERIFY2(!haupt.fenster("DBWahl")->close(), "only its buttons close it");

        datenbankWaehlen(haupt, "BT_Derivate");
        QVERIFY(haupt.IsChildOpen("Eingabe"));
        QVERIFY(QFile::exists(u.ordner.datei("Quilm_Derivate.abs")));
        QVERIFY(!QFile::exists(u.ordner.datei("Quilm.abs")));
        QCOMPARE(Datenbank::verbindung().databaseName(), u.ordner.datei("Quilm_Derivate.abs"));
        // Built empty (no demo data here), it still says what it is to hold.
        QCOMPARE(Sql::wert(Datenbank::verbindung(), "SELECT Produkte FROM Datenbankart").toString(),
                 QString("Derivate"));
        QVERIFY(haupt.menue("L_1")->menuAction()->isEnabled());
        QVERIFY(haupt.menue("L_2")->menuAction()->isEnabled());
    }

    // Enter chooses the button drawn as the default, which has the focus; Escape leaves the
    // choice open.
    void enterInTheDatabaseChoiceChoosesAllProducts() {
        // BT_Alles holds the focus when the choice opens, so Escape changes nothing and Return
        // opens Quilm.abs.
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        haupt.show();
        QWidget* wahl = offenesFenster(haupt, "DBWahl");
        QVERIFY(wahl);
        // Activation arrives through the event loop, so the check is retried until the choice is
        // the active window.
        QTRY_VERIFY(wahl->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), wahl->findChild<QPushButton*>("BT_Alles"));
        QTest::keyClick(wahl, Qt::Key_Escape);
        QVERIFY(haupt.IsChildOpen("DBWahl"));
        QTest::keyClick(wahl, Qt::Key_Return);
        QTRY_VERIFY(haupt.IsChildOpen("Eingabe"));
        QCOMPARE(Datenbank::verbindung().databaseName(), u.ordner.datei("Quilm.abs"));
    }

    // A date typed whole over the selected text of a date field, in either order of the date
    // style; the arrow keys still step the part under the cursor.
    void aDateFieldTakesAWholeTypedDate() {
        // Each case gives the date style, the text typed over the selection and the date expected
        // after Return; "2/3/28" in the month-first English style reads as 3 February 2028.
        const struct {
            Datumstext::Stil stil;
            const char* getippt;
            QDate erwartet;
        } faelle[] = {
            {{"d", '.'}, "15.01.2027", QDate(2027, 1, 15)},
            {{"e", '/'}, "01/15/2027", QDate(2027, 1, 15)},
            {{"e", '/'}, "2/3/28", QDate(2028, 2, 3)},
            {{"d", '.'}, "31.02.2027", QDate(2026, 12, 12)}, // no date: the field keeps its own
        };
        // Each case starts from 12 December 2026, so a text that is no date, such as 31.02.2027,
        // leaves exactly that date in the field.
        for (const auto& f : faelle) {
            Datumsfeld feld(f.stil);
            feld.setDate(QDate(2026, 12, 12));
            feld.show();
            feld.setFocus();
            auto* zeile = feld.findChild<QLineEdit*>();
            zeile->selectAll();
            QTest::keyClicks(&feld, f.getippt);
            QTest::keyClick(&feld, Qt::Key_Return);
            QCOMPARE(feld.date(), f.erwartet);
            zeile->setCursorPosition(0);
            QTest::keyClick(&feld, Qt::Key_Up);
            // Up at cursor position 0 steps the first section: the day in the German style and the
            // month in the English style. 15.01.2027 becomes 16.01.2027, 01/15/2027 becomes
            // 02/15/2027, and the kept 12.12.2026 becomes 13.12.2026.
            QCOMPARE(feld.date(), f.stil.datumsstil == "d" ? f.erwartet.addDays(1)
                                                          : f.erwartet.addMonths(1));
        }
    }

    // A second connection named AnderesProgramm holds Quilm.abs alone. Choosing it reports error
    // 97 and keeps the choice open with no input window. Once that connection is closed, the same
    // button succeeds.
    void databaseHeldByAnotherProgramIsReportedAndCanBeChosenAgain() {
        Umgebung u;
        Datenbank::oeffnenAllein(u.ordner.datei("Quilm.abs"), "AnderesProgramm");
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QWidget* wahl = offenesFenster(haupt, "DBWahl");
        QVERIFY(wahl);
        QTest::mouseClick(wahl->findChild<QPushButton*>("BT_Alles"), Qt::LeftButton);
        QCOMPARE(u.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{97});
        QVERIFY(!haupt.IsChildOpen("Eingabe"));
        QVERIFY(haupt.IsChildOpen("DBWahl"));

        Datenbank::schliessen("AnderesProgramm");
        QTest::mouseClick(wahl->findChild<QPushButton*>("BT_Alles"), Qt::LeftButton);
        // The second choice waits with QTRY, since the input window may open only after further
        // events.
        QTRY_VERIFY(haupt.IsChildOpen("Eingabe"));
    }

    // The row is written and the connection closed before TMain exists, so the choice finds a
    // stored portfolio. After the choice, the row count is still 1 but its product is empty: the
    // input starts empty by clearing the row, not by deleting it.
    void inputWindowOnlyMinimisesAndStartsEmpty() {
        Umgebung u;
        {
            // A portfolio left from the last run.
            QSqlDatabase db = Datenbank::oeffnen(u.ordner.datei("Quilm.abs"));
            Sql::ausfuehren(db, "INSERT INTO Eingabe (LfdNr, Produkte) VALUES (1, 'ODAX')");
            Datenbank::schliessen();
        }
        TMain haupt(u.ordner.pfad(), u.dialoge);
        datenbankWaehlen(haupt, "BT_Alles");
        QCOMPARE(Sql::wert(Datenbank::verbindung(), "SELECT count(*) FROM Eingabe").toInt(), 1);
        QVERIFY(Sql::wert(Datenbank::verbindung(), "SELECT Produkte FROM Eingabe")
                    .toString()
                    .isEmpty());

        // The parent of the input widget is its frame in the work area; closing that frame only
        // minimises it, and zeigen restores it.
        QWidget* rahmen = haupt.fenster("Eingabe")->parentWidget();
        rahmen->close();
        QVERIFY(haupt.IsChildOpen("Eingabe"));
        QVERIFY(rahmen->isMinimized());
        haupt.zeigen("Eingabe");
        QVERIFY(!rahmen->isMinimized());
    }

    // A second zeigen returns the same widget, restores its minimised frame and adds no frame.
    // With no database chosen, Info is the only sub-window, hence the count of 1; its one push
    // button closes it.
    void showingAnOpenWindowBringsItBackWithoutASecondOne() {
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        haupt.show();
        QWidget* info = haupt.zeigen("Info");
        QVERIFY(info);
        QCOMPARE(info->objectName(), QString("Info"));
        QWidget* rahmen = info->parentWidget();
        rahmen->showMinimized();
        QCOMPARE(haupt.zeigen("Info"), info);
        QVERIFY(!rahmen->isMinimized());
        QCOMPARE(haupt.arbeitsflaeche()->subWindowList().size(), 1);

        QTest::mouseClick(info->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY(!haupt.IsChildOpen("Info"));
    }

    // The English switch relabels windows already open (Info's label, the choice's button), the
    // title and the ticks, and writes Sprache=e to margin.INI.
    void switchingLanguageRelabelsOpenWindowsAndWritesTheChoice() {
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QWidget* info = haupt.zeigen("Info");
        QWidget* wahl = offenesFenster(haupt, "DBWahl");
        QVERIFY(info->findChild<QLabel*>()->text() == "Titel-D");

        QTest::mouseClick(wahl->findChild<QPushButton*>("BT_Sprache"), Qt::LeftButton);
        QCOMPARE(info->findChild<QLabel*>()->text(), QString("Title-E"));
        QCOMPARE(wahl->findChild<QPushButton*>("BT_Sprache")->text(), QString("Deutsch-E"));
        QCOMPARE(haupt.windowTitle(), "Quillmark-E " + Programmversion());
        QVERIFY(haupt.aktion("L_2_9_2")->isChecked());
        QVERIFY(!haupt.aktion("L_2_9_1")->isChecked());
        // Either spelling is accepted, with or without spaces around the equals sign, so the test
        // does not depend on how the file writer pads a key.
        QVERIFY(u.ordner.lesen("margin.INI").contains("Sprache = e") ||
                u.ordner.lesen("margin.INI").contains("Sprache=e"));

        // A second press switches back and restores the German label in the same Info window.
        QTest::mouseClick(wahl->findChild<QPushButton*>("BT_Sprache"), Qt::LeftButton);
        QCOMPARE(info->findChild<QLabel*>()->text(), QString("Titel-D"));
    }

    // Qt's own dialogs (message box buttons, file dialogs), numbers and calendar names speak
    // the program's language, whatever the machine's locale.
    void qtsOwnTextsAndNumbersFollowTheLanguage() {
        // Qt's translations and the default QLocale follow the program's language. In German,
        // 1234.5 with two decimals reads 1.234,50 and December's short name is Dez.; in English
        // they are 1,234.50 and Dec.
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Ja"));
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QString("1.234,50"));
        QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat), QString("Dez."));
        haupt.SwitchLanguage("e");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QString("1,234.50"));
        QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat), QString("Dec"));
        haupt.SwitchLanguage("d");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    }

    // A machine without a locale of its own gives no date order: the language's is taken; a
    // machine's own order stays.
    void theDateOrderOfAMachineWithoutLocaleFollowsTheLanguage() {
        // The C locale has no date order of its own, so the separator comes from the language: '.'
        // for d and '/' for e. A real locale such as US English yields a null QChar, meaning its
        // own order is kept.
        const QLocale ohne = QLocale::c();
        QCOMPARE(Datumstrenner_Ohne_Systemgebietsschema(ohne, "d"), QChar('.'));
        QCOMPARE(Datumstrenner_Ohne_Systemgebietsschema(ohne, "e"), QChar('/'));
        QVERIFY(Datumstrenner_Ohne_Systemgebietsschema(QLocale(QLocale::English,
                                                               QLocale::UnitedStates),
                                                       "d")
                    .isNull());
    }

    // The program's version is the project's; the reference data's version is shown apart and
    // named as such.
    void theInfoWindowShowsBothVersionsApart() {
        // DBVersion=1.6 in the configuration must appear as its own label, next to but apart from
        // the program version label; the failure message lists every label text, joined by bars.
        Umgebung u("[Sprache]\nSprache=d\n[DBVersion]\nDBVersion=1.6\n");
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QStringList texte;
        for (const QLabel* l : haupt.zeigen("Info")->findChildren<QLabel*>()) texte << l->text();
        QVERIFY2(texte.contains("Version " + Programmversion()), qPrintable(texte.join("|")));
        QVERIFY2(texte.contains("Version der Referenzdaten: 1.6"), qPrintable(texte.join("|")));
        QCOMPARE(Programmtitel(), "Quillmark " + Programmversion());
    }

    // L_2_9_1 is the German item, so triggering it while German is active must leave margin.INI
    // unchanged and the ticks where they were.
    void switchingToTheActiveLanguageWritesNothing() {
        Umgebung u;
        const QString vorher = u.ordner.lesen("margin.INI");
        TMain haupt(u.ordner.pfad(), u.dialoge);
        haupt.aktion("L_2_9_1")->trigger();
        QCOMPARE(u.ordner.lesen("margin.INI"), vorher);
        QVERIFY(haupt.aktion("L_2_9_1")->isChecked());
        QVERIFY(!haupt.aktion("L_2_9_2")->isChecked());
    }

    // With one typed row and a calculation date of 7 March 2008, New asks confirmation 2.
    // Answering no keeps the row but still resets the date to today; answering yes leaves a single
    // empty row.
    void newKeepsRefusedRowsButSetsTodaysDate() {
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        datenbankWaehlen(haupt, "BT_Alles");
        auto* eingabe = static_cast<TEingabe*>(haupt.fenster("Eingabe"));
        eingabe->logik().feldGeaendert(0, "Prod_Neu", "ODAX");
        Programm::instanz().Berechnungsdatum = QDate(2008, 3, 7);

        // The answer is queued before the trigger, so the recording dialogs have it ready when the
        // confirmation is asked.
        u.dialoge.antworten({false});
        haupt.aktion("L_1_1")->trigger();
        QCOMPARE(u.dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{2});
        QCOMPARE(Sql::wert(Datenbank::verbindung(), "SELECT count(*) FROM Eingabe").toInt(), 1);
        QCOMPARE(Programm::instanz().Berechnungsdatum, QDate::currentDate());

        u.dialoge.antworten({true});
        haupt.aktion("L_1_1")->trigger();
        QCOMPARE(eingabe->modell()->rowCount(), 1);
        QVERIFY(eingabe->logik().tabelle().zeile(0).Produkte.isEmpty());
    }

    // The help folder holds an index page linking to 100.html. Help in the input window opens
    // 100.html, while Info, which has no topic here, opens the index. Each time the help window's
    // title is the page's own title element.
    void helpOpensAtTheActiveWindowsTopic() {
        Umgebung u;
        QDir(u.ordner.pfad()).mkpath("hlp/QUILM2");
        u.ordner.schreiben("hlp/QUILM2/index.html",
                           "<title>Start</title><a href=\"100.html\">Eingabe</a>");
        u.ordner.schreiben("hlp/QUILM2/100.html", "<title>Eingabe</title>");
        TMain haupt(u.ordner.pfad(), u.dialoge);
        haupt.show();
        datenbankWaehlen(haupt, "BT_Alles");
        haupt.zeigen("Eingabe");
        haupt.aktion("L_3_1")->trigger();
        // The help window is a child of the main window, so findChild finds the same instance both
        // times help is called.
        auto* hilfe = haupt.findChild<THilfe*>();
        QVERIFY(hilfe && hilfe->isVisible());
        QVERIFY(hilfe->seite().endsWith("hlp/QUILM2/100.html"));

        QCOMPARE(hilfe->windowTitle(), QString("Eingabe"));

        haupt.zeigen("Info");
        haupt.aktion("L_3_1")->trigger();
        QVERIFY(hilfe->seite().endsWith("hlp/QUILM2/index.html"));
        QCOMPARE(hilfe->windowTitle(), QString("Start"));
        // A link followed by keyboard names its page; Escape closes the help.
        auto* browser = hilfe->findChild<QTextBrowser*>();
        // Tab moves the browser's focus to the index's only link, and Return follows it.
        QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
        QTRY_VERIFY(hilfe->seite().endsWith("hlp/QUILM2/100.html"));
        QCOMPARE(hilfe->windowTitle(), QString("Eingabe"));
        QTest::keyClick(browser, Qt::Key_Escape);
        QVERIFY(!hilfe->isVisible());
    }

    // With no help folder in the program folder, Help gives exactly one message, which names
    // QUILM2, and the help film item gives error 80.
    void missingHelpAndHelpFilmAreReported() {
        Umgebung u;
        TMain haupt(u.ordner.pfad(), u.dialoge);
        haupt.aktion("L_3_1")->trigger();
        QCOMPARE(u.dialoge.meldungen().size(), size_t(1));
        QVERIFY(u.dialoge.meldungen()[0].text.contains("QUILM2"));
        haupt.aktion("L_3_4")->trigger();
        QCOMPARE(u.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{80});
    }

    // Beside a maximised input window in a small main window, every window opens wholly in the
    // part of the work area the user sees; a fixed-size window shows its frame above the
    // maximised one, which stays maximised.
    void childWindowsOpenInsideTheVisibleWorkArea() {
        // The saved input size of 1000 by 600 does not fit an 800 by 560 main window, so the input
        // frame must be reduced to lie inside the visible viewport.
        Umgebung u(kGrosseEingabe);
        TMain haupt(u.ordner.pfad(), u.dialoge);
        gezeigtMitDatenbank(haupt, QSize(800, 560));
        const QWidget* sichtbar = haupt.arbeitsflaeche()->viewport();
        auto* eingabe = qobject_cast<QMdiSubWindow*>(fensterrahmen(haupt.fenster("Eingabe")));
        QVERIFY2(sichtbar->rect().contains(eingabe->geometry()), "the saved size does not fit");
        // Before each window, the input is made active and maximised, so every window opens beside
        // a maximised one.
        for (const QString& name : Fensterfabrik::namen()) {
            // The results and details windows calculate; the choice is no child window.
            if (QStringList{"Eingabe", "DBWahl", "Ausgabe1", "Ausgabe2"}.contains(name)) continue;
            haupt.arbeitsflaeche()->setActiveSubWindow(eingabe);
            eingabe->showMaximized();
            QWidget* fenster = haupt.zeigen(name);
            QVERIFY2(fenster, qPrintable(name));
            const QWidget* rahmen = fensterrahmen(fenster);
            QVERIFY2(sichtbar->rect().contains(rahmen->geometry()), qPrintable(name));
            // For a fixed-size window, fenster->y() > 0 means its content starts below a visible
            // title bar, and the input must still be maximised.
            if (Fensterfabrik::art(name)->festeGroesse) {
                QVERIFY2(!rahmen->isMaximized(), qPrintable(name));
                QVERIFY2(fenster->y() > 0, qPrintable(name + " has no title bar"));
                QVERIFY2(eingabe->isMaximized(), qPrintable(name));
            }
            // The progress and calculation notes stay until their run ends.
            fensterSchliessen(fenster);
        }
    }

    // The input window keeps its saved size where it fits, and comes back into view when shown
    // again in a main window made smaller. A window that cannot shrink to the work area starts
    // at its top left corner, and the work area scrolls to the rest.
    void theSavedSizeWhereItFitsAndBackIntoViewWhereItDoesNot() {
        // At 1400 by 900 the saved 1000 by 600 fits and is kept. Moved to 300,200, its right edge
        // lies at 1300, past an 800-wide work area, so zeigen must bring it back inside.
        Umgebung u(kGrosseEingabe);
        TMain haupt(u.ordner.pfad(), u.dialoge);
        gezeigtMitDatenbank(haupt, QSize(1400, 900));
        QWidget* eingabe = fensterrahmen(haupt.fenster("Eingabe"));
        QCOMPARE(eingabe->size(), QSize(1000, 600));

        eingabe->move(300, 200);
        haupt.resize(800, 560);
        // The work area takes its new width only after layout events, hence the retried compare.
        QTRY_COMPARE(haupt.arbeitsflaeche()->width(), 800);
        haupt.zeigen("Eingabe");
        QVERIFY(haupt.arbeitsflaeche()->viewport()->rect().contains(eingabe->geometry()));

        // At 420 by 300, Zins cannot shrink to the work area, so it opens at 0,0 and both scroll
        // bars get a range.
        haupt.resize(420, 300);
        QTRY_COMPARE(haupt.arbeitsflaeche()->width(), 420);
        QCOMPARE(fensterrahmen(haupt.zeigen("Zins"))->pos(), QPoint(0, 0));
        QVERIFY(haupt.arbeitsflaeche()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(haupt.arbeitsflaeche()->verticalScrollBar()->maximum() > 0);
    }

    // The title names the program with its version, the open database in the program's language
    // (by the file's own mark, not by the button) and, once it has one, the portfolio's name.
    void theTitleNamesTheDatabaseAndThePortfolio_data() {
        // Columns: the button pressed, whether Quilm.abs is laid down beforehand marked as
        // derivatives, and the German and English names expected in the title.
        QTest::addColumn<QByteArray>("knopf");
        QTest::addColumn<bool>("alsDerivateMarkiert");
        QTest::addColumn<QString>("deutsch");
        QTest::addColumn<QString>("englisch");
        QTest::newRow("all products") << QByteArray("BT_Alles") << false << "Alle Produkte"
                                      << "All Products";
        QTest::newRow("derivatives") << QByteArray("BT_Derivate") << false << "Derivate"
                                     << "Derivatives";
        // BT_Alles is pressed, yet the title must say derivatives, because the file's own mark
        // decides.
        QTest::newRow("a file marked as derivatives")
            << QByteArray("BT_Alles") << true << "Derivate"
            << "Derivatives";
    }

    void theTitleNamesTheDatabaseAndThePortfolio() {
        QFETCH(QByteArray, knopf);
        QFETCH(bool, alsDerivateMarkiert);
        QFETCH(QString, deutsch);
        QFETCH(QString, englisch);
        // The callback receives the test folder; for the marked row it lays an empty Quilm.abs
        // there, marked as derivatives.
        Programmlauf p({}, knopf.constData(), [&](const TestOrdner& ordner) {
            if (alsDerivateMarkiert)
                Datenbank::leerAnlegen(ordner.datei("Quilm.abs"), Datenbankart::Derivate);
        });
        // Parts of the title are joined by a spaced en dash. Typing a project name appends it, and
        // a language switch changes only the database part.
        const QString programm = Programmtitel() + " – ";
        QCOMPARE(p.haupt->windowTitle(), programm + deutsch);
        QTest::keyClicks(p.eingabe->projekt(), "Absicherung");
        QCOMPARE(p.haupt->windowTitle(), programm + deutsch + " – Absicherung");
        p.haupt->SwitchLanguage("e");
        QCOMPARE(p.haupt->windowTitle(), programm + englisch + " – Absicherung");
    }

    // Saving names the portfolio in the title, a new portfolio takes the name away, opening the
    // saved one brings it back.
    void theTitleFollowsSavingNewAndOpening() {
        // optionszeile is called with 0 before Save, so the portfolio has a row to store.
        Programmlauf p;
        const QString titel = Programmtitel() + " – Alle Produkte";
        p.optionszeile(0);
        p.haupt->aktion("L_1_3")->trigger();
        auto* speichern = dynamic_cast<TSpeichern*>(p.haupt->fenster("Speichern"));
        QVERIFY(speichern);
        speichern->name()->selectAll();
        QTest::keyClicks(speichern->name(), "buch");
        QTest::keyClick(speichern->name(), Qt::Key_Return);
        QTRY_VERIFY(!p.haupt->IsChildOpen("Speichern"));
        // The name typed as buch shows in the title as BUCH.
        QCOMPARE(p.haupt->windowTitle(), titel + " – BUCH");

        // The answer is queued before New, so its confirmation is met with yes and the name leaves
        // the title.
        p.dialoge.antworten({true});
        p.haupt->aktion("L_1_1")->trigger();
        QCOMPARE(p.haupt->windowTitle(), titel);

        p.haupt->aktion("L_1_2")->trigger();
        auto* oeffnen = dynamic_cast<TOeffnen*>(p.haupt->fenster("Oeffnen"));
        QVERIFY(oeffnen);
        // Return on the open dialog's grid opens the saved portfolio, which brings the name back.
        QTest::keyClick(oeffnen->gitter(), Qt::Key_Return);
        QTRY_VERIFY(!p.haupt->IsChildOpen("Oeffnen"));
        QCOMPARE(p.haupt->windowTitle(), titel + " – BUCH");
    }

    // Pemby_Export=TRUE in the configuration makes the export item visible; without it the item
    // stays hidden.
    void maintenanceItemFollowsTheConfiguration() {
        Umgebung u("[Sprache]\nSprache=d\n[Pemby]\nPemby_Export=TRUE\n");
        TMain haupt(u.ordner.pfad(), u.dialoge);
        QVERIFY(haupt.aktion("Export1")->isVisible());
    }
};

QTEST_MAIN(TMainTest)
#include "TMainTest.moc"
