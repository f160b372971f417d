#pragma once

#include "store/Datenbankart.h"

#include <QString>
#include <optional>

class IniDatei;

// The main window's title: the program with its version; once a database is open, what it
// holds; once the portfolio has a name, that name ("Quillmark 2.12 – Alle Produkte – INDEX").
QString Hauptfenstertitel(const IniDatei& labels, std::optional<Datenbankart> datenbank,
                          const QString& portfolio);

// What the open database holds: its own mark, else its products; a file that tells neither
// holds what the user chose it for.
Datenbankart offeneDatenbank(const QSqlDatabase& db, const QString& gewaehlteDatei);
