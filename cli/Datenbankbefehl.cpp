/*
 * Prepares the Programm singleton for command-line runs from the executable's folder and checks
 * ISO date options. The two setup functions differ in the date separator they initialise with.
 */
#include "Datenbankbefehl.h"

#include "shell/Programm.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <iostream>

bool datenbankbefehlEinrichten(const std::string& datenbank) {
    if (!QFileInfo(QString::fromStdString(datenbank)).isFile()) {
        std::cerr << "Database file not found: " << datenbank << "\n";
        return false;
    }
    // A database command always uses the '.' separator, whatever the system setting.
    Programm::instanz().initialisieren(QCoreApplication::applicationDirPath(), '.');
    return true;
}

void programmEinrichten(const std::string& datumsstil) {
    Programm& p = Programm::instanz();
    p.initialisieren(QCoreApplication::applicationDirPath(), Programm::systemDatumstrenner());
    // Any other style, empty included, keeps the system separator.
    if (datumsstil == "d") p.datumsformatSetzen('.');
    if (datumsstil == "e") p.datumsformatSetzen('/');
}

std::string isoDatumPruefen(const std::string& text) {
    // Returns an empty text on success and a message otherwise, the form CLI11 expects from a
    // validator.
    return QDate::fromString(QString::fromStdString(text), Qt::ISODate).isValid()
               ? std::string()
               : "not a date YYYY-MM-DD: " + text;
}
