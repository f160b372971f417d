#pragma once

#include "update/Updateart.h"

#include <QString>

struct Updateumgebung;

// The update from the local update directory or from the exchange's web pages. A failed
// import never shows the success message 90 and stops a full update; what an import replaced
// is reloaded in the windows.

// The file of kind art for the latest business day before today, else for the business day
// before that (special message 33 names that second file when neither exists; special message
// 32 when the directory does not exist). True when the file was found and imported.
bool Lokal_Aktualisieren(Updateumgebung& u, Updateart art, bool erfolgsmeldung);

// The file of kind art downloaded from its page (three business days back, message 95 when
// none came); the volatility shifts unpacked from their archive; the downloaded files deleted
// after the import.
bool Internet_Aktualisieren(Updateumgebung& u, Updateart art, bool erfolgsmeldung);

// Local or from the internet, as the environment's local flag says.
bool Art_Aktualisieren(Updateumgebung& u, Updateart art, bool erfolgsmeldung);

// Asks whether to import the product file: confirmation 12 when the installed version
// (DBVersion of margin.INI) is not older than the file's, otherwise 11. Locally, false without
// asking when the directory (32) or the file (33) is missing; from the internet, when the
// download failed (95, and the update path window opens) or brought nothing (76). False when
// the file's version cannot be read (92).
bool Versionspruefung(Updateumgebung& u);

// Versionspruefung, then the product import of the database's kind; only after a successful
// import the file's version becomes the installed DBVersion and the database is marked with its
// kind. A database whose kind is unknown is refused with special message 44 and left alone.
bool Produktdatei_Aktualisieren(Updateumgebung& u);

// The product file, then derivatives, equities and bonds, volatility shifts and risk factors,
// each only when everything before succeeded; one error log for all files. True when all did.
bool Komplett_Aktualisieren(Updateumgebung& u);

// The product file for the kind of the database in use: in the local directory, or in the
// download folder.
QString Produktdateipfad(const Updateumgebung& u);
