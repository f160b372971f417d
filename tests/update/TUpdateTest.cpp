// The update window, its progress window and the update path window, driven through the menu
// and the buttons.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "shell/Datumsanzeige.h"
#include "shell/Fensterrahmen.h"
#include "shell/Konfiguration.h"
#include "store/Sql.h"
#include "update/Demodaten.h"
#include "update/TFehler_Updatepfad.h"
#include "update/TxUpdate.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>

namespace {

// The update files of the business day before today, as the program's calendar counts.
QString datumstext(Programmlauf& p) {
    const Datum tag =
        Geschaeftstag_Vor(ausQDate(QDate::currentDate()), FeiertageLesen(p.logik().db()));
    return QString::fromStdString(tag.iso()).remove('-');
}

void lokalEinrichten(const QString& verzeichnis) {
    Konfiguration::Updateeinstellungen e;
    e.lokal = true;
    e.pfadLokal = verzeichnis;
    Konfiguration(Programm::instanz().konfigurationsdatei).updateeinstellungenSchreiben(e);
}

int anzahl(Programmlauf& p, const char* tabelle) {
    return Sql::wert(p.logik().db(), QString("SELECT count(*) FROM %1").arg(tabelle)).toInt();
}

const char* const kVeZeile = "              30  1.0000  0.000 16.000  2.000 -9.000\n";

// The shipped demo files as the update files of the business day before today, both product
// files among them, in the local update directory of the configuration.
void updatedateienBereitstellen(Programmlauf& p) {
    const QString lokal = p.ordner.datei("lokal/");
    lokalEinrichten(lokal);
    QDir().mkpath(lokal);
    const QString d = datumstext(p);
    const std::pair<QString, const char*> dateien[] = {
        {"update_produkte12.txt", "update_produkte12.txt"},
        {"update_produkte_der12.txt", "update_produkte_der12.txt"},
        {"mp" + d + ".txt", "mp_demo.txt"},
        {"ms" + d + ".txt", "ms_demo.txt"},
        {"ve" + d + ".txt", "ve_demo.txt"},
        {"pa" + d + ".txt", "pa_demo.txt"}};
    for (const auto& [name, demo] : dateien)
        kopieren(p.ordner.datei(QString("data/") + demo), lokal + name);
}

// The rows of a query, columns joined by "|".
QStringList zeilen(Programmlauf& p, const QString& sql) {
    QStringList alle;
    QSqlQuery q = Sql::ausfuehren(p.logik().db(), sql);
    while (q.next()) {
        QStringList z;
        for (int i = 0; i < q.record().count(); ++i) z << q.value(i).toString();
        alle << z.join('|');
    }
    return alle;
}

// Everything a window's labels say.
QString labeltexte(QWidget* fenster) {
    QStringList texte;
    for (const QLabel* l : fenster->findChildren<QLabel*>()) texte << l->text();
    return texte.join('\n');
}

// Per product what the user entered and the product file does not bring.
QStringList preiseUndDividenden(Programmlauf& p) {
    QStringList spalten = {"Produkt", "AktPreis", "UnderlyingPrice", "Dividende", "DividendenTage"};
    for (int i = 1; i <= 20; ++i) spalten << QString("Preis_Faelligkeit_%1").arg(i);
    return zeilen(p, "SELECT " + spalten.join(", ") + " FROM Produkt ORDER BY Produkt");
}

// The classes and groups as the product and margin parameter files leave them.
QStringList klassenUndGruppen(Programmlauf& p) {
    return zeilen(p, "SELECT * FROM MarginKlasse ORDER BY MarginKlasse") +
           zeilen(p, "SELECT * FROM MarginGruppe ORDER BY MarginGruppe");
}

} // namespace

class TUpdateTest : public QObject {
    Q_OBJECT

    static TxUpdate* updatefenster(Programmlauf& p) {
        p.haupt->aktion("L_2_12")->trigger();
        return dynamic_cast<TxUpdate*>(p.haupt->fenster("Update"));
    }

private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // A local update through the window: the progress window while it runs, the success
    // message, a second start meanwhile only shows the progress.
    // The wrapped explanations of the update window never run into each other, in either
    // language; where the window is lower than they need, its content scrolls.
    void theExplanationsOfTheUpdateWindowDoNotOverlap() {
        Programmlauf p;
        for (const char* sprache : {"d", "e"}) {
            p.haupt->SwitchLanguage(sprache);
            auto* u = p.haupt->zeigen("Update");
            QApplication::processEvents();
            std::vector<QRect> belegt;
            for (const QLabel* l : u->findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().isEmpty()) continue;
                const QRect r(l->mapTo(u, QPoint(0, 0)), l->size());
                QVERIFY2(r.height() >= l->heightForWidth(l->width()) || !l->wordWrap(),
                         qPrintable(l->text()));
                for (const QRect& anderes : belegt)
                    QVERIFY2(!anderes.intersects(r), qPrintable(sprache + l->text()));
                belegt.push_back(r);
            }
            fensterSchliessen(u);
            QApplication::processEvents();
        }
    }

    void aLocalUpdateRunsWithItsProgressWindowAndOnlyOnce() {
        Programmlauf p;
        lokalEinrichten(p.ordner.datei("lokal/"));
        QDir().mkpath(p.ordner.datei("lokal"));
        p.ordner.schreiben("lokal/ve" + datumstext(p) + ".txt", kVeZeile);
        const int fppara = anzahl(p, "FPPARA");
        TxUpdate* u = updatefenster(p);
        QVERIFY(u);
        bool fortschrittGesehen = false;
        QTimer::singleShot(0, [&] {
            fortschrittGesehen = p.haupt->IsChildOpen("Update_Database");
            QTest::mouseClick(u->knopf("BitBtn7"), Qt::LeftButton);
        });
        QTest::mouseClick(u->knopf("BitBtn6"), Qt::LeftButton);
        QVERIFY(fortschrittGesehen);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{90});
        QCOMPARE(anzahl(p, "vola_shifts"), 1);
        QCOMPARE(anzahl(p, "FPPARA"), fppara);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Update_Database"); }, 2000));
        QVERIFY(p.eingabe->isEnabled());

        p.dialoge.leeren();
        p.dialoge.antworten({false});
        QTest::mouseClick(u->knopf("BitBtn2"), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{15});
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{});
    }

    // Ending the program while an update runs stops it; the file's import is undone.
    void endingTheProgramDuringAnUpdateLeavesTheDatabaseAsBefore() {
        Programmlauf p;
        lokalEinrichten(p.ordner.datei("lokal/"));
        QDir().mkpath(p.ordner.datei("lokal"));
        QString zeilen;
        for (int i = 0; i < 200; ++i) zeilen += kVeZeile;
        p.ordner.schreiben("lokal/ve" + datumstext(p) + ".txt", zeilen);
        const int vorher = anzahl(p, "vola_shifts");
        TxUpdate* u = updatefenster(p);
        QTimer::singleShot(0, [&] { p.haupt->aktion("L_1_11")->trigger(); });
        QTest::mouseClick(u->knopf("BitBtn6"), Qt::LeftButton);
        QCOMPARE(anzahl(p, "vola_shifts"), vorher);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Update_Database"); }, 2000));
        QVERIFY(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung).empty());
        Programm::instanz().beendenAngefordert = false;
    }

    // The full update replaces products, classes and groups by the product file, but every
    // product it names again keeps the prices and dividends the user works with: a position that
    // passed the check before passes it after.
    void theFullUpdateKeepsThePricesOfTheProductsFoundAgain() {
        Programmlauf p;
        updatedateienBereitstellen(p);
        p.optionszeile(0);
        QPushButton* pruefen = p.eingabe->findChild<QPushButton*>("BitBtn3");
        QTest::mouseClick(pruefen, Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{72});
        p.dialoge.leeren();
        const QStringList preise = preiseUndDividenden(p);
        const QStringList klassen = klassenUndGruppen(p);
        QCOMPARE(preise.size(), 68);

        TxUpdate* u = updatefenster(p);
        QTest::mouseClick(u->knopf("BitBtn4"), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{90});
        QCOMPARE(preiseUndDividenden(p), preise);
        QCOMPARE(klassenUndGruppen(p), klassen);
        QCOMPARE(zeilen(p, "SELECT Produkte FROM Datenbankart"), QStringList{"Alle"});

        p.dialoge.leeren();
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Update_Database"); }, 2000));
        u->knopf("BitBtn1")->click();
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Update"); }, 2000));
        QTest::mouseClick(pruefen, Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{72});
        QVERIFY(!p.haupt->IsChildOpen("Fehlerprotokoll"));
    }

    // A file's name never decides what an update does to it: an all-products database opened as
    // "Quillmark Derivate" is asked about as one, and keeps its equities and bonds through the
    // full update.
    void aRenamedDatabaseIsUpdatedAsWhatItHolds() {
        Programmlauf p({}, "BT_Derivate", [](const TestOrdner& o) {
            Demodaten::anlegen(o.datei("Quilm_Derivate.abs"), false, o.datei("data"));
        });
        QCOMPARE(p.logik().db().databaseName(), p.ordner.datei("Quilm_Derivate.abs"));
        updatedateienBereitstellen(p);
        const QStringList preise = preiseUndDividenden(p);
        const QStringList klassen = klassenUndGruppen(p);
        TxUpdate* u = updatefenster(p);
        p.dialoge.antworten({false});
        QTest::mouseClick(u->knopf("BitBtn3"), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{14});

        QTest::mouseClick(u->knopf("BitBtn4"), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{90});
        QCOMPARE(preiseUndDividenden(p), preise);
        QCOMPARE(zeilen(p, "SELECT count(*) FROM Produkt WHERE Art IN ('E', 'B')"),
                 QStringList{"11"});
        QCOMPARE(klassenUndGruppen(p), klassen);
        QCOMPARE(zeilen(p, "SELECT Produkte FROM Datenbankart"), QStringList{"Alle"});
    }

    void thePathWindowLocksThePagesAndStoresWithTrailingSeparators() {
        Programmlauf p;
        TxUpdate* u = updatefenster(p);
        u->knopf("Button1")->click();
        auto* f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->fenster("Fehler_Updatepfad"));
        QVERIFY(f);
        QCOMPARE(f->datum()->text(), datumMitMonat(QDate::currentDate(), "d"));
        QVERIFY(!f->immerLokal()->isChecked() && f->feld("Edit1")->isEnabled());
        f->immerLokal()->click();
        QVERIFY(!f->feld("Edit1")->isEnabled() && !f->feld("Edit3")->isEnabled());
        QVERIFY(f->feld("Edit4")->isEnabled() && f->feld("Edit5")->isEnabled());

        f->feld("Edit5")->setText("http://proxy.intern:3128");
        f->mitProxy()->setChecked(true);
        f->knopf("BitBtn3")->click();
        QVERIFY(!f->immerLokal()->isChecked() && f->feld("Edit1")->isEnabled());
        QCOMPARE(f->feld("Edit4")->text(), Programm::instanz().orte.daten + "Update_local");
        QCOMPARE(f->feld("Edit5")->text(), QString("http://proxy.intern:3128"));
        QVERIFY(f->mitProxy()->isChecked());

        p.dialoge.dateien({"/daten/update/mp20250513.txt"});
        f->knopf("BitBtn4")->click();
        QCOMPARE(p.dialoge.dateiordner().back(), Programm::instanz().orte.daten + "Update_local");
        QCOMPARE(f->feld("Edit4")->text(), QString("/daten/update/"));

        f->feld("Edit1")->setText("https://seiten.example/derivate");
        f->knopf("BitBtn2")->click();
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Fehler_Updatepfad"); }, 2000));
        const Konfiguration k(Programm::instanz().konfigurationsdatei);
        QCOMPARE(k.updatepfadDerivate(Konfiguration::Vorgabe::Download),
                 QString("https://seiten.example/derivate/"));
        QCOMPARE(k.proxyServer(Konfiguration::Vorgabe::Download),
                 QString("http://proxy.intern:3128/"));
        QCOMPARE(k.updatepfadLokal(), QString("/daten/update/"));
        QVERIFY(k.ifProxy() && !k.updateLokal());

        p.haupt->zeigen("Fehler_Updatepfad");
        f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->fenster("Fehler_Updatepfad"));
        f->feld("Edit4")->setText("/anders/");
        f->knopf("BitBtn1")->click();
        QCOMPARE(k.updatepfadLokal(), QString("/daten/update/"));
        p.haupt->SwitchLanguage("e");
        f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->zeigen("Fehler_Updatepfad"));
        QCOMPARE(f->datum()->text(), datumMitMonat(QDate::currentDate(), "e"));
    }

    // Opened from the update window the path window says what it sets; only after a download
    // that brought no file does it say the files could not be found.
    void thePathWindowSaysWhyItOpened() {
        Programmlauf p;
        Konfiguration::Updateeinstellungen e;
        e.pfadDatabase = "http://127.0.0.1:9/"; // nobody answers there
        Konfiguration(Programm::instanz().konfigurationsdatei).updateeinstellungenSchreiben(e);
        TxUpdate* u = updatefenster(p);
        u->knopf("Button1")->click();
        auto* f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->fenster("Fehler_Updatepfad"));
        QVERIFY(f);
        QVERIFY(labeltexte(f).contains("Hier legen Sie fest"));
        QVERIFY(!labeltexte(f).contains("nicht automatisch gefunden"));
        p.haupt->SwitchLanguage("e");
        QVERIFY(labeltexte(f).contains("Here you set"));
        QVERIFY(!labeltexte(f).contains("could not be found automatically"));
        p.haupt->SwitchLanguage("d");
        f->knopf("BitBtn1")->click();
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Fehler_Updatepfad"); }, 2000));

        QTest::mouseClick(u->knopf("BitBtn4"), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{95});
        f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->fenster("Fehler_Updatepfad"));
        QVERIFY(f);
        QVERIFY(labeltexte(f).contains("nicht automatisch gefunden"));
        QVERIFY(!labeltexte(f).contains("Hier legen Sie fest"));
    }

    // "Übernehmen" hands back to the update window, also when another window is maximised.
    void applyingThePathsLeavesTheUpdateWindowInFront() {
        Programmlauf p;
        fensterrahmen(p.eingabe)->showMaximized();
        TxUpdate* u = updatefenster(p);
        u->knopf("Button1")->click();
        auto* f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->fenster("Fehler_Updatepfad"));
        QVERIFY(f);
        f->knopf("BitBtn2")->click();
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->IsChildOpen("Fehler_Updatepfad"); }, 2000));
        QCOMPARE(p.haupt->fenster("Update"), u);
        QCOMPARE(p.haupt->arbeitsflaeche()->activeSubWindow(), fensterrahmen(u));
        QVERIFY(u->isVisible());
    }

    // A new user tries the local update with the demo data: the path window writes them as the
    // update files of today into a folder of their own and proposes it; the full update from
    // there then runs and leaves the database, built from the same data today, as it is.
    void theDemoDataServeAsTheLocalUpdateFilesOfToday() {
        Programmlauf p;
        const QString tabellen[] = {"Produkt ORDER BY Produkt",
                                    "FPPARA ORDER BY MarginKlasse, LZIndex",
                                    "MarginKlasse ORDER BY MarginKlasse", "vola_shifts"};
        const auto inhalt = [&] {
            QStringList z;
            for (const QString& t : tabellen) z << zeilen(p, "SELECT * FROM " + t);
            return z;
        };
        const QStringList vorher = inhalt();
        TxUpdate* u = updatefenster(p);
        u->knopf("Button1")->click();
        auto* f = dynamic_cast<TFehler_Updatepfad*>(p.haupt->fenster("Fehler_Updatepfad"));
        QVERIFY(f && f->knopf("BT_Demo") && f->knopf("BT_Demo")->isVisible());
        f->knopf("BT_Demo")->click();
        const QString ordner = Programm::instanz().orte.daten + "Update_Demo";
        const QString d = datumstext(p);
        QCOMPARE(
            QDir(ordner).entryList(QDir::Files, QDir::Name),
            QStringList({"mp" + d + ".txt", "ms" + d + ".txt", "pa" + d + ".txt",
                         "update_produkte12.txt", "update_produkte_der12.txt", "ve" + d + ".txt"}));
        QCOMPARE(p.dialoge.meldungen().size(), size_t(1));
        QVERIFY(p.dialoge.meldungen().front().text.contains(ordner));
        QCOMPARE(f->feld("Edit4")->text(), ordner + "/");
        QVERIFY(f->immerLokal()->isChecked() && !f->feld("Edit1")->isEnabled());

        f->knopf("BitBtn2")->click();
        p.dialoge.leeren();
        QTest::mouseClick(u->knopf("BitBtn4"), Qt::LeftButton);
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{90});
        QCOMPARE(inhalt(), vorher);
    }
};

QTEST_MAIN(TUpdateTest)
#include "TUpdateTest.moc"
