#pragma once

#include "calendar/Datumstext.h"
#include "shell/Ablageorte.h"

#include <QDate>
#include <QString>

// The process-wide settings: one instance, created at start, alive until exit.
// The main window fills it; every other part reads it from here and keeps no copy.
struct Programm {
    Ablageorte orte;
    QString konfigurationsdatei; // margin.INI in orte.konfiguration
    QString sprache;             // "d", "e", or whatever the configuration holds
    QString labeldatei;          // empty unless the language is "d" or "e"
    QString datumsstil = "d";    // "d": day first, "e": month first
    QChar datumstrenner = '.';   // separator of date texts
    QString datenbankdatei = "Quilm.abs";
    QString Ausgabewaehrung = "EUR";
    QString AusgewaehlteKlasse;
    bool KlasseGewechselt = false;
    bool wartung = false; // shows the maintenance menu item and export button
    QString hilfedatei;
    QString hilfefilm;
    QDate Berechnungsdatum = QDate::currentDate();
    bool startflag = true;
    // An update of the reference data is running; the user asked to end the program meanwhile
    // (the update stops, its file's import is undone, then the program ends).
    bool updateLaeuft = false;
    bool beendenAngefordert = false;

    static Programm& instanz();

    // Reads the settings that depend on the program's folder and the configuration file, as
    // done when the main window is created; an installed program's user folders are created.
    void initialisieren(const QString& programmordner, QChar systemDatumstrenner);
    // Sets the language code and what follows from it: label file and help film.
    void spracheSetzen(const QString& code);
    // Re-reads the help file path for the current language from the configuration.
    void hilfedateiLesen();
    // Date style and separator of date texts ("d" with ".", else "e").
    void datumsformatSetzen(QChar trenner);
    // The order and separator of the date texts of this installation.
    Datumstext::Stil datumstextStil() const { return {datumsstil, datumstrenner}; }

    QString datenbankpfad() const { return orte.daten + datenbankdatei; }

    // The date separator of the system's short date format.
    static QChar systemDatumstrenner();
};
