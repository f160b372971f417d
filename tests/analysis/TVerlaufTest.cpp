// The margin path window, opened from the results window of a real calculation: the same days
// as the command line's path, the expiry day marked, cancelling.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "analysis/TVerlauf.h"
#include "shell/Datumsfeld.h"
#include "update/Demodaten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QTableWidget>

namespace {

// Calculated on Monday 14 December 2026: the December rows expire on Friday the 18th, the March
// rows on Friday 19 March 2027.
const QString kBlatt = "Name;Index\nDatum;14.12.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;"
                       "Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                       ";OSXA;Dec26;;;10;4900;150;S;C\n;FSXA;Dec26;;;2;;4860;L\n"
                       ";OSXA;Mar27;;;5;4600;120;L;P\n;FSXA;Mar27;;;3;;4875;S\n";

void demodatenVom18November(const TestOrdner& o) {
    Demodaten::anlegen(o.datei("Quilm.abs"), false, o.datei("data"), QDate(2026, 11, 18));
}

// The sheet imported through the input window and calculated: the results window, or nullptr.
TAusgabe1* berechnet(Programmlauf& p) {
    p.ordner.schreiben("index.csv", kBlatt);
    p.dialoge.dateien({p.ordner.datei("index.csv")});
    p.eingabe->Excel_Import();
    QTest::mouseClick(p.eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    auto* ergebnisse = static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"));
    if (!ergebnisse || !QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 60000))
        return nullptr;
    return ergebnisse->letztesErgebnis() ? ergebnisse : nullptr;
}

} // namespace

class TVerlaufTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // The window proposes the last expiry and starts on it; cancelled, it stays for a nearer
    // end date. To that date typed in, every business day is the command line's day on the
    // same positions, and the expiry day carries the months that left.
    void thePathIsTheCommandLinesAndMarksTheExpiry() {
        Programmlauf p({}, "BT_Alles", demodatenVom18November);
        TAusgabe1* ergebnisse = berechnet(p);
        QVERIFY(ergebnisse);
        QVERIFY(ergebnisse->verlaufKnopf()->isEnabled());
        QTest::mouseClick(ergebnisse->verlaufKnopf(), Qt::LeftButton);
        auto* verlauf = qobject_cast<TVerlauf*>(p.haupt->fenster("Verlauf"));
        QVERIFY(verlauf);
        QCOMPARE(verlauf->ende()->date(), QDate(2027, 3, 19));
        QTRY_VERIFY(verlauf->laeuft());
        // 70 weekdays less the four holidays around the new year: every second one, 33 days,
        // and the expiry day that the step leaves out.
        QCOMPARE(verlauf->fortschritt()->maximum(), 34);
        QTest::mouseClick(verlauf->abbrechenKnopf(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!verlauf->laeuft(), 60000);
        QCOMPARE(p.haupt->fenster("Verlauf"), verlauf);
        QVERIFY(verlauf->tage().empty());
        QCOMPARE(verlauf->tabelle()->rowCount(), 0);
        for (const Meldung& m : p.dialoge.meldungen())
            QVERIFY2(m.art != MeldungsArt::Fehler, qPrintable(m.text));

        // Enter presses "Aktualisieren".
        verlauf->ende()->setFocus();
        verlauf->ende()->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(verlauf->ende(), "22.12.2026");
        QTest::keyClick(verlauf->ende(), Qt::Key_Return);
        QCOMPARE(verlauf->ende()->date(), QDate(2026, 12, 22));
        QTRY_VERIFY_WITH_TIMEOUT(!verlauf->laeuft() && !verlauf->tage().empty(), 60000);

        const CliLauf l =
            cli({"margin", "--db", p.ordner.datei("Quilm.abs"), "--date-style", "d", "--json",
                 "--path", "2026-12-14..2026-12-22", p.ordner.datei("index.csv")});
        QVERIFY2(l.exitcode == 0, qPrintable(l.fehler + l.ausgabe));
        const QJsonArray erwartet = QJsonDocument::fromJson(l.ausgabe.toUtf8()).array();
        QCOMPARE(verlauf->tabelle()->rowCount(), int(erwartet.size()));
        QCOMPARE(verlauf->tage().size(), size_t(7));
        for (int i = 0; i < erwartet.size(); ++i) {
            const Pfadtag& tag = verlauf->tage()[size_t(i)];
            const QJsonObject e = erwartet[i].toObject();
            QCOMPARE(tag.datum.toString(Qt::ISODate), e["Berechnungsdatum"].toString());
            const auto werte = Pfadwerte_Von(tag);
            QVERIFY(werte);
            const double total = e["MarginRequirement"]["TotalMargin"].toDouble();
            QCOMPARE(werte->total, total);
            QCOMPARE(verlauf->tabelle()->item(i, 1)->text(), QLocale().toString(total, 'f', 2));
            const bool verfall = tag.datum == QDate(2026, 12, 18);
            QCOMPARE(verlauf->tabelle()->item(i, 0)->text().endsWith(" *"), verfall);
            QCOMPARE(verlauf->tabelle()->item(i, 2)->text(),
                     verfall ? QString("OSXA Dec26, FSXA Dec26") : QString());
        }
        QCOMPARE(verlauf->diagramm().marken.size(), size_t(1));
        QCOMPARE(verlauf->diagramm().marken[0].first, QDate(2026, 12, 18));

        QTest::keyClick(verlauf->tabelle(), Qt::Key_Escape);
        QTRY_VERIFY(!p.haupt->IsChildOpen("Verlauf"));
    }

    // A path that cannot start (here: the database file is gone, so no snapshot of it can be
    // taken) says why and leaves no empty window behind.
    void aFailureShowsItsReasonAndLeavesNoWindow() {
        Programmlauf p({}, "BT_Alles", demodatenVom18November);
        TAusgabe1* ergebnisse = berechnet(p);
        QVERIFY(ergebnisse);
        QVERIFY(QFile::remove(p.ordner.datei("Quilm.abs")));
        QTest::mouseClick(ergebnisse->verlaufKnopf(), Qt::LeftButton);
        QTRY_VERIFY(!p.haupt->IsChildOpen("Verlauf"));
        QCOMPARE(p.dialoge.meldungen().size(), size_t(1));
        QCOMPARE(p.dialoge.meldungen()[0].art, MeldungsArt::Fehler);
        QVERIFY2(p.dialoge.meldungen()[0].text.contains("Quilm.abs"),
                 qPrintable(p.dialoge.meldungen()[0].text));
    }
};

QTEST_MAIN(TVerlaufTest)
#include "TVerlaufTest.moc"
