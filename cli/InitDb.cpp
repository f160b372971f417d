/*
 * Registers init-db, which creates a new database file. The file gets either the empty schema
 * (--empty) or the demo reference data, for the all-products or the derivatives-only kind. CLI11
 * fills InitDbOptionen, and the callback runs initDb. initDb refuses an existing file and turns
 * DatenbankFehler or Demodatenfehler into exit code 2. A successful run prints the file name and
 * returns 0.
 */
#include "Befehle.h"

#include "shell/Ablageorte.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "update/Demodaten.h"
#include "update/Demodatenfehler.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <iostream>

namespace {

// leer selects the schema-only path. derivate picks the derivatives-only kind on both paths.
struct InitDbOptionen {
    std::string datei;
    bool leer = false;
    bool derivate = false;
    std::string daten;    // folder of the demo data; the one beside the tool when empty
    std::string stichtag; // YYYY-MM-DD; today when empty
};

// Resolves the two defaults before anything is created. An empty --data takes the demo folder from
// the shipped location beside the running program, and an empty --date takes today.
void demodatenAnlegen(const InitDbOptionen& o, const QString& pfad) {
    const QString daten =
        o.daten.empty() ? Demodaten::ordner(
                              Ablageorte::fuer(QCoreApplication::applicationDirPath()).mitgeliefert)
                        : QString::fromStdString(o.daten);
    const QDate stichtag = o.stichtag.empty()
                               ? QDate::currentDate()
                               : QDate::fromString(QString::fromStdString(o.stichtag), Qt::ISODate);
    // --date has no CLI11 check, so an unparsable text is caught here. The Demodatenfehler it
    // throws makes initDb print the message and return 2.
    if (!stichtag.isValid())
        throw Demodatenfehler("Not a date (YYYY-MM-DD): " + QString::fromStdString(o.stichtag));
    Demodaten::anlegen(pfad, o.derivate, daten, stichtag);
}

int initDb(const InitDbOptionen& o) {
    const QString pfad = QString::fromStdString(o.datei);
    // An existing file is never touched. The command stops with exit code 2 and says so.
    if (QFileInfo::exists(pfad)) {
        std::cerr << "File exists already, nothing changed: " << o.datei << "\n";
        return 2;
    }
    try {
        // Only these two error types are caught here. Any other exception leaves initDb uncaught.
        if (o.leer)
            Datenbank::leerAnlegen(pfad, o.derivate ? Datenbankart::Derivate
                                                    : Datenbankart::AlleProdukte);
        else
            demodatenAnlegen(o, pfad);
    } catch (const DatenbankFehler& f) {
        std::cerr << f.what() << "\n";
        return 2;
    } catch (const Demodatenfehler& f) {
        std::cerr << f.what() << "\n";
        return 2;
    }
    std::cout << "Created " << o.datei << "\n";
    return 0;
}

} // namespace

void initDbEinrichten(CLI::App& app, int& exitcode) {
    auto optionen = std::make_shared<InitDbOptionen>();
    CLI::App* befehl = app.add_subcommand(
        "init-db", "Create a database file with the full schema and the demo reference data");
    befehl->add_flag("--empty", optionen->leer, "Schema only, no reference data");
    befehl->add_flag("--derivatives", optionen->derivate, "The derivatives-only database");
    befehl->add_option("--data", optionen->daten,
                       "Folder of the demo data (default: the demo data the program ships)");
    befehl->add_option("--date", optionen->stichtag,
                       "Reference date of the date-bound demo data, YYYY-MM-DD (default: today)");
    befehl->add_option("FILE", optionen->datei, "Database file to create")->required();
    befehl->callback([optionen, &exitcode] { exitcode = initDb(*optionen); });
}
