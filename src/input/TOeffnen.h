#pragma once

#include "input/Portfoliofenster.h"

class QRadioButton;

// The open window: a saved portfolio chosen in the grid replaces the input rows, at today's
// date or at the date it was saved with.
class TOeffnen : public Portfoliofenster {
    Q_OBJECT
public:
    explicit TOeffnen(TMain& haupt);
    QRadioButton* wahlAktuell() const { return aktuell_; }
    QRadioButton* wahlGespeichert() const { return gespeichert_; }

private:
    void zeileGewechselt() override;
    void ausfuehrenGeklickt() override;
    void eigeneTexteSetzen() override;

    QRadioButton* aktuell_;
    QRadioButton* gespeichert_;
    QString gespeichertText_; // the label text, whose key the dated caption keeps
};
