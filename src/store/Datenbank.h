#pragma once

#include "store/Datenbankart.h"

#include <QSqlDatabase>
#include <QString>

// The database connection. Every query of the program goes through the
// connection named "QuilM".
namespace Datenbank {

inline const QString kVerbindung = "QuilM";

// Opens the file under the connection name, replacing an earlier connection of
// that name. A missing file is created with the full schema; the schema of an
// existing file is completed, never dropped. Throws DatenbankFehler when the
// file cannot be opened or is not a database.
QSqlDatabase oeffnen(const QString& pfad, const QString& verbindung = kVerbindung);

// The same for a program that works on the file for a while and writes to it (the desktop
// program, an update, a save): it holds the file for itself until the connection is closed.
// Another one asking for it gets DatenbankInBenutzung at once, not a failure inside its run.
// Reading a snapshot (kopieren) stays possible meanwhile.
QSqlDatabase oeffnenAllein(const QString& pfad, const QString& verbindung = kVerbindung);

// Creates a file that is not there yet with the full schema and no reference data, marked with
// what it is to hold. Throws DatenbankFehler.
void leerAnlegen(const QString& pfad, Datenbankart art);

// A consistent copy of the file as its last confirmed change left it, even while another
// program writes to it. Throws DatenbankFehler.
void kopieren(const QString& quelle, const QString& ziel);

// The open connection of that name.
QSqlDatabase verbindung(const QString& name = kVerbindung);

void schliessen(const QString& verbindung = kVerbindung);

} // namespace Datenbank
