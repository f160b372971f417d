#pragma once

#include "analysis/Klassendetails.h"

#include <QRect>
#include <QString>
#include <vector>

class QPainter;

// The class's margin figures as the details window shows them, in the window's order, and the
// class's current price: the label key, the caption from the label file (section "Ausgabe2")
// and the value.
struct Kennzahltext {
    QString schluessel;
    QString titel;
    QString wert;
};
std::vector<Kennzahltext> Kennzahlentexte(const Klassendetails& d);

// The chart of a class and its figures on one page: the class, the chart on the left, the
// figures on the right. The same drawing serves a picture, a PDF and a print.
void KlassenbildZeichnen(QPainter& p, const QRect& flaeche, Klassendetails& d);

// Writes the page as a PNG or PDF file (by its ending). False with the reason when it fails.
bool KlassenbildSchreiben(Klassendetails& d, const QString& datei, QString* fehler = nullptr);
