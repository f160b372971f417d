#pragma once

#include "refdata/Produkteinstellungen.h"
#include "refdata/Stammdatenfenster.h"

class QTabBar;

// The product settings: one tab per product type, its columns shown as the type needs them.
// Closing reloads the input's products and, when a product was posted, checks the portfolio.
class TEinstellungen_Produkte : public Stammdatenfenster {
    Q_OBJECT
public:
    explicit TEinstellungen_Produkte(TMain& haupt);
    QTabBar* reiter() const { return reiter_; }
    Produkteinstellungen& produkte() const { return static_cast<Produkteinstellungen&>(daten()); }

protected:
    void eigeneTexte(const IniDatei& labels) override;
    int einfuegen() override;
    Arbeitsmappe exportieren() const override;
    void nachLoeschen() override;
    void beimSchliessen() override;

private:
    void artZeigen(int tab);

    QTabBar* reiter_;
};
