/*
 * Each message is composed from the current label file by Meldungstexte and then passed to the
 * subclass's anzeigen.
 */
#include "shell/Dialoge.h"

#include "shell/IniDatei.h"
#include "shell/Meldungstexte.h"
#include "shell/Programm.h"

namespace {
// The label file is read again for every message, so a change of language shows in the next one.
IniDatei labels() {
    return IniDatei(Programm::instanz().labeldatei);
}
} // namespace

void Dialoge::Fehlermeldung_Zeigen(int n) {
    // A number that yields no message shows nothing.
    if (const auto m = Meldungstexte::fehlermeldung(labels(), n)) anzeigen(*m);
}

void Dialoge::Spezialfehler_Zeigen(int n, const QString& daten) {
    if (const auto m = Meldungstexte::spezialfehler(labels(), n, daten)) anzeigen(*m);
}

bool Dialoge::Bestaetigung_Fragen(int n) {
    return anzeigen(Meldungstexte::bestaetigung(labels(), n));
}

bool Dialoge::Spezialbestaetigung_Fragen(int n, const QString& daten) {
    return anzeigen(Meldungstexte::spezialbestaetigung(labels(), n, daten));
}

void Dialoge::Hinweis_Zeigen(MeldungsArt art, const QString& text) {
    anzeigen({Meldung::Quelle::Hinweis, 0, art, text, false});
}

bool Dialoge::Frage_Stellen(const QString& text) {
    // Same as a Hinweis, but always of kind Warnung with the last flag set, and the answer is
    // returned.
    return anzeigen({Meldung::Quelle::Hinweis, 0, MeldungsArt::Warnung, text, true});
}
