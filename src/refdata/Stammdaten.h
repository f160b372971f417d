#pragma once

#include "refdata/Datensatztabelle.h"

#include <functional>

class Dialoge;

// What the settings of products, margin classes, margin groups and holidays share: the rows of
// their table, the search, the key check before posting and the deletion with its cascade.
class Stammdaten {
public:
    Stammdaten(QSqlDatabase db, Dialoge& dialoge, const QString& tabelle, const QStringList& felder,
               const QString& schluessel);
    virtual ~Stammdaten() = default;

    Datensatztabelle& tabelle() { return t_; }
    const Datensatztabelle& tabelle() const { return t_; }
    Dialoge& dialoge() { return d_; }

    // The search text in upper case without "*" (the search field shows it); the first row
    // whose key begins with it; -1 (and the window's special message) when none.
    virtual int suchen(QString& text);
    // After confirmation 1 and the window's own confirmation: the cascade by the row's key in
    // the table and the row in one transaction. A row never posted is only discarded, after
    // confirmation 1. False when the user refused or the database failed (nothing deleted, the
    // reason shown).
    bool loeschen(int zeile);

protected:
    // The key upper case; empty → error message `leer`; another row's key → special message
    // `doppelt` with it. False refuses the post.
    bool schluesselPruefen(int zeile, int leer, int doppelt);
    // The confirmation number of the deletion (0: none beyond confirmation 1) and what goes with
    // a row before it (the rows that depend on it).
    virtual int loeschbestaetigung() const { return 0; }
    virtual void kaskade(const QString& /*schluessel*/) {}
    // The special message of a search without hit.
    virtual int suchmeldung() const = 0;

    Dialoge& d_;
    Datensatztabelle t_;
};
