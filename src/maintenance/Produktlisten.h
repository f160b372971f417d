#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// The product lists of the maintenance window and the deletions that go with them.
namespace Produktlisten {

enum class Liste {
    Anfang,            // all products by code, as the window opens
    Alle,              // all products in table order
    Neue,              // Art "N": appended from an exchange file, type not yet set
    AlteDerivate,      // no longer in the exchange's files: futures and options
    AlteWertpapiere,   // no longer in the exchange's files: equities and bonds
    AnleihenOhneKupons // bonds without a coupon
};

// A condition and order on the product table, with its bound values.
struct Abfrage {
    QString bedingung;
    QVariantList werte;
    QString ordnung;
};

Abfrage abfrage(Liste liste);
// Products whose code or margin class begins with the text (trimmed, upper case).
Abfrage suche(const QString& text);

enum class Loeschung {
    AnleihenOhneKupons,
    NeueProdukte,       // never the inflation product "HICP", whose type letter is "N" too
    NichtMehrVerwendete // every product marked as no longer used
};

// Deletes the products in one transaction; the number deleted. A database failure throws
// DatenbankFehler and deletes nothing.
int loeschen(const QSqlDatabase& db, Loeschung loeschung);

} // namespace Produktlisten
