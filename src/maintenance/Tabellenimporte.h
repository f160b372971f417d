#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

class Arbeitsmappe;
class Dialoge;

// Reference data from spreadsheets (.xlsx, or a grid saved as .csv or .txt). Each import runs
// in one transaction with a fresh error log that is reported by count at the end; a row with a
// cell that should be a number or a date and is not is logged and left out.
namespace Tabellenimporte {

// The form of the imports that change the tables and report nothing beyond the error log.
using Tabellenimport = void(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe);

// The file choice; nothing when the user cancels or the file is no workbook (message 74).
std::optional<Arbeitsmappe> Tabelle_Oeffnen(Dialoge& dialoge);

// B1 to D1 name up to three fields of the product table; from row 2 on, column A a product
// code and B to D the values of those fields. A code the table does not hold: error row 21.
// A header that names no field (or the code itself) changes nothing and is shown.
void Felder_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe);

// Equities: A code, B margin class, C margin group, D description, E currency, F margin
// parameter, G kind ("P" percent, "A" points). Groups, classes and products the tables do not
// hold are appended, each with error row 21.
void Aktien_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe);

// Bonds: A margin group, B margin class, C code, D description, E coupon, F coupon date,
// G currency, H margin parameter. The report list: each row's description and row number.
QStringList Anleihen_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge,
                                 const Arbeitsmappe& mappe);

// The power futures calendar, columns A to P in the order of its table, replaced as a whole;
// the display text and the last trading day are derived. A sheet with a cell that is not a
// date or number where one belongs leaves the calendar as it was.
void Ampero_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe);

} // namespace Tabellenimporte
