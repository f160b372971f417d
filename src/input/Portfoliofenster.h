#pragma once

#include "input/Portfolioablage.h"
#include "shell/Auffrischbar.h"
#include "shell/Beschriftbar.h"

#include <QWidget>

class Navigator;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TEingabe;
class TMain;

// What the save and the open window share: the grid of saved portfolios with
// its navigator (moving and deleting), a name field that follows the current
// row, and the window's own button beside "Schließen", which Enter presses.
class Portfoliofenster : public QWidget, public Beschriftbar, public Auffrischbar {
    Q_OBJECT
public:
    QTableView* gitter() const { return gitter_; }
    QLineEdit* name() const { return name_; }
    QPushButton* ausfuehren() const { return ausfuehren_; }
    Navigator* navigator() const { return navigator_; }
    void Beschriften() override;
    // Shown again while open: the saved portfolios may have changed.
    void neuLaden() override { listeLaden(); }

protected:
    // Throws DatenbankFehler when no database is open (no input window). The window fills
    // the grid (listeLaden) once its own fields exist.
    Portfoliofenster(TMain& haupt, const QString& sektion);

    TMain& haupt() const { return haupt_; }
    TEingabe& eingabe() const { return *eingabe_; }
    Portfolioablage& ablage() { return ablage_; }
    // Where a window adds its own fields, above the grid.
    QBoxLayout* eigeneFelder() const { return eigeneFelder_; }
    QString aktuellerName() const;
    QDate aktuellesDatum() const;
    void listeLaden();
    // The current grid row changed (click, key, navigator).
    virtual void zeileGewechselt() = 0;
    virtual void ausfuehrenGeklickt() = 0;
    virtual void eigeneTexteSetzen() = 0;
    QString sektion_;

private:
    void loeschen();

    TMain& haupt_;
    TEingabe* eingabe_;
    Portfolioablage ablage_;
    QLabel* titel_;
    QLineEdit* name_;
    QTableView* gitter_;
    QStandardItemModel* modell_;
    Navigator* navigator_;
    QBoxLayout* eigeneFelder_;
    QPushButton* ausfuehren_;
    QPushButton* schliessen_;
};
