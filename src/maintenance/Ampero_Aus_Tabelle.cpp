/*
 * Replaces the Ampero calendar table with the rows of a sheet. Every row is first read into typed
 * values. If any cell is malformed, or the expiry, first delivery or last delivery date is empty,
 * nothing is deleted and the user is told the calendar was not changed. Otherwise the table is
 * emptied, and each row is inserted with its sixteen columns plus a last trading day and a display
 * text. Both extra values depend on the product's LZB in the product table.
 */
#include "maintenance/Tabellenimporte.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "calendar/Kontraktmonat.h"
#include "calendar/Verfallsregeln.h"
#include "maintenance/Tabellenlauf.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "store/Sql.h"

#include <cmath>

namespace {

enum class Art { Text, Ganzzahl, Datum };
struct Spalte {
    char spalte;
    const char* name;
    Art art;
};

// The order is relied on: indices 1, 5, 6, 7 and 12 are read directly as product, expiry, first
// and last delivery dates and delivery week.
constexpr Spalte kSpalten[] = {
    {'A', "MARKET", Art::Text},
    {'B', "PRODUCT_ID", Art::Text},
    {'C', "EXPIRY_YEAR", Art::Ganzzahl},
    {'D', "EXPIRY_MONTH", Art::Ganzzahl},
    {'E', "FIRST_TRADING_DATE", Art::Datum},
    {'F', "EXPIRY_DATE", Art::Datum},
    {'G', "FIRST_DELIVERY_DATE", Art::Datum},
    {'H', "LAST_DELIVERY_DATE", Art::Datum},
    {'I', "BEGIN_BOM_SETTLEMENT", Art::Datum},
    {'J', "DELIVERY_DAYS", Art::Ganzzahl},
    {'K', "CONTRACT_SIZE", Art::Ganzzahl},
    {'L', "BEGIN_EMF", Art::Datum},
    {'M', "DELIVERY_WEEK", Art::Text},
    {'N', "UL_PRODUCT_ID", Art::Text},
    {'O', "UL_EXPIRY_YEAR", Art::Ganzzahl},
    {'P', "UL_EXPIRY_MONTH", Art::Ganzzahl},
};
constexpr int kSpaltenzahl = sizeof(kSpalten) / sizeof(kSpalten[0]);
constexpr int kKeinDatum = 17;

struct Kalenderzeile {
    QVariant werte[kSpaltenzahl];
    QDate verfall, ersteLieferung, letzteLieferung;
};

// The cells of a row in the columns' types; false when one is not what its column holds or
// one of the three dates the derived values need is missing (each is logged).
bool zeileLesen(Tabellenlauf& lauf, Kalenderzeile& z) {
    bool gut = true;
    for (int i = 0; i < kSpaltenzahl; ++i) {
        const Spalte& s = kSpalten[i];
        if (s.art == Art::Text) {
            z.werte[i] = lauf.text(s.spalte);
        } else if (s.art == Art::Ganzzahl) {
            std::optional<double> x;
            // The call comes before && so every cell is still read, and each fault logged, after a
            // first failure.
            gut = lauf.zahl(s.spalte, x) && gut;
            // llround rounds half away from zero, e.g. 2.5 becomes 3.
            if (x) z.werte[i] = static_cast<qint64>(std::llround(*x));
        } else {
            std::optional<QDate> d;
            gut = lauf.datum(s.spalte, d) && gut;
            if (d) z.werte[i] = Sql::datum(*d);
        }
    }
    z.verfall = Sql::datumAus(z.werte[5]);
    z.ersteLieferung = Sql::datumAus(z.werte[6]);
    z.letzteLieferung = Sql::datumAus(z.werte[7]);
    // These three dates must also be non-empty; each empty one is logged with its column letter
    // and sheet row, e.g. "F12:".
    for (int i : {5, 6, 7})
        if (lauf.text(kSpalten[i].spalte).isEmpty()) {
            lauf.melden(kKeinDatum, lauf.text('B'),
                        QString("%1%2:").arg(QChar(kSpalten[i].spalte)).arg(lauf.zeile()));
            gut = false;
        }
    return gut;
}

// The last trading day: daily delivery ("V1") the last business day up to the end of the
// delivery, weekly delivery ("V2") the last Monday to Thursday that is no holiday; otherwise
// the expiry date. In every case moved back over holidays.
QDate letzterHandelstag(const QString& lzb, const Kalenderzeile& z, const Feiertage& f) {
    Datum tag = ausQDate(z.verfall);
    // For V1 and V2 the day steps back one at a time from the last delivery while it is no
    // business day or, for V2, a Friday.
    if (lzb == "V1" || lzb == "V2") {
        tag = ausQDate(z.letzteLieferung);
        while (!istGeschaeftstag(tag, f) || (lzb == "V2" && tag.wochentag() == Wochentag::Freitag))
            tag -= 1;
    }
    return alsQDate(zurueckUeberFeiertage(tag, f));
}

void zeileSchreiben(const QSqlDatabase& db, const Kalenderzeile& z, const Feiertage& f) {
    const QString produkt = z.werte[1].toString();
    const QString lzb =
        Sql::wert(db, "SELECT LZB FROM Produkt WHERE Produkt = ?", {produkt}).toString().trimmed();
    const QString anzeigetext =
        lzb == "V1" || lzb == "V2"
            ? z.werte[12].toString()
            : QString::fromStdString(KontraktmonatText(ausQDate(z.ersteLieferung)));
    QStringList spalten;
    QVariantList werte;
    for (int i = 0; i < kSpaltenzahl; ++i) {
        spalten << kSpalten[i].name;
        werte << z.werte[i];
    }
    spalten << "LETZTER_HT"
            << "Anzeigetext";
    werte << Sql::datum(letzterHandelstag(lzb, z, f)) << anzeigetext;
    // Column names come from the fixed table; all values, the two derived ones included, are bound
    // as placeholders.
    Sql::ausfuehren(db,
                    "INSERT INTO Ampero (" + spalten.join(", ") + ") VALUES (" +
                        QStringList(spalten.size(), "?").join(", ") + ")",
                    werte);
}

} // namespace

namespace Tabellenimporte {

void Ampero_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe) {
    bool vollstaendig = true;
    const bool ausgefuehrt = Tabellenimport_Ausfuehren(db, dialoge, [&] {
        std::vector<Kalenderzeile> zeilen;
        Tabellenlauf lauf(mappe, db, 'B');
        while (lauf.weiter()) {
            zeilen.emplace_back();
            // Reading continues past a bad row so that every fault in the sheet is logged.
            vollstaendig = zeileLesen(lauf, zeilen.back()) && vollstaendig;
        }
        // Returning here, before the delete, leaves the existing calendar untouched.
        if (!vollstaendig) return;
        const Feiertage feiertage = FeiertageLesen(db);
        Sql::ausfuehren(db, "DELETE FROM Ampero");
        for (const Kalenderzeile& z : zeilen) zeileSchreiben(db, z, feiertage);
    });
    // The message appears only when the import ran but some row was incomplete.
    if (ausgefuehrt && !vollstaendig) {
        const IniDatei labels(Programm::instanz().labeldatei);
        dialoge.Hinweis_Zeigen(MeldungsArt::Fehler,
                               labels.text("Pemby_Export", "L_AmperoUnveraendert",
                                           "Der Strom-Kalender wurde nicht geändert."));
    }
}

} // namespace Tabellenimporte
