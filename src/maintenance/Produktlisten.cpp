/*
 * Builds the conditions, bound values and orders for the maintenance window's product lists and
 * its search, and deletes groups of products. abfrage and suche run nothing themselves; they only
 * return an Abfrage for the caller to apply to the product table. loeschen runs its delete in a
 * transaction and records a maintenance entry in the reference history before committing.
 * kOhneKupon is shared, so "bonds without coupon" lists exactly the rows that the matching
 * deletion removes.
 */
#include "maintenance/Produktlisten.h"

#include "history/Referenzhistorie.h"
#include "store/Sql.h"

namespace Produktlisten {
namespace {

// NULL has to be named on its own, because "Kuponhoehe <= 0" is not true for a missing coupon.
const QString kOhneKupon = "Art = 'B' AND (Kuponhoehe <= 0 OR Kuponhoehe IS NULL)";

} // namespace

Abfrage abfrage(Liste liste) {
    switch (liste) {
    case Liste::Anfang:
        return {{}, {}, "Produkt"};
    case Liste::Alle:
        return {{}, {}, "rowid"};
    case Liste::Neue:
        return {"Art LIKE 'N'", {}, "Produkt"};
    case Liste::AlteDerivate:
        return {"Geloescht LIKE 'T' AND (Art LIKE 'A' OR Art LIKE 'I' OR Art LIKE 'X' OR "
                "Art LIKE 'Z')",
                {},
                "Produkt"};
    case Liste::AlteWertpapiere:
        return {"Geloescht LIKE 'T' AND (Art LIKE 'E' OR Art LIKE 'B')", {}, "Produkt"};
    case Liste::AnleihenOhneKupons:
        return {kOhneKupon, {}, "Produkt"};
    }
    return {};
}

Abfrage suche(const QString& text) {
    // The text is searched as typed: its own "%" and "_" are no wildcards.
    QString anfang = text.trimmed().toUpper();
    // The backslash is doubled first, so the escapes added for "%" and "_" are not escaped again:
    // "a_b" becomes "A\_B%".
    anfang.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    anfang += "%";
    return {
        "Produkt LIKE ? ESCAPE '\\' OR MarginKlasse LIKE ? ESCAPE '\\'", {anfang, anfang}, "rowid"};
}

int loeschen(const QSqlDatabase& db, Loeschung loeschung) {
    QString bedingung;
    switch (loeschung) {
    case Loeschung::AnleihenOhneKupons:
        bedingung = kOhneKupon;
        break;
    case Loeschung::NeueProdukte:
        bedingung = "Art = 'N' AND Produkt <> 'HICP'";
        break;
    case Loeschung::NichtMehrVerwendete:
        bedingung = "Geloescht LIKE 'T'";
        break;
    }
    Transaktion transaktion(db);
    // The history is recorded inside the same transaction before bestaetigen, so a throw from
    // either step leaves the delete uncommitted.
    const int n = Sql::ausfuehren(db, "DELETE FROM Produkt WHERE " + bedingung).numRowsAffected();
    Referenzhistorie::aufzeichnen(db, QDate::currentDate(), Standquelle::Wartung, true,
                                  {"Produkt"});
    transaktion.bestaetigen();
    return n;
}

} // namespace Produktlisten
