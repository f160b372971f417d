// The results window compared with a saved portfolio: the comparison window shows what
// margin-change gives for the same two, to the cent.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "input/Portfolioablage.h"
#include "margin/TVergleich.h"
#include "shell/Meldung.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTableWidget>

namespace {

qint64 cent(double betrag) {
    return QString::number(betrag, 'f', 2).remove('.').toLongLong();
}

qint64 zellenCent(QTableWidget* t, int zeile, int spalte) {
    return qint64(std::llround(QLocale().toDouble(t->item(zeile, spalte)->text()) * 100));
}

const char* const kSpalten[] = {"From", "ReferenceData", "Time", "Prices", "Positions", "To"};

// The portfolio of short calls and a long future, saved as ALT; then with twice the calls,
// calculated.
TAusgabe1* berechnetNachAlt(Programmlauf& p) {
    p.optionszeile(0);
    p.logik().neueZeile();
    p.eingabe->zeilenNeuLaden();
    p.eingeben(1, "Prod_Neu", "FSXA");
    p.eingeben(1, "Laufzeit", p.laufzeit("FSXA", 1));
    p.eingeben(1, "LS", "L");
    p.eingeben(1, "Anzahl", "2");
    p.eingeben(1, "TradePrice", "4860");
    if (!Portfolioablage(p.logik()).Speichern("ALT")) return nullptr;
    p.eingeben(0, "Anzahl", "20");
    QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
    if (!ergebnisse || !QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000))
        return nullptr;
    return ergebnisse;
}

} // namespace

class TVergleichTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // Chosen in the little choice, the saved portfolio is the old side and the input the new
    // one: every row equals margin-change of ALT and the input's sheet, and the account's steps
    // add up from the one total to the other.
    void theWindowShowsWhatMarginChangeGives() {
        Programmlauf p;
        TAusgabe1* ergebnisse = berechnetNachAlt(p);
        QVERIFY(ergebnisse);
        const QString blatt = p.ordner.datei("eingabe.xlsx");
        QVERIFY(p.logik().Excel_Export(false, "Eingabe").speichern(blatt));

        QTest::mouseClick(ergebnisse->vergleichKnopf(), Qt::LeftButton);
        auto* wahl = ergebnisse->findChild<QDialog*>("Portfoliowahl");
        QVERIFY(wahl);
        auto* liste = wahl->findChild<QComboBox*>();
        QVERIFY(liste->findText("ALT") >= 0);
        liste->setCurrentText("ALT");
        wahl->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(ergebnisse->vergleichLaeuft() || p.haupt->fenster("Vergleich"));
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->vergleichLaeuft(); }, 60000));
        auto* fenster = dynamic_cast<TVergleich*>(p.haupt->fenster("Vergleich"));
        QVERIFY2(fenster,
                 qPrintable(p.dialoge.meldungen().empty() ? QString()
                                                          : p.dialoge.meldungen().back().text));

        const CliLauf l = cli({"margin-change", "--db", p.logik().db().databaseName(), "--from",
                               "ALT", "--to", blatt, "--json"});
        QCOMPARE(l.exitcode, 0);
        const QJsonObject j = QJsonDocument::fromJson(l.ausgabe.toUtf8()).object();
        std::vector<QJsonObject> zeilen;
        for (const auto& k : j["Classes"].toArray()) zeilen.push_back(k.toObject());
        for (const auto& g : j["Groups"].toArray()) zeilen.push_back(g.toObject());
        zeilen.push_back(j["Account"].toObject());
        QTableWidget* t = fenster->tabelle();
        QCOMPARE(t->rowCount(), int(zeilen.size()));
        for (int r = 0; r < t->rowCount(); ++r)
            for (int s = 0; s < 6; ++s)
                QCOMPARE(zellenCent(t, r, s + 1),
                         cent(zeilen[size_t(r)]["TotalMargin"].toObject()[kSpalten[s]].toDouble()));
        QVERIFY(j["Steps"].toArray()[3].toObject()["Changed"].toBool());

        const int konto = t->rowCount() - 1;
        qint64 summe = zellenCent(t, konto, 1);
        for (int s = 2; s <= 5; ++s) summe += zellenCent(t, konto, s);
        QCOMPARE(summe, zellenCent(t, konto, 6));
        QVERIFY(zellenCent(t, konto, 5) != 0);
        QVERIFY(!fenster->diagramm()->pixmap().isNull());

        // A language switch names the columns and rows anew and writes the figures in its
        // notation.
        const qint64 nach = zellenCent(t, konto, 6);
        p.haupt->SwitchLanguage("e");
        QCOMPARE(zellenCent(t, konto, 6), nach);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QString("From"));
        QVERIFY(t->item(0, 0)->text().startsWith("Class "));
        QCOMPARE(t->item(konto, 0)->text(), QString("Account Total"));
    }

    // By keyboard alone: Alt and the button's letter asks for the portfolio, Enter takes the one
    // offered, Escape closes the comparison; in English the letter is another and Escape leaves
    // the question without a comparison.
    void theKeyboardComparesAndEscapeCloses() {
        Programmlauf p;
        TAusgabe1* ergebnisse = berechnetNachAlt(p);
        QVERIFY(ergebnisse);
        // A key goes where a user's would: the focused control, else the active window.
        const auto taste = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QWidget* ziel = QApplication::focusWidget();
            if (!ziel) ziel = QApplication::activeWindow();
            QVERIFY2(ziel, "no window has the keyboard");
            QTest::keyClick(ziel, k, m);
            QCoreApplication::processEvents();
        };
        const auto wahl = [&] { return ergebnisse->findChild<QDialog*>("Portfoliowahl"); };
        p.haupt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.haupt.get()));
        p.haupt->zeigen("Ausgabe1");
        ergebnisse->vergleichKnopf()->setFocus();
        taste(Qt::Key_V, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return wahl() && wahl()->isVisible(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == wahl(); }, 5000));
        taste(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->vergleichLaeuft(); }, 60000));
        auto* fenster = dynamic_cast<TVergleich*>(p.haupt->fenster("Vergleich"));
        QVERIFY(fenster);
        QVERIFY(fenster->tabelle()->rowCount() > 0);
        // The window manager gives the main window back the keyboard when the question closes.
        p.haupt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.haupt.get()));
        QVERIFY(fenster->isAncestorOf(QApplication::focusWidget()));
        taste(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !p.haupt->fenster("Vergleich"); }, 5000));

        p.haupt->SwitchLanguage("e");
        QCOMPARE(ergebnisse->vergleichKnopf()->text(), QString("Co&mpare…"));
        p.haupt->zeigen("Ausgabe1");
        ergebnisse->vergleichKnopf()->setFocus();
        taste(Qt::Key_M, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return wahl() && wahl()->isVisible(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == wahl(); }, 5000));
        taste(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !wahl(); }, 5000));
        QVERIFY(!ergebnisse->vergleichLaeuft());
        QVERIFY(!p.haupt->fenster("Vergleich"));
    }

    // A portfolio that cannot be read: its reason in a message box, no comparison window; the
    // input keeps its product type filter.
    void aFailureShowsItsReasonAndNoWindow() {
        Programmlauf p;
        TAusgabe1* ergebnisse = berechnetNachAlt(p);
        QVERIFY(ergebnisse);
        p.logik().Produktliste_Filtern("O");
        p.dialoge.leeren();
        ergebnisse->vergleichen("NICHT_DA");
        QVERIFY(QTest::qWaitFor([&] { return !ergebnisse->vergleichLaeuft(); }, 60000));
        QVERIFY(!p.haupt->fenster("Vergleich"));
        QVERIFY(!p.dialoge.meldungen().empty());
        QCOMPARE(p.dialoge.meldungen().back().art, MeldungsArt::Fehler);
        QVERIFY2(p.dialoge.meldungen().back().text.contains("NICHT_DA"),
                 qPrintable(p.dialoge.meldungen().back().text));
        QVERIFY(ergebnisse->vergleichKnopf()->isEnabled());
        QCOMPARE(p.logik().zustand().Typfilter, QString("O"));
    }
};

QTEST_MAIN(TVergleichTest)
#include "TVergleichTest.moc"
