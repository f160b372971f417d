#pragma once

#include "shell/Arbeitsmappe.h"
#include "shell/Fehlerprotokoll.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

class Eingabelogik;

// What every reader of positions shares: the test that a file is a positions sheet, and the
// import of a sheet with the rows every step reports.

// Why the file is no positions sheet (missing, unreadable, no "Name"/"Datum" header), or
// nothing when it is one.
std::optional<std::string> keinPositionsblatt(const QString& pfad);

// Every error log row while it lives, with the step that wrote it. It must not outlive the
// input logic it listens to.
class Fehlermitschrift {
public:
    explicit Fehlermitschrift(Eingabelogik& logik);
    ~Fehlermitschrift();
    Fehlermitschrift(const Fehlermitschrift&) = delete;
    Fehlermitschrift& operator=(const Fehlermitschrift&) = delete;

    const std::vector<Fehlerzeile>& zeilen() const { return zeilen_; }
    bool importZeilen() const; // rows of the step "Import"

private:
    Eingabelogik& logik_;
    std::vector<Fehlerzeile> zeilen_;
};

// The workbook of a positions sheet, opened as the import opens it. Throws
// std::runtime_error with the reason when it is no positions sheet or cannot be read.
Arbeitsmappe positionsblattOeffnen(Eingabelogik& logik, const QString& pfad);

// The spreadsheet import with its quiet date update and the report of its error log
// (messages 40 or 2), as the input window does. The file's variant throws
// std::runtime_error when the file cannot be read.
void blattEinlesen(Eingabelogik& logik, const Arbeitsmappe& mappe);
void blattEinlesen(Eingabelogik& logik, const QString& pfad);
