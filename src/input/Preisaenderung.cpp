/*
 * Applies a changed current price to the positions. Preis_Setzen and Preis_Uebernehmen lead to
 * produktpreisUebernehmen, which acts only when a change flag is set. For derivative types it
 * revalues every row of the product's margin class in one transaction, then copies AktPreis to all
 * products of the class. Option rows keep their trade price and get a new implied volatility (mode
 * 1), or keep their volatility and get a new price (mode 0). preisModus chooses the mode. The
 * change flags are cleared at the end.
 */
#include "input/Eingabelogik.h"
#include "input/Zeilenupdate.h"
#include "pricing/Modellgedaechtnis.h"
#include "pricing/Preisdienste.h"
#include "shell/Dialoge.h"
#include "store/Produktarten.h"
#include "store/Sql.h"

namespace {

// Z and N always qualify; R qualifies only with an LZB of J, 7 or one starting with V.
bool preisNachLaufzeitWahl(const Produktsatz& p) {
    const QString t = p.Art.toUpper();
    return t == "Z" || t == "N" ||
           (t == "R" && (p.LZB == "J" || p.LZB == "7" || p.LZB.startsWith('V')));
}

// Anything other than P after trimming and upper-casing, empty included, is treated as a call.
Optionsart artVon(const Position& z) {
    return z.ProduktArt.trimmed().toUpper() == "P" ? Optionsart::Put : Optionsart::Call;
}

} // namespace

// K = 1 keeps the traded option prices and computes new volatilities, K = 0
// keeps the volatilities and computes new option prices.
int Eingabelogik::preisModus(bool interaktiv, const Produktsatz& p, bool klasseMitOptionen) {
    // The question is asked only interactively, for a class with option rows, and when there is an
    // old price to compare with; answer 2 gives 0, and every other case gives 1.
    const Eingabezustand& z = zustand_;
    const bool fragen =
        interaktiv && klasseMitOptionen &&
        (z.AlterAktPreis != 0 || (preisNachLaufzeitWahl(p) && z.AlterUnderlyingPrice != 0));
    if (fragen && dialoge_.Preisaenderung_Waehlen() == 2) return 0;
    return 1;
}

void Eingabelogik::optionszeileNeuBewerten(int i, int modus, bool interaktiv) {
    Position& z = tabelle_.zeile(i);
    const Produktsatz* p = produktVon(z);
    // Only option rows with a positive amount and a known product are revalued.
    if (!p || p->O_F != "O" || z.Betrag <= 0) return;
    const double kurs = basiswertpreis(i, *p);
    if (modus == 1) {
        bool fehlgeschlagen = false;
        // The volatility is set to 0 when the strike, the trade price or the remaining days are
        // missing, and the trade price is kept.
        z.ImplVola = z.Basispreis > 0 && z.TradePrice > 0 && z.Laufzeit_Tage > 0
                         ? aufVierStellen(ImpliziteVola(
                               artVon(z), p->DividendenTage, p->OPM, interaktiv, fehlgeschlagen,
                               preiskontext(i, *p), p->Art, p->Dividende, z.Laufzeit_Tage,
                               z.TradePrice, z.Basispreis, kurs))
                         : 0;
        return;
    }
    // The price is cleared first, so a row without quantity or volatility ends with price 0 and
    // its amount unchanged.
    z.TradePrice = 0;
    if (z.Anzahl <= 0 || z.ImplVola <= 0) return;
    optionspreisBerechnen(i, kurs);
}

void Eingabelogik::optionspreisBerechnen(int i, double kurs) {
    Position& z = tabelle_.zeile(i);
    if (Produktarten::preisNachLaufzeit(*produktVon(z))) Kontraktgroesse_Setzen(i);
    const Produktsatz& p = *produktVon(z);
    // The product is looked up again after Kontraktgroesse_Setzen, and all pricing inputs are read
    // from that lookup.
    const Preiskontext k = preiskontext(i, p);
    z.TradePrice = aufVierStellen(Optionspreis(artVon(z), TageBisDatum(p.DividendenTage, k), p.OPM,
                                               p.Art, k, p.TickSize, p.Dividende, z.Laufzeit_Tage,
                                               z.ImplVola, z.Basispreis, kurs));
    // For example, multiplier 10, price 2.5 and quantity 4 give an amount of 100.
    z.Betrag = p.Multiplikator * (z.TradePrice * z.Anzahl);
}

void Eingabelogik::Preis_Uebernehmen(bool interaktiv, int zeile) {
    const Modellgedaechtnis gedaechtnis;
    // A row index outside the table is ignored.
    if (zeile < 0 || zeile >= tabelle_.anzahl()) return;
    produktpreisUebernehmen(interaktiv, tabelle_.zeile(zeile).Produkte);
}

bool Eingabelogik::Preis_Setzen(const QString& code, double preis) {
    const Produktsatz* p = referenz_.produkt(code);
    if (!p) return false;
    // The old prices are kept before the new one is written, so preisModus can see that there is a
    // price to compare with.
    zustand_.AlterAktPreis = p->AktPreis;
    zustand_.AlterUnderlyingPrice = p->UnderlyingPrice;
    const QString produkt = p->Produkt;
    produktfeldSetzen(produkt, "AktPreis", preis);
    zustand_.AktPreisGeaendert = true;
    produktpreisUebernehmen(true, produkt);
    return true;
}

void Eingabelogik::produktpreisUebernehmen(bool interaktiv, const QString& code) {
    Eingabezustand& st = zustand_;
    // Nothing happens unless a price was marked as changed.
    if (!st.UnderlyingPriceGeaendert && !st.AktPreisGeaendert) return;
    const Zeilenupdate guard(st.ZeilenUpdate);
    const auto produkt = [&]() -> const Produktsatz* {
        return code.trimmed().isEmpty() ? nullptr : referenz_.produkt(code);
    };
    const Produktsatz* p = produkt();
    if (!p || p->AktPreis == 0) {
        // Message 70 is shown for a known product whose price is 0, and message 71 when no product
        // is found; both only interactively.
        if (interaktiv) dialoge_.Fehlermeldung_Zeigen(p ? 70 : 71);
    } else if (Produktarten::IstDerivatTyp(p->Art)) {
        klasseNeuBewerten(interaktiv, *p);
    }
    // The product is looked up again after the revaluation, so the values read below are the ones
    // stored by it.
    p = produkt();
    if (p) {
        st.AlterAktPreis = p->AktPreis;
        st.AlterUnderlyingPrice = p->UnderlyingPrice;
        if (st.AktPreisGeaendert) {
            const double preis = p->AktPreis;
            const QString klasse = p->MarginKlasse;
            // The loop walks a copy of the product list while produktfeldSetzen writes to the
            // products.
            for (const Produktsatz& anderes : std::vector<Produktsatz>(referenz_.produkte()))
                if (anderes.MarginKlasse.compare(klasse, Qt::CaseInsensitive) == 0)
                    produktfeldSetzen(anderes.Produkt, "AktPreis", preis);
            Produktliste_Filtern("*");
        }
        // Z, R and N qualify only as single letters.
        if (QString("ZRN").contains(p->Art.toUpper()) && p->Art.size() == 1)
            maturitaetenAufbauen(*p);
    }
    // The flags are cleared on every path past the first check, so the next call does nothing
    // until a price changes again.
    st.UnderlyingPriceGeaendert = false;
    st.AktPreisGeaendert = false;
}

// One price of the underlying applies to every position of the product's
// margin class: its option rows are valued again.
void Eingabelogik::klasseNeuBewerten(bool interaktiv, const Produktsatz& p) {
    // Rows are matched by margin class in any case. The mode is chosen once, before the
    // transaction, so the user is asked at most once for the whole class.
    const double preis = p.AktPreis;
    const QString klasse = p.MarginKlasse;
    std::vector<int> zeilen;
    bool mitOptionen = false;
    for (int i = 0; i < tabelle_.anzahl(); ++i)
        if (tabelle_.zeile(i).MarginKlasse.compare(klasse, Qt::CaseInsensitive) == 0) {
            zeilen.push_back(i);
            mitOptionen = mitOptionen || tabelle_.zeile(i).O_F.toUpper() == "O";
        }
    const int modus = preisModus(interaktiv, p, mitOptionen);
    zustand_.AlterAktPreis = preis;
    Transaktion transaktion(db_);
    // Each row's own product gets the price, and then the row is revalued and booked; the commit
    // comes only after the last row.
    for (const int i : zeilen) {
        if (const Produktsatz* eigenes = produktVon(tabelle_.zeile(i)))
            produktfeldSetzen(eigenes->Produkt, "AktPreis", preis);
        optionszeileNeuBewerten(i, modus, interaktiv);
        tabelle_.buchen(i);
    }
    transaktion.bestaetigen();
}
