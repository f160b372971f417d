/*
 * Builds the currency window. It has one rate field for each currency except EUR, each tied to the
 * Waehrung record and checked through Umrechnungskurs_Pruefen. It also has a radio button for each
 * of the twelve currencies; a click sets the program-wide output currency at once. Closing writes
 * any rate still being edited, then makes the input window reload its reference data.
 */
#include "refdata/TWaehrung.h"

#include "refdata/Satzfeld.h"
#include "shell/Eingabefenster.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Built on first use. EUR must stay first, because the rate loop skips index 0 and the button ids
// are positions in this list.
const QStringList& TWaehrung::waehrungen() {
    static const QStringList w = {"EUR", "AUD", "CHF", "DEM", "DKK", "GBP",
                                  "HKG", "JPY", "NOK", "SEK", "SGD", "USD"};
    return w;
}

TWaehrung::TWaehrung(TMain& haupt)
    : haupt_(haupt)
    , waehrung_(Datenbank::verbindung(), "Waehrung")
    , kursgruppe_(new QGroupBox(this))
    , ausgabe_(new QGroupBox(this))
    , wahl_(new QButtonGroup(this))
    , titel_(new QLabel(this))
    , schliessen_(new QPushButton(this)) {
    auto* kurse = new QGridLayout(kursgruppe_);
    for (int i = 1; i < waehrungen().size(); ++i) {
        const QString w = waehrungen()[i];
        // w is captured by value so that each field checks its own currency.
        auto* f = new Satzfeld(waehrung_, w, "#0.00000", kursgruppe_, [this, w](double kurs) {
            return Umrechnungskurs_Pruefen(w, kurs, haupt_.dialoge());
        });
        kurse_.insert(w, f);
        // Rows start at 0 because EUR at index 0 has no field; AUD at i=1 goes to row 0.
        kurse->addWidget(new QLabel("EUR / " + w, kursgruppe_), i - 1, 0);
        kurse->addWidget(f, i - 1, 1);
    }
    auto* knoepfe = new QGridLayout(ausgabe_);
    for (int i = 0; i < waehrungen().size(); ++i) {
        auto* k = new QRadioButton(waehrungen()[i], ausgabe_);
        k->setObjectName(waehrungen()[i]);
        // Only the button matching the current output currency starts checked. If that code is not
        // in the list, no button is checked.
        k->setChecked(waehrungen()[i] == Programm::instanz().Ausgabewaehrung);
        wahl_->addButton(k, i);
        // Six buttons per column: HKG at i=6 goes to row 0 of column 1, so the twelve buttons fill
        // two columns.
        knoepfe->addWidget(k, i % 6, i / 6);
    }
    // Button ids are list positions, so the clicked id maps straight back to its currency code.
    connect(wahl_, &QButtonGroup::idClicked, this,
            [](int i) { Programm::instanz().Ausgabewaehrung = waehrungen()[i]; });

    alsUeberschrift(titel_, 3);
    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(kursgruppe_);
    gruppen->addWidget(ausgabe_, 0, Qt::AlignTop);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addLayout(gruppen);
    layout->addLayout(unten);
    schliessen_->setObjectName("Schliessen");
    // Enter confirms a rate and leaves the window open for the next one; Escape closes it.
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    Beschriften();
}

QRadioButton* TWaehrung::ausgabewaehrung(const QString& waehrung) const {
    // Buttons are found by object name, which is set to the currency code.
    return findChild<QRadioButton*>(waehrung);
}

void TWaehrung::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString s = "Einstellungen_Waehrung";
    setWindowTitle(l.text(s, "Label_1", "Einstellungen - Währung"));
    titel_->setText(windowTitle());
    kursgruppe_->setTitle(l.text(s, "Label_2", "Umrechnungskurse"));
    ausgabe_->setTitle(l.text(s, "Label_3", "Ausgabewährung"));
    ausgabe_->setToolTip(l.text(s, "RadioGroup1H"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
}

void TWaehrung::closeEvent(QCloseEvent* ereignis) {
    // Fields are written before the reload so that the input window reads the latest rates.
    for (Satzfeld* f : kurse_) f->uebernehmen();
    if (auto* e = dynamic_cast<Eingabefenster*>(haupt_.fenster("Eingabe")))
        e->Referenzdaten_Neu_Laden();
    ereignis->accept();
}
