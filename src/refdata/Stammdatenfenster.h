#pragma once

#include "refdata/Datensatzmodell.h"
#include "refdata/Stammdaten.h"
#include "shell/Auffrischbar.h"
#include "shell/Beschriftbar.h"

#include <QWidget>
#include <memory>

class Arbeitsmappe;
class Datengitter;
class Eingabefenster;
class IniDatei;
class Navigator;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TMain;

// What every settings window over a reference table shares: the read-only switch (the grid
// editable or not, the navigator with four buttons and 96 pixels or all ten and 240), the grid
// with its editors, the navigator (moving, inserting, deleting after the confirmations, editing,
// posting, cancelling, reading again), the search, the spreadsheet export and the close button.
// A row left, Enter or the navigator posts; a refused post keeps the row in edit with the
// user's values; Escape cancels. Closing (button or frame) posts first.
class Stammdatenfenster : public QWidget, public Beschriftbar, public Auffrischbar {
    Q_OBJECT
public:
    struct Ausstattung {
        QString sektion;         // label section of the window
        QString titelschluessel; // label key of the title ("Label1", "L0")
        bool suche = true;
        bool ausgabe = true;
    };

    Datengitter* gitter() const { return gitter_; }
    Datensatzmodell* modell() const { return modell_; }
    Navigator* navigator() const { return navigator_; }
    QCheckBox* schreibschutz() const { return schreibschutz_; }
    QLineEdit* suchtext() const { return suchtext_; }
    QPushButton* suchen() const { return suchen_; }
    QPushButton* ausgabe() const { return ausgabe_; }
    QPushButton* schliessen() const { return schliessen_; }

    Stammdaten& daten() const { return *daten_; }
    void Beschriften() override;
    // Shown again while open, or another window changed the table: read again, unless a row
    // is in edit.
    void neuLaden() override;
    // Posts the row in edit; false when the post was refused.
    bool buchen();
    // The current row of the grid (-1 when none).
    int aktuelleZeile() const;

protected:
    Stammdatenfenster(TMain& haupt, std::unique_ptr<Stammdaten> daten,
                      std::vector<Gitterspalte> spalten, Ausstattung ausstattung);


    TMain& haupt() const { return haupt_; }
    // The input window, when a database is open.
    Eingabefenster* eingabe() const;
    // Where a window adds controls above the grid (the product tabs).
    QBoxLayout* oben() const { return oben_; }
    // The rows changed in the logic: the grid shows them anew at that row.
    void neuAnzeigen(int zeile = 0);

    virtual void eigeneTexte(const IniDatei& /*labels*/) {}
    virtual int einfuegen();
    virtual Arbeitsmappe exportieren() const;
    // After a deletion (positions may have gone) and when the window closes.
    virtual void nachLoeschen() {}
    virtual void beimSchliessen() {}

    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void schreibschutzSetzen(bool an);
    void navigatorGedrueckt(int knopf);
    void zeileGewechselt(const QModelIndex& neu, const QModelIndex& alt);
    void verwerfen();
    void loeschen();
    void sucheStarten();
    void exportStarten();

    TMain& haupt_;
    std::unique_ptr<Stammdaten> daten_;
    Ausstattung ausstattung_;
    QLabel* titel_;
    QBoxLayout* oben_;
    Datengitter* gitter_;
    Datensatzmodell* modell_;
    Navigator* navigator_;
    QCheckBox* schreibschutz_;
    QLineEdit* suchtext_ = nullptr;
    QPushButton* suchen_ = nullptr;
    QPushButton* ausgabe_ = nullptr;
    QPushButton* schliessen_;
    bool zurueck_ = false; // the current row is being set back after a refused post
};
