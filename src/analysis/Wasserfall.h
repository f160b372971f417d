#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QPainter;

// A waterfall chart: a first total, the changes that lead from it one after another, and the
// total they arrive at, each bar beginning where the one before it ended.
struct Wasserfall {
    struct Balken {
        QString name;
        double wert = 0;    // a total, or a change
        bool summe = false; // drawn from 0 rather than from the end of the bar before
    };
    QString titel;
    std::vector<Balken> balken;
};

// Draws one waterfall into the area: its title, a bar per entry with its value (changes with
// their sign; rises red, falls green, totals grey), the lines joining them, the zero line.
void WasserfallZeichnen(QPainter& p, const QRect& flaeche, const Wasserfall& w);

// The first waterfall large across the top of the area, the others small side by side beneath
// it.
void WasserfaelleZeichnen(QPainter& p, const QRect& flaeche,
                          const std::vector<Wasserfall>& wasserfaelle);

// Those waterfalls on a page written as a PNG or PDF file (by its ending). False with the
// reason when it fails.
bool WasserfaelleSchreiben(const std::vector<Wasserfall>& wasserfaelle, const QString& datei,
                           QString* fehler = nullptr);
