#pragma once

#include "history/Standinhalt.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// What changed between two states of the reference data, in the terms a risk officer asks
// about: products listed and delisted, margin parameters, volatility shifts and risk factors
// per class, rates.

struct Wertaenderung {
    QString schluessel; // the row: class, product, "CLASS Mar27", empty for a one-row table
    QString feld;
    QVariant alt, neu; // empty where the row is not in that state
};

struct Klassenzaehlung {
    QString klasse;
    int neu = 0, entfernt = 0, geaendert = 0;
};

struct Standvergleich {
    QStringList produkteNeu, produkteEntfernt;
    int produkteGeaendert = 0;
    QStringList klassenNeu, klassenEntfernt;
    std::vector<Wertaenderung> marginParameter; // classes and groups present in both
    std::vector<Klassenzaehlung> volaShifts;    // per class, classes with a change only
    std::vector<Wertaenderung> risikofaktoren;  // per class and contract month
    std::vector<Wertaenderung> zinsen;          // interest and currency rates
    QMap<QString, int> sonstige;                // other tables: rows that differ
    bool leer() const;
};

Standvergleich Staende_Vergleichen(const Standinhalt& alt, const Standinhalt& neu);

// The comparison as lines of text, in English as the command-line tool prints them, or in
// German (sprache "d").
QStringList Vergleichstext(const Standvergleich& v, const QString& sprache = "e");
