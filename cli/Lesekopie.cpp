#include "Lesekopie.h"

#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

Lesekopie::Lesekopie(const QString& datei) {
    if (!ordner_.isValid()) throw DatenbankFehler("Cannot create a folder for a copy of " + datei);
    const QString kopie = ordner_.filePath("Lesekopie.abs");
    Datenbank::kopieren(datei, kopie);
    Datenbank::oeffnen(kopie);
}

Lesekopie::~Lesekopie() {
    Datenbank::schliessen();
}

QSqlDatabase Lesekopie::db() const {
    return Datenbank::verbindung();
}
