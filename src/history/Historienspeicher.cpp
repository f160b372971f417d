/*
 * Creates and reads the history tables. A state's rows are found for each place from the latest
 * entry in Historie_Belegung at or before that state. Column lists are stored once per table and
 * comma-joined text, and are looked up again by that text.
 */
#include "history/Historienspeicher.h"

#include "store/Sql.h"

#include <QSqlQuery>

namespace Historienspeicher {

void anlegen(const QSqlDatabase& db) {
    // Each statement uses IF NOT EXISTS, so calling again changes nothing.
    for (const char* sql :
         {"CREATE TABLE IF NOT EXISTS Historie_Stand (Nr INTEGER PRIMARY KEY AUTOINCREMENT, "
          "Datum TEXT, Quelle TEXT, Aenderungen INTEGER)",
          "CREATE TABLE IF NOT EXISTS Historie_Spalten (Nr INTEGER PRIMARY KEY, Tabelle TEXT, "
          "Spalten TEXT)",
          "CREATE TABLE IF NOT EXISTS Historie_Zeile (Nr INTEGER PRIMARY KEY, Spalten INTEGER, "
          "Inhalt BLOB)",
          "CREATE TABLE IF NOT EXISTS Historie_Belegung (Tabelle INTEGER, Pos INTEGER, Stand "
          "INTEGER, Zeile INTEGER, PRIMARY KEY (Tabelle, Pos, Stand)) WITHOUT ROWID",
          "CREATE INDEX IF NOT EXISTS idxHistorie_Stand ON Historie_Stand (Datum, Nr)"})
        Sql::ausfuehren(db, sql);
}

bool vorhanden(const QSqlDatabase& db) {
    // Only Historie_Stand is checked, not the other history tables.
    return Sql::wert(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                         "'Historie_Stand'")
               .toInt() > 0;
}

bool eigeneTabelle(const QString& name) {
    // The prefix is matched regardless of case.
    return name.startsWith("Historie_", Qt::CaseInsensitive);
}

std::vector<Platz> belegung(const QSqlDatabase& db, int tabelle, qint64 nr) {
    // Per place the entry of the latest state up to nr; places of a shorter table hold nothing.
    QSqlQuery q = Sql::ausfuehren(
        db,
        "SELECT b.Zeile, z.Spalten, z.Inhalt FROM (SELECT Pos, max(Stand) AS s FROM "
        "Historie_Belegung WHERE Tabelle = ? AND Stand <= ? GROUP BY Pos) m JOIN "
        "Historie_Belegung b ON b.Tabelle = ? AND b.Pos = m.Pos AND b.Stand = m.s JOIN "
        "Historie_Zeile z ON z.Nr = b.Zeile ORDER BY m.Pos",
        {tabelle, nr, tabelle});
    q.setForwardOnly(true);
    std::vector<Platz> plaetze;
    while (q.next())
        plaetze.push_back(
            {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toByteArray()});
    return plaetze;
}

QStringList spalten(const QSqlDatabase& db, qint64 nr) {
    // A missing list gives an invalid value and so an empty list.
    return Sql::wert(db, "SELECT Spalten FROM Historie_Spalten WHERE Nr = ?", {nr})
        .toString()
        .split(',', Qt::SkipEmptyParts);
}

qint64 spaltenNr(const QSqlDatabase& db, const QString& tabelle, const QStringList& spalten) {
    // The columns are joined in order, so the same columns in another order get another number.
    const QString liste = spalten.join(',');
    const QVariant nr = Sql::wert(
        db, "SELECT Nr FROM Historie_Spalten WHERE Tabelle = ? AND Spalten = ?", {tabelle, liste});
    if (nr.isValid()) return nr.toLongLong();
    // A new list's number is the id of the inserted row.
    return Sql::ausfuehren(db, "INSERT INTO Historie_Spalten (Tabelle, Spalten) VALUES (?, ?)",
                           {tabelle, liste})
        .lastInsertId()
        .toLongLong();
}

} // namespace Historienspeicher
