#pragma once

#include "store/Datenbankart.h"
#include "update/Updateart.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The demo reference data set shipped in the folder "data" beside the program.
namespace Demodaten {

// Builds a new database file from the demo data in datenOrdner through the same imports as an
// update from the exchange's files: all products, or with nurDerivate the derivatives only
// (the files behind Quilm.abs and Quilm_Derivate.abs), and marks the file with its kind.
// Holidays, inflation expiry dates, the power calendar, dividend dates, the weather launch year
// and the risk factor months are set relative to stichtag, so that contracts are tradable for
// years from that day.
// The file appears only when complete; an existing file is never touched. Throws
// Demodatenfehler naming the file or step that failed.
void anlegen(const QString& dbPfad, bool nurDerivate, const QString& datenOrdner,
             const QDate& stichtag = QDate::currentDate());

// The folder of the demo data among the files the program ships.
QString ordner(const QString& mitgeliefert);

// The demo data's file of an update kind: the product file of what a database holds under the
// exchange's name (which needs to know it, as Updatedateiname), the others as "mp_demo.txt",
// "ms_demo.txt", "ve_demo.txt", "pa_demo.txt".
QString dateiname(Updateart art, std::optional<Datenbankart> datenbank = std::nullopt);

// The demo data as the update files a local update looks for first on `heute`, so that it can
// be tried with them: both product files under their names, the margin parameter, volatility
// shift and risk factor files under the names of the business day before `heute` (by the
// holidays of `db`). Dated as building a database from the demo data on `heute` dates it: the
// dividend dates, the weather launch year, and the risk factor months after the contracts of
// the products in `db`. Written into `ziel` (created when missing; files of the same names are
// replaced); returns the names written. Throws Demodatenfehler naming the file that failed, or
// DatenbankFehler.
QStringList alsUpdateSchreiben(const QSqlDatabase& db, const QString& datenOrdner,
                               const QString& ziel, const QDate& heute = QDate::currentDate());

} // namespace Demodaten
