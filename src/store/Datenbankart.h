#pragma once

#include <QSqlDatabase>
#include <optional>

// What a database file holds: all products (derivatives, equities and bonds) or the derivatives
// only. It decides which product file an update reads. The file carries the mark itself (table
// Datenbankart), set when it is built, so that renaming the file never changes what an update
// does to it.
enum class Datenbankart { AlleProdukte, Derivate };

namespace Datenbankarten {

// The mark of the file; nothing for a file built before files were marked.
std::optional<Datenbankart> Markierung(const QSqlDatabase& db);
void Markieren(const QSqlDatabase& db, Datenbankart art);

// The mark, or for a file without one what it holds: an equity or a bond only an all-products
// file has; products without either are the derivatives only. A file without products tells
// nothing.
std::optional<Datenbankart> Ermitteln(const QSqlDatabase& db);

} // namespace Datenbankarten
