#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// A small line chart of scenario curves drawn with a painter onto an image, a printer or a PDF
// (pixel coordinates, y growing downwards): points, curves, the collection with its common
// value range, and the chart that lays out the area, draws the axes with arrow heads and the
// extreme-value labels, draws the curves and advances their drawing step by step.

// ⟦v⟧: to the nearest integer, halves to even.
int gerundet(double v);

struct TWert {
    double X = 0;
    double Y = 0;
};

// An area in pixels: left, bottom, right, top.
struct Pixelrechteck {
    int links = 0;
    int unten = 0;
    int rechts = 0;
    int oben = 0;
};

// The value range a drawing maps onto its plot area.
struct Wertebereich {
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

// The pixel of a value pair in a plot area for a value range.
int PixelX(double x, const Wertebereich& b, const Pixelrechteck& f);
int PixelY(double y, const Wertebereich& b, const Pixelrechteck& f);

class TKurve {
public:
    TKurve(QString name, QColor farbe);

    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    int Gezeichnet = 0; // points drawn so far; adding a point sets it to the point count
    QString Name;
    QColor Farbe;
    bool Sichtbar = true;
    int Linienbreite = 1;

    void Hinzufuegen(double x, double y);
    void GrenzenBerechnen();
    int Anzahl() const { return int(punkte_.size()); }
    // 0 for an index beyond the points.
    double XWert(int i) const;
    double YWert(int i) const;
    // The points from index a up to Gezeichnet − 1, from the segment that ends at point a.
    void Zeichnen(QPainter& p, int a, const Wertebereich& b, const Pixelrechteck& f) const;

private:
    std::vector<TWert> punkte_;
};

class TKurven {
public:
    Wertebereich bereich;
    QString Filter = "All"; // "All" or "Visible": which curves count for the range

    void Hinzufuegen(std::unique_ptr<TKurve> kurve);
    void Leeren() { kurven_.clear(); }
    int Anzahl() const { return int(kurven_.size()); }
    TKurve* Kurve(int i) const;
    // The first curve of that name (case-sensitive), or none.
    TKurve* Suchen(const QString& name) const;
    void GrenzenBerechnen();
    void AlleZeichnen(QPainter& p, const Pixelrechteck& f) const;
    void BreiteSetzen(int w);
    void VorletzteBreiteSetzen(int w);
    void FilterSetzen(const QString& filter);
    // Every visible curve not yet fully drawn advances by `schritt` points; false when none was
    // left to draw.
    bool AnimationsSchritt(int schritt, QPainter& p, const Pixelrechteck& f);

private:
    std::vector<std::unique_ptr<TKurve>> kurven_;
};

class TGraph {
public:
    TKurven Kurven;
    static constexpr double BreiteProzent = 84;
    static constexpr double HoeheProzent = 90;
    static constexpr double InnenBreiteProzent = 94;
    static constexpr double InnenHoeheProzent = 94;
    Pixelrechteck Rahmen;
    Pixelrechteck Zeichenflaeche;
    // Vertical dashed lines across the plot area at these x values, under the curves, each
    // with its text at the top (days on which something happened).
    std::vector<std::pair<double, QString>> Markierungen;
    // The text of an x value at the axis (a day for an axis of days); "#0.00" when not set.
    std::function<QString(double)> XText;

    // Layout, axes, every visible curve up to its drawn points.
    void Zeichnen(QPainter& p, int breite, int hoehe);
    bool AnimationsSchritt(QPainter& p, int schritt);
    // The outer box and the plot area for a surface of that size.
    void Layout(int breite, int hoehe);

private:
    void Achsen(QPainter& p);
    void markierungen(QPainter& p) const;
    void innenflaeche();
};

// The colour of curve number i; black beyond the table.
QColor KurvenFarbe(int index);
