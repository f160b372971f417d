#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

// How the history keeps its states (see the README): a row's content once per content
// (Historie_Zeile), its column names once per list (Historie_Spalten), and per state only the
// places of a table whose row differs from the state before (Historie_Belegung: table, place,
// state, row or nothing once the table got shorter).
namespace Historienspeicher {

void anlegen(const QSqlDatabase& db);
bool vorhanden(const QSqlDatabase& db);
// One of the history's own tables: a record of the reference data, not read by a calculation.
bool eigeneTabelle(const QString& name);

// A row of a table as a state holds it, in the table's row order.
struct Platz {
    qint64 zeile = 0;   // Historie_Zeile.Nr
    qint64 spalten = 0; // Historie_Spalten.Nr
    QByteArray inhalt;
};
// The rows of table number `tabelle` in state nr.
std::vector<Platz> belegung(const QSqlDatabase& db, int tabelle, qint64 nr);

// The column names of a list, and the number of a table's list (added when new).
QStringList spalten(const QSqlDatabase& db, qint64 nr);
qint64 spaltenNr(const QSqlDatabase& db, const QString& tabelle, const QStringList& spalten);

} // namespace Historienspeicher
