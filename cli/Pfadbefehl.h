#pragma once

#include "batch/Portfoliolauf.h"

#include <QString>
#include <string>

// quillmark-cli margin --path: one portfolio on a row of business days.
struct Pfadauftrag {
    QString datenbank;
    std::string bereich; // FROM..TO
    int jeder = 1;       // --every
    Portfolioquelle quelle;
    WasWaere wasWaere; // --price and --add, at every day
    Laufoptionen lauf; // currency, --keep-going; threads: the days side by side
    bool alsJson = false;
    QString bild; // --chart FILE.png|pdf
};

// The table (or JSON) of the days; the exit code: 2 for a bad range or an unreadable database
// or chart file, else the worst of the days as a batch run ranks them.
int Pfad_Befehl(const Pfadauftrag& a);
