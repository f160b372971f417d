#include "analysis/Seitenbild.h"

#include "analysis/Kurven.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

bool SeiteSchreiben(const QString& datei, const QRect& seite,
                    const std::function<void(QPainter&, const QRect&)>& zeichnen, QString* fehler) {
    if (datei.endsWith(".pdf", Qt::CaseInsensitive)) {
        QPdfWriter pdf(datei);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(96);
        QPainter p;
        if (!p.begin(&pdf)) {
            if (fehler) *fehler = "Cannot write " + datei;
            return false;
        }
        const double mass = std::min(p.viewport().width() / double(seite.width()),
                                     p.viewport().height() / double(seite.height()));
        p.scale(mass, mass);
        zeichnen(p, seite);
        return p.end();
    }
    QImage bild(seite.size(), QImage::Format_RGB32);
    {
        QPainter p(&bild);
        zeichnen(p, seite);
    }
    if (bild.save(datei, "PNG")) return true;
    if (fehler) *fehler = "Cannot write " + datei;
    return false;
}

int KurvenlegendeZeichnen(QPainter& p, const TKurven& kurven, int x, int y, int zeile) {
    const QFontMetrics m = p.fontMetrics();
    for (int i = 0; i < kurven.Anzahl(); ++i) {
        const TKurve& k = *kurven.Kurve(i);
        if (!k.Sichtbar) continue;
        p.setPen(QPen(k.Farbe, 3));
        p.drawLine(x, y - m.ascent() / 2, x + 20, y - m.ascent() / 2);
        p.setPen(Qt::black);
        p.drawText(x + 26, y, k.Name);
        y += zeile;
    }
    return y;
}
