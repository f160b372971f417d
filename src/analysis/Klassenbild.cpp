/*
 * Turns one class's Klassendetails into a page. Kennzahlentexte pairs each margin figure with its
 * caption from the label file and formats it in the default locale. KlassenbildZeichnen paints the
 * class name, lets the graph draw itself on the left and lists the figures and a colour legend on
 * the right. KlassenbildSchreiben passes that drawing to SeiteSchreiben to make a file. The graph
 * stores its layout when it draws, so the details are taken by non-const reference.
 */
#include "analysis/Klassenbild.h"

#include "analysis/Seitenbild.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"

#include <QLocale>
#include <QPainter>

std::vector<Kennzahltext> Kennzahlentexte(const Klassendetails& d) {
    const IniDatei l(Programm::instanz().labeldatei);
    // The default locale is used, so figures follow the user's settings: the amount 1234.5 reads
    // "1,234.500" in an English locale.
    const QLocale z;
    const auto anzahl = [&](qint64 n) { return z.toString(n); };
    const auto betrag = [&](double x) { return z.toString(x, 'f', 3); };
    const auto text = [&](const char* schluessel, const char* standard) {
        return l.text("Ausgabe2", schluessel, standard);
    };
    const Klassendetails::Kennzahlen& w = d.werte;
    // The entries are listed in display order, not key order, so Label9 comes before Label8.
    // Label13 stays empty when no reference price was found.
    return {
        {"Label2", text("Label2", "Anzahl Spot Month Spreads"), anzahl(w.AnzSpot)},
        {"Label3", text("Label3", "Spot Month Spread Margin"), betrag(w.SummeSpot)},
        {"Label4", text("Label4", "Anzahl Back Month Spreads"), anzahl(w.AnzBack)},
        {"Label5", text("Label5", "Back Month Spread Margin"), betrag(w.SummeBAck)},
        {"Label6", text("Label6", "Non-Spread-Positionen"), anzahl(w.AnzNonSpread)},
        {"Label7", text("Label7", "Additional Margin Futures"), betrag(w.AdditionalMargin_Future)},
        {"Label9", text("Label9", "Gr. pot. Verl./Add.Margin Total"), betrag(w.AdditionalMargin)},
        {"Label8", text("Label8", "Premium Margin"), betrag(w.PremiumMargin)},
        {"Label10", text("Label10", "Futures Spread Margin Total"), betrag(w.FutureSpreadMargin)},
        {"Label11", text("Label11", "Total Margin"), betrag(w.TotalMargin)},
        {"Label13", text("Label13", "aktueller Preis"),
         d.Referenzpreis ? z.toString(*d.Referenzpreis, 'f', 3) : QString()}};
}

void KlassenbildZeichnen(QPainter& p, const QRect& flaeche, Klassendetails& d) {
    p.fillRect(flaeche, Qt::white);
    const QFontMetrics m = p.fontMetrics();
    const int zeile = m.height() + 4;
    const IniDatei l(Programm::instanz().labeldatei);
    p.setPen(Qt::black);
    p.drawText(flaeche.left() + 8, flaeche.top() + m.ascent() + 6,
               l.text("Allgemein", "L_MarginKlasse", "Margin-Klasse") + ": " + d.klasse);
    // The figure column is at least 260 pixels wide or a quarter of the width. On a 1400-wide page
    // it is 350, which leaves 1050 for the chart.
    const int rechts = std::max(260, flaeche.width() / 4);
    const QRect diagramm(flaeche.left(), flaeche.top() + zeile + 8, flaeche.width() - rechts,
                         flaeche.height() - zeile - 8);
    p.save();
    // The graph draws from its own origin; restore returns to page coordinates for the figures
    // that follow.
    p.translate(diagramm.topLeft());
    d.graph.Zeichnen(p, diagramm.width(), diagramm.height());
    p.restore();
    int y = diagramm.top() + zeile;
    for (const Kennzahltext& k : Kennzahlentexte(d)) {
        p.drawText(diagramm.right() + 8, y, k.titel);
        p.drawText(flaeche.right() - 8 - m.horizontalAdvance(k.wert), y, k.wert);
        y += zeile;
    }
    // The legend the window keeps beside the chart: each curve with its colour.
    y += zeile;
    // Hidden curves get no legend row.
    for (int i = 0; i < d.graph.Kurven.Anzahl(); ++i) {
        const TKurve& k = *d.graph.Kurven.Kurve(i);
        if (!k.Sichtbar) continue;
        p.setPen(QPen(k.Farbe, 3));
        p.drawLine(diagramm.right() + 8, y - m.ascent() / 2, diagramm.right() + 28,
                   y - m.ascent() / 2);
        p.setPen(Qt::black);
        p.drawText(diagramm.right() + 34, y, k.Name);
        y += zeile;
    }
}

bool KlassenbildSchreiben(Klassendetails& d, const QString& datei, QString* fehler) {
    return SeiteSchreiben(
        datei, QSize(1400, 800),
        [&d](QPainter& p, const QRect& seite) { KlassenbildZeichnen(p, seite, d); }, fehler);
}
