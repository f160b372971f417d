/*
 * Draws a page once, through the caller's function, into a PDF when the name ends in .pdf, and
 * otherwise into an image saved as PNG.
 */
#include "analysis/Seitenbild.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

bool SeiteSchreiben(const QString& datei, const QSize& groesse,
                    const std::function<void(QPainter&, const QRect&)>& zeichnen, QString* fehler) {
    const QRect seite(QPoint(0, 0), groesse);
    if (datei.endsWith(".pdf", Qt::CaseInsensitive)) {
        QPdfWriter pdf(datei);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(96);
        QPainter p;
        if (!p.begin(&pdf)) {
            if (fehler) *fehler = "Cannot write " + datei;
            return false;
        }
        // The page is scaled by one factor, so it keeps its shape and fits the tighter direction:
        // a 1400 by 800 page on a 1400 by 1000 viewport gives min(1.0, 1.25) = 1.0.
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
