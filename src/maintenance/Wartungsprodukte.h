#pragma once

#include "maintenance/Produktlisten.h"
#include "refdata/Stammdaten.h"
#include "shell/Arbeitsmappe.h"

// The products as the maintenance window shows them: 26 columns of every type at once, the
// list chosen by a button, rows edited and posted with the code check of the product settings.
class Wartungsprodukte : public Stammdaten {
public:
    Wartungsprodukte(QSqlDatabase db, Dialoge& dialoge);

    // The grid's columns, in order (A to Z of the export).
    static const QStringList& spalten();

    void zeigen(const Produktlisten::Abfrage& abfrage);
    // The rows shown: the column titles in row 1, then one row per product from row 2.
    Arbeitsmappe exportieren(const QStringList& titel) const;

protected:
    int suchmeldung() const override { return 21; }
};
