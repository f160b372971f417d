/*
 * Builds the save window: a label and a name field limited to 50 characters, upper-cased by its
 * validator and prefilled with a selected placeholder so that typing replaces it. Picking a grid
 * row copies that portfolio's name into the field.
 */
#include "input/TSpeichern.h"

#include "input/TEingabe.h"
#include "shell/Fensterrahmen.h"
#include "shell/Grossschrift.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

TSpeichern::TSpeichern(TMain& haupt)
    : Portfoliofenster(haupt, "Speichern")
    , namenslabel_(new QLabel(this)) {
    name()->setMaxLength(50);
    name()->setValidator(new Grossschrift(name()));
    namenslabel_->setBuddy(name());
    eigeneFelder()->addWidget(namenslabel_);
    eigeneFelder()->addWidget(name());
    listeLaden();
    name()->setText("NAME");
    name()->selectAll();
    name()->setFocus();
    Beschriften();
}

void TSpeichern::zeileGewechselt() {
    name()->setText(aktuellerName());
}

void TSpeichern::ausfuehrenGeklickt() {
    // A failed save keeps the window open with the name as typed.
    if (!ablage().Speichern(name()->text())) return;
    eingabe().zeilenNeuLaden();
    fensterSchliessen(this);
}

void TSpeichern::eigeneTexteSetzen() {
    const IniDatei l(Programm::instanz().labeldatei);
    namenslabel_->setText(l.text(sektion_, "Label2", "Name:"));
}
