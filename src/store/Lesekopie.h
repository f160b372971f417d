#pragma once

#include "store/Datenbank.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// For work that only reads a database file: a consistent copy of it (as its last confirmed
// change left it), taken even while the desktop program or a writing command holds the file,
// and open under the connection given (the program's unless said) while the object lives, on
// the thread that made it. Whatever the work writes on the way (the input table, the schema of
// an older file) stays in the copy; the file itself is never changed. Throws DatenbankFehler
// when the file cannot be read.
class Lesekopie {
public:
    explicit Lesekopie(const QString& datei, QString verbindung = Datenbank::kVerbindung);
    ~Lesekopie();
    Lesekopie(const Lesekopie&) = delete;
    Lesekopie& operator=(const Lesekopie&) = delete;

    QSqlDatabase db() const;
    // The copy's file, for workers that each take a copy of it for a connection of their own.
    QString datei() const;

private:
    QTemporaryDir ordner_;
    QString verbindung_;
};
