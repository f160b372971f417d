#include "analysis/Pfadbild.h"

#include "analysis/Seitenbild.h"

#include <QPainter>

namespace {

// The groups in the chart's colours, leaving out its black and white; the total in black and
// broad, drawn last so that a group equal to it does not hide it.
QColor farbe(size_t i, bool total) {
    return total ? QColor(Qt::black) : KurvenFarbe(int(i) + 2);
}

} // namespace

TGraph PfadGraph(const Pfaddiagramm& d) {
    TGraph g;
    for (size_t n = 0; n < d.kurven.size(); ++n) {
        const size_t i = (n + 1) % d.kurven.size(); // the total, the first, last
        auto k = std::make_unique<TKurve>(d.kurven[i].name, farbe(n, i == 0));
        for (const auto& [tag, wert] : d.kurven[i].punkte) k->Hinzufuegen(d.von.daysTo(tag), wert);
        k->Linienbreite = i == 0 ? 2 : 1;
        g.Kurven.Hinzufuegen(std::move(k));
    }
    g.Kurven.GrenzenBerechnen();
    // Margins are never below nothing: the axis starts at zero, so that the curves' rise and
    // fall is seen at its true size.
    g.Kurven.bereich.MinY = std::min(0.0, g.Kurven.bereich.MinY);
    for (const auto& [tag, was] : d.marken)
        g.Markierungen.push_back({d.von.daysTo(tag), was.join(", ")});
    const QDate von = d.von;
    g.XText = [von](double x) { return von.addDays(qint64(x)).toString(Qt::ISODate); };
    return g;
}

void PfadbildZeichnen(QPainter& p, const QRect& flaeche, const Pfaddiagramm& d) {
    p.fillRect(flaeche, Qt::white);
    const QFontMetrics m = p.fontMetrics();
    const int zeile = m.height() + 4;
    p.setPen(Qt::black);
    p.drawText(flaeche.left() + 8, flaeche.top() + m.ascent() + 6, d.titel);
    const int rechts = std::max(220, flaeche.width() / 5);
    const QRect diagramm(flaeche.left(), flaeche.top() + zeile + 8, flaeche.width() - rechts,
                         flaeche.height() - zeile - 8);
    TGraph g = PfadGraph(d);
    p.save();
    p.translate(diagramm.topLeft());
    g.Zeichnen(p, diagramm.width(), diagramm.height());
    p.restore();
    KurvenlegendeZeichnen(p, g.Kurven, diagramm.right() + 8, diagramm.top() + zeile, zeile);
}

bool PfadbildSchreiben(const Pfaddiagramm& d, const QString& datei, QString* fehler) {
    return SeiteSchreiben(
        datei, QRect(0, 0, 1400, 800),
        [&d](QPainter& p, const QRect& seite) { PfadbildZeichnen(p, seite, d); }, fehler);
}
