#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class TKurven;

// What the pages of the charts share: writing a page drawn with a painter, and the legend of
// its curves.

// The page, drawn by zeichnen onto the area `seite`, as a PNG or PDF file (by its ending; a PDF
// page in landscape, scaled to fit). False with the reason when it cannot be written.
bool SeiteSchreiben(const QString& datei, const QRect& seite,
                    const std::function<void(QPainter&, const QRect&)>& zeichnen,
                    QString* fehler = nullptr);

// Each visible curve with a stroke of its colour, one under the other from (x, y), a line of
// height `zeile` each; returns the y below the last.
int KurvenlegendeZeichnen(QPainter& p, const TKurven& kurven, int x, int y, int zeile);
