/*
 * Copies the file into its own temporary folder, opens the copy under the given connection, and
 * closes that connection when the object is destroyed.
 */
#include "store/Lesekopie.h"

#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

Lesekopie::Lesekopie(const QString& datei, QString verbindung)
    : verbindung_(std::move(verbindung)) {
    // This is checked before copying because the copy's path lies inside this folder.
    if (!ordner_.isValid()) throw DatenbankFehler("Cannot create a folder for a copy of " + datei);
    Datenbank::kopieren(datei, this->datei());
    Datenbank::oeffnen(this->datei(), verbindung_);
}

Lesekopie::~Lesekopie() {
    Datenbank::schliessen(verbindung_);
}

QSqlDatabase Lesekopie::db() const {
    return Datenbank::verbindung(verbindung_);
}

QString Lesekopie::datei() const {
    return ordner_.filePath("Lesekopie.abs");
}
