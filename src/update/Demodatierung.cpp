/*
 * Moves the dates in the demo data that decide which contracts are alive so that they follow a
 * reference day. Three procedures rewrite the database: they move dividend dates, set the weather
 * launch year and redate the risk factor rows. Dividendentermin, Wetterjahr and Kontraktmonate are
 * also public, so the same values can be written into update files. Kontraktmonate takes the
 * maturities that LaufzeitenBerechnen gives for a class's first product margined per maturity, as
 * (two-digit year, month) pairs.
 */
#include "update/Demodatierung.h"

#include "calendar/Kalenderdaten.h"
#include "calendar/Kontraktmonat.h"
#include "calendar/LaufzeitenBerechnen.h"
#include "store/Sql.h"
#include "update/Demokalender.h"
#include "update/Risikofaktordatei.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace Demodatierung {
namespace {

// The two columns of every row, read before the rows are changed.
std::vector<std::pair<QVariant, QVariant>> zeilenpaare(const QSqlDatabase& db, const QString& sql,
                                                       const QVariantList& werte = {}) {
    // All rows are read into memory first, so the UPDATEs that callers then run on the same table
    // cannot disturb an open query.
    std::vector<std::pair<QVariant, QVariant>> paare;
    QSqlQuery q = Sql::ausfuehren(db, sql, werte);
    while (q.next()) paare.emplace_back(q.value(0), q.value(1));
    return paare;
}

// Tries each year from nach's own year onwards and skips dates that do not exist. For 29 February
// this means going on to the first leap year whose 29 February falls after nach.
Datum naechstesVorkommen(int tag, int monat, Datum nach) {
    for (int jahr = nach.jahr();; ++jahr) {
        const Datum d(jahr, monat, tag);
        if (d.gueltig() && d > nach) return d;
    }
}

// The contract month of a maturity: its label when that reads "Jun27" (the power calendar
// labels the delivery month), otherwise the month of its expiry.
std::pair<int, int> kontraktmonat(const LaufzeitEintrag& e) {
    // Compares the label with the first three letters of each month's KontraktmonatText and reads
    // the two characters after them as the year. For example, "Jun27" gives {27, 6}, provided that
    // month 6's text starts with "Jun".
    const QString text = QString::fromStdString(e.VerfallMonatTxt);
    for (int monat = 1; monat <= 12; ++monat) {
        const QString name = QString::fromStdString(KontraktmonatText(0, monat)).left(3);
        bool ok = false;
        const int jahr = text.mid(3).toInt(&ok);
        if (text.size() == 5 && text.startsWith(name) && ok) return {jahr, monat};
    }
    // Any other label falls back to the expiry: Jahr 2027 with Monat 9 gives {27, 9}.
    return {e.Jahr % 100, e.Monat};
}

Laufzeiten laufzeitenDerKlasse(const QSqlDatabase& db, const QString& klasse, Datum stichtag,
                               const Kalenderdaten& daten) {
    Laufzeiten l;
    // LIMIT 1 keeps only the first product by O_F and then by name. A class with no such product
    // gets empty Laufzeiten, and so no contract months at all.
    QSqlQuery p = Sql::ausfuehren(db,
                                  "SELECT Produkt, Laufzeit, LZB FROM Produkt WHERE MarginKlasse "
                                  "= ? AND MATURITY_SWITCH = 'Y' ORDER BY O_F, Produkt LIMIT 1",
                                  {klasse});
    if (p.next())
        LaufzeitenBerechnen(l, p.value(0).toString().toStdString(), p.value(1).toDouble(),
                            p.value(2).toString().toStdString(), stichtag, daten);
    return l;
}

} // namespace

std::optional<Datum> Dividendentermin(const QString& text, Datum stichtag) {
    // Only the day and month are used; the two-digit year is matched but ignored.
    static const QRegularExpression kTermin(R"(^(\d\d)\.(\d\d)\.\d\d$)");
    const auto treffer = kTermin.match(text);
    if (!treffer.hasMatch()) return std::nullopt;
    return naechstesVorkommen(treffer.captured(1).toInt(), treffer.captured(2).toInt(), stichtag);
}

int Wetterjahr(Datum stichtag) {
    // A reference date in year Y gives Y - 2.
    return stichtag.jahr() - 2;
}

std::vector<std::pair<int, int>> Kontraktmonate(const QSqlDatabase& db, const QString& klasse,
                                                Datum stichtag, const Kalenderdaten& daten) {
    const Laufzeiten l = laufzeitenDerKlasse(db, klasse, stichtag, daten);
    std::vector<std::pair<int, int>> monate;
    for (int i = 0; i < l.Anzahl; ++i) monate.push_back(kontraktmonat(l.Eintraege[i]));
    return monate;
}

void Dividendentermine_Verschieben(const QSqlDatabase& db, Datum stichtag) {
    // Rows whose text is not a dd.mm.yy date keep it unchanged.
    for (const auto& [produkt, text] :
         zeilenpaare(db, "SELECT Produkt, DividendenTage FROM Produkt"))
        if (const auto termin = Dividendentermin(text.toString(), stichtag))
            Sql::ausfuehren(db, "UPDATE Produkt SET DividendenTage = ? WHERE Produkt = ?",
                            {Demokalender::Datumstext(*termin), produkt});
}

void Wetterkontrakte_Verschieben(const QSqlDatabase& db, Datum stichtag) {
    // For rows with maturity rule 'S', the Laufzeit column holds the launch year.
    Sql::ausfuehren(db, "UPDATE Produkt SET Laufzeit = ? WHERE LZB = 'S'", {Wetterjahr(stichtag)});
}

void Risikofaktoren_Datieren(const QSqlDatabase& db, Datum stichtag, const Kalenderdaten& daten) {
    QSqlQuery klassen = Sql::ausfuehren(db, "SELECT DISTINCT MarginKlasse FROM FPPARA");
    while (klassen.next()) {
        const QString klasse = klassen.value(0).toString();
        const auto monate = Kontraktmonate(db, klasse, stichtag, daten);
        for (const auto& [rowid, lzIndex] : zeilenpaare(
                 db, "SELECT rowid, LZIndex FROM FPPARA WHERE MarginKlasse = ?", {klasse})) {
            // LZIndex is a position in the class's month list. With three months, rows with
            // indexes 0 to 2 are redated, and rows with 3 or more are deleted.
            const size_t index = lzIndex.toUInt();
            if (index >= monate.size()) {
                Sql::ausfuehren(db, "DELETE FROM FPPARA WHERE rowid = ?", {rowid});
                continue;
            }
            Risikofaktorzeile r;
            // sMonat is computed by Risikofaktorzeile from the Jahr and Monat just set.
            std::tie(r.Jahr, r.Monat) = monate[index];
            Sql::ausfuehren(db, "UPDATE FPPARA SET Jahr = ?, Monat = ?, sMonat = ? WHERE rowid = ?",
                            {r.Jahr, r.Monat, r.sMonat(), rowid});
        }
    }
}

} // namespace Demodatierung
