#pragma once

#include "analysis/Klassendetails.h"
#include "shell/Auffrischbar.h"
#include "shell/Beschriftbar.h"

#include <QHash>
#include <QImage>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QVBoxLayout;
class TMain;

// The chart surface of the details window: it holds the chart's image and draws the pointer's
// line over it, leaving the image as it is.
class Diagrammflaeche : public QWidget {
    Q_OBJECT
public:
    explicit Diagrammflaeche(QWidget* eltern);
    QImage& bild() { return bild_; }
    // The pointer line at x, or none (-1).
    void zeigerlinie(int x);
    int zeigerlinie() const { return linie_; }

signals:
    void groesseGeaendert();
    void zeigerBewegt(int x);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QImage bild_;
    int linie_ = -1;
};

// The details of one margin class after a calculation: the curves of its positions and of its
// total over the scenario prices, the line at the underlying price, a legend that hides and
// shows curves (drawn anew step by step), the values under the pointer, the class's margin
// figures, and why its additional margin is what it is. Print, or save as picture or PDF.
class TAusgabe2 : public QWidget, public Beschriftbar, public Auffrischbar {
    Q_OBJECT
public:
    explicit TAusgabe2(TMain& haupt);
    void Beschriften() override;
    // Builds the chosen class when the results window chose another one.
    void neuLaden() override;

    Klassendetails& details() { return details_; }
    Diagrammflaeche* flaeche() const { return flaeche_; }
    QLineEdit* feld(const QString& schluessel) const { return felder_.value(schluessel); }
    QList<QCheckBox*> legende() const;
    QTreeWidget* erklaerung() const { return erklaerung_; }
    QTimer* zeitgeber() const { return zeitgeber_; }
    bool aufgebaut() const { return aufgebaut_; }

    void Neuzeichnen();
    void ZeigerWerteAnzeigen(int x);
    void KurvenSchalterGeklickt(QCheckBox* box);
    void AnimationsTakt();
    void speichern();
    void drucken();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void DetailsAufbauen();
    void LegendeAufbauen();
    void kennzahlenZeigen();
    void erklaerungZeigen();

    TMain& haupt_;
    Klassendetails details_;
    bool aufgebaut_ = false;
    bool zeichnet_ = false;
    QLabel* klassenlabel_;
    QLabel* klasse_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QLineEdit*> felder_;
    Diagrammflaeche* flaeche_;
    QWidget* legende_;
    QVBoxLayout* legendeLayout_;
    QTreeWidget* erklaerung_;
    QPushButton* drucken_;
    QPushButton* speichern_;
    QPushButton* schliessen_;
    QTimer* zeitgeber_;
};
