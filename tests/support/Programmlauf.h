#pragma once

// The desktop program on a fresh folder with the real label files and the demo
// data, German, dates day first, the database "all products" chosen (or another
// button, on a folder a test prepared): for the tests that drive its windows.

#include "TestUmgebung.h"

#include "input/Eingabelogik.h"
#include "input/Eingabemodell.h"
#include "input/TEingabe.h"
#include "margin/TAusgabe1.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Programm.h"
#include "shell/TMain.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

inline void kopieren(const QString& von, const QString& nach) {
    if (QFileInfo(von).isDir()) {
        QDir().mkpath(nach);
        for (const QString& n :
             QDir(von).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            kopieren(von + "/" + n, nach + "/" + n);
    } else {
        QFile::copy(von, nach);
    }
}

struct Programmlauf {
    // The configuration file holds the language and whatever a test adds to it. `vorher` runs
    // on the program's folder before the program starts; `knopf` chooses the database (nullptr:
    // the test chooses it).
    explicit Programmlauf(const QString& konfiguration = {}, const char* knopf = "BT_Alles",
                          const std::function<void(const TestOrdner&)>& vorher = {}) {
        for (const char* n : {"Label_d.ini", "Label_e.ini", "data"})
            kopieren(QCoreApplication::applicationDirPath() + "/" + n, ordner.datei(n));
        ordner.schreiben("margin.INI", "[Sprache]\nSprache=d\n" + konfiguration);
        if (vorher) vorher(ordner);
        haupt = std::make_unique<TMain>(ordner.pfad(), dialoge);
        Programm::instanz().datumsformatSetzen('.');
        haupt->resize(1400, 900);
        haupt->show();
        // The database choice appears on the first tick of the main window's timer.
        (void)QTest::qWaitFor([&] { return haupt->IsChildOpen("DBWahl"); }, 3000);
        if (!knopf) return;
        QTest::mouseClick(haupt->fenster("DBWahl")->findChild<QPushButton*>(knopf), Qt::LeftButton);
        eingabe = static_cast<TEingabe*>(haupt->fenster("Eingabe"));
    }
    ~Programmlauf() { haupt.reset(); }

    Eingabelogik& logik() { return eingabe->logik(); }
    const Position& zeile(int i) { return logik().tabelle().zeile(i); }

    // Types a value into a grid cell through its editor and confirms it with Enter.
    void eingeben(int zeile, const QString& feld, const QString& text) {
        QTableView* g = eingabe->gitter();
        const QModelIndex index =
            eingabe->modell()->index(zeile, eingabe->modell()->spalteVon(feld));
        g->setCurrentIndex(index);
        g->edit(index);
        QWidget* editor = g->indexWidget(index);
        QVERIFY2(editor, qPrintable(feld));
        QWidget* ziel = editor;
        if (auto* box = qobject_cast<QComboBox*>(editor)) ziel = box->lineEdit();
        if (auto* zeile_ = qobject_cast<QLineEdit*>(ziel)) zeile_->selectAll();
        QTest::keyClicks(ziel, text);
        QTest::keyClick(ziel, Qt::Key_Return);
        // The grid takes the value over once the key event is done.
        QCoreApplication::processEvents();
    }

    // The maturity with that index of a product on the calculation date.
    QString laufzeit(const char* produkt, int i) {
        logik().maturitaetenAufbauen(*logik().referenz().produkt(produkt));
        return logik().laufzeitAuswahl().value(i);
    }

    void optionszeile(int i) {
        const QString mat = laufzeit("OSXA", 1);
        eingeben(i, "Prod_Neu", "OSXA");
        eingeben(i, "Laufzeit", mat);
        eingeben(i, "Basispreis", "4900");
        eingeben(i, "ProduktArt", "C");
        eingeben(i, "LS", "S");
        eingeben(i, "Anzahl", "10");
        eingeben(i, "TradePrice", "150");
    }

    // An index class with a short call (row 1) and a long future (row 2), calculated and its
    // class chosen in the results window: the details window, or nullptr.
    QWidget* klassendetails() {
        optionszeile(0);
        logik().neueZeile();
        eingabe->zeilenNeuLaden();
        eingeben(1, "Prod_Neu", "FSXA");
        eingeben(1, "Laufzeit", laufzeit("FSXA", 1));
        eingeben(1, "LS", "L");
        eingeben(1, "Anzahl", "2");
        eingeben(1, "TradePrice", "4860");
        QTest::mouseClick(eingabe->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        auto* ergebnisse = static_cast<TAusgabe1*>(haupt->fenster("Ausgabe1"));
        if (!ergebnisse || !QTest::qWaitFor([&] { return !ergebnisse->laeuft(); }, 30000))
            return nullptr;
        QRadioButton* klasse = ergebnisse->klassen()->findChildren<QRadioButton*>().value(0);
        if (!klasse) return nullptr;
        klasse->click();
        return haupt->fenster("Ausgabe2");
    }

    TestOrdner ordner;
    AufzeichnendeDialoge dialoge;
    std::unique_ptr<TMain> haupt;
    TEingabe* eingabe = nullptr;
};
