#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <vector>

// One row of a table as a recorded state holds it, with the names of its columns.
struct Standzeile {
    QStringList spalten;
    QVariantList werte;
    QVariant wert(const QString& spalte) const;
};

// The rows of every table of a state, in each table's row order.
using Standinhalt = QMap<QString, std::vector<Standzeile>>;

namespace Referenzhistorie {

// Throws DatenbankFehler, or std::runtime_error for a state that is not there.
Standinhalt lesen(const QSqlDatabase& db, qint64 nr);

// Makes the tables of the state what the connection's reference tables hold, in their order,
// in one transaction: the calculation that follows reads them as it reads the current ones.
// Meant for a private copy; the history itself is left as it is. Throws as lesen.
void einspielen(const QSqlDatabase& db, qint64 nr);

} // namespace Referenzhistorie
