// The details window of a margin class, opened from the results window of a real calculation.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "analysis/TAusgabe2.h"
#include "margin/TAusgabe1.h"
#include "shell/Fensterrahmen.h"
#include "shell/Programm.h"
#include "store/Sql.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

TAusgabe2* details(Programmlauf& p) {
    return dynamic_cast<TAusgabe2*>(p.klassendetails());
}

double ausgabe1(Programmlauf& p, const char* feld) {
    return Sql::wert(p.logik().db(),
                     QString("SELECT %1 FROM Ausgabe1 WHERE MK_neu = 'FSXA'").arg(feld))
        .toDouble();
}

double zahl(const QString& text) {
    return QLocale().toDouble(text);
}

} // namespace

class TAusgabe2Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // Curves of both positions, the class total and the price line; the figures of the class's
    // row of Ausgabe1 (euro products in euro: F is 1); why the margin is what it is.
    void theClassIsBuiltFromTheResultsOfTheRun() {
        Programmlauf p;
        TAusgabe2* d = details(p);
        QVERIFY(d);
        QVERIFY(d->aufgebaut());
        QCOMPARE(d->findChild<QLabel*>("Klasse")->text(), QString("FSXA"));
        const QList<QCheckBox*> legende = d->legende();
        QCOMPARE(legende.size(), 4);
        QVERIFY(legende[2]->text().endsWith("Total Margin"));
        QVERIFY(legende[3]->text().startsWith("Basiswert"));
        QCOMPARE(d->details().graph.Kurven.Kurve(2)->Linienbreite, 2);
        QCOMPARE(d->details().F, 1.0);
        for (const auto& [feld, spalte] :
             {std::pair<const char*, const char*>{"Label9", "AdditionalMargin"},
              {"Label8", "PremiumMargin"},
              {"Label11", "TotalMargin"},
              {"Label7", "AdditionalMargin_Future"}})
            QVERIFY2(std::abs(zahl(d->feld(feld)->text()) - ausgabe1(p, spalte)) < 0.001, feld);
        QCOMPARE(zahl(d->feld("Label6")->text()), ausgabe1(p, "AnzNonSpread"));

        QTreeWidget* warum = d->erklaerung();
        QVERIFY(warum->isVisible());
        QVERIFY(warum->topLevelItem(0)->text(0).startsWith("Szenario: "));
        const QTreeWidgetItem* szenario = warum->topLevelItem(0);
        QCOMPARE(szenario->child(szenario->childCount() - 1)->text(1),
                 QLocale().toString(ausgabe1(p, "AdditionalMargin"), 'f', 2));
    }

    // The curves are named by the rows of the input window, whatever their running numbers say,
    // with call or put and long or short; "aktueller Preis" shows the class's current price; the
    // why tree takes the premium margin off as the results window shows it.
    void theDetailsReadLikeTheInputAndTheResults() {
        Programmlauf p;
        p.logik().neueZeile();
        p.logik().zeileLoeschen(0); // the rows now run from 2
        p.eingabe->zeilenNeuLaden();
        TAusgabe2* d = details(p);
        QVERIFY(d);
        QCOMPARE(p.zeile(0).LfdNr, 2);
        QStringList namen;
        for (QCheckBox* box : d->legende()) namen << box->text();
        QCOMPARE(namen.mid(0, 2),
                 (QStringList{"1 OSXA " + p.laufzeit("OSXA", 1) + " 4900 Call Short",
                              "2 FSXA " + p.laufzeit("FSXA", 1) + " Long"}));

        const double preis =
            Sql::wert(p.logik().db(), "SELECT AktPreis FROM Produkt WHERE Produkt = 'FSXA'")
                .toDouble();
        QCOMPARE(d->feld("Label13")->text(), QLocale().toString(preis, 'f', 3));

        const QTreeWidgetItem* szenario = d->erklaerung()->topLevelItem(0);
        QStringList schritte;
        for (int i = 0; i < szenario->childCount(); ++i)
            if (szenario->child(i)->text(0).contains("Premium Margin"))
                schritte << szenario->child(i)->text(0) + " " + szenario->child(i)->text(1);
        QCOMPARE(schritte, QStringList{"− Premium Margin " +
                                       QLocale().toString(ausgabe1(p, "PremiumMargin"), 'f', 2)});
    }

    // The pointer shows the class total and price of its entry and draws its line over the
    // chart; the chart's image stays as it was.
    void thePointerReadsTheTableAndLeavesTheChart() {
        Programmlauf p;
        TAusgabe2* d = details(p);
        QVERIFY(d);
        const QImage vorher = d->flaeche()->bild();
        const int breite = vorher.width();
        const int x = breite / 2;
        const auto i = Klassendetails::Zeigerindex(x, breite, d->details().Punktzahl);
        QVERIFY(i);
        QTest::mouseMove(d->flaeche(), QPoint(x, 40));
        QCoreApplication::processEvents();
        const auto& eintrag = d->details().Zeigertabelle[size_t(*i)];
        QCOMPARE(d->feld("Label12")->text(), QLocale().toString(eintrag.wert, 'f', 3));
        QCOMPARE(d->feld("Label13")->text(), QLocale().toString(eintrag.preis, 'f', 3));
        QCOMPARE(d->flaeche()->zeigerlinie(), x);
        QCOMPARE(d->flaeche()->bild(), vorher);
        QTest::mouseMove(d->flaeche(), QPoint(2, 40));
        QCOMPARE(d->flaeche()->zeigerlinie(), x);
    }

    // Hiding a curve narrows the range to the others; showing it again draws it step by step.
    void theLegendHidesAndAnimatesCurves() {
        Programmlauf p;
        TAusgabe2* d = details(p);
        QVERIFY(d);
        TKurven& k = d->details().graph.Kurven;
        QCheckBox* zukunft = d->legende()[1];
        QVERIFY(zukunft->text().startsWith("2 FSXA"));
        const double tiefst = k.bereich.MinY;
        d->legende()[3]->click(); // the price line spans all values
        zukunft->click();
        QVERIFY(!k.Kurve(1)->Sichtbar);
        QVERIFY(k.bereich.MinY > tiefst);
        zukunft->click();
        QVERIFY(k.Kurve(1)->Sichtbar);
        QCOMPARE(k.Kurve(1)->Gezeichnet, 1);
        QCOMPARE(d->zeitgeber()->interval(), 800 / k.Kurve(1)->Anzahl());
        QVERIFY(
            QTest::qWaitFor([&] { return k.Kurve(1)->Gezeichnet == k.Kurve(1)->Anzahl(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return d->zeitgeber()->interval() == 1000; }, 5000));
    }

    void savingAndLanguageAndClosing() {
        Programmlauf p;
        TAusgabe2* d = details(p);
        QVERIFY(d);
        for (const char* datei : {"klasse.png", "klasse.pdf"}) {
            p.dialoge.dateien({p.ordner.datei(datei)});
            d->speichern();
            QVERIFY2(QFile(p.ordner.datei(datei)).size() > 5000, datei);
        }
        QVERIFY(!QImage(p.ordner.datei("klasse.png")).isNull());
        p.haupt->SwitchLanguage("e");
        QCOMPARE(d->windowTitle(), QString("Output 2"));
        QVERIFY(d->legende()[3]->text().startsWith("Underlying"));
        auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
        fensterSchliessen(d);
        QVERIFY(!ergebnisse->klassen()->findChildren<QRadioButton*>().value(0)->isChecked());
    }
};

QTEST_MAIN(TAusgabe2Test)
#include "TAusgabe2Test.moc"
