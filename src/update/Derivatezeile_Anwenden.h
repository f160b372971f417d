#pragma once

#include <QSqlDatabase>

struct Derivatezeile;

// Applies one line of the derivatives margin parameter file: its margin group gets the offset
// factor, its margin class the parameters and spreads (each appended when missing), and the
// product it names, when the table holds it, its class, underlying, SOPA factor and maturity
// switch. False when the table does not hold the product.
bool Derivatezeile_Anwenden(const QSqlDatabase& db, const Derivatezeile& d);
