#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

class Tabellenlauf;

// What a row of the equities or the bonds sheet says about one security.
struct Wertpapierangaben {
    QString gruppe, klasse, code, bezeichnung, waehrung;
    std::optional<double> parameter{};
    QString parameterArt{}; // empty: an existing class keeps its kind, a new one gets "%"
    QString art{};          // "E" or "B"
};

// The margin group is appended when missing; the margin class gets group, parameter and kind
// or is appended with them; the product gets description, class, currency and type and is
// marked as in use, or is appended with code and ISIN the sheet's code. Whatever is appended
// gets error row 21 with its name.
void Wertpapierzeile_Uebernehmen(const QSqlDatabase& db, Tabellenlauf& lauf,
                                 const Wertpapierangaben& w);
