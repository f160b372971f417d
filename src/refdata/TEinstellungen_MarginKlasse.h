#pragma once

#include "refdata/Klasseneinstellungen.h"
#include "refdata/Stammdatenfenster.h"

// The margin classes. Deleting one deletes its products and their positions; closing makes the
// input read its classes again.
class TEinstellungen_MarginKlasse : public Stammdatenfenster {
    Q_OBJECT
public:
    explicit TEinstellungen_MarginKlasse(TMain& haupt);
    Klasseneinstellungen& klassen() const { return static_cast<Klasseneinstellungen&>(daten()); }

protected:
    Arbeitsmappe exportieren() const override { return klassen().exportieren(); }
    void nachLoeschen() override;
    void beimSchliessen() override;
};

// The margin groups. Deleting one leaves its classes without group.
class TEinstellungen_MarginGruppe : public Stammdatenfenster {
    Q_OBJECT
public:
    explicit TEinstellungen_MarginGruppe(TMain& haupt);
    Gruppeneinstellungen& gruppen() const { return static_cast<Gruppeneinstellungen&>(daten()); }

protected:
    Arbeitsmappe exportieren() const override { return gruppen().exportieren(); }
    void nachLoeschen() override;
    void beimSchliessen() override;
};

// After a change of classes or groups: the input and the open settings windows that show them.
void Referenzfenster_Auffrischen(TMain& haupt, const QStringList& fenster);
