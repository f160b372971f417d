#pragma once

#include "refdata/Stammdaten.h"
#include "shell/Arbeitsmappe.h"

// The margin classes: key check, deletion with their products and the positions in them.
class Klasseneinstellungen : public Stammdaten {
public:
    Klasseneinstellungen(QSqlDatabase db, Dialoge& dialoge);
    static const QStringList& spalten();
    void laden() { t_.laden({}, {}, "MarginKlasse"); }
    // The margin group keys for the drop-down.
    QStringList marginGruppen() const;
    Arbeitsmappe exportieren() const;

protected:
    int loeschbestaetigung() const override { return 8; }
    void kaskade(const QString& klasse) override;
    int suchmeldung() const override { return 23; }
};

// The margin groups: key check, deletion that leaves their classes without group.
class Gruppeneinstellungen : public Stammdaten {
public:
    Gruppeneinstellungen(QSqlDatabase db, Dialoge& dialoge);
    static const QStringList& spalten();
    void laden() { t_.laden({}, {}, "MarginGruppe"); }
    Arbeitsmappe exportieren() const;

protected:
    int loeschbestaetigung() const override { return 9; }
    void kaskade(const QString& gruppe) override;
    int suchmeldung() const override { return 24; }
};
