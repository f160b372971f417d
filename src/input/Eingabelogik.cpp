/*
 * Holds the input's reference data, calendar, product drop-down and row table, and keeps them in
 * step. The constructor probes the database, takes or loads reference data and calendar, empties
 * the rows and maturities, filters the products, adds one blank row and rewrites the holiday
 * texts. Reloads chain together: Referenzdaten_Neu_Laden rereads the calendar and rows and then
 * calls Produkte_Neu_Laden. That clears filterSchluessel_, so the product list is rebuilt. The
 * list is otherwise cached under a key of filter letter, year, listing span and KZR2 tradability.
 */
#include "input/Eingabelogik.h"

#include "calendar/DatumQt.h"
#include "calendar/Datumstext.h"
#include "calendar/LaufzeitenInstanzen.h"
#include "input/Produkttypen.h"
#include "shell/Dialoge.h"
#include "shell/Programm.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QRegularExpression>

Eingabelogik::Eingabelogik(QSqlDatabase db, Dialoge& dialoge, const Referenzstand* stand)
    : db_(db)
    , dialoge_(dialoge)
    , protokoll_(db)
    , meldungsanbindung_(dialoge, protokoll_)
    , tabelle_(db) {
    try {
        // This is only a probe. On failure, message 8 is shown and construction still carries on.
        Sql::ausfuehren(db_, "SELECT * FROM MarginKlasse LIMIT 1");
    } catch (const DatenbankFehler&) {
        dialoge_.Fehlermeldung_Zeigen(8);
    }
    if (stand) {
        referenz_ = stand->referenz;
        kalender_ = std::make_unique<Kalender>(db_, stand->kalender);
    } else {
        referenzLaden();
        kalender_ = std::make_unique<Kalender>(db_);
    }
    // The rows and maturities are emptied even when a prepared stand is given.
    tabelle_.alleLoeschen();
    kalender_->laufzeitenLeeren();
    Produktliste_Filtern("*");
    neueZeile();
    Feiertagstexte_Setzen();
}

void Eingabelogik::referenzLaden() {
    referenz_ = Referenzdaten::laden(db_);
}

Laufzeiten& Eingabelogik::laufzeitenEingabe() {
    return LaufzeitenEingabe;
}
Laufzeiten& Eingabelogik::laufzeitenAktuell() {
    return LaufzeitenAktuell;
}

const Produktsatz* Eingabelogik::produktVon(const Position& p) const {
    // A blank code gives nullptr without a lookup.
    return p.Produkte.trimmed().isEmpty() ? nullptr : referenz_.produkt(p.Produkte);
}

const Klassensatz* Eingabelogik::klasseVon(const Produktsatz* produkt) const {
    return produkt ? referenz_.klasse(produkt->MarginKlasse) : nullptr;
}

void Eingabelogik::produktfeldSetzen(const QString& code, const QString& feld, double wert) {
    // The field name is pasted into the SQL text, so only these names pass. Maturity prices are
    // numbered 1 to 20.
    static const QRegularExpression erlaubt(
        "^(AktPreis|UnderlyingPrice|Multiplikator|TickValue|Preis_Faelligkeit_([1-9]|1[0-9]|20))$");
    Produktsatz* p = referenz_.produktAendern(code);
    // An unknown product or a field off the list leaves both the database and memory unchanged.
    if (!p || !erlaubt.match(feld).hasMatch()) return;
    Sql::ausfuehren(db_, QString("UPDATE Produkt SET %1 = ? WHERE Produkt = ?").arg(feld),
                    {wert, p->Produkt});
    if (feld == "AktPreis")
        p->AktPreis = wert;
    else if (feld == "UnderlyingPrice")
        p->UnderlyingPrice = wert;
    else if (feld == "Multiplikator")
        p->Multiplikator = wert;
    else if (feld == "TickValue")
        p->TickValue = wert;
    else
        p->Preis_Faelligkeit[static_cast<size_t>(feld.mid(18).toInt() - 1)] = wert;
}

void Eingabelogik::Produkte_Neu_Laden() {
    referenzLaden();
    // Clearing the key forces Produktliste_Filtern to rebuild even when the filter is unchanged.
    filterSchluessel_.clear();
    Produktliste_Filtern(zustand_.Typfilter);
}

void Eingabelogik::Referenzdaten_Neu_Laden() {
    kalender_->neuLaden();
    tabelle_.laden();
    Produkte_Neu_Laden();
}

bool Eingabelogik::Positionen_Nachpruefen() {
    // The update runs before the log is emptied, so only the check's rows are reported.
    Datum_Uebernehmen(false, zustand_.Berechnungsdatum);
    protokoll_.Fehlerprotokoll_Leeren();
    Eingaben_Pruefen("EINGABEN_UEBERPRUEFEN");
    return Fehleranzahl_Melden();
}

bool Eingabelogik::Datum_Nachziehen() {
    protokoll_.Fehlerprotokoll_Leeren();
    // Here the log is emptied first, so the update's own rows are what gets reported.
    Datum_Uebernehmen(false, zustand_.Berechnungsdatum);
    return Fehleranzahl_Melden();
}

void Eingabelogik::MarginKlassen_Neu_Laden() {
    Produkte_Neu_Laden();
}

// The shifts are read by the calculation itself; the input only refreshes
// what it shows of products and classes.
void Eingabelogik::VolaShifts_Neu_Laden() {
    Produkte_Neu_Laden();
}

bool Eingabelogik::kzr2Handelbar() const {
    const Datum heute = ausQDate(zustand_.Berechnungsdatum);
    // KZR2 is tradable when the calculation date lies inside any of its windows, with both ends
    // included.
    for (const Amperotermin& t : kalender_->daten().amperoVon("KZR2"))
        if (t.FIRST_TRADING_DATE <= heute && heute <= t.LETZTER_HT) return true;
    return false;
}

// Weather products are listed only when their year of introduction lies
// between Y−k and Y (k = 3 in the first half of the year, else 2); the power
// future KZR2 and its companion WQT7 only while KZR2 is tradable.
bool Eingabelogik::produktGelistet(const Produktsatz& p) const {
    const QDate d = zustand_.Berechnungsdatum;
    if (p.Art == "W") {
        const int k = d.month() < 7 ? 3 : 2;
        // The listing years are inclusive. For example, in March 2025 the years 2022 to 2025 are
        // listed; in August 2025, 2023 to 2025.
        return p.Laufzeit + k >= d.year() && p.Laufzeit <= d.year();
    }
    const bool kzr2Paar = p.Produkt.compare(QLatin1StringView("WQT7"), Qt::CaseInsensitive) == 0 ||
                          p.Produkt.compare(QLatin1StringView("KZR2"), Qt::CaseInsensitive) == 0;
    return !kzr2Paar || kzr2Handelbar();
}

void Eingabelogik::Produktliste_Filtern(const QString& filter) {
    const QDate d = zustand_.Berechnungsdatum;
    const int k = d.month() < 7 ? 3 : 2;
    // Any filter that Produkttypen counts as all becomes "*", and other filters are compared
    // ignoring case.
    const QString buchstabe = Produkttypen::istAlle(filter) ? "*" : filter.trimmed().toUpper();
    zustand_.Typfilter = filter;
    const QString schluessel =
        QString("%1|%2|%3|%4").arg(buchstabe).arg(d.year()).arg(k).arg(kzr2Handelbar());
    if (schluessel == filterSchluessel_) return;
    filterSchluessel_ = schluessel;
    produktliste_.clear();
    for (const Produktsatz& p : referenz_.produkte())
        if ((buchstabe == "*" || p.Art.compare(buchstabe, Qt::CaseInsensitive) == 0) &&
            produktGelistet(p))
            produktliste_ << p.Produkt;
}

int Eingabelogik::neueZeile() {
    Position p;
    // A new row starts with the first type text and "*" in EAIBXZ.
    p.Typ = Produkttypen::texte().value(0);
    p.EAIBXZ = "*";
    return tabelle_.anhaengen(p);
}

bool Eingabelogik::zeileLoeschen(int zeile) {
    // An out-of-range row returns false without asking.
    if (zeile < 0 || zeile >= tabelle_.anzahl() || !dialoge_.Bestaetigung_Fragen(1)) return false;
    tabelle_.loeschen(zeile);
    return true;
}

bool Eingabelogik::Verwerfen_Bestaetigen() {
    // A single row with a blank product counts as nothing to lose.
    const bool etwasZuVerlieren =
        tabelle_.anzahl() > 1 ||
        (tabelle_.anzahl() == 1 && !tabelle_.zeile(0).Produkte.trimmed().isEmpty());
    return !etwasZuVerlieren || dialoge_.Bestaetigung_Fragen(2);
}

int Eingabelogik::Alle_Loeschen() {
    if (!Verwerfen_Bestaetigen()) return 0;
    tabelle_.alleLoeschen();
    neueZeile();
    zustand_.Projektname.clear();
    return 1;
}

void Eingabelogik::Feiertagstexte_Setzen() {
    const Datumstext::Stil stil = Programm::instanz().datumstextStil();
    // For example, with the separator "/", the English style writes "MM/dd/yy" and the other
    // "dd/MM/yy".
    const QString format = stil.datumsstil == "e" ? QString("MM%1dd%1yy").arg(stil.trenner)
                                                  : QString("dd%1MM%1yy").arg(stil.trenner);
    Transaktion t(db_);
    QSqlQuery q = Sql::ausfuehren(db_, "SELECT \"Index\", Dat, Datum FROM Feiertage ORDER BY Dat");
    // Every run of a batch or the service comes here: a text already right is left alone.
    Sql::Anweisung setzen(db_, "UPDATE Feiertage SET Datum = ? WHERE \"Index\" = ?");
    while (q.next()) {
        const QString text = Sql::datumAus(q.value(1)).toString(format);
        // A row is written only when its text is null or differs, and all writes commit in one
        // transaction.
        if (q.value(2).isNull() || q.value(2).toString() != text)
            setzen.ausfuehren({text, q.value(0)});
    }
    t.bestaetigen();
}

std::optional<QDate> Eingabelogik::datumLesen(const QString& text) {
    return Datumstext::lesen(text, Programm::instanz().datumstextStil());
}

QString Eingabelogik::datumText(const QDate& datum) {
    return Datumstext::schreiben(datum, Programm::instanz().datumstextStil());
}

bool Eingabelogik::istFeiertag(const QDate& d) const {
    return kalender_->daten().feiertage.enthaelt(ausQDate(d));
}

bool Eingabelogik::istWochenende(const QDate& d) const {
    // Qt numbers Monday as 1, so 6 and 7 are Saturday and Sunday.
    return d.dayOfWeek() >= 6;
}
