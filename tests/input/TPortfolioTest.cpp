// The save and open windows driven through the menu, the keyboard and the navigator.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "input/Portfolioablage.h"
#include "input/TOeffnen.h"
#include "input/TSpeichern.h"
#include "shell/Navigator.h"
#include "store/Sql.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

class TPortfolioTest : public QObject {
    Q_OBJECT

    // The window of that name after its menu entry was chosen, or nullptr.
    template <class T> static T* ueberMenue(Programmlauf& p, const char* aktion, const char* name) {
        p.haupt->aktion(aktion)->trigger();
        // dynamic_cast gives nullptr both when no window of that name is open and when the open
        // one is of another class, so the callers' QVERIFY catches either case.
        return dynamic_cast<T*>(p.haupt->fenster(name));
    }

    // Opens the save window through its menu entry, types the name over the proposal, confirms
    // with Return and waits up to two seconds for the window to close. A failing QVERIFY here
    // marks the test failed but returns only from this helper.
    static void speichern(Programmlauf& p, const QString& name) {
        auto* s = ueberMenue<TSpeichern>(p, "L_1_3", "Speichern");
        QVERIFY(s);
        // Selecting first makes the typed keys replace the proposed name instead of being added to
        // it.
        s->name()->selectAll();
        QTest::keyClicks(s->name(), name);
        QTest::keyClick(s->name(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Speichern"); }, 2000));
    }

    // The rows of Eingabe as the database file holds them, read through a connection of their own.
    static QStringList eingabeImFile(const QString& datei) {
        QStringList zeilen;
        {
            // The connection has its own name so it reads the file apart from the program's
            // connection. The inner block ends db and the query before removeDatabase, which wants
            // no handle to the connection left.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "EingabeImFile");
            db.setDatabaseName(datei);
            if (db.open()) {
                QSqlQuery q("SELECT * FROM Eingabe ORDER BY rowid", db);
                while (q.next()) {
                    QStringList werte;
                    // Each row becomes its column values joined by '|', so comparing two lists
                    // compares every column of every row in rowid order.
                    for (int i = 0; i < q.record().count(); ++i) werte << q.value(i).toString();
                    zeilen << werte.join('|');
                }
            }
        }
        QSqlDatabase::removeDatabase("EingabeImFile");
        return zeilen;
    }

private slots:
    // initTestCase runs once before all test functions, so the windows are registered for every
    // test below.
    void initTestCase() { Fenster_Eintragen(); }

    void savingTakesTheTypedNameInUpperCaseWithEnter() {
        Programmlauf p;
        p.optionszeile(0);
        auto* s = ueberMenue<TSpeichern>(p, "L_1_3", "Speichern");
        QVERIFY(s);
        // The name field starts with the proposal "NAME" before anything is typed.
        QCOMPARE(s->name()->text(), QString("NAME"));
        QCOMPARE(s->windowTitle(), QString("Portfolio speichern"));
        s->name()->selectAll();
        QTest::keyClicks(s->name(), "buch a");
        // Lowercase keys already show up in upper case while typing, before anything is saved.
        QCOMPARE(s->name()->text(), QString("BUCH A"));
        QTest::keyClick(s->name(), Qt::Key_Return);
        // Return saves at once; the only error-source message shown is number 23, and the window
        // then closes.
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{23});
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Speichern"); }, 2000));
        QCOMPARE(p.eingabe->projekt()->text(), QString("BUCH A"));
        // The saved name reaches both the project field of the input window and the first entry of
        // the stored portfolio list.
        QCOMPARE(Portfolioablage::liste(p.logik().db()).front().Name, QString("BUCH A"));
    }

    void aRowOfTheGridGivesItsNameAndRefusingToReplaceKeepsTheWindow() {
        Programmlauf p;
        p.optionszeile(0);
        speichern(p, "ALT");
        auto* s = ueberMenue<TSpeichern>(p, "L_1_3", "Speichern");
        QVERIFY(s);
        // The one row is the portfolio saved by speichern just before.
        QCOMPARE(s->gitter()->model()->rowCount(), 1);
        // Clicking the centre of the first cell selects that row, which copies its name into the
        // name field.
        QTest::mouseClick(s->gitter()->viewport(), Qt::LeftButton, {},
                          s->gitter()->visualRect(s->gitter()->model()->index(0, 0)).center());
        QCOMPARE(s->name()->text(), QString("ALT"));
        p.dialoge.leeren();
        // The queued No answers the replace question (special confirmation 1), so nothing is
        // overwritten and the window stays open.
        p.dialoge.antworten({false});
        QTest::mouseClick(s->ausfuehren(), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Spezialbestaetigung), std::vector<int>{1});
        QVERIFY(p.haupt->IsChildOpen("Speichern"));
        // Escape on the grid closes the window without saving.
        QTest::keyClick(s->gitter(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Speichern"); }, 2000));
    }

    // The open window shows only when the user lets the current portfolio go.
    void openingAsksFirstAndRestoresTheRowsAtTheSavedDate() {
        Programmlauf p;
        p.optionszeile(0);
        speichern(p, "BUCH");
        const Position gespeichert = p.zeile(0);
        const QDate tag = p.logik().zustand().Berechnungsdatum;

        // Opening first asks whether to let the current portfolio go; No keeps the window from
        // showing and leaves the one row in the table.
        p.dialoge.antworten({false});
        p.haupt->aktion("L_1_2")->trigger();
        QVERIFY(!p.haupt->IsChildOpen("Oeffnen"));
        QCOMPARE(p.logik().tabelle().anzahl(), 1);

        p.dialoge.leeren();
        auto* o = ueberMenue<TOeffnen>(p, "L_1_2", "Oeffnen");
        QVERIFY(o);
        // This time the question, confirmation 2, is asked once more and the window opens.
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{2});
        // The window preselects the last saved portfolio and the option of the saved date.
        QCOMPARE(o->name()->text(), QString("BUCH"));
        QVERIFY(o->wahlGespeichert()->isChecked());
        // The dated caption keeps the key of the label text.
        QCOMPARE(o->wahlGespeichert()->text(),
                 "&" + Portfolioablage::gespeichertesDatumText(tag, "d"));
        // Return on the grid opens the selected portfolio and closes the window.
        QTest::keyClick(o->gitter(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Oeffnen"); }, 2000));
        QCOMPARE(p.logik().tabelle().anzahl(), 1);
        // The reopened row matches the saved one in input and derived fields alike.
        for (const char* feld : {"Produkte", "Laufzeit", "Basispreis", "ProduktArt", "LS", "Anzahl",
                                 "TradePrice", "ImplVola", "Betrag"})
            QCOMPARE(p.zeile(0).wert(feld), gespeichert.wert(feld));
        QCOMPARE(p.eingabe->projekt()->text(), QString("BUCH"));
        // The date field goes back to the calculation date in force when the portfolio was saved.
        QCOMPARE(p.eingabe->datum()->date(), tag);
    }

    // Open and Import ask first and keep the positions until a portfolio or a file has been
    // chosen: closing the open window or cancelling the file choice changes nothing, in the
    // grid or in the file. Open asks again while its window is open; "No" takes the window away.
    void cancellingOpenOrImportKeepsThePositions() {
        Programmlauf p;
        p.optionszeile(0);
        speichern(p, "BUCH");
        // setText does not emit textEdited, so the signal is emitted by hand to make the program
        // see a user edit of the project name.
        p.eingabe->projekt()->setText("ENTWURF");
        emit p.eingabe->projekt()->textEdited("ENTWURF");
        const QString datei = p.logik().db().databaseName();
        const QStringList eingabe = eingabeImFile(datei);
        // The raw content of the database file before any step; comparing it at the end shows that
        // nothing was written to the file.
        const QByteArray vorher = datenbankstand(datei).inhalt;
        QCOMPARE(eingabe.size(), 1);
        p.dialoge.leeren();

        auto* o = ueberMenue<TOeffnen>(p, "L_1_2", "Oeffnen");
        QVERIFY(o);
        QCOMPARE(eingabeImFile(datei), eingabe);
        // Choosing Open again while its window is open asks again and, without a No, leaves the
        // window open.
        p.haupt->aktion("L_1_2")->trigger();
        QVERIFY(p.haupt->IsChildOpen("Oeffnen"));
        p.dialoge.antworten({false});
        // With No queued, the repeated question takes the open window away.
        p.haupt->aktion("L_1_2")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Oeffnen"); }, 2000));
        o = ueberMenue<TOeffnen>(p, "L_1_2", "Oeffnen");
        QVERIFY(o);
        // The close button is found by its object name.
        QTest::mouseClick(o->findChild<QPushButton*>("Schliessen"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Oeffnen"); }, 2000));

        // Import asks first and then offers the file choice "Datei", which the test environment
        // cancels.
        p.haupt->aktion("L_1_5")->trigger();
        QCOMPARE(p.dialoge.wahldialoge(), std::vector<QString>{"Datei"});
        // Five confirmations of number 2 so far: the opens at 141, 144, 147 and 149, and the
        // import at 154.
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>(5, 2));

        // After the cancelled open and import, the grid still holds its one row with product OSXA
        // and the edited project name.
        QCOMPARE(p.eingabe->modell()->rowCount(), 1);
        QCOMPARE(p.eingabe->modell()
                     ->index(0, p.eingabe->modell()->spalteVon("Prod_Neu"))
                     .data()
                     .toString(),
                 QString("OSXA"));
        QCOMPARE(p.eingabe->projekt()->text(), QString("ENTWURF"));
        QCOMPARE(eingabeImFile(datei), eingabe);
        QCOMPARE(datenbankstand(datei).inhalt, vorher);
    }

    void theNavigatorMovesAndDeletesAfterConfirmation() {
        Programmlauf p;
        p.optionszeile(0);
        speichern(p, "A");
        speichern(p, "B");
        auto* o = ueberMenue<TOeffnen>(p, "L_1_2", "Oeffnen");
        QVERIFY(o);
        // Letzter moves to the last row of the two saved, B.
        o->navigator()->aktion(Navigator::Letzter)->trigger();
        QCOMPARE(o->name()->text(), QString("B"));
        p.dialoge.antworten({false});
        o->navigator()->aktion(Navigator::Loeschen)->trigger();
        // A No to the delete question keeps both rows.
        QCOMPARE(o->gitter()->model()->rowCount(), 2);
        p.dialoge.antworten({true});
        o->navigator()->aktion(Navigator::Loeschen)->trigger();
        // After Yes, B is gone, the selection falls to A, and the stored table holds no row named
        // B.
        QCOMPARE(o->gitter()->model()->rowCount(), 1);
        QCOMPARE(o->name()->text(), QString("A"));
        QCOMPARE(Sql::wert(p.logik().db(), "SELECT count(*) FROM Speichern_2 WHERE "
                                           "SpeicherName = 'B'")
                     .toInt(),
                 0);
    }

    void aLanguageSwitchRelabelsBothWindows() {
        Programmlauf p;
        p.optionszeile(0);
        speichern(p, "A");
        auto* s = ueberMenue<TSpeichern>(p, "L_1_3", "Speichern");
        // zeigen opens the open window directly, without the menu entry, so both windows are open
        // when the language changes.
        auto* o = static_cast<TOeffnen*>(p.haupt->zeigen("Oeffnen"));
        QVERIFY(s && o);
        // Switching to "e" relabels the windows that are already open: titles, option captions
        // with their & keys, and navigator tooltips.
        p.haupt->SwitchLanguage("e");
        QCOMPARE(s->windowTitle(), QString("Save Portfolio"));
        QCOMPARE(o->windowTitle(), QString("Open Portfolio"));
        // Only the start of the saved-date caption is checked, because the date follows it.
        QVERIFY(o->wahlGespeichert()->text().startsWith("Sa&ved Date - "));
        QCOMPARE(o->wahlAktuell()->text(), QString("Current &Date"));
        QCOMPARE(o->navigator()->aktion(Navigator::Loeschen)->toolTip(), QString("Delete record"));
    }
};

QTEST_MAIN(TPortfolioTest)
#include "TPortfolioTest.moc"
