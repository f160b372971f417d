/*
 * Holds the process-wide settings in a function-local static instance. initialisieren fills them
 * in a fixed order: the storage places are set up first, then the configuration file is read, then
 * the language, and finally the help file that depends on it.
 */
#include "shell/Programm.h"

#include "shell/Konfiguration.h"

#include <QFileInfo>
#include <QLocale>

Programm& Programm::instanz() {
    static Programm programm;
    return programm;
}

void Programm::initialisieren(const QString& programmordner, QChar systemTrenner) {
    datenbankdatei = "Quilm.abs";
    datumsformatSetzen(systemTrenner);
    Ausgabewaehrung = "EUR";
    AusgewaehlteKlasse.clear();
    startflag = true;
    // orte must be set up before konfigurationsdatei is derived from it and read.
    orte = Ablageorte::fuer(programmordner);
    orte.einrichten();
    konfigurationsdatei = orte.konfigurationsdatei();
    const Konfiguration konfiguration(konfigurationsdatei);
    wartung = konfiguration.pembyExport();
    // The language has to be set before hilfedateiLesen, which looks up the help file by sprache.
    spracheSetzen(konfiguration.sprache());
    hilfedateiLesen();
}

void Programm::spracheSetzen(const QString& code) {
    sprache = code;
    labeldatei.clear();
    hilfefilm.clear();
    if (code == "d") {
        labeldatei = orte.mitgeliefert + "Label_d.ini";
        hilfefilm = orte.mitgeliefert + "Hilfe/Hilfe";
    } else if (code == "e") {
        labeldatei = orte.mitgeliefert + "Label_e.ini";
        hilfefilm = orte.mitgeliefert + "Help/Help";
    }
}

void Programm::hilfedateiLesen() {
    const QString datei = Konfiguration(konfigurationsdatei).helpdatei(sprache);
    // An empty result means no help file for this language; otherwise the configured path is
    // joined to orte.mitgeliefert.
    hilfedatei = datei.isEmpty() ? QString() : orte.mitgeliefert + datei;
}

void Programm::datumsformatSetzen(QChar trenner) {
    datumstrenner = trenner;
    // Only "." selects day-first order; "/" or "-" give month first.
    datumsstil = trenner == '.' ? "d" : "e";
}

// Only ".", "/" and "-" separate date texts; a locale without them (the
// POSIX locale writes "11 Dec 2026") takes "/", month first.
QChar Programm::systemDatumstrenner() {
    // For "dd.MM.yy" the first separator found is '.', and for "M/d/yy" it is '/'.
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (c == '.' || c == '/' || c == '-') return c;
    return '/';
}
