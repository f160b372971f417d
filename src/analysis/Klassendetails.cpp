/*
 * Fills a Klassendetails for one margin class from the result tables: Ausgabe2 gives the curve
 * points, Ausgabe1 the margin figures, and Produkt and Waehrung the conversion factor. aufbauen
 * resets every member and then builds, in order, the position curves (Klasse 0), the class total
 * curves (Klasse 1, which also set Referenzpreis and Summenpunkte), the pointer table, the price
 * line, the figures and finally the common range. MinWert and MaxWert grow with every plotted
 * value. Zeigerindex maps a chart pixel back to a table entry.
 */
#include "analysis/Klassendetails.h"

#include "store/Sql.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlRecord>

namespace {

// The value of the scenario the class's rows were charted with, and the price they are charted
// over (the scenario price of the maturity for products margined per maturity).
double wert(const QSqlRecord& r) {
    // Szenario picks the value column; any other scenario, including an empty one, falls back to
    // plain xWert.
    const QString s = r.value("Szenario").toString();
    if (s == "UP") return r.value("xWert_up").toDouble();
    if (s == "NEUTRAL") return r.value("xWert_neutral").toDouble();
    if (s == "DOWN") return r.value("xWert_down").toDouble();
    return r.value("xWert").toDouble();
}

// Only an exact "Y" selects yWert2.
double preis(const QSqlRecord& r) {
    return r.value("MATURITY_SWITCH").toString() == "Y" ? r.value("yWert2").toDouble()
                                                        : r.value("yWert").toDouble();
}

// A short option whose value is its minimum at this end of the curve.
std::optional<double> minimum(const QSqlRecord& r) {
    const QString s = r.value("Szenario").toString();
    const QString endung = s == "UP"        ? "_up"
                           : s == "NEUTRAL" ? "_neutral"
                           : s == "DOWN"    ? "_down"
                                            : "";
    const double sopa = r.value("SopaWert" + endung).toDouble();
    const double x = r.value("xWert" + endung).toDouble();
    // The comparison is exact: a SopaWert of 0.25 with a value of 0.25 gives 0.25. A SopaWert of 0
    // or below never counts.
    if (sopa > 0 && x == sopa) return sopa;
    return std::nullopt;
}

std::vector<QSqlRecord> zeilen(const QSqlDatabase& db, const QString& sql,
                               const QVariantList& werte) {
    std::vector<QSqlRecord> liste;
    QSqlQuery q = Sql::ausfuehren(db, sql, werte);
    while (q.next()) liste.push_back(q.record());
    return liste;
}

// A position's label begins with its row in the input window: the curves follow the rows, row
// 10 after row 9.
QStringList bezeichnungen(const QSqlDatabase& db, const QString& klasse, int art) {
    QStringList b;
    // Zaehler 0 gives one row per curve. The numeric cast sorts "9 …" before "10 …", which text
    // order would reverse; the text order then breaks ties.
    for (const QSqlRecord& r :
         zeilen(db,
                "SELECT Bezeichnung FROM Ausgabe2 WHERE Klasse = ? AND Zaehler = 0 AND "
                "MarginKlasse_NEU = ? ORDER BY CAST(Bezeichnung AS INTEGER), Bezeichnung",
                {QString::number(art), klasse}))
        b << r.value(0).toString();
    return b;
}

} // namespace

void Klassendetails::werteFortschreiben(double w) {
    // Both start at 0 in aufbauen, so the range always includes 0.
    MinWert = std::min(MinWert, w);
    MaxWert = std::max(MaxWert, w);
}

void Klassendetails::aufbauen(const QSqlDatabase& db, const QString& k, const QString& sprache,
                              const QString& ausgabewaehrung) {
    klasse = k;
    // Everything is reset so that a second call does not mix in the previous class.
    graph.Kurven.Leeren();
    graph.Kurven.Filter = "Visible";
    MinWert = MaxWert = 0;
    Punktzahl = 11;
    Summenpunkte.clear();
    Zeigertabelle = {};
    Referenzpreis.reset();
    Hinweise.clear();
    // Position curves take the first colours. summenkurven must run before the pointer table and
    // the price line, because those need Summenpunkte and Referenzpreis.
    positionskurven(db);
    summenkurven(db);
    if (!Summenpunkte.empty()) zeigertabelleFuellen();
    if (Referenzpreis) KursLinieHinzufuegen(*Referenzpreis, sprache);
    kennzahlenLesen(db, ausgabewaehrung);
    graph.Kurven.GrenzenBerechnen();
    // When a price line was added, the curve before it is the last total curve, and it is drawn
    // two pixels wide.
    graph.Kurven.VorletzteBreiteSetzen(2);
}

void Klassendetails::positionskurven(const QSqlDatabase& db) {
    const QLocale l;
    const auto pruefen = [&](const QString& name, const QSqlRecord& r) {
        if (const auto m = minimum(r))
            Hinweise << "Short Option Adjustment: " + name + " = " + l.toString(*m, 'f', 2);
    };
    for (const QString& b : bezeichnungen(db, klasse, 0)) {
        // Colours count from 1, so the first curve gets entry 1 of the colour table.
        auto kurve = std::make_unique<TKurve>(b, KurvenFarbe(graph.Kurven.Anzahl() + 1));
        const std::vector<QSqlRecord> punkte =
            zeilen(db,
                   "SELECT * FROM Ausgabe2 WHERE Bezeichnung = ? AND Klasse = '0' AND "
                   "MarginKlasse_NEU = ? ORDER BY Zaehler",
                   {b, klasse});
        // A label without rows is skipped and does not use up a colour.
        if (punkte.empty()) continue;
        pruefen(b, punkte.front());
        for (const QSqlRecord& r : punkte) {
            kurve->Hinzufuegen(preis(r), wert(r));
            werteFortschreiben(wert(r));
        }
        pruefen(b, punkte.back());
        graph.Kurven.Hinzufuegen(std::move(kurve));
    }
}

void Klassendetails::summenkurven(const QSqlDatabase& db) {
    for (const QString& b : bezeichnungen(db, klasse, 1)) {
        auto kurve = std::make_unique<TKurve>(b, KurvenFarbe(graph.Kurven.Anzahl() + 1));
        const std::vector<QSqlRecord> punkte =
            zeilen(db,
                   "SELECT * FROM Ausgabe2 WHERE Bezeichnung = ? AND Klasse = '1' AND "
                   "MarginKlasse_NEU = ? ORDER BY Zaehler",
                   {b, klasse});
        if (punkte.empty()) continue;
        const QSqlRecord& erste = punkte.front();
        // Only the first total curve with rows sets the price: Rechenkurs when LZIndex is positive
        // and MATURITY_SWITCH is "Y", otherwise Akt_Preis_Neu.
        if (!Referenzpreis)
            Referenzpreis = erste.value("LZIndex").toInt() > 0 &&
                                    erste.value("MATURITY_SWITCH").toString() == "Y"
                                ? erste.value("Rechenkurs").toDouble()
                                : erste.value("Akt_Preis_Neu").toDouble();
        // The list is cleared for each curve, so only the last total curve's points remain, at
        // most 4000 of them.
        Summenpunkte.clear();
        for (const QSqlRecord& r : punkte) {
            kurve->Hinzufuegen(preis(r), wert(r));
            if (Summenpunkte.size() < 4000)
                Summenpunkte.push_back({r.value("Zaehler").toInt(), wert(r), preis(r)});
            werteFortschreiben(wert(r));
        }
        // This is the index of the last stored point: 41 rows give 40.
        Punktzahl = int(Summenpunkte.size()) - 1;
        graph.Kurven.Hinzufuegen(std::move(kurve));
    }
}

// 31 entries at even price steps over the class total curve: each takes the first stored point
// at or above its price.
void Klassendetails::zeigertabelleFuellen() {
    // Needs Summenpunkte to be non-empty. Prices from 80 to 110 give a step of 1, so entry 1 looks
    // for 80 and entry 31 for 110. An entry with no matching point keeps its zero values, and
    // entry 0 is never set.
    const double p0 = Summenpunkte.front().preis;
    const double pn = Summenpunkte[size_t(Punktzahl)].preis;
    const double s = (pn - p0) / 30;
    for (int i = 1; i <= 31; ++i) {
        const double t = p0 + (i - 1) * s;
        for (int j = 0; j <= Punktzahl; ++j) {
            // The first point's predecessor counts as price 0, so the first point matches any
            // target at or below its own price.
            const double vorher = j == 0 ? 0 : Summenpunkte[size_t(j - 1)].preis;
            const Summenpunkt& p = Summenpunkte[size_t(j)];
            if (p.preis > 0 && p.preis >= t && vorher <= t) {
                Zeigertabelle[size_t(i)] = {i - 1, p.wert, p.preis};
                break;
            }
        }
    }
    // From here on, Punktzahl counts the table's 30 steps, and the price line's step uses that
    // count.
    Punktzahl = 30;
}

void Klassendetails::KursLinieHinzufuegen(double kurs, const QString& sprache) {
    // The range is widened to at least −1 … 1 so that the line has length.
    MinWert = std::min(MinWert, -1.0);
    MaxWert = std::max(MaxWert, 1.0);
    // With Punktzahl 30, MinWert −1 and MaxWert 120, the step is 120 / 30 = 4: the points are −1,
    // 3, …, 119, then a last one at exactly 120.
    const double s = Punktzahl >= MaxWert ? -MinWert / Punktzahl : MaxWert / Punktzahl;
    const QString name =
        (sprache == "d" ? "Basiswert " : "Underlying ") + QLocale().toString(kurs, 'f', 2);
    auto linie = std::make_unique<TKurve>(name, KurvenFarbe(10));
    for (double y = MinWert;; y += s) {
        if (y >= MaxWert) {
            linie->Hinzufuegen(kurs, MaxWert);
            break;
        }
        linie->Hinzufuegen(kurs, y);
    }
    graph.Kurven.Hinzufuegen(std::move(linie));
}

void Klassendetails::kennzahlenLesen(const QSqlDatabase& db, const QString& ausgabewaehrung) {
    // Without an Ausgabe1 row, the figures stay zero and gefunden stays false.
    werte = {};
    QSqlQuery a =
        Sql::ausfuehren(db, "SELECT * FROM Ausgabe1 WHERE MK_neu = ? COLLATE NOCASE", {klasse});
    if (!a.next()) return;
    const QSqlRecord r = a.record();
    const QVariant waehrung = Sql::wert(
        db, "SELECT Waehrung FROM Produkt WHERE MarginKlasse = ? COLLATE NOCASE ORDER BY rowid",
        {r.value("MarginKlasse")});
    const auto kurs = [&](const QString& w) {
        // Only a three-letter code becomes a column name, and the value is read from that column
        // of the first Waehrung row. Anything else gives 0.
        static const QRegularExpression code("^[A-Za-z]{3}$");
        if (!code.match(w.trimmed()).hasMatch()) return 0.0;
        return Sql::wert(db, "SELECT " + w.trimmed() + " FROM Waehrung LIMIT 1").toDouble();
    };
    const double eigen = kurs(waehrung.toString());
    const double ziel = kurs(ausgabewaehrung);
    // A rate of 1.1 for the product currency and 1.0 for the output gives F ≈ 0.909, so an amount
    // of 100 reads 110. A missing rate leaves F at 1.
    F = eigen != 0 && ziel != 0 ? ziel / eigen : 1;
    const auto betrag = [&](const char* feld) { return r.value(feld).toDouble() / F; };
    werte = {true,
             r.value("AnzSpot").toLongLong(),
             r.value("AnzBack").toLongLong(),
             r.value("AnzNonSpread").toLongLong(),
             betrag("SummeSpot"),
             betrag("SummeBAck"),
             betrag("AdditionalMargin_Future"),
             betrag("AdditionalMargin"),
             betrag("PremiumMargin"),
             betrag("FutureSpreadMargin"),
             betrag("TotalMargin")};
}

// For breite 1000: the margin is 50 and the plot runs from 77 to 923, giving 31 slots of about
// 27.3 pixels with punktzahl 30. Then x = 500 gives 424 / 27.3 ≈ 15.5, which is entry 16.
std::optional<int> Klassendetails::Zeigerindex(int x, int breite, int punktzahl) {
    const int m = gerundet(0.05 * breite);
    const int r0 = breite - m;
    const int links = m + gerundet(0.03 * (r0 - m));
    const int rechts = r0 - (links - m);
    const double w = double(rechts - links) / (punktzahl + 1);
    const int i = gerundet((x - links + 1) / w);
    if (x < links || x > rechts || i < 1 || i > 31) return std::nullopt;
    return i;
}
