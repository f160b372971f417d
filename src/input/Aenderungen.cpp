/*
 * Eingabelogik's handling of edits in the positions table. feldGeaendert checks and stores the
 * edited value. Unless zustand_.ZeilenUpdate is already set, it then runs the follow-up for that
 * field (type, product, maturity or date) under a Zeilenupdate guard built on that flag, and works
 * out the amounts. The follow-ups fill dependent fields from the reference product, the maturity
 * list and the calendar, and write the row back through tabelle_.buchen.
 */
#include "calendar/DatumQt.h"
#include "calendar/Datumstext.h"
#include "calendar/LaufzeitenInstanzen.h"
#include "input/Eingabelogik.h"
#include "input/Produkttypen.h"
#include "input/Zeilenupdate.h"
#include "shell/Dialoge.h"
#include "store/Produktarten.h"
#include "store/Sql.h"

namespace {

// The value is upper-cased before the call, so "l" passes as "L". A single space counts as blank,
// as zeileLeeren sets it.
bool erlaubt(const QString& wert, const char* a, const char* b) {
    return wert.isEmpty() || wert == " " || wert == a || wert == b;
}

} // namespace

// Returns false when the value is rejected or the row index is out of range; the row is then left
// as it was.
bool Eingabelogik::feldGeaendert(int zeile, const QString& feld, const QVariant& wert) {
    if (zeile < 0 || zeile >= tabelle_.anzahl()) return false;
    Position& z = tabelle_.zeile(zeile);
    QVariant neu = wert;
    if (feld == "LS" || feld == "ProduktArt") {
        neu = wert.toString().toUpper();
        const bool ls = feld == "LS";
        // LS takes L or S and ProduktArt takes C or P. Message 65 or 66 is shown only outside a
        // row update.
        if (!erlaubt(neu.toString(), ls ? "L" : "C", ls ? "S" : "P")) {
            if (!zustand_.ZeilenUpdate) dialoge_.Fehlermeldung_Zeigen(ls ? 65 : 66);
            return false;
        }
    }
    // A known product is stored under its reference name. Otherwise the typed text is stored
    // trimmed and upper-cased, without going through setzen.
    if (feld == "Prod_Neu") {
        const Produktsatz* p = referenz_.produkt(wert.toString());
        z.Produkte = p ? p->Produkt : wert.toString().trimmed().toUpper();
    } else if (!z.setzen(feld, neu)) {
        return false;
    }
    // The row is booked with the edited value here and booked again at the end with what the
    // follow-ups set.
    tabelle_.buchen(zeile);
    if (zustand_.ZeilenUpdate) return true;

    const Zeilenupdate guard(zustand_.ZeilenUpdate);
    if (feld == "Typ")
        Typ_Uebernehmen(zeile);
    else if (feld == "Prod_Neu")
        Produkt_Uebernehmen(zeile);
    else if (feld == "Laufzeit")
        Laufzeit_Uebernehmen(zeile, true);
    else if (feld == "Handelstag" || feld == "SettlementDays")
        datumsfeldGeaendert(zeile, feld);
    betraegeBerechnen(zeile);
    tabelle_.buchen(zeile);
    return true;
}

// The letter remembered here lets Typ_Uebernehmen tell whether the product already clashed with
// the type before the edit.
void Eingabelogik::typBearbeitungBeginnt(int zeile) {
    if (zeile >= 0 && zeile < tabelle_.anzahl())
        zustand_.VorherigerTyp = Produkttypen::TypBuchstabe(tabelle_.zeile(zeile).Typ);
}

bool Eingabelogik::Typtexte_Uebersetzen() {
    const QStringList texte = Produkttypen::texte();
    bool geaendert = false;
    Transaktion transaktion(db_);
    for (int i = 0; i < tabelle_.anzahl(); ++i) {
        Position& z = tabelle_.zeile(i);
        const QString text =
            texte.value(std::max(0, Produkttypen::eintrag(Produkttypen::TypBuchstabe(z.Typ))));
        if (z.Typ == text) continue;
        z.Typ = text;
        tabelle_.buchen(i);
        geaendert = true;
    }
    transaktion.bestaetigen();
    return geaendert;
}

void Eingabelogik::zeileLeeren(Position& z) {
    for (QString* t : {&z.Prod_Bezeichnung, &z.MarginGruppe, &z.MarginKlasse, &z.Produkte,
                       &z.Handelstag, &z.SettlementDays, &z.Laufzeit, &z.BruttoNetto, &z.O_F})
        t->clear();
    for (double* d :
         {&z.TradePrice, &z.AktuellerPreis, &z.Basispreis, &z.Laufzeit_Tage, &z.Laufzeit_Tage_2,
          &z.Laufzeit_Tage_3, &z.Anzahl, &z.ImplVola, &z.Stueckzinsen, &z.Betrag})
        *d = 0;
    z.LaufzeitIndex = 0;
    z.ProduktArt = " ";
    z.LS = " ";
    // An empty list also clears the maturity choices offered for the row.
    Laufzeiten_Fuellen(Laufzeiten{});
}

void Eingabelogik::Typ_Uebernehmen(int zeile) {
    Position& z = tabelle_.zeile(zeile);
    const QStringList texte = Produkttypen::texte();
    zustand_.Typfilter = Produkttypen::TypBuchstabe(z.Typ);
    const QString& filter = zustand_.Typfilter;
    const Produktsatz* p = produktVon(z);
    // A clash needs a product, a filter other than "Alle", a product Art that differs from the
    // filter, and a previous type that differs too. Example: product Art E, previous E, new B.
    const bool konflikt = p && filter != "Alle" &&
                          p->Art.compare(filter, Qt::CaseInsensitive) != 0 &&
                          zustand_.VorherigerTyp.compare(filter, Qt::CaseInsensitive) != 0;
    if (konflikt) {
        // Confirming question 6 empties the row. Declining puts the filter and the type text back
        // to the previous type.
        if (dialoge_.Bestaetigung_Fragen(6)) {
            zeileLeeren(z);
        } else {
            zustand_.Typfilter = zustand_.VorherigerTyp;
            z.Typ = texte.value(std::max(0, Produkttypen::eintrag(zustand_.Typfilter)));
        }
    }
    // A row without a resolvable product gets the first type text.
    if (!produktVon(z)) z.Typ = texte.value(0);
    z.EAIBXZ = zustand_.Typfilter == "Alle" ? "*" : zustand_.Typfilter;
    zustand_.VorherigerTyp = zustand_.Typfilter;
    tabelle_.buchen(zeile);
}

void Eingabelogik::Produkt_Uebernehmen(int zeile) {
    Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    if (!p) return;
    z.MarginKlasse = p->MarginKlasse;
    z.Prod_Bezeichnung = p->Produktbezeichnung;
    z.O_F = p->O_F == "O" || p->O_F == "F" ? p->O_F : p->Art;
    const Klassensatz* k = klasseVon(p);
    z.MarginGruppe = k ? k->MarginGruppe : QString();
    maturitaetenAufbauen(*p);
    // A maturity the new product does not offer is dropped together with its day counts.
    if (!laufzeitAuswahl_.contains(z.Laufzeit)) {
        z.Laufzeit.clear();
        z.Laufzeit_Tage = 0;
        z.Laufzeit_Tage_2 = 0;
    }
    // For Art R with an LZB starting with V, the contract size of the first Ampero term whose
    // trading window holds the calculation date becomes the product's Multiplikator.
    if (p->Art.toUpper() == "R" && p->LZB.startsWith('V')) {
        const Datum heute = ausQDate(zustand_.Berechnungsdatum);
        for (const Amperotermin& t : kalender_->daten().amperoVon(p->Produkt.toStdString()))
            if (t.FIRST_TRADING_DATE <= heute && heute <= t.LETZTER_HT) {
                produktfeldSetzen(p->Produkt, "Multiplikator",
                                  static_cast<double>(t.CONTRACT_SIZE));
                break;
            }
    }
    tabelle_.buchen(zeile);
}

std::optional<Eingabelogik::Faelligkeit> Eingabelogik::faelligkeitVon(const Position& z) {
    if (const Produktsatz* p = produktVon(z)) maturitaetenAufbauen(*p);
    // The same index is used in LaufzeitenAktuell.Eintraege, so that list must be in step with
    // laufzeitAuswahl_.
    const int i = static_cast<int>(laufzeitAuswahl_.indexOf(z.Laufzeit));
    if (i < 0) return std::nullopt;
    const QDate verfall =
        alsQDate(LaufzeitenAktuell.Eintraege[static_cast<size_t>(i)].VerfallDatum);
    // tage counts from the calculation date to expiry: expiry three days later gives 3.
    return Faelligkeit{i, verfall, zustand_.Berechnungsdatum.daysTo(verfall)};
}

bool Eingabelogik::Laufzeit_Uebernehmen(int zeile, bool interaktiv) {
    Position& z = tabelle_.zeile(zeile);
    const auto f = faelligkeitVon(z);
    if (!f) {
        if (interaktiv) dialoge_.Fehlermeldung_Zeigen(64);
        return false;
    }
    // An expiry on or before the calculation date leaves zero days and keeps the previous
    // letzterHT. Interactively, messages 60 and 61 are shown and a protocol line is added with the
    // 1-based row number.
    if (f->tage > 0) {
        z.Laufzeit_Tage = static_cast<double>(f->tage);
        z.LaufzeitIndex = f->index;
        z.letzterHT = f->verfall;
    } else {
        if (interaktiv) {
            z.LaufzeitIndex = f->index;
            dialoge_.Fehlermeldung_Zeigen(60);
            dialoge_.Fehlermeldung_Zeigen(61);
            protokoll_.Fehlerzeile_Anhaengen(
                zeile + 1, produktVon(z) ? produktVon(z)->Produkt : z.Produkte, 77, 'F');
        }
        z.Laufzeit_Tage = 0;
    }
    tabelle_.buchen(zeile);
    Kontraktgroesse_Setzen(zeile);
    return true;
}

// Trade and settlement dates warn but stay in the row: the full check before
// a calculation reports them again.
void Eingabelogik::datumsfeldGeaendert(int zeile, const QString& feld) {
    const Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    const QString text = feld == "Handelstag" ? z.Handelstag : z.SettlementDays;
    if (Datumstext::istLeer(text)) return;
    const auto datum = datumLesen(text);
    if (!datum) {
        // An unreadable date is reported with its own text.
        dialoge_.Spezialfehler_Zeigen(17, text);
        return;
    }
    const bool freierTag = istFeiertag(*datum) || istWochenende(*datum);
    if (feld == "Handelstag") {
        // A trade date after the calculation date, or on a weekend or holiday, warns and sets no
        // value date.
        if (*datum > zustand_.Berechnungsdatum || freierTag) {
            dialoge_.Fehlermeldung_Zeigen(9);
            return;
        }
        if (p && p->Art.toUpper() == "B") {
            Valuta_Setzen(zeile, 3);
            Anleihe_Zinstage(zeile, true);
        } else if (p && p->Art.toUpper() == "E") {
            Valuta_Setzen(zeile, 2);
        }
        return;
    }
    const auto handelstag = datumLesen(z.Handelstag);
    // The settlement date can only be checked against a readable trade date. It must not fall
    // before it or on a free day.
    if (!handelstag)
        dialoge_.Fehlermeldung_Zeigen(12);
    else if (*datum < *handelstag || freierTag)
        dialoge_.Fehlermeldung_Zeigen(30);
    // For bonds the interest days are worked out again even after a warning.
    if (p && p->Art.toUpper() == "B") Anleihe_Zinstage(zeile, true);
}

void Eingabelogik::betraegeBerechnen(int zeile) {
    Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    // Nothing is worked out until the row has a product and a positive count and price.
    if (!p || z.Anzahl <= 0 || z.TradePrice <= 0) return;
    const QString t = p->Art.toUpper();
    if (t == "E") {
        // Example: price 12.5 and count 100 give 1250.
        z.Betrag = z.TradePrice * z.Anzahl;
    } else if (t == "B") {
        z.Laufzeit_Tage = Anleihe_Laufzeit_Tage();
        Stueckzinsen_Berechnen(zeile);
    } else if (Produktarten::IstDerivatTyp(t) && p->O_F == "O" && z.Laufzeit_Tage > 0) {
        ImplVola_Berechnen(zeile, true);
    }
}
