#pragma once

#include "analysis/Pfadbild.h"
#include "batch/Margenpfad.h"
#include "shell/Beschriftbar.h"

#include <QDate>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class Datumsfeld;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TMain;

// The chart surface of the path window: the path's chart drawn to the widget's size.
class Pfadflaeche : public QWidget {
    Q_OBJECT
public:
    explicit Pfadflaeche(QWidget* eltern);
    void zeigen(Pfaddiagramm d);
    const Pfaddiagramm& diagramm() const { return diagramm_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Pfaddiagramm diagramm_;
};

// The margin path of the input window's positions from the calculation date to the last expiry
// among them (or the end date chosen), every business day or every n-th so that about 60 days
// are calculated. The days are calculated off the window's thread on copies of the database, as
// the command line's path does; the window shows a path only once every day of it is done. A
// cancelled run leaves the window as it was.
class TVerlauf : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TVerlauf(TMain& haupt);
    ~TVerlauf() override;

    void Beschriften() override;
    // Calculates the path to the end date of the date field.
    void aktualisieren();
    void abbrechen();
    bool laeuft() const { return arbeiter_.joinable(); }

    Datumsfeld* ende() const { return ende_; }
    QPushButton* aktualisierenKnopf() const { return aktualisieren_; }
    QTableWidget* tabelle() const { return tabelle_; }
    QPushButton* abbrechenKnopf() const { return abbrechen_; }
    QProgressBar* fortschritt() const { return fortschritt_; }
    const Pfaddiagramm& diagramm() const { return flaeche_->diagramm(); }
    const std::vector<Pfadtag>& tage() const { return tage_; }

signals:
    // A path was shown (true), or a run ended without one (cancelled or failed).
    void fertig(bool gezeigt);

private:
    void rechnenFertig(std::shared_ptr<std::vector<Pfadtag>> tage, QString fehler);
    void tabelleFuellen();

    TMain& haupt_;
    QDate von_;
    QLabel* bisText_;
    Datumsfeld* ende_;
    QPushButton* aktualisieren_;
    Pfadflaeche* flaeche_;
    QTableWidget* tabelle_;
    QProgressBar* fortschritt_;
    QPushButton* abbrechen_;
    QPushButton* schliessen_;
    std::vector<Pfadtag> tage_;
    int jeder_ = 1;
    std::thread arbeiter_;
    std::atomic<bool> abbruch_{false};
};
