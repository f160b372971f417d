#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

struct Updateumgebung;

// Rebuilding products, margin classes and margin groups from the exchange's margin parameter
// files in the download folder (u.downloadordner). Every line's group and class are set or
// appended; a product the file names is marked as in use (empty Geloescht), one the table does
// not hold is appended as a new product (Art "N", error log row 50), and the products of the
// file's types that it no longer names are marked as no longer used (Geloescht "T"). The file
// is applied whole or not at all: one that cannot be read, that lacks its closing line "*EOF*"
// (it broke off) or holds a line that does not fit its layout changes nothing, and the user is
// told why. The error log is reported by count at the end. The result is the report list (the
// products of the file), nothing when the file was refused.

// The file date of the exchange: the business day before `heute`, as YYYYMMDD.
QString Boersendateidatum(const QSqlDatabase& db, const QDate& heute);

// The derivatives file "mp" + file date + ".txt".
std::optional<QStringList> Derivate_Aktualisieren(Updateumgebung& u);
// The equities and bonds file "ms" + file date + ".txt", first downloaded from the equities
// page; products are found by ISIN.
std::optional<QStringList> Wertpapiere_Aktualisieren(Updateumgebung& u);
