#include "calendar/Datumstext.h"
#include "input/Eingabelogik.h"
#include "input/Zeilenupdate.h"
#include "pricing/Modellgedaechtnis.h"
#include "shell/Dialoge.h"
#include "store/Produktarten.h"
#include "store/Sql.h"

// Brings every row up to date for a new calculation date. Interactively the
// user chooses what to keep of the option rows, and rows that no longer fit
// the date (expired maturities, trade dates after it) are removed; quietly
// they stay and the problems go to the error log. Quietly the option rows
// keep their traded prices and get new volatilities.
void Eingabelogik::Datum_Uebernehmen(bool interaktiv, const QDate& neuesDatum) {
    datumUebernehmen(interaktiv, neuesDatum, nullptr);
}

QStringList Eingabelogik::Datum_Uebernehmen_Ohne_Verfallene(const QDate& neuesDatum) {
    QStringList verfallen;
    datumUebernehmen(false, neuesDatum, &verfallen);
    return verfallen;
}

void Eingabelogik::datumUebernehmen(bool interaktiv, const QDate& neuesDatum,
                                    QStringList* verfallen) {
    const Modellgedaechtnis gedaechtnis;
    if (interaktiv && neuesDatum == zustand_.Berechnungsdatum) return;
    const Zeilenupdate guard(zustand_.ZeilenUpdate);
    const Fehlerprotokoll::Phase phase(protokoll_, "Datum");
    Optionsneuwert neuwert = Optionsneuwert::VolatilitaetenStill;
    if (interaktiv) {
        zustand_.DialogWahl = dialoge_.Datumsaenderung_Waehlen();
        if (zustand_.DialogWahl == 0) return;
        neuwert =
            zustand_.DialogWahl == 1 ? Optionsneuwert::Volatilitaeten : Optionsneuwert::Preise;
    }
    zustand_.Berechnungsdatum = neuesDatum;
    Produktliste_Filtern("*");
    if (neuwert != Optionsneuwert::Preise) Volatilitaeten_Vorausberechnen();
    Transaktion transaktion(db_);
    for (int i = 0; i < tabelle_.anzahl();) {
        if (zeileAufDatum(i, interaktiv, neuwert, verfallen) == Zeilenausgang::Loeschen)
            tabelle_.loeschen(i);
        else
            tabelle_.buchen(i++);
    }
    transaktion.bestaetigen();
}

bool Eingabelogik::Datumswahl(const QDate& neuesDatum) {
    protokoll_.Fehlerprotokoll_Leeren();
    Datum_Uebernehmen(true, neuesDatum);
    return Fehleranzahl_Melden();
}

Eingabelogik::Zeilenausgang Eingabelogik::zeileAufDatum(int i, bool interaktiv,
                                                        Optionsneuwert neuwert,
                                                        QStringList* verfallen) {
    Position& z = tabelle_.zeile(i);
    if (z.Produkte.trimmed().isEmpty()) return Zeilenausgang::Loeschen;
    const Produktsatz* p = produktVon(z);
    // A product off the product list keeps its row as it is; the check reports it.
    if (!p || !produktGelistet(*p)) return Zeilenausgang::Behalten;
    z.Prod_Bezeichnung = p->Produktbezeichnung;
    z.MarginKlasse = p->MarginKlasse;
    const Klassensatz* k = klasseVon(p);
    z.MarginGruppe = k ? k->MarginGruppe : QString();
    const QString t = p->Art.toUpper();
    if (Produktarten::IstDerivatTyp(t))
        return derivatAufDatum(i, *p, interaktiv, neuwert, verfallen);
    if (t == "E" || t == "B") return kasseAufDatum(i, *p, interaktiv);
    return Zeilenausgang::Behalten;
}

Eingabelogik::Zeilenausgang Eingabelogik::derivatAufDatum(int i, const Produktsatz& p,
                                                          bool interaktiv, Optionsneuwert neuwert,
                                                          QStringList* verfallen) {
    Position& z = tabelle_.zeile(i);
    maturitaetenAufbauen(p);
    if (z.Laufzeit.isEmpty()) return Zeilenausgang::Behalten;
    // A month whose last trading day is the new date has expired as well: it has no day left.
    const auto abgelaufen = [&] {
        const auto f = faelligkeitVon(z);
        return !f || f->tage <= 0;
    };
    if (verfallen && abgelaufen()) {
        const QString monat = p.Produkt + " " + z.Laufzeit;
        if (!verfallen->contains(monat)) verfallen->append(monat);
        return Zeilenausgang::Loeschen;
    }
    if (!laufzeitAuswahl_.contains(z.Laufzeit)) {
        if (!interaktiv) protokoll_.Fehlerzeile_Anhaengen(i + 1, p.Produkt, 1, 'S', z.Laufzeit);
        z.Laufzeit.clear();
        return interaktiv ? Zeilenausgang::Loeschen : Zeilenausgang::Behalten;
    }
    // Even a quiet update tells of an expired last trading day (messages 60
    // and 61, error log row 77): the row stays and the check refuses it.
    Laufzeit_Uebernehmen(i, true);
    if (neuwert == Optionsneuwert::Preise)
        optionspreisAufDatum(i);
    else
        ImplVola_Berechnen(i, neuwert == Optionsneuwert::Volatilitaeten);
    return Zeilenausgang::Behalten;
}

// The row keeps its volatility and is priced at its new days to expiry. A row that cannot be
// priced (no volatility, quantity, strike, days to expiry or underlying price, neither call
// nor put) keeps its price as well; the check reports what it lacks.
void Eingabelogik::optionspreisAufDatum(int i) {
    const Position& z = tabelle_.zeile(i);
    const Produktsatz* p = produktVon(z);
    const QString art = z.ProduktArt.trimmed().toUpper();
    if (!p || p->O_F != "O" || (art != "C" && art != "P") || z.ImplVola <= 0 || z.Anzahl <= 0 ||
        z.Basispreis <= 0 || z.Laufzeit_Tage <= 0)
        return;
    const double kurs = basiswertpreis(i, *p);
    if (kurs > 0) optionspreisBerechnen(i, kurs);
}

Eingabelogik::Zeilenausgang Eingabelogik::kasseAufDatum(int i, const Produktsatz& p,
                                                        bool interaktiv) {
    Position& z = tabelle_.zeile(i);
    const Zeilenausgang fehlgeschlagen =
        interaktiv ? Zeilenausgang::Loeschen : Zeilenausgang::Behalten;
    if (Datumstext::istLeer(z.Handelstag)) return Zeilenausgang::Behalten;
    const auto handelstag = datumLesen(z.Handelstag);
    if (!handelstag) return fehlgeschlagen;
    if (*handelstag > zustand_.Berechnungsdatum) {
        if (interaktiv) protokoll_.Fehlerzeile_Anhaengen(i + 1, p.Produkt, 9, 'F');
        return fehlgeschlagen;
    }
    if (istFeiertag(*handelstag) || istWochenende(*handelstag)) {
        protokoll_.Fehlerzeile_Anhaengen(i + 1, p.Produkt, 9, 'F');
        return Zeilenausgang::Behalten;
    }
    const auto valuta = Datumstext::istLeer(z.SettlementDays)
                            ? std::optional(zustand_.Berechnungsdatum)
                            : datumLesen(z.SettlementDays);
    if (!valuta) return fehlgeschlagen;
    if (*valuta < *handelstag || istFeiertag(*valuta) || istWochenende(*valuta)) {
        protokoll_.Fehlerzeile_Anhaengen(i + 1, p.Produkt, 30, 'F');
        return Zeilenausgang::Behalten;
    }
    if (z.Anzahl <= 0 || z.TradePrice <= 0) return Zeilenausgang::Behalten;
    if (p.Art.toUpper() == "B") {
        z.Laufzeit_Tage = Anleihe_Laufzeit_Tage();
        Anleihe_Zinstage(i, interaktiv);
        Stueckzinsen_Berechnen(i);
    } else {
        z.Betrag = z.TradePrice * z.Anzahl;
    }
    return Zeilenausgang::Behalten;
}
