#pragma once

#include "store/Datenbankart.h"

#include <QString>
#include <optional>

class Datum;

// The kinds of update file the exchange publishes.
enum class Updateart { Database, Derivate, Aktien, VolaShifts, FPPARA };

// The kind named by its keyword, without regard to case.
std::optional<Updateart> Updateart_Aus(QStringView wort);
QString Updateart_Wort(Updateart art);

// The exchange's date text of a day in the file names: YYYYMMDD.
QString Updatedatumstext(Datum tag);

// The file name of a kind for the exchange date text (YYYYMMDD). The product file carries no
// date; its name depends on what the database holds, never on the database file's name, and
// needs to know it (std::bad_optional_access otherwise; Produktdatei_Aktualisieren makes sure).
QString Updatedateiname(Updateart art, const QString& datumstext,
                        std::optional<Datenbankart> datenbank);
