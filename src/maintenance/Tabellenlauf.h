#pragma once

#include "shell/Arbeitsmappe.h"
#include "shell/Fehlerprotokoll.h"

#include <QDate>
#include <QSqlDatabase>
#include <functional>
#include <optional>

class Dialoge;

// The rows of a reference data sheet, read from row 2 down to the first row whose key column
// is empty. A cell that should hold a number or a date and does not is written to the error
// log at its row (special message 36 or 17 with the cell and its text); the caller then leaves
// the row out.
class Tabellenlauf {
public:
    Tabellenlauf(const Arbeitsmappe& mappe, QSqlDatabase db, char schluesselspalte);

    // On to the next row; false at the first row without key.
    bool weiter();
    int zeile() const { return zeile_; }

    // The cell's text, trimmed (a date cell in the local date form).
    QString text(char spalte) const;
    // The cell as a number or a date (nothing for an empty cell); false, and the error log
    // row, when it holds something else.
    bool zahl(char spalte, std::optional<double>& wert);
    bool datum(char spalte, std::optional<QDate>& wert);
    // An error log row of kind "S" at the current row.
    void melden(int nummer, const QString& produkt, const QString& zusatz);

private:
    Arbeitsmappe::Zelle zelle(char spalte) const;
    QString name(char spalte) const;

    const Arbeitsmappe& mappe_;
    Fehlerprotokoll protokoll_;
    char schluessel_;
    int zeile_ = 1;
};

// Runs an import of a sheet in one transaction with a fresh error log, then reports the error
// log by count. A database failure rolls everything back and is shown: nothing changed, false.
bool Tabellenimport_Ausfuehren(const QSqlDatabase& db, Dialoge& dialoge,
                               const std::function<void()>& import);
