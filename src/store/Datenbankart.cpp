/*
 * Records in the Datenbankart table whether a database holds all products or derivatives only.
 * When no mark is stored, the kind is inferred from the Produkt table.
 */
#include "store/Datenbankart.h"

#include "store/Sql.h"

#include <QString>

namespace Datenbankarten {
namespace {

// The words stored in Datenbankart.Produkte.
const char* wort(Datenbankart art) {
    return art == Datenbankart::AlleProdukte ? "Alle" : "Derivate";
}

} // namespace

std::optional<Datenbankart> Markierung(const QSqlDatabase& db) {
    const QString w = Sql::wert(db, "SELECT Produkte FROM Datenbankart LIMIT 1").toString();
    for (Datenbankart art : {Datenbankart::AlleProdukte, Datenbankart::Derivate})
        if (w.compare(QLatin1String(wort(art)), Qt::CaseInsensitive) == 0) return art;
    return std::nullopt;
}

void Markieren(const QSqlDatabase& db, Datenbankart art) {
    Transaktion transaktion(db);
    // Deleting first keeps a single mark. The transaction applies both steps together.
    Sql::ausfuehren(db, "DELETE FROM Datenbankart");
    Sql::ausfuehren(db, "INSERT INTO Datenbankart (Produkte) VALUES (?)", {wort(art)});
    transaktion.bestaetigen();
}

std::optional<Datenbankart> Ermitteln(const QSqlDatabase& db) {
    if (const auto art = Markierung(db)) return art;
    // Without a mark, a product of Art E or B in any case means all products. Any other product
    // means derivatives, and an empty table means nothing.
    if (Sql::wert(db, "SELECT 1 FROM Produkt WHERE upper(Art) IN ('E', 'B') LIMIT 1").isValid())
        return Datenbankart::AlleProdukte;
    if (Sql::wert(db, "SELECT 1 FROM Produkt LIMIT 1").isValid()) return Datenbankart::Derivate;
    return std::nullopt;
}

} // namespace Datenbankarten
