/*
 * Builds the open window on the shared portfolio-window base: a read-only name field and two radio
 * choices, today's date or the saved date, with the saved date preselected. Selecting a grid row
 * puts that portfolio's name in the field and its saved date into the second choice's caption.
 * Executing opens the portfolio through the store and copies its calculation date to the program.
 * It then reloads the input rows, closes the dependent windows and shows the error log when the
 * open produced one.
 */
#include "input/TOeffnen.h"

#include "input/Eingabelogik.h"
#include "input/TEingabe.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Kuerzel.h"
#include "shell/Programm.h"
#include "shell/TMain.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

TOeffnen::TOeffnen(TMain& haupt)
    : Portfoliofenster(haupt, "Oeffnen")
    , aktuell_(new QRadioButton(this))
    , gespeichert_(new QRadioButton(this)) {
    // The name only ever comes from the selected grid row, so it cannot be typed.
    name()->setReadOnly(true);
    aktuell_->setObjectName("RadioGroup1_0");
    gespeichert_->setObjectName("RadioGroup1_1");
    auto* wahl = new QGroupBox(this);
    auto* knoepfe = new QVBoxLayout(wahl);
    knoepfe->addWidget(aktuell_);
    knoepfe->addWidget(gespeichert_);
    gespeichert_->setChecked(true);
    eigeneFelder()->addWidget(name());
    eigeneFelder()->addWidget(wahl);
    // The list is loaded before the closing row refresh, which reads the current row's name and
    // date.
    listeLaden();
    Beschriften();
    zeileGewechselt();
}

// The field shows the current portfolio, the second choice its saved date.
void TOeffnen::zeileGewechselt() {
    name()->setText(aktuellerName());
    const QString text =
        Portfolioablage::gespeichertesDatumText(aktuellesDatum(), Programm::instanz().sprache);
    // When the row yields no date text, the caption keeps whatever it showed before.
    if (!text.isEmpty()) gespeichert_->setText(kuerzelUebertragen(gespeichertText_, text));
}

void TOeffnen::ausfuehrenGeklickt() {
    const Portfolioablage::Datumswahl wahl = aktuell_->isChecked()
                                                 ? Portfolioablage::Datumswahl::Aktuell
                                                 : Portfolioablage::Datumswahl::Gespeichert;
    const Portfolioablage::Geoeffnet g =
        ablage().Oeffnen(aktuellerName(), wahl, QDate::currentDate());
    // A failed open leaves the input rows and every other window as they were.
    if (!g.ok) return;
    // The opened state's calculation date becomes the program-wide one before the rows are
    // reloaded from it.
    Programm::instanz().Berechnungsdatum = eingabe().logik().zustand().Berechnungsdatum;
    eingabe().zeilenNeuLaden();
    eingabe().zeileWaehlen(0);
    // Each of these windows that is open is closed; absent ones are skipped.
    for (const char* fenster : {"Verlauf", "Ausgabe2", "Ausgabe1"})
        if (QWidget* offen = haupt().fenster(fenster)) fensterSchliessen(offen);
    if (g.fehlerprotokoll) haupt().zeigen("Fehlerprotokoll");
    fensterSchliessen(this);
}

void TOeffnen::eigeneTexteSetzen() {
    const IniDatei l(Programm::instanz().labeldatei);
    aktuell_->setText(l.text(sektion_, "RadioGroup1_0", "aktuelles Datum"));
    gespeichertText_ = l.text(sektion_, "RadioGroup1_1", "gespeichertes Datum");
    gespeichert_->setText(gespeichertText_);
    // The plain label text set just above has replaced the dated caption, so the row refresh adds
    // the date back.
    zeileGewechselt();
}
