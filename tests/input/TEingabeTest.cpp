/*
 * Qt Test suite for the input window, driven through a Programmlauf fixture that each test slot
 * builds afresh. Tests type values into grid rows, change the date or a price, and click the start
 * button, with the recording dialogs answering any questions that come up. They then check the
 * rows, the windows and the database tables. The date-change test also checks option prices and
 * volatilities against the command-line tool: `maturities` supplies the market data, and `price`
 * or `implvol` supplies the value to compare with.
 */
#include "Fensterliste.h"
#include "Programmlauf.h"
#include "TestUmgebung.h"

#include "input/Eingabelogik.h"
#include "input/Eingabemodell.h"
#include "input/TEingabe.h"
#include "margin/TAusgabe1.h"
#include "refdata/TFehlerprotokoll.h"
#include "refdata/TWaehrung.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Fensterrahmen.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "store/Sql.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

// BitBtn2 is the button whose text the language test reads as "&Berechnungen starten", so one
// click starts a calculation run.
void berechnen(Programmlauf& p) {
    QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
}

// The results window of a run that finished, or nullptr.
TAusgabe1* ergebnisse(Programmlauf& p) {
    // The cast assumes the window registered as "Ausgabe1" is a TAusgabe1. The result is nullptr
    // either when no such window exists or when the run is still going after 30 seconds.
    auto* e = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
    return e && QTest::qWaitFor([&] { return !e->laeuft(); }, 30000) ? e : nullptr;
}

// The date picker closed on a day, the date change dialog answered.
void datumWaehlen(Programmlauf& p, const QDate& tag, int wahl) {
    // The answer is queued before the date is set, because editingFinished raises the date change
    // dialog at once and that dialog takes the queued choice. In the tests below, choice 2 keeps
    // volatilities and reprices, while choice 1 keeps prices.
    p.dialoge.wahlen({wahl});
    p.eingabe->datum()->setDate(tag);
    // setDate from code does not emit editingFinished, so the signal is emitted here to act as a
    // user leaving the field.
    emit p.eingabe->datum()->editingFinished();
}

// An option row priced by the command line on its own: the row's maturity at the date from the
// maturity list, the rate of that maturity and the product's price from the database file. The
// arguments of `price` or `implvol` but the volatility or the price.
QStringList marktAm(Programmlauf& p, const Position& z, const QDate& datum) {
    const QSqlDatabase db = p.logik().db();
    const CliLauf l = cli({"maturities", "--db", db.databaseName(), "--date",
                           datum.toString(Qt::ISODate), "--product", z.Produkte});
    // Each output line is tab-separated: field 0 is an index, field 1 the ISO expiry date and
    // field 2 the maturity label. Only the line whose label equals the row's Laufzeit is used.
    for (const QString& zeile : l.ausgabe.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = zeile.split('\t');
        if (f.value(2) != z.Laufzeit) continue;
        const QDate verfall = QDate::fromString(f[1], Qt::ISODate);
        // The rate column is numbered one above the listed index, so index 0 reads Zinssatz_1.
        double zins = Sql::wert(db, QString("SELECT Zinssatz_%1 FROM Zinsen").arg(f[0].toInt() + 1))
                          .toDouble();
        // A stored rate of zero is replaced by 0.01 before it is passed on.
        if (zins == 0) zins = 0.01;
        const double kurs =
            Sql::wert(db, "SELECT AktPreis FROM Produkt WHERE Produkt = ?", {z.Produkte})
                .toDouble();
        // Numbers are written with 17 significant digits so that the command sees the same doubles
        // the row holds. The day count ends up at index 3, which the date test reads back as the
        // row's Laufzeit_Tage.
        return {"BS",       z.ProduktArt == "P" ? "put" : "call",
                "--days",   QString::number(datum.daysTo(verfall)),
                "--rate",   QString::number(zins, 'g', 17),
                "--strike", QString::number(z.Basispreis, 'g', 17),
                "--spot",   QString::number(kurs, 'g', 17),
                "--json"};
    }
    // Returns an empty list when no maturity line matches; callers check for that case.
    return {};
}

double befehlswert(const QStringList& argumente, const char* feld) {
    const CliLauf l = cli(argumente);
    // Returns -1 when the output has no numeric field of that name.
    return QJsonDocument::fromJson(l.ausgabe.toUtf8()).object().value(feld).toDouble(-1);
}

// Empty when a value of the row lies within the rounding to four decimals of what the command
// computed; otherwise both.
QString abweichung(const Position& z, const QDate& tag, double wert, double befehl) {
    // The tolerance is absolute: 3.12345 against 3.12350 differs by 0.00005 and passes, while a
    // difference of 0.0002 fails.
    if (std::abs(wert - befehl) <= 0.0001) return {};
    return QString("%1 at %2: %3, the command %4")
        .arg(z.Produkte, tag.toString(Qt::ISODate))
        .arg(wert)
        .arg(befehl, 0, 'f', 6);
}

} // namespace

// Each private slot is one test case. The fixture is created inside each slot, so no row, window
// or dialog answer carries over from one test to the next.
class TEingabeTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any test slot.
    void initTestCase() { Fenster_Eintragen(); }

    void anOptionRowIsCompletedAsItIsTyped() {
        Programmlauf p;
        QVERIFY(p.eingabe);
        p.optionszeile(0);
        const Position& z = p.zeile(0);
        QCOMPARE(z.Produkte, QString("OSXA"));
        QCOMPARE(z.MarginKlasse, QString("FSXA"));
        QVERIFY(!z.Prod_Bezeichnung.isEmpty());
        QVERIFY(z.Laufzeit_Tage > 0);
        // Betrag is quantity times traded price times the product's multiplier, which gives 10 ×
        // 150 × multiplier for the row that optionszeile types.
        QCOMPARE(z.Betrag, 10 * 150 * p.logik().referenz().produkt("OSXA")->Multiplikator);
        // Any implied volatility strictly between 1 and 100 is accepted.
        QVERIFY(z.ImplVola > 1 && z.ImplVola < 100);
        QVERIFY(p.eingabe->findChild<QLabel*>("Wert_MarginKlasse")->text() == "FSXA");
        QVERIFY(!p.eingabe->gitter()->isColumnHidden(p.eingabe->modell()->spalteVon("Basispreis")));
    }

    void equityAndBondRowsGetSettlementDatesAndAmounts() {
        Programmlauf p;
        // A business day a week or so back, whatever day the test runs on.
        QDate handel = p.logik().zustand().Berechnungsdatum.addDays(-7);
        // Steps back one day at a time until the date is neither a holiday nor a weekend, so the
        // trade date is valid on whatever day the test runs.
        while (p.logik().istFeiertag(handel) || p.logik().istWochenende(handel))
            handel = handel.addDays(-1);
        const QString text = handel.toString("dd.MM.yyyy");
        p.eingeben(0, "Prod_Neu", "QS0010001012");
        p.eingeben(0, "Handelstag", text);
        p.eingeben(0, "Anzahl", "100");
        p.eingeben(0, "TradePrice", "42");
        QVERIFY(!p.zeile(0).SettlementDays.isEmpty());
        // For the equity, Betrag is simply quantity times price: 100 × 42 = 4200.
        QCOMPARE(p.zeile(0).Betrag, 4200.0);
        QVERIFY(p.eingabe->gitter()->isColumnHidden(p.eingabe->modell()->spalteVon("Laufzeit")));

        // neueZeile adds the row in the logic and zeilenNeuLaden makes the view show it; both are
        // needed before row 1 can be typed into.
        p.logik().neueZeile();
        p.eingabe->zeilenNeuLaden();
        p.eingeben(1, "Prod_Neu", "QS0020002018");
        p.eingeben(1, "Handelstag", text);
        p.eingeben(1, "Anzahl", "100000");
        p.eingeben(1, "TradePrice", "101.5");
        // For the bond the price counts per 100 nominal: 100000 × 101.5 / 100 = 101500, with
        // accrued interest on top.
        QCOMPARE(p.zeile(1).Betrag, 101500.0);
        QVERIFY(p.zeile(1).Stueckzinsen > 0);
    }

    void aWrongLongShortIsRefused() {
        Programmlauf p;
        p.eingeben(0, "Prod_Neu", "FSXA");
        p.eingeben(0, "LS", "X");
        // Exactly one error message, number 65, is expected, and the refused value must not stay
        // in the LS field.
        QCOMPARE(p.dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{65});
        QVERIFY(p.zeile(0).LS.trimmed().isEmpty());
    }

    void movingTheDatePastAMaturityDeletesTheRow() {
        Programmlauf p;
        p.eingeben(0, "Prod_Neu", "FSXA");
        p.eingeben(0, "Laufzeit", p.laufzeit("FSXA", 0));
        p.eingeben(0, "LS", "L");
        // Three days past the row's last trading day is enough to push the row beyond its
        // maturity.
        const QDate spaeter = p.zeile(0).letzterHT.addDays(3);
        p.dialoge.wahlen({1});
        p.eingabe->datum()->setDate(spaeter);
        emit p.eingabe->datum()->editingFinished();
        // Exactly one choice dialog, the date change, is expected, and the row is deleted without
        // any further question.
        QCOMPARE(p.dialoge.wahldialoge(), std::vector<QString>{"Datumsaenderung"});
        QCOMPARE(p.logik().zustand().Berechnungsdatum, spaeter);
        QCOMPARE(p.logik().tabelle().anzahl(), 0);
    }

    // A whole date typed over the date field's selected text, as a user does.
    void aDateTypedOverTheDateFieldIsTaken() {
        Programmlauf p;
        QDateEdit* feld = p.eingabe->datum();
        feld->setFocus();
        feld->findChild<QLineEdit*>()->selectAll();
        // The answer is queued before typing, because Return raises the date change dialog.
        p.dialoge.wahlen({1});
        QTest::keyClicks(feld, "15.01.2030");
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(p.logik().zustand().Berechnungsdatum, QDate(2030, 1, 15));
        QCOMPARE(feld->date(), QDate(2030, 1, 15));
    }

    void aNewPriceAsksAndRepricesTheClass() {
        Programmlauf p;
        p.optionszeile(0);
        const double vorher = p.zeile(0).ImplVola;
        p.eingabe->zeileWaehlen(0);
        p.dialoge.wahlen({1});
        QLineEdit* preis = p.eingabe->preis();
        preis->setFocus();
        // The FocusIn event is delivered directly, in addition to setFocus, so that the field's
        // focus handling runs before the price is typed.
        QFocusEvent fokus(QEvent::FocusIn);
        QApplication::sendEvent(preis, &fokus);
        preis->selectAll();
        QTest::keyClicks(preis, "4950");
        QTest::keyClick(preis, Qt::Key_Return);
        QCOMPARE(p.dialoge.wahldialoge(), std::vector<QString>{"Preisaenderung"});
        QCOMPARE(p.logik().referenz().produkt("FSXA")->AktPreis, 4950.0);
        // The row keeps its traded price of 150. Only the underlying price changes, so the implied
        // volatility recomputed from that unchanged 150 comes out lower.
        QCOMPARE(p.zeile(0).TradePrice, 150.0);
        QVERIFY(p.zeile(0).ImplVola < vorher);
    }

    void anInvalidPortfolioOpensTheErrorLog() {
        Programmlauf p;
        // A row with only a product cannot pass the check. The run must open the error log with at
        // least two entries and must not open a results window.
        p.eingeben(0, "Prod_Neu", "FSXA");
        QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        auto* protokoll = static_cast<TFehlerprotokoll*>(p.haupt->fenster("Fehlerprotokoll"));
        QVERIFY(protokoll);
        QVERIFY(protokoll->gitter()->model()->rowCount() >= 2);
        QVERIFY(!p.haupt->IsChildOpen("Ausgabe1"));
    }

    void aValidPortfolioFillsTheResultsWindow() {
        Programmlauf p;
        p.optionszeile(0);
        QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
        QVERIFY(ergebnisse);
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000));
        QAbstractItemModel* m = ergebnisse->gitter()->model();
        // Two rows are expected: the FSXA class row and the Account Total row, with the label in
        // column 1. There is one class radio button.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(1, 1).data().toString(), QString("Account Total"));
        QCOMPARE(ergebnisse->klassen()->findChildren<QRadioButton*>().size(), qsizetype(1));
        QVERIFY2(!p.haupt->IsChildOpen("BerechnungsInfo"), "closed at the end of the run");
    }

    // Rows typed into the grid are paired by the calculation: long 12 and short 13 futures of
    // two later contract months form 12 back month spreads and leave one future open.
    void futuresTypedIntoTheGridFormSpreads() {
        Programmlauf p;
        // laufzeit selects an entry from the product's maturity list, here the first and second
        // later months.
        const struct {
            int laufzeit;
            const char* ls;
            const char* anzahl;
        } zeilen[] = {{1, "L", "12"}, {2, "S", "13"}};
        for (int i = 0; i < 2; ++i) {
            if (i > 0) {
                p.logik().neueZeile();
                p.eingabe->zeilenNeuLaden();
            }
            p.eingeben(i, "Prod_Neu", "FSXA");
            p.eingeben(i, "Laufzeit", p.laufzeit("FSXA", zeilen[i].laufzeit));
            p.eingeben(i, "LS", zeilen[i].ls);
            p.eingeben(i, "Anzahl", zeilen[i].anzahl);
            p.eingeben(i, "TradePrice", "4870");
        }
        // LfdNr follows the order in which the rows were entered.
        QCOMPARE(p.zeile(0).LfdNr, 1);
        QCOMPARE(p.zeile(1).LfdNr, 2);
        QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
        QVERIFY(ergebnisse);
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000));
        QSqlQuery q = Sql::ausfuehren(p.logik().db(), "SELECT AnzBack, AnzNonSpread, AnzSpot "
                                                      "FROM Ausgabe1 WHERE MarginKlasse = 'FSXA'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 12);
        // 12 long against 13 short gives 12 back-month spreads, and the one short left over counts
        // as non-spread.
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 0);
    }

    // A run that does not finish leaves no window with the figures of an earlier one: the
    // results and the details of the last run go, and a new results window never shows them.
    void aCalculationThatFailsLeavesNoEarlierFigures() {
        Programmlauf p;
        p.optionszeile(0);
        berechnen(p);
        QPointer<TAusgabe1> fenster = ergebnisse(p);
        QVERIFY(fenster);
        QCOMPARE(fenster->gitter()->model()->rowCount(), 2);
        // Clicking the class button opens the details window, so the test can later confirm that
        // this window closes as well.
        fenster->klassen()->findChildren<QRadioButton*>().value(0)->click();
        QVERIFY(p.haupt->IsChildOpen("Ausgabe2"));

        // The output currency has no rate: the next run stops with the reason.
        Sql::ausfuehren(p.logik().db(), "UPDATE Waehrung SET USD = NULL");
        auto* waehrung = static_cast<TWaehrung*>(p.haupt->zeigen("Waehrung"));
        waehrung->ausgabewaehrung("USD")->click();
        QTest::mouseClick(waehrung->findChild<QPushButton*>("Schliessen"), Qt::LeftButton);
        // setText alone does not emit textEdited, so the signal is emitted by hand to make the
        // change look typed.
        p.eingabe->projekt()->setText("NEU");
        emit p.eingabe->projekt()->textEdited("NEU");
        // In the first pass the results window from the earlier run is still open; that run closes
        // it, so the second pass needs a new window.
        for (const bool offen : {true, false}) {
            // Clearing the dialogs first makes the check below count only this run's messages,
            // which should be a single one naming USD.
            p.dialoge.leeren();
            berechnen(p);
            fenster = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
            // The window must already be empty right after the click, before the run stops, so the
            // earlier figures never show.
            QVERIFY2(fenster && fenster->gitter()->model()->rowCount() == 0,
                     offen ? "the open window" : "a new window");
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return !p.haupt->IsChildOpen("Ausgabe1") && !p.haupt->IsChildOpen("Ausgabe2");
                },
                30000));
            QCOMPARE(p.dialoge.meldungen().size(), size_t(1));
            QVERIFY(p.dialoge.meldungen().front().text.contains("USD"));
        }
    }

    void theResultsComeInFrontOfAMaximisedInputWindow() {
        Programmlauf p;
        p.optionszeile(0);
        QMdiArea* flaeche = p.haupt->arbeitsflaeche();
        auto* eingabe = static_cast<QMdiSubWindow*>(fensterrahmen(p.eingabe));
        // The first pass opens the results window, and the second pass reuses it while the input
        // window is maximised again.
        for (const char* lauf : {"a new results window", "the open one calculating again"}) {
            flaeche->setActiveSubWindow(eingabe);
            eingabe->showMaximized();
            berechnen(p);
            TAusgabe1* e = ergebnisse(p);
            QVERIFY(e);
            QVERIFY2(flaeche->activeSubWindow() == fensterrahmen(e), lauf);
            // Being active is not enough: the results window must also be last in stacking order,
            // which means it is on top.
            QVERIFY2(flaeche->subWindowList(QMdiArea::StackingOrder).last() == fensterrahmen(e),
                     lauf);
        }
    }

    // "neue Optionspreise berechnen" keeps each option row's volatility and prices it at the new
    // date; "neue Implizite Volatilität berechnen" keeps the traded prices to the last digit and
    // finds the volatilities at the new date. Back and forth, nothing drifts.
    void aDateChangeRepricesOrKeepsThePricesAsChosen() {
        Programmlauf p;
        p.optionszeile(0);
        const QString osma = p.laufzeit("OSMA", 1);
        p.logik().neueZeile();
        p.eingabe->zeilenNeuLaden();
        for (const auto& [feld, wert] : {std::pair<const char*, QString>{"Prod_Neu", "OSMA"},
                                         {"Laufzeit", osma},
                                         {"Basispreis", "3200"},
                                         {"ProduktArt", "P"},
                                         {"LS", "L"},
                                         {"Anzahl", "4"},
                                         {"TradePrice", "90"}})
            p.eingeben(1, feld, wert);
        p.eingabe->zeileWaehlen(0);
        const std::vector<Position> vorher = {p.zeile(0), p.zeile(1)};
        const QDate heute = p.logik().zustand().Berechnungsdatum;
        // Half the shorter life keeps both options alive. For example, with lives of 60 and 90
        // days the later date is 30 days ahead.
        const QDate spaeter = heute.addDays(
            static_cast<qint64>(std::min(vorher[0].Laufzeit_Tage, vorher[1].Laufzeit_Tage) / 2));

        // Going out, back and out again shows whether repeated date changes drift.
        for (const QDate& tag : {spaeter, heute, spaeter}) {
            datumWaehlen(p, tag, 2);
            for (int i = 0; i < 2; ++i) {
                const Position& z = p.zeile(i);
                QCOMPARE(z.ImplVola, vorher[size_t(i)].ImplVola);
                const QStringList markt = marktAm(p, z, tag);
                QVERIFY(!markt.isEmpty());
                QCOMPARE(z.Laufzeit_Tage, markt[3].toDouble());
                const double preis =
                    befehlswert(QStringList{"price"} + markt +
                                    QStringList{"--vol", QString::number(z.ImplVola)},
                                "Preis");
                const QString a = abweichung(z, tag, z.TradePrice, preis);
                QVERIFY2(a.isEmpty(), qPrintable(a));
                const double multiplikator =
                    p.logik().referenz().produkt(z.Produkte)->Multiplikator;
                // The amount must follow the repriced traded price: multiplier × price × quantity.
                QCOMPARE(z.Betrag, multiplikator * (z.TradePrice * z.Anzahl));
            }
        }
        // After the first loop the date is the later one again, and the call must be worth more
        // than 1 less than at the start.
        QVERIFY2(p.zeile(0).TradePrice < vorher[0].TradePrice - 1, "a call loses time value");

        const std::vector<Position> bepreist = {p.zeile(0), p.zeile(1)};
        for (const QDate& tag : {heute, spaeter, heute}) {
            datumWaehlen(p, tag, 1);
            for (int i = 0; i < 2; ++i) {
                const Position& z = p.zeile(i);
                // With choice 1 the traded prices must stay exactly as they were after the
                // repricing loop.
                QCOMPARE(z.TradePrice, bepreist[size_t(i)].TradePrice);
                const double vola =
                    befehlswert(QStringList{"implvol"} + marktAm(p, z, tag) +
                                    QStringList{"--price", QString::number(z.TradePrice, 'g', 17)},
                                "ImplVola");
                const QString a = abweichung(z, tag, z.ImplVola, vola);
                QVERIFY2(a.isEmpty(), qPrintable(a));
            }
        }
        // Six dialogs: one for each of the six date changes.
        QCOMPARE(p.dialoge.wahldialoge().size(), size_t(6));
    }

    void exportThenImportGivesTheSameRows() {
        Programmlauf p;
        p.optionszeile(0);
        p.eingabe->projekt()->setText("Buch");
        emit p.eingabe->projekt()->textEdited("Buch");
        const QString datei = p.ordner.datei("portfolio.xlsx");
        p.dialoge.dateien({datei});
        // The queued file name answers the save dialog of action L_1_6, and the following
        // assertion checks that the file was written.
        p.haupt->aktion("L_1_6")->trigger();
        QVERIFY(QFile::exists(datei));
        const Position vorher = p.zeile(0);

        // The yes answer and the file name answer the questions raised by the import action L_1_5
        // in turn.
        p.dialoge.antworten({true});
        p.dialoge.dateien({datei});
        p.haupt->aktion("L_1_5")->trigger();
        QCOMPARE(p.logik().tabelle().anzahl(), 1);
        for (const char* feld : {"Produkte", "Laufzeit", "Basispreis", "ProduktArt", "LS", "Anzahl",
                                 "TradePrice", "ImplVola", "Betrag"})
            QCOMPARE(p.zeile(0).wert(feld), vorher.wert(feld));
        // The project name is read back from the file as well as the rows.
        QCOMPARE(p.eingabe->projekt()->text(), QString("Buch"));
    }

    void switchingLanguageRelabelsTheOpenWindows() {
        Programmlauf p;
        p.eingeben(0, "Prod_Neu", "FSXA");
        p.eingeben(0, "Typ", "Aktienindex-Derivate");
        QCOMPARE(p.zeile(0).Typ, QString("Aktienindex-Derivate"));
        p.haupt->zeigen("Fehlerprotokoll");
        QCOMPARE(p.eingabe->findChild<QPushButton*>("BitBtn2")->text(),
                 QString("&Berechnungen starten"));
        // Switching must relabel the windows that are already open: the button, the error log
        // title, the grid header, the Typ cell and the Typ column in the database.
        p.haupt->SwitchLanguage("e");
        QCOMPARE(p.eingabe->findChild<QPushButton*>("BitBtn2")->text(),
                 QString("S&tart Calculation"));
        QVERIFY(p.haupt->fenster("Fehlerprotokoll")->windowTitle() != "Fehlerprotokoll");
        QCOMPARE(
            p.eingabe->modell()
                ->headerData(p.eingabe->modell()->spalteVon("LS"), Qt::Horizontal, Qt::DisplayRole)
                .toString(),
            QString("Long / Short"));
        const QModelIndex typ = p.eingabe->modell()->index(0, p.eingabe->modell()->spalteVon("Typ"));
        QCOMPARE(typ.data().toString(), QString("Equity Index Derivatives"));
        QCOMPARE(Sql::wert(p.logik().db(), "SELECT Typ FROM Eingabe").toString(),
                 QString("Equity Index Derivatives"));
        // Only the labels change; the product code stays as it was.
        QCOMPARE(p.zeile(0).Produkte, QString("FSXA"));
    }
};

// Builds the application and runs every slot in order; the moc include is needed because Q_OBJECT
// is declared in this source file.
QTEST_MAIN(TEingabeTest)
#include "TEingabeTest.moc"
