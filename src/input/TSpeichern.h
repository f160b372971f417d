#pragma once

#include "input/Portfoliofenster.h"

// The save window: the portfolio of the input window under a name typed (upper case) or taken
// from the grid of saved portfolios.
class TSpeichern : public Portfoliofenster {
    Q_OBJECT
public:
    explicit TSpeichern(TMain& haupt);

private:
    void zeileGewechselt() override;
    void ausfuehrenGeklickt() override;
    void eigeneTexteSetzen() override;

    QLabel* namenslabel_;
};
