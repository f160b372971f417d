// The column titles of every grid of the program fit, in German and in English, and the user
// sizes columns by hand.

#include "Fensterliste.h"
#include "Programmlauf.h"

#include "margin/TAusgabe1.h"
#include "refdata/TEinstellungen_Produkte.h"
#include "shell/Fensterfabrik.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTreeView>

namespace {

QHeaderView* kopf(QAbstractItemView* ansicht) {
    if (auto* gitter = qobject_cast<QTableView*>(ansicht)) return gitter->horizontalHeader();
    if (auto* baum = qobject_cast<QTreeView*>(ansicht)) return baum->header();
    return nullptr;
}

// The titles of a window's grids that do not fit, hidden columns shown for the look.
QStringList abgeschnitten(QWidget* fenster) {
    QStringList liste;
    for (QAbstractItemView* ansicht : fenster->findChildren<QAbstractItemView*>()) {
        QHeaderView* k = kopf(ansicht);
        if (!k || k->isHidden()) continue;
        for (int s = 0; s < k->count(); ++s) {
            const bool versteckt = k->isSectionHidden(s);
            k->setSectionHidden(s, false);
            if (k->sectionSize(s) < k->sectionSizeHint(s))
                liste << fenster->objectName() + ": " +
                             ansicht->model()->headerData(s, Qt::Horizontal).toString();
            k->setSectionHidden(s, versteckt);
        }
    }
    return liste;
}

// Drags the right edge of a column by dx pixels.
void ziehen(QHeaderView* k, int spalte, int dx) {
    const QPoint kante(k->sectionViewportPosition(spalte) + k->sectionSize(spalte) - 1,
                       k->height() / 2);
    QTest::mousePress(k->viewport(), Qt::LeftButton, {}, kante);
    QTest::mouseMove(k->viewport(), kante + QPoint(dx / 2, 0));
    QTest::mouseMove(k->viewport(), kante + QPoint(dx, 0));
    QTest::mouseRelease(k->viewport(), Qt::LeftButton, {}, kante + QPoint(dx, 0));
}

} // namespace

class SpaltenbreitenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster_Eintragen(); }

    // The input, the results and the details, every settings window (each product tab), the
    // error log, the open and save lists and the maintenance window; then the same after a
    // language switch.
    void everyGridFitsItsTitlesInBothLanguages() {
        Programmlauf p;
        QVERIFY(p.klassendetails());
        for (const char* name :
             {"Einstellungen_Produkte", "Einstellungen_MarginKlasse", "Einstellungen_MarginGruppe",
              "Einstellungen_Feiertage", "Fehlerprotokoll", "Speichern", "Oeffnen", "Pemby_Export"})
            QVERIFY2(p.haupt->zeigen(name), name);
        auto* produkte =
            static_cast<TEinstellungen_Produkte*>(p.haupt->fenster("Einstellungen_Produkte"));
        for (const char* sprache : {"d", "e"}) {
            p.haupt->SwitchLanguage(sprache);
            QStringList zuSchmal;
            for (const QString& name : Fensterfabrik::namen())
                if (QWidget* f = p.haupt->fenster(name)) zuSchmal << abgeschnitten(f);
            for (int reiter = 0; reiter < produkte->reiter()->count(); ++reiter) {
                produkte->reiter()->setCurrentIndex(reiter);
                zuSchmal << abgeschnitten(produkte);
            }
            QVERIFY2(zuSchmal.isEmpty(), qPrintable(sprache + (": " + zuSchmal.join(", "))));
        }
        // The results keep the widths the description gives as their least.
        QHeaderView* ergebnisse =
            static_cast<TAusgabe1*>(p.haupt->fenster("Ausgabe1"))->gitter()->horizontalHeader();
        for (const auto& [spalte, breite] : {std::pair{0, 90}, {1, 80}, {2, 72}, {6, 90}, {7, 90}})
            QVERIFY(ergebnisse->sectionSize(spalte) >= breite);
    }

    // Without a saved layout a column is at least 100 pixels and as wide as its cells; a width
    // the user saved applies as saved; a column dragged wider keeps its width when the rows are
    // read anew and the language changes, until a double click on its edge fits it again.
    void theUserSizesColumnsAndASavedLayoutApplies() {
        Programmlauf p("[Einstellungen]\nGridBreite_0=60\n");
        QTableView* g = p.eingabe->gitter();
        QHeaderView* k = g->horizontalHeader();
        QCOMPARE(k->sectionSize(0), 60);
        p.optionszeile(0);
        const int bezeichnung = p.eingabe->modell()->spalteVon("Prod_Bezeichnung");
        QVERIFY(!p.zeile(0).Prod_Bezeichnung.isEmpty());
        QVERIFY(k->sectionSize(bezeichnung) >=
                g->sizeHintForIndex(p.eingabe->modell()->index(0, bezeichnung)).width());
        for (int s = 1; s < k->count(); ++s)
            QVERIFY(k->isSectionHidden(s) || k->sectionSize(s) >= 100);

        const int anzahl = p.eingabe->modell()->spalteVon("Anzahl");
        const int vorher = k->sectionSize(anzahl);
        ziehen(k, anzahl, 80);
        const int gezogen = k->sectionSize(anzahl);
        QVERIFY(gezogen >= vorher + 60);
        p.eingabe->zeilenNeuLaden();
        p.haupt->SwitchLanguage("e");
        QCOMPARE(k->sectionSize(anzahl), gezogen);
        QCOMPARE(k->sectionSize(0), 60);
        QTest::mouseDClick(k->viewport(), Qt::LeftButton, {},
                           QPoint(k->sectionViewportPosition(anzahl) + gezogen - 1, 5));
        QCOMPARE(k->sectionSize(anzahl),
                 std::max({100, k->sectionSizeHint(anzahl),
                           static_cast<QAbstractItemView*>(g)->sizeHintForColumn(anzahl)}));
    }
};

QTEST_MAIN(SpaltenbreitenTest)
#include "SpaltenbreitenTest.moc"
