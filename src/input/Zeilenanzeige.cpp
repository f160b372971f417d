/*
 * Works out, for one input row, which columns are hidden, what the price fields are called and
 * which per-maturity price column the maturity price edit is bound to. Zeile_Anzeigen sets the
 * contract size for LZB "V…" products, resets the product filter, records the focused column and
 * calls Spalten_Einrichten. That method rebuilds the maturity list for the row's product, hides
 * columns by product type and option flag, and moves focus off a column it hid. It then hands over
 * to laufzeitpreisEinrichten. The helpers read LaufzeitenAktuell, the current maturity list that
 * Laufzeiten_Fuellen replaces.
 */
#include "calendar/DatumQt.h"
#include "calendar/LaufzeitenInstanzen.h"
#include "input/Eingabelogik.h"
#include "shell/Programm.h"
#include "store/Produktarten.h"

namespace {

bool englisch() {
    return Programm::instanz().sprache == "e";
}

// Maps a month to the last month of its quarter: 5 gives 6, 11 gives 12.
int quartalsmonat(int monat) {
    return monat <= 3 ? 3 : monat <= 6 ? 6 : monat <= 9 ? 9 : 12;
}

bool istQuartalsmonat(int monat) {
    return monat == 3 || monat == 6 || monat == 9 || monat == 12;
}

// Out-of-range k gives month 0, so callers can step past the list without indexing outside it.
int monatVon(int k) {
    return k >= 0 && k < LaufzeitenAktuell.Anzahl
               ? LaufzeitenAktuell.Eintraege[static_cast<size_t>(k)].Monat
               : 0;
}

QString textVon(int k) {
    return k >= 0 && k < LaufzeitenAktuell.Anzahl
               ? QString::fromStdString(
                     LaufzeitenAktuell.Eintraege[static_cast<size_t>(k)].VerfallMonatTxt)
               : QString();
}

QString preisText(const QString& laufzeit) {
    return (englisch() ? "Price " : "Preis ") + laufzeit + ":";
}

// Makes the maturity price edit visible, bound to field and labelled with the maturity text.
void binden(Spaltenlayout& s, const QString& feld, const QString& laufzeit) {
    s.laufzeitpreisSichtbar = true;
    s.laufzeitpreisFeld = feld;
    s.laufzeitpreisLabel = preisText(laufzeit);
}

// The products whose current price is the price of the spot month.
bool spotMonthPreis(const Produktsatz& p) {
    const QString t = p.Art.toUpper();
    return t == "Z" || t == "N" ||
           (t == "R" && (p.LZB == "J" || p.LZB == "7" || p.LZB.startsWith('V'))) ||
           (t == "V" && p.LZB == "11") ||
           p.Produkt.compare(QLatin1StringView("HMAV"), Qt::CaseInsensitive) == 0;
}

// The highest maturity index whose price a product keeps in its own column.
int hoechsterIndex(const Produktsatz& p) {
    const QString t = p.Art.toUpper();
    // Type Z, N or V gives 20 even when the maturity switch is set; R or the switch gives 12; HMAV
    // gives 11; any other product gives 0, so every positive index is beyond it.
    if (t == "Z" || t == "N" || t == "V") return 20;
    if (t == "R" || p.MATURITY_SWITCH.compare(QLatin1StringView("Y"), Qt::CaseInsensitive) == 0)
        return 12;
    if (p.Produkt.compare(QLatin1StringView("HMAV"), Qt::CaseInsensitive) == 0) return 11;
    return 0;
}

// Three-month money market contracts: only the serial months before the
// first quarter month have a price of their own; later ones take the
// underlying price.
void zinsLzb2(Spaltenlayout& s, int k) {
    // q is the 1-based position of the first entry whose next month is a quarter month; month 12
    // gives 13 and never matches, and with no match q stays 0 and every k takes the underlying
    // price.
    int q = 0;
    for (int i = 1; i <= LaufzeitenAktuell.Anzahl && q == 0; ++i)
        if (istQuartalsmonat(monatVon(i - 1) + 1)) q = i;
    // Example for months 1, 2, 3, …: entry 2 (month 2) is followed by 3, so q = 2. Index 1 hides
    // the edit, while index 2 onward binds the underlying price under the last maturity's text.
    if (k + 1 > q)
        binden(s, "UnderlyingPrice", textVon(LaufzeitenAktuell.Anzahl - 1));
    else
        s.laufzeitpreisSichtbar = false;
}

// Example for months 3, 4, 5, 6: for k = 1 (month 4) p is 6, which entry 3 has, so
// Preis_Faelligkeit_3 is bound. For months 1, 2, 3, the first month is no quarter month and 3 is
// its quarter month, so the edit is hidden.
void zinsLzb5(Spaltenlayout& s, int k) {
    const int m0 = monatVon(0);
    const int q0 = quartalsmonat(m0);
    const int p = quartalsmonat(monatVon(k));
    for (int i = k; i <= 4; ++i) {
        if (monatVon(i) != p) continue;
        if (istQuartalsmonat(m0) || monatVon(i) != q0)
            binden(s, QString("Preis_Faelligkeit_%1").arg(i), textVon(i));
        else
            s.laufzeitpreisSichtbar = false;
    }
}

} // namespace

void Eingabelogik::laufzeitpreisEinrichten(Spaltenlayout& s, const Produktsatz& p,
                                           const Position& z) {
    // Spot-month products relabel the main price field; the default label is set by the caller
    // beforehand.
    if (spotMonthPreis(p)) s.preisLabel = englisch() ? "Price Spot Month:" : "Preis Spot Month:";
    const int k = z.LaufzeitIndex;
    const bool mitLaufzeitpreis =
        spotMonthPreis(p) ||
        p.MATURITY_SWITCH.compare(QLatin1StringView("Y"), Qt::CaseInsensitive) == 0;
    // A zero or negative index, or a product with neither spot-month pricing nor the maturity
    // switch, leaves the layout as set so far.
    if (!mitLaufzeitpreis || k <= 0) return;
    // A maturity beyond the product's own price columns is priced with the
    // current price: the edit is hidden rather than left on another maturity.
    if (k > hoechsterIndex(p)) return;
    // Default binding to the maturity's own column; the two type Z cases below may rebind or hide
    // it.
    binden(s, QString("Preis_Faelligkeit_%1").arg(k), z.Laufzeit);
    if (p.Art.toUpper() == "Z" && p.LZB == "2") zinsLzb2(s, k);
    if (p.Art.toUpper() == "Z" && p.LZB == "5" && k <= 2) zinsLzb5(s, k);
    // Only a visible edit updates the state's field name; a hidden one leaves the previous name in
    // place.
    if (s.laufzeitpreisSichtbar) zustand_.Laufzeitpreisfeld = s.laufzeitpreisFeld;
}

// Replaces both the current maturity list and the choice texts with l, keeping them in the same
// order; returns the count.
int Eingabelogik::Laufzeiten_Fuellen(const Laufzeiten& l) {
    laufzeitAuswahl_.clear();
    for (int i = 0; i < l.Anzahl; ++i)
        laufzeitAuswahl_ << QString::fromStdString(
            l.Eintraege[static_cast<size_t>(i)].VerfallMonatTxt);
    LaufzeitenAktuell = l;
    return l.Anzahl;
}

// The input list is computed for the product at the calculation date and then made current.
int Eingabelogik::maturitaetenAufbauen(const Produktsatz& p) {
    kalender_->LaufzeitenErmitteln(LaufzeitenEingabe, p.Produkt.toStdString(),
                                   static_cast<double>(p.Laufzeit), p.LZB.toStdString(),
                                   ausQDate(zustand_.Berechnungsdatum));
    return Laufzeiten_Fuellen(LaufzeitenEingabe);
}

Spaltenlayout Eingabelogik::Spalten_Einrichten(int zeile, const QString& art, const QString& o_f) {
    Spaltenlayout s;
    const QString t = art.toUpper();
    const bool kasse = Produktarten::istKassaTyp(t);
    s.tradePriceTitel =
        kasse ? (englisch() ? "Trade Price" : "Handelspreis")
              : (englisch() ? "Daily Settlement Price" : "Täglicher Abrechnungspreis");
    s.laufzeitpreisFeld = "UnderlyingPrice";
    const Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    s.produktGefunden = p != nullptr;
    s.kennzahlenSichtbar = p && Produktarten::IstDerivatTyp(t);
    if (p)
        maturitaetenAufbauen(*p);
    else
        Laufzeiten_Fuellen(Laufzeiten{});
    s.laufzeitAuswahl = laufzeitAuswahl_;
    s.preisLabel = englisch() ? "Underlying Price:" : "Preis Basiswert:";

    if (t == "E")
        s.versteckt = {"ProduktArt", "Stueckzinsen", "Laufzeit",
                       "Basispreis", "ImplVola",     "Laufzeit_Tage"};
    else if (t == "B")
        s.versteckt = {"ProduktArt", "BruttoNetto", "Laufzeit", "Basispreis", "ImplVola"};
    else if (Produktarten::IstDerivatTyp(t))
        s.versteckt = {"Stueckzinsen", "BruttoNetto", "SettlementDays", "Handelstag"};
    // Option columns are added for every non-option row and taken out again for options, whatever
    // the type branch put in; type E with "O" thus shows ProduktArt and ImplVola.
    if (o_f != "O")
        s.versteckt += {"ProduktArt", "ImplVola", "Basispreis", "Betrag"};
    else
        for (const char* f : {"ProduktArt", "ImplVola", "Basispreis", "Betrag"})
            s.versteckt.remove(f);

    const QString& fokus = zustand_.AktuelleSpalte;
    // A focused column that is now hidden moves focus: cash rows go from maturity to trade day,
    // derivative rows from trade or settlement days to maturity. Any other hidden focus sets no
    // target.
    if (s.versteckt.contains(fokus)) {
        if (kasse && fokus == "Laufzeit")
            s.fokusNach = "Handelstag";
        else if (!kasse && (fokus == "Handelstag" || fokus == "SettlementDays"))
            s.fokusNach = "Laufzeit";
    }
    if (p) laufzeitpreisEinrichten(s, *p, z);
    return s;
}

Spaltenlayout Eingabelogik::Zeile_Anzeigen(int zeile, const QString& spalte) {
    // An out-of-range row returns an empty layout and changes no state.
    if (zeile < 0 || zeile >= tabelle_.anzahl()) return {};
    Kontraktgroesse_Setzen(zeile);
    // The filter is reset on every call and narrowed to the row's type letters only when the
    // new-product column has focus.
    Produktliste_Filtern("*");
    zustand_.AktuelleSpalte = spalte;
    const Position& z = tabelle_.zeile(zeile);
    if (spalte == "Prod_Neu") Produktliste_Filtern(z.EAIBXZ);
    const Produktsatz* p = produktVon(z);
    return Spalten_Einrichten(zeile, p ? p->Art : QString(), p ? p->O_F : QString());
}

void Eingabelogik::Kontraktgroesse_Setzen(int zeile) {
    const Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    // Only for LZB "V…" products that have a maturity index and a valid last trading day.
    if (!p || !p->LZB.startsWith('V') || z.LaufzeitIndex < 0 || !z.letzterHT.isValid()) return;
    const Datum letzterHT = ausQDate(z.letzterHT);
    // The first calendar entry with the same last trading day sets the multiplier and the tick
    // value (size × tick size); with no match nothing changes.
    for (const Amperotermin& t : kalender_->daten().amperoVon(p->Produkt.toStdString())) {
        if (t.LETZTER_HT != letzterHT) continue;
        const double groesse = static_cast<double>(t.CONTRACT_SIZE);
        produktfeldSetzen(p->Produkt, "Multiplikator", groesse);
        produktfeldSetzen(p->Produkt, "TickValue", groesse * p->TickSize);
        return;
    }
}
