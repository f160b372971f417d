/*
 * Draws waterfall charts with QPainter and writes them to a page file. strecken turns each bar's
 * value into a start and an end by keeping a running total. WasserfallZeichnen scales those spans
 * into a pixel box and paints the bars, the joining lines, the values and the names.
 * WasserfaelleZeichnen splits an area into one large chart and a row of small ones, and
 * WasserfaelleSchreiben hands that drawing to SeiteSchreiben on a 1400 by 900 page. Each drawing
 * function saves and restores the painter, so the caller's pen and font come back unchanged.
 */
#include "analysis/Wasserfall.h"

#include "analysis/Kurven.h"
#include "analysis/Seitenbild.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace {

// Two decimals in the current locale; only a positive change gains a "+", since a negative one
// already carries its minus and zero gets no sign.
QString betrag(double wert, bool mitVorzeichen) {
    const QString t = QLocale().toString(wert, 'f', 2);
    return mitVorzeichen && wert > 0 ? "+" + t : t;
}

// Where each bar begins and ends.
std::vector<std::pair<double, double>> strecken(const Wasserfall& w) {
    std::vector<std::pair<double, double>> s;
    // Example: bars total 100, change +20, change -5, total 115 give (0,100), (100,120),
    // (120,115), (0,115); a total starts at 0 and resets the running stand to its own value.
    double stand = 0;
    for (const Wasserfall::Balken& b : w.balken) {
        const double anfang = b.summe ? 0 : stand;
        stand = b.summe ? b.wert : stand + b.wert;
        s.emplace_back(anfang, stand);
    }
    return s;
}

} // namespace

void WasserfallZeichnen(QPainter& p, const QRect& flaeche, const Wasserfall& w) {
    p.save();
    const QFontMetrics m = p.fontMetrics();
    const int zeile = m.height();
    p.setPen(Qt::black);
    p.drawText(QRect(flaeche.left(), flaeche.top() + 4, flaeche.width(), zeile), Qt::AlignHCenter,
               w.titel);
    const std::vector<std::pair<double, double>> s = strecken(w);
    // One x unit per bar, at least 1 so an empty chart still has a width; y starts at 0..0 so the
    // zero line always lies inside the range.
    Wertebereich b{0, double(std::max<size_t>(s.size(), 1)), 0, 0};
    for (const auto& [anfang, ende] : s) {
        b.MinY = std::min({b.MinY, anfang, ende});
        b.MaxY = std::max({b.MaxY, anfang, ende});
    }
    if (b.MinY == b.MaxY) b.MaxY = b.MinY + 1;
    // Room above and below for the values, beneath for the names.
    const Pixelrechteck f{flaeche.left() + 8, flaeche.bottom() - 2 * zeile - 8, flaeche.right() - 8,
                          flaeche.top() + 3 * zeile + 8};
    const int null = PixelY(0, b, f);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(f.links, null, f.rechts, null);
    for (size_t i = 0; i < s.size(); ++i) {
        const Wasserfall::Balken& balken = w.balken[i];
        const auto [anfang, ende] = s[i];
        // Each bar fills the middle 70% of its slot, from i+0.15 to i+0.85, leaving gaps between
        // neighbours.
        const int links = PixelX(double(i) + 0.15, b, f);
        const int rechts = PixelX(double(i) + 0.85, b, f);
        const int y1 = PixelY(anfang, b, f), y2 = PixelY(ende, b, f);
        const QColor farbe = balken.summe || balken.wert == 0 ? QColor(120, 120, 120)
                             : balken.wert > 0                ? QColor(200, 60, 50)
                                                              : QColor(60, 150, 70);
        const QRect rechteck(QPoint(links, std::min(y1, y2)), QPoint(rechts, std::max(y1, y2)));
        p.fillRect(rechteck, farbe);
        if (i + 1 < s.size()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawLine(rechts, y2, PixelX(double(i + 1) + 0.15, b, f), y2);
        }
        p.setPen(Qt::black);
        const QString wert = betrag(balken.wert, !balken.summe);
        // The value sits above a bar that rises or has no height, and below one that falls; its
        // field is 80 pixels wider than the bar so long numbers are not cut.
        const bool oben = ende >= anfang;
        const QRect wertfeld(links - 40, oben ? rechteck.top() - zeile - 2 : rechteck.bottom() + 2,
                             rechts - links + 80, zeile);
        p.drawText(wertfeld, Qt::AlignHCenter, wert);
        // Names on two rows by turns, so that long ones beside each other do not run together.
        p.drawText(QRect(links - 40, f.unten + 6 + int(i % 2) * zeile, rechts - links + 80, zeile),
                   Qt::AlignHCenter, balken.name);
    }
    p.restore();
}

void WasserfaelleZeichnen(QPainter& p, const QRect& flaeche,
                          const std::vector<Wasserfall>& wasserfaelle) {
    p.fillRect(flaeche, Qt::white);
    if (wasserfaelle.empty()) return;
    // With more than one waterfall the first takes 55% of the height; e.g. a height of 900 gives
    // 495 for it and 405 for the row beneath.
    const bool klein = wasserfaelle.size() > 1;
    const int hoehe = klein ? flaeche.height() * 55 / 100 : flaeche.height();
    WasserfallZeichnen(p, QRect(flaeche.left(), flaeche.top(), flaeche.width(), hoehe),
                       wasserfaelle.front());
    if (!klein) return;
    const int n = int(wasserfaelle.size()) - 1;
    const int breite = flaeche.width() / n;
    p.save();
    QFont schrift = p.font();
    // pointSizeF is -1 for a font set in pixels, and such a font is left at its size.
    if (schrift.pointSizeF() > 0) schrift.setPointSizeF(schrift.pointSizeF() * 0.8);
    p.setFont(schrift);
    for (int i = 0; i < n; ++i)
        WasserfallZeichnen(p,
                           QRect(flaeche.left() + i * breite, flaeche.top() + hoehe, breite,
                                 flaeche.height() - hoehe),
                           wasserfaelle[size_t(i) + 1]);
    p.restore();
}

bool WasserfaelleSchreiben(const std::vector<Wasserfall>& wasserfaelle, const QString& datei,
                           QString* fehler) {
    return SeiteSchreiben(
        datei, QRect(0, 0, 1400, 900),
        [&wasserfaelle](QPainter& p, const QRect& seite) {
            WasserfaelleZeichnen(p, seite, wasserfaelle);
        },
        fehler);
}
