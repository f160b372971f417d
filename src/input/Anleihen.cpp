/*
 * Works out the settlement date and accrued interest of cash rows, bonds above all. Valuta_Setzen
 * writes SettlementDays as the trade date plus a number of business days, skipping the calendar's
 * holidays. Anleihe_Zinstage reads that date and the product's coupon day and month, and stores
 * the days since the last coupon in Laufzeit_Tage_2 (Laufzeit_Tage_3 for the spot date).
 * Kuponjahr_Tage and Stueckzinsen_Berechnen turn Laufzeit_Tage_2 into accrued interest, so
 * Anleihe_Zinstage has to run before them.
 */
#include "calendar/DatumQt.h"
#include "calendar/Datumstext.h"
#include "calendar/Feiertage.h"
#include "input/Eingabelogik.h"
#include "shell/Dialoge.h"
#include "shell/Programm.h"

namespace {

// Day and month in a year; a 29 February of a year without it is the last
// day of February.
QDate tagImJahr(int jahr, int monat, int tag) {
    const QDate erster(jahr, monat, 1);
    // The day is clamped to the month's length, so tagImJahr(2023, 2, 30) gives 28 February 2023.
    // An invalid month gives a null QDate.
    return erster.isValid() ? QDate(jahr, monat, std::min(tag, erster.daysInMonth())) : QDate();
}

// The coupon day and month of a bond in the local order of the date style.
std::optional<std::pair<int, int>> kupontermin(const Produktsatz& p) {
    const bool englisch = Programm::instanz().datumsstil == "e";
    const QString t = englisch ? p.Kupontermin_e : p.Kupontermin;
    bool okTag = false;
    bool okMonat = false;
    // The English text is read month first and the other day first, each as two digits after a
    // one-character separator. For example, English "06/15" gives day 15 and month 6.
    const int tag = t.mid(englisch ? 3 : 0, 2).toInt(&okTag);
    const int monat = t.mid(englisch ? 0 : 3, 2).toInt(&okMonat);
    if (!okTag || !okMonat || monat < 1 || monat > 12 || tag < 1 || tag > 31) return std::nullopt;
    return std::pair{tag, monat};
}

// The last coupon date strictly before the given date.
QDate letzterKupon(const QDate& datum, int jahr, std::pair<int, int> termin) {
    const QDate c = tagImJahr(jahr, termin.second, termin.first);
    // A coupon falling on the date itself does not count as before it. For 15 June 2024 with
    // coupon 15/06, the result is 15 June 2023.
    return c.daysTo(datum) <= 0 ? tagImJahr(jahr - 1, termin.second, termin.first) : c;
}

} // namespace

void Eingabelogik::Valuta_Setzen(int zeile, int geschaeftstage) {
    Position& z = tabelle_.zeile(zeile);
    if (Datumstext::istLeer(z.Handelstag)) {
        z.Laufzeit_Tage_2 = 0;
        return;
    }
    const auto handelstag = datumLesen(z.Handelstag);
    if (!handelstag) {
        dialoge_.Fehlermeldung_Zeigen(63);
        return;
    }
    const Datum valuta =
        Geschaeftstag_Nach(ausQDate(*handelstag), geschaeftstage, kalender_->daten().feiertage);
    z.SettlementDays = datumText(alsQDate(valuta));
}

int Eingabelogik::Anleihe_Laufzeit_Tage() const {
    const QDate d = zustand_.Berechnungsdatum;
    // For example, a Friday with no holidays ahead gives the following Wednesday, which is 5 days.
    return static_cast<int>(
        d.daysTo(alsQDate(Geschaeftstag_Nach(ausQDate(d), 3, kalender_->daten().feiertage))));
}

void Eingabelogik::Anleihe_Zinstage(int zeile, bool interaktiv) {
    Position& z = tabelle_.zeile(zeile);
    if (Datumstext::istLeer(z.SettlementDays)) {
        z.Laufzeit_Tage_2 = 0;
        return;
    }
    const auto valuta = datumLesen(z.SettlementDays);
    const Produktsatz* p = produktVon(z);
    if (!valuta || !p) return;
    const auto termin = kupontermin(*p);
    if (!termin) {
        if (interaktiv)
            dialoge_.Fehlermeldung_Zeigen(69);
        else
            protokoll_.Fehlerzeile_Anhaengen(zeile + 1, p->Produkt, 69, 'F');
        return;
    }
    const int jahr = zustand_.Berechnungsdatum.year();
    // Both day counts start at the last coupon before their own settlement
    // date, so neither goes negative nor beyond a coupon year.
    const QDate spot = zustand_.Berechnungsdatum.addDays(Anleihe_Laufzeit_Tage());
    z.Laufzeit_Tage_2 = static_cast<double>(letzterKupon(*valuta, jahr, *termin).daysTo(*valuta));
    z.Laufzeit_Tage_3 = static_cast<double>(letzterKupon(spot, jahr, *termin).daysTo(spot));
    tabelle_.buchen(zeile);
}

int Eingabelogik::Kuponjahr_Tage(const Position& z) const {
    const auto valuta = datumLesen(z.SettlementDays);
    if (!valuta) return 365;
    // The last coupon is found again by stepping back Laufzeit_Tage_2 days. The coupon year runs
    // from it to the same day a year later, so it is 365 or 366 days. An unreadable settlement
    // date gives 365.
    const QDate letzter = valuta->addDays(-static_cast<qint64>(z.Laufzeit_Tage_2));
    return static_cast<int>(
        letzter.daysTo(tagImJahr(letzter.year() + 1, letzter.month(), letzter.day())));
}

void Eingabelogik::Stueckzinsen_Berechnen(int zeile) {
    Position& z = tabelle_.zeile(zeile);
    const Produktsatz* p = produktVon(z);
    // The price is a percentage of the nominal: 101.5 × 10000 / 100 = 10150.
    z.Betrag = z.TradePrice * z.Anzahl / 100;
    // A row without a product accrues nothing. Example: 10000 nominal at a 4% coupon over 73 of
    // 365 days gives 10000 × (73 × 4 / 365) / 100 = 80.
    z.Stueckzinsen =
        z.Anzahl * (z.Laufzeit_Tage_2 * (p ? p->Kuponhoehe : 0) / Kuponjahr_Tage(z)) / 100;
}
