/*
 * Draws small line charts with a QPainter. TKurve keeps its points, its extremes and Gezeichnet,
 * the number of points to draw. TKurven owns the curves and merges their extremes into the shared
 * bereich that PixelX, PixelY and TKurve::Zeichnen scale by. TGraph::Zeichnen lays out the frame
 * and the plot area, then draws the axes, the markers and the curves. AnimationsSchritt reuses the
 * stored frame, so a full draw must come first, and GrenzenBerechnen must run after the last point
 * is added.
 */
#include "analysis/Kurven.h"

#include "shell/Zahlformat.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

// std::nearbyint in the default rounding mode sends halves to even: 2.5 gives 2 and 3.5 gives 4.
int gerundet(double v) {
    return int(std::nearbyint(v));
}

// With MinX 80, MaxX 120 and a plot from 100 to 500, x = 90 lands at 100 + 400 · 10 / 40 = 200.
int PixelX(double x, const Wertebereich& b, const Pixelrechteck& f) {
    return gerundet(f.links + (f.rechts - f.links) * (x - b.MinX) / (b.MaxX - b.MinX));
}

// The axis is flipped: MinY lands at unten, the larger pixel, and MaxY at oben.
int PixelY(double y, const Wertebereich& b, const Pixelrechteck& f) {
    return gerundet(f.unten - (f.unten - f.oben) * (y - b.MinY) / (b.MaxY - b.MinY));
}

namespace {

// A degenerate axis is widened by one on each side.
void verbreitern(double& min, double& max) {
    // A range of 5 … 5 becomes 4 … 6, so scaling never divides by zero.
    if (min != max) return;
    min -= 1;
    max += 1;
}

void erweitern(Wertebereich& gesamt, const TKurve& k) {
    gesamt.MinX = std::min(gesamt.MinX, k.MinX);
    gesamt.MaxX = std::max(gesamt.MaxX, k.MaxX);
    gesamt.MinY = std::min(gesamt.MinY, k.MinY);
    gesamt.MaxY = std::max(gesamt.MaxY, k.MaxY);
}

bool endlich(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

TKurve::TKurve(QString name, QColor farbe)
    : Name(std::move(name))
    , Farbe(farbe) {}

void TKurve::Hinzufuegen(double x, double y) {
    punkte_.push_back({x, y});
    // A curve built point by point is therefore drawn in full by Zeichnen. AnimationsSchritt only
    // advances curves whose Gezeichnet is below their point count.
    Gezeichnet = Anzahl();
}

double TKurve::XWert(int i) const {
    return i >= 0 && i < Anzahl() ? punkte_[size_t(i)].X : 0;
}

double TKurve::YWert(int i) const {
    return i >= 0 && i < Anzahl() ? punkte_[size_t(i)].Y : 0;
}

void TKurve::GrenzenBerechnen() {
    MinX = MaxX = MinY = MaxY = 0;
    // An empty curve keeps 0 … 0 without widening, which still pulls the shared range to 0.
    if (punkte_.empty()) return;
    MinX = MaxX = punkte_.front().X;
    MinY = MaxY = punkte_.front().Y;
    for (const TWert& w : punkte_) {
        MinX = std::min(MinX, w.X);
        MaxX = std::max(MaxX, w.X);
        MinY = std::min(MinY, w.Y);
        MaxY = std::max(MaxY, w.Y);
    }
    verbreitern(MinX, MaxX);
    verbreitern(MinY, MaxY);
}

// A point whose pixel cannot be computed ends the curve's drawing.
void TKurve::Zeichnen(QPainter& p, int a, const Wertebereich& b, const Pixelrechteck& f) const {
    if (punkte_.empty()) return;
    p.setPen(QPen(Farbe, Linienbreite));
    const auto pixel = [&](int i) {
        const double px = f.links + (f.rechts - f.links) * (XWert(i) - b.MinX) / (b.MaxX - b.MinX);
        const double py = f.unten - (f.unten - f.oben) * (YWert(i) - b.MinY) / (b.MaxY - b.MinY);
        return std::pair{px, py};
    };
    // Drawing starts at point a − 1 so that the first segment joins what is already drawn; for a =
    // 0 it is a zero-length segment at point 0.
    auto [x0, y0] = pixel(std::max(a - 1, 0));
    // The coordinates are kept as doubles and checked before rounding, because a non-finite value
    // has no int.
    if (!endlich(x0, y0)) return;
    QPoint vorher(gerundet(x0), gerundet(y0));
    for (int i = a; i < Gezeichnet && i < Anzahl(); ++i) {
        const auto [x, y] = pixel(i);
        if (!endlich(x, y)) return;
        const QPoint jetzt(gerundet(x), gerundet(y));
        p.drawLine(vorher, jetzt);
        vorher = jetzt;
    }
}

void TKurven::Hinzufuegen(std::unique_ptr<TKurve> kurve) {
    kurven_.push_back(std::move(kurve));
}

TKurve* TKurven::Kurve(int i) const {
    return i >= 0 && i < Anzahl() ? kurven_[size_t(i)].get() : nullptr;
}

TKurve* TKurven::Suchen(const QString& name) const {
    for (const auto& k : kurven_)
        if (k->Name == name) return k.get();
    return nullptr;
}

void TKurven::GrenzenBerechnen() {
    // The first counted curve sets the range and the rest extend it. With "Visible", hidden curves
    // are skipped and their extremes are not recomputed. If no curve is counted, the range ends as
    // −1 … 1.
    bereich = {};
    bool erste = true;
    for (const auto& k : kurven_) {
        if (Filter == "Visible" && !k->Sichtbar) continue;
        k->GrenzenBerechnen();
        if (erste)
            bereich = {k->MinX, k->MaxX, k->MinY, k->MaxY};
        else
            erweitern(bereich, *k);
        erste = false;
    }
    verbreitern(bereich.MinX, bereich.MaxX);
    verbreitern(bereich.MinY, bereich.MaxY);
}

void TKurven::AlleZeichnen(QPainter& p, const Pixelrechteck& f) const {
    // Every visible curve is drawn, whatever the Filter says.
    for (const auto& k : kurven_)
        if (k->Sichtbar) k->Zeichnen(p, 0, bereich, f);
}

void TKurven::BreiteSetzen(int w) {
    for (const auto& k : kurven_) k->Linienbreite = w;
}

void TKurven::VorletzteBreiteSetzen(int w) {
    // Does nothing when there are fewer than two curves.
    if (Anzahl() >= 2) kurven_[size_t(Anzahl() - 2)]->Linienbreite = w;
}

void TKurven::FilterSetzen(const QString& filter) {
    Filter = filter;
    GrenzenBerechnen();
}

bool TKurven::AnimationsSchritt(int schritt, QPainter& p, const Pixelrechteck& f) {
    bool weiter = false;
    for (const auto& k : kurven_) {
        if (!k->Sichtbar || k->Gezeichnet >= k->Anzahl()) continue;
        // A curve with 25 points, Gezeichnet 10 and schritt 8 draws the segments from point 9 to
        // point 17 and ends with Gezeichnet 18.
        const int von = k->Gezeichnet;
        k->Gezeichnet = std::min(von + schritt, k->Anzahl());
        k->Zeichnen(p, von, bereich, f);
        weiter = true;
    }
    return weiter;
}

void TGraph::Layout(int breite, int hoehe) {
    // The margin is 8 % of each side: breite 1000 and hoehe 600 give a frame of 80, 570, 920, 30
    // (left, bottom, right, top).
    const int mx = gerundet((100 - BreiteProzent) / 200 * breite);
    const int my = gerundet((100 - HoeheProzent) / 200 * hoehe);
    Rahmen = {mx, hoehe - my, breite - mx, my};
    innenflaeche();
}

void TGraph::innenflaeche() {
    // The margin is 3 % of the frame on each side: the 840 × 540 frame above gives ix 25 and iy
    // 16, so the plot area is 105, 554, 895, 46.
    const int ix = gerundet((100 - InnenBreiteProzent) / 200 * (Rahmen.rechts - Rahmen.links));
    const int iy = gerundet((100 - InnenHoeheProzent) / 200 * (Rahmen.unten - Rahmen.oben));
    Zeichenflaeche = {Rahmen.links + ix, Rahmen.unten - iy, Rahmen.rechts - ix, Rahmen.oben + iy};
}

void TGraph::Zeichnen(QPainter& p, int breite, int hoehe) {
    // Axes come first and curves last, so the curves paint over the axes and the markers.
    Layout(breite, hoehe);
    Achsen(p);
    markierungen(p);
    Kurven.AlleZeichnen(p, Zeichenflaeche);
}

void TGraph::markierungen(QPainter& p) const {
    if (Markierungen.empty()) return;
    const Wertebereich& b = Kurven.bereich;
    const Pixelrechteck& f = Zeichenflaeche;
    const QFontMetrics m = p.fontMetrics();
    p.save();
    for (const auto& [x, text] : Markierungen) {
        const int px = PixelX(x, b, f);
        // A marker outside the plot area is left out.
        if (px < f.links || px > f.rechts) continue;
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(px, f.unten, px, f.oben);
        p.setPen(Qt::darkGray);
        // Labelled at the foot, clear of curves that keep above zero; a label that would run
        // past the drawing area goes to the left of its line.
        const int breite = m.horizontalAdvance(text);
        p.drawText(px + 3 + breite > f.rechts ? px - 3 - breite : px + 3, f.unten - m.descent() - 2,
                   text);
    }
    p.restore();
}

bool TGraph::AnimationsSchritt(QPainter& p, int schritt) {
    // The plot area is recomputed from Rahmen as the last Layout left it, so Zeichnen must have
    // run at least once.
    innenflaeche();
    return Kurven.AnimationsSchritt(schritt, p, Zeichenflaeche);
}

void TGraph::Achsen(QPainter& p) {
    Wertebereich& b = Kurven.bereich;
    verbreitern(b.MinX, b.MaxX);
    const Pixelrechteck& f = Zeichenflaeche;
    const Pixelrechteck& r = Rahmen;
    int ay = r.unten, ax = r.links, ueberRechts = 0, ueberOben = 0;
    // The x axis crosses at y = 0 when the range spans zero. It sits at the frame top, with its
    // arrow 14 pixels higher, when all values are negative, and at the frame bottom otherwise.
    if (b.MinY < 0 && 0 < b.MaxY) {
        ay = PixelY(0, b, f);
    } else if (b.MinY < 0 && b.MaxY < 0) {
        ay = r.oben;
        ueberOben = 14;
    }
    // The y axis follows the same rule: at x = 0, at the right edge when all x values are
    // negative, and at the left edge otherwise.
    if (b.MinX < 0 && 0 < b.MaxX) {
        ax = PixelX(0, b, f);
    } else if (b.MinX < 0 && b.MaxX < 0) {
        ax = r.rechts;
        ueberRechts = 14;
    }
    p.setPen(QPen(Qt::black, 1));
    const int ende = r.rechts + ueberRechts;
    const int spitze = r.oben - ueberOben;
    p.drawLine(r.links, ay, ende, ay);
    p.drawLine(ax, r.unten, ax, spitze);
    p.save();
    p.setBrush(Qt::black);
    // The arrow heads are 8 pixels long and 8 pixels wide at both axis ends.
    p.drawPolygon(QPolygon({QPoint(ende, ay), QPoint(ende - 8, ay - 4), QPoint(ende - 8, ay + 4)}));
    p.drawPolygon(
        QPolygon({QPoint(ax, spitze), QPoint(ax - 4, spitze + 8), QPoint(ax + 4, spitze + 8)}));
    p.restore();

    const QFontMetrics m = p.fontMetrics();
    // A text placed by its top left corner, as the labels are.
    const auto text = [&](int x, int y, const QString& t) { p.drawText(x, y + m.ascent(), t); };
    if (b.MinY != b.MaxY) {
        const auto yLabel = [&](double wert, int y, int rechtsDaneben) {
            const QString t = zahlAnzeigen(wert, "#0.00");
            p.drawLine(ax - 2, y, ax + 2, y);
            const int links = ax - m.horizontalAdvance(t) - 4;
            // A label that would start at or left of pixel 0 goes to the right of the axis
            // instead.
            text(links > 0 ? links : ax + rechtsDaneben, y - m.height() / 2, t);
        };
        yLabel(b.MinY, f.unten, 8);
        yLabel(b.MaxY, f.oben, 4);
    }
    if (b.MinX != b.MaxX) {
        const auto xLabel = [&](double wert, int x) {
            const QString t = XText ? XText(wert) : zahlAnzeigen(wert, "#0.00");
            p.drawLine(x, ay - 2, x, ay + 2);
            text(x - m.horizontalAdvance(t) / 2, ay + 4, t);
        };
        xLabel(b.MinX, f.links);
        xLabel(b.MaxX, f.rechts);
    }
}

QColor KurvenFarbe(int index) {
    static const QColor farben[] = {{0, 255, 0},     {0, 0, 0},     {0, 0, 255},   {255, 0, 0},
                                    {255, 0, 255},   {128, 0, 128}, {0, 128, 0},   {255, 0, 0},
                                    {255, 255, 0},   {128, 0, 0},   {0, 0, 128},   {128, 128, 0},
                                    {128, 128, 128}, {0, 255, 255}, {0, 128, 128}, {192, 192, 192},
                                    {255, 255, 255}, {0, 255, 255}};
    // The table has 18 entries, indexes 0 to 17; any other index gives black.
    return index >= 0 && index < int(std::size(farben)) ? farben[index] : QColor(0, 0, 0);
}
