#pragma once

#include "analysis/Kurven.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

// The chart of a margin path over days: one curve per figure (the account total first, then
// the margin groups) and the days on which contract months left marked by vertical lines.
struct Pfaddiagramm {
    struct Kurve {
        QString name;
        std::vector<std::pair<QDate, double>> punkte; // in day order; a day without a value
                                                      // is left out
    };
    QString titel;
    QDate von; // the x axis counts calendar days from here
    std::vector<Kurve> kurven;
    std::vector<std::pair<QDate, QStringList>> marken; // a day and what happened on it
};

// The chart engine's graph of the path: x the days since von, the axis labelled with dates.
TGraph PfadGraph(const Pfaddiagramm& d);

// The title, the chart on the left, the legend on the right. The same drawing serves a
// picture, a PDF and a window.
void PfadbildZeichnen(QPainter& p, const QRect& flaeche, const Pfaddiagramm& d);

// Writes the page as a PNG or PDF file (by its ending). False with the reason when it fails.
bool PfadbildSchreiben(const Pfaddiagramm& d, const QString& datei, QString* fehler = nullptr);
