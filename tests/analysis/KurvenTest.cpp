// The chart engine: value ranges, layout, mapping, axes, animation steps, colours.

#include "analysis/Kurven.h"
#include "analysis/Klassendetails.h"

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds a red curve by passing each point to Hinzufuegen in the order listed, so the tests below
// control exactly which points a curve holds.
std::unique_ptr<TKurve> kurve(const QString& name, std::initializer_list<TWert> punkte) {
    auto k = std::make_unique<TKurve>(name, Qt::red);
    for (const TWert& w : punkte) k->Hinzufuegen(w.X, w.Y);
    return k;
}

// Compares to pure black, so the probes below sit where an axis or label is drawn solid rather
// than on grey antialiased edges.
bool schwarz(const QImage& bild, int x, int y) {
    return bild.pixelColor(x, y) == QColor(Qt::black);
}

// The chart drawn on a white image of that size.
QImage zeichnen(TGraph& g, int w, int h) {
    // The white fill means any black pixel read later can only come from the chart.
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    // Ranges are computed before drawing, so Zeichnen maps points with a bereich that matches the
    // curves just added.
    g.Kurven.GrenzenBerechnen();
    g.Zeichnen(p, w, h);
    return bild;
}

// A single point (3, -2) gets a range one unit wide on each side: X from 2 to 4, Y from -3 to -1.
// With no curves, the range falls back to -1 to 1.
TEST(Kurven, RangesWidenDegenerateAxesAndFollowTheFilter) {
    TKurve einzeln("a", Qt::red);
    einzeln.Hinzufuegen(3, -2);
    einzeln.GrenzenBerechnen();
    EXPECT_EQ(einzeln.MinX, 2);
    EXPECT_EQ(einzeln.MaxX, 4);
    EXPECT_EQ(einzeln.MinY, -3);
    EXPECT_EQ(einzeln.MaxY, -1);

    TKurven k;
    k.GrenzenBerechnen();
    EXPECT_EQ(k.bereich.MinX, -1);
    EXPECT_EQ(k.bereich.MaxY, 1);
    k.Hinzufuegen(kurve("flach", {{90, 5}, {100, 5}, {110, 5}}));
    k.Hinzufuegen(kurve("steil", {{95, -50}, {105, 200}}));
    k.GrenzenBerechnen();
    EXPECT_EQ(k.bereich.MinX, 90);
    EXPECT_EQ(k.bereich.MaxX, 110);
    EXPECT_EQ(k.bereich.MinY, -50);
    EXPECT_EQ(k.bereich.MaxY, 200);
    // Hiding the steep curve changes nothing by itself; the range moves only once FilterSetzen
    // recomputes it.
    k.Kurve(1)->Sichtbar = false;
    k.FilterSetzen("Visible");
    // The flat curve has Y = 5 only, so it is widened like a single point to 4 … 6, while X still
    // spans 90 … 110.
    EXPECT_EQ(k.bereich.MinY, 4) << "the flat curve alone, widened";
    EXPECT_EQ(k.bereich.MaxY, 6);
    // With the "Visible" filter and every curve hidden, the range is the same as for an empty
    // collection.
    k.Kurve(0)->Sichtbar = false;
    k.GrenzenBerechnen();
    EXPECT_EQ(k.bereich.MinX, -1);
    EXPECT_EQ(k.bereich.MaxX, 1);
    // "All" counts hidden curves again, and FilterSetzen recomputes, so 200 is back without a
    // GrenzenBerechnen call.
    k.FilterSetzen("All");
    EXPECT_EQ(k.bereich.MaxY, 200);
}

// For 1000 × 600, the frame takes 8 % of the width (80, 920) and 5 % of the height (30, 570). The
// plot area is inset by 3 % of the frame: 840 · 0.03 = 25.2 gives 25, and 540 · 0.03 = 16.2 gives
// 16.
TEST(Kurven, LayoutAndMappingRoundHalvesToEven) {
    TGraph g;
    g.Layout(1000, 600);
    EXPECT_EQ(g.Rahmen.links, 80);
    EXPECT_EQ(g.Rahmen.rechts, 920);
    EXPECT_EQ(g.Rahmen.oben, 30);
    EXPECT_EQ(g.Rahmen.unten, 570);
    EXPECT_EQ(g.Zeichenflaeche.links, 105);
    EXPECT_EQ(g.Zeichenflaeche.rechts, 895);
    EXPECT_EQ(g.Zeichenflaeche.oben, 46);
    EXPECT_EQ(g.Zeichenflaeche.unten, 554);
    g.Layout(200, 50); // 5 % of 50 is 2.5: two
    EXPECT_EQ(g.Rahmen.oben, 2);
    // gerundet rounds halves to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(gerundet(2.5), 2);
    EXPECT_EQ(gerundet(3.5), 4);
    EXPECT_EQ(gerundet(-2.5), -2);

    // X from 0 to 100 maps linearly onto pixels 100 to 900, so 50 lands at 500. Y is inverted
    // because pixel rows grow downward: -50 goes to 500, 50 to 100, and 0 to the middle, 300.
    const Wertebereich b{0, 100, -50, 50};
    const Pixelrechteck f{100, 500, 900, 100};
    EXPECT_EQ(PixelX(0, b, f), 100);
    EXPECT_EQ(PixelX(100, b, f), 900);
    EXPECT_EQ(PixelX(50, b, f), 500);
    EXPECT_EQ(PixelY(-50, b, f), 500);
    EXPECT_EQ(PixelY(50, b, f), 100);
    EXPECT_EQ(PixelY(0, b, f), 300);
}

// Where the axes stand for values all negative, crossing zero, or ending at zero.
TEST(Kurven, AxesStandWhereTheValuesAllow) {
    // With all values negative, zero lies beyond the top right. The axes then sit on the frame's
    // right and top edges, and the horizontal axis runs past the frame to an arrow tip 14 pixels
    // out.
    TGraph negativ;
    negativ.Kurven.Hinzufuegen(kurve("a", {{-10, -5}, {-2, -1}}));
    QImage bild = zeichnen(negativ, 400, 300);
    const Pixelrechteck r = negativ.Rahmen;
    EXPECT_TRUE(schwarz(bild, r.rechts, r.oben + 20)) << "vertical axis on the outer right";
    EXPECT_TRUE(schwarz(bild, r.rechts + 10, r.oben)) << "horizontal axis at the top, extended";
    EXPECT_TRUE(schwarz(bild, r.rechts + 14, r.oben)) << "its arrow tip";
    EXPECT_TRUE(schwarz(bild, r.rechts, r.oben - 14)) << "the vertical axis reaches above";

    // When values cross zero, both axes pass through the pixel of value 0 and the horizontal axis
    // ends at the frame.
    TGraph kreuz;
    kreuz.Kurven.Hinzufuegen(kurve("a", {{-10, -5}, {10, 5}}));
    bild = zeichnen(kreuz, 400, 300);
    const int x0 = PixelX(0, kreuz.Kurven.bereich, kreuz.Zeichenflaeche);
    const int y0 = PixelY(0, kreuz.Kurven.bereich, kreuz.Zeichenflaeche);
    EXPECT_TRUE(schwarz(bild, x0, kreuz.Rahmen.unten - 1));
    EXPECT_TRUE(schwarz(bild, kreuz.Rahmen.links + 1, y0));
    EXPECT_FALSE(schwarz(bild, kreuz.Rahmen.rechts + 10, y0)) << "no extension";

    TGraph bisNull;
    bisNull.Kurven.Hinzufuegen(kurve("a", {{-10, 1}, {0, 5}}));
    bild = zeichnen(bisNull, 400, 300);
    EXPECT_TRUE(schwarz(bild, bisNull.Rahmen.links, bisNull.Rahmen.oben + 20))
        << "MaxX exactly 0: the vertical axis on the outer left";
}

// A MinY label wider than the room left of the axis goes to its right.
TEST(Kurven, ALabelWithoutRoomLeftOfTheAxisGoesRightOfIt) {
    // At a width of 80 the frame's left edge is only 6 pixels in, too little for the formatted
    // -12345.67.
    TGraph g;
    g.Kurven.Hinzufuegen(kurve("a", {{1, -12345.67}, {2, 3}}));
    const QImage bild = zeichnen(g, 80, 300);
    const int ax = g.Rahmen.links;
    const int y = g.Zeichenflaeche.unten;
    bool rechts = false, links = false;
    // The scan covers 8 rows above and below the MinY row. It looks for black right of the axis
    // from 8 pixels past it, and for black left of it up to 2 pixels short of it.
    for (int yy = y - 8; yy <= y + 8; ++yy) {
        for (int x = ax + 8; x < bild.width(); ++x) rechts = rechts || schwarz(bild, x, yy);
        for (int x = 0; x < ax - 2; ++x) links = links || schwarz(bild, x, yy);
    }
    EXPECT_TRUE(rechts);
    EXPECT_FALSE(links);
}

TEST(Kurven, AnimationDrawsStepByStepAndEnds) {
    TGraph g;
    g.Kurven.Hinzufuegen(kurve("a", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    g.Kurven.Hinzufuegen(kurve("b", {{1, 5}, {2, 4}}));
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    g.Kurven.GrenzenBerechnen();
    g.Zeichnen(p, 300, 200);
    TKurve& a = *g.Kurven.Kurve(0);
    // Zeichnen draws each curve in full and sets Gezeichnet to its point count.
    EXPECT_EQ(a.Gezeichnet, 5) << "a filled curve counts as drawn";
    a.Gezeichnet = 1;
    g.Kurven.Kurve(1)->Sichtbar = false;
    g.Kurven.Kurve(1)->Gezeichnet = 1;
    // A step of 3 moves Gezeichnet from 1 to 4. The next step is capped at the 5 points. The third
    // call returns false because no visible curve had anything left to draw.
    EXPECT_TRUE(g.AnimationsSchritt(p, 3));
    EXPECT_EQ(a.Gezeichnet, 4);
    EXPECT_TRUE(g.AnimationsSchritt(p, 3));
    EXPECT_EQ(a.Gezeichnet, 5) << "a step larger than what is left stops at the last point";
    EXPECT_FALSE(g.AnimationsSchritt(p, 3));
    EXPECT_EQ(g.Kurven.Kurve(1)->Gezeichnet, 1) << "a hidden curve does not advance";
}

// With a single curve, VorletzteBreiteSetzen leaves its width at 1. With three curves, it sets
// only index 1, the second to last.
TEST(Kurven, SearchWidthsAndColours) {
    TKurven k;
    k.Hinzufuegen(kurve("x", {}));
    k.VorletzteBreiteSetzen(2);
    EXPECT_EQ(k.Kurve(0)->Linienbreite, 1);
    k.Hinzufuegen(kurve("x", {}));
    k.Hinzufuegen(kurve("y", {}));
    // Suchen compares names case-sensitively and returns the first curve with that name.
    EXPECT_EQ(k.Suchen("x"), k.Kurve(0));
    EXPECT_EQ(k.Suchen("X"), nullptr);
    k.VorletzteBreiteSetzen(2);
    EXPECT_EQ(k.Kurve(1)->Linienbreite, 2);
    EXPECT_EQ(k.Kurve(2)->Linienbreite, 1);
    k.BreiteSetzen(3);
    EXPECT_EQ(k.Kurve(0)->Linienbreite, 3);
    // An index past the end gives nullptr, and XWert on an empty curve gives 0.
    EXPECT_EQ(k.Kurve(5), nullptr);
    EXPECT_EQ(k.Kurve(0)->XWert(7), 0);

    // Index 3 shares its colour with 7, and 13 with 17; index 18 and negative indices give black.
    EXPECT_EQ(KurvenFarbe(0), QColor(0, 255, 0));
    EXPECT_EQ(KurvenFarbe(1), QColor(0, 0, 0));
    EXPECT_EQ(KurvenFarbe(3), KurvenFarbe(7));
    EXPECT_EQ(KurvenFarbe(13), KurvenFarbe(17));
    EXPECT_EQ(KurvenFarbe(14), QColor(0, 128, 128));
    EXPECT_EQ(KurvenFarbe(18), QColor(0, 0, 0));
    EXPECT_EQ(KurvenFarbe(-1), QColor(0, 0, 0));
}

// The line at the underlying price spans the values in about thirty steps, at least -1 to 1.
TEST(Klassendetails, ThePriceLineSpansTheValues) {
    struct Fall {
        double min, max, schritt;
        int punkte;
    };
    // In the first case the step is 10000 / 30 ≈ 333.33. Thirty-two points from -500 stay at or
    // below 10000, the last at 9833.33, and the top itself makes 33. In the second case the step
    // is 600 / 30 = 20, and -600 to 20 is 31 steps, which gives 32 points.
    const Fall faelle[] = {
        {-500, 10000, 10000.0 / 30, 33}, // -500, -166.67, … then the top
        {-600, 20, 20, 32},              // step -MinWert / 30 while 30 >= MaxWert
        {-0.2, 0.4, 1.0 / 30, 62},       // widened to -1 … 1 (sixty steps of 1/30, summed)
    };
    for (const Fall& f : faelle) {
        Klassendetails d;
        d.MinWert = f.min;
        d.MaxWert = f.max;
        d.Punktzahl = 30;
        // The price line is drawn at X = 4850 for every point, and its name carries that price in
        // the locale's format.
        d.KursLinieHinzufuegen(4850, "d");
        const TKurve& linie = *d.graph.Kurven.Kurve(0);
        EXPECT_EQ(linie.Name, "Basiswert " + QLocale().toString(4850.0, 'f', 2));
        EXPECT_EQ(linie.Farbe, KurvenFarbe(10));
        EXPECT_EQ(linie.Anzahl(), f.punkte) << f.min;
        // The line starts at MinWert or -1, whichever is lower, and ends at MaxWert or 1,
        // whichever is higher.
        EXPECT_DOUBLE_EQ(linie.YWert(0), std::min(f.min, -1.0));
        EXPECT_NEAR(linie.YWert(1) - linie.YWert(0), f.schritt, 1e-9) << f.min;
        EXPECT_EQ(linie.YWert(linie.Anzahl() - 1), std::max(f.max, 1.0));
        EXPECT_EQ(linie.XWert(linie.Anzahl() - 1), 4850);
    }
}

// The pointer read-out: 5 % margin and the chart's 3 % inner margin, 31 entries.
TEST(Klassendetails, ThePointerMapsOntoThe31Entries) {
    // Width 1000: m 50, left 50 + 27 = 77, right 923, entry width 846 / 31.
    EXPECT_FALSE(Klassendetails::Zeigerindex(76, 1000, 30));
    // An index is found by rounding (x − 77) / 27.29 to the nearest whole number. x = 80 gives
    // 0.11, so index 0, which yields no value. 91 gives 1, and 500 gives exactly 15.5, so 16.
    EXPECT_FALSE(Klassendetails::Zeigerindex(80, 1000, 30)) << "index 0";
    EXPECT_EQ(Klassendetails::Zeigerindex(77 + 14, 1000, 30), 1);
    EXPECT_EQ(Klassendetails::Zeigerindex(500, 1000, 30), 16);
    EXPECT_EQ(Klassendetails::Zeigerindex(923, 1000, 30), 31);
    EXPECT_FALSE(Klassendetails::Zeigerindex(924, 1000, 30));
}

} // namespace

// Text needs a graphical application; it needs no display.
int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, so a caller's setting stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any test paints text into a QImage.
    QGuiApplication anwendung(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
