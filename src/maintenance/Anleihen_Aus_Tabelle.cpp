/*
 * Imports bonds from a sheet. Each row whose coupon, coupon date and parameter cells read cleanly
 * is applied as a type B security and then given its coupon and coupon date. The report lists each
 * applied bond's name with its sheet row, and is returned only when the run succeeded, otherwise
 * empty.
 */
#include "maintenance/Tabellenimporte.h"

#include "maintenance/Tabellenlauf.h"
#include "maintenance/Wertpapierzeile_Uebernehmen.h"
#include "store/Sql.h"

namespace {

// A coupon above 0 and a coupon date (day and month, in both orders the product keeps).
void kuponSetzen(const QSqlDatabase& db, const QString& code, const std::optional<double>& kupon,
                 const std::optional<QDate>& termin) {
    // An empty or zero coupon leaves the stored coupon as it is.
    if (kupon && *kupon > 0)
        Sql::ausfuehren(db, "UPDATE Produkt SET Kuponhoehe = ? WHERE Produkt = ?", {*kupon, code});
    if (termin)
        Sql::ausfuehren(db,
                        "UPDATE Produkt SET Kupontermin = ?, Kupontermin_e = ? WHERE Produkt = ?",
                        {termin->toString("dd.MM."), termin->toString("MM/dd/"), code});
}

} // namespace

namespace Tabellenimporte {

QStringList Anleihen_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge,
                                 const Arbeitsmappe& mappe) {
    QStringList bericht;
    const bool uebernommen = Tabellenimport_Ausfuehren(db, dialoge, [&] {
        Tabellenlauf lauf(mappe, db, 'C');
        while (lauf.weiter()) {
            Wertpapierangaben w{lauf.text('A'), lauf.text('B'), lauf.text('C'), lauf.text('D'),
                                lauf.text('G')};
            w.art = "B";
            std::optional<double> kupon;
            std::optional<QDate> termin;
            // Rows with a malformed cell are skipped, and once one cell fails the later ones are
            // not read.
            if (!lauf.zahl('E', kupon) || !lauf.datum('F', termin) || !lauf.zahl('H', w.parameter))
                continue;
            Wertpapierzeile_Uebernehmen(db, lauf, w);
            kuponSetzen(db, w.code, kupon, termin);
            bericht << w.bezeichnung + ":" + QString::number(lauf.zeile());
        }
    });
    return uebernommen ? bericht : QStringList();
}

} // namespace Tabellenimporte
