#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

class Dialoge;

// Which products go into a product update file: all of them, or those that installations of
// the second product line know (no volatility products, only the maturity schemes they read).
enum class Produktauswahl { Alle, Quilm2 };

// The version number as the first line of the file carries it: three decimals, "." as the
// decimal point whatever the locale.
QString Versionstext(double versionsnummer);

// Writes the product update file that the update import reads back: the version line, then per
// product its fields, those of its margin class and of that class's margin group, ";"
// separated. Numbers use "." and at least four decimals (more where the stored value has more,
// so that nothing is rounded away). The file is written whole or not at all: a version that is
// no number, a text holding ";" or a line break, a product without code, no product at all or
// a file that cannot be written shows its message and leaves any earlier file as it was. The
// number of products written, nothing on failure.
std::optional<int> Produktdatei_Schreiben(const QSqlDatabase& db, Dialoge& dialoge,
                                          const QString& version, const QString& pfad,
                                          Produktauswahl auswahl = Produktauswahl::Alle);
