/*
 * Copies a database file as Lesekopie.abs into the folder held by ordner_ and opens that copy
 * through Datenbank. db() then hands out Datenbank's current connection, and the destructor closes
 * it.
 */
#include "Lesekopie.h"

#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

Lesekopie::Lesekopie(const QString& datei) {
    if (!ordner_.isValid()) throw DatenbankFehler("Cannot create a folder for a copy of " + datei);
    Datenbank::kopieren(datei, this->datei());
    Datenbank::oeffnen(this->datei());
}

Lesekopie::~Lesekopie() {
    Datenbank::schliessen();
}

QSqlDatabase Lesekopie::db() const {
    return Datenbank::verbindung();
}

QString Lesekopie::datei() const {
    return ordner_.filePath("Lesekopie.abs");
}
