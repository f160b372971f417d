/*
 * Builds the margin class and margin group settings windows on Stammdatenfenster and holds the
 * refresh that both call after a deletion and on close. Each window sets its grid columns by
 * position from its data type's column list, then loads and shows the data. The input window is
 * refreshed each time. After a deletion, the open windows that show what was deleted are refreshed
 * as well: the product window after a class, and the class and product windows after a group.
 */
#include "refdata/TEinstellungen_MarginKlasse.h"

#include "shell/Auffrischbar.h"
#include "shell/Eingabefenster.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"

// Reloads the input window's reference data when it is open, then calls neuLaden on each named
// window that is open and implements Auffrischbar. Names of closed windows or of other window
// types are skipped.
void Referenzfenster_Auffrischen(TMain& haupt, const QStringList& fenster) {
    if (auto* e = dynamic_cast<Eingabefenster*>(haupt.fenster("Eingabe")))
        e->Referenzdaten_Neu_Laden();
    for (const QString& name : fenster)
        if (auto* f = dynamic_cast<Auffrischbar*>(haupt.fenster(name))) f->neuLaden();
}

TEinstellungen_MarginKlasse::TEinstellungen_MarginKlasse(TMain& haupt)
    : Stammdatenfenster(
          haupt, std::make_unique<Klasseneinstellungen>(Datenbank::verbindung(), haupt.dialoge()),
          {}, {"Einstellungen_MarginKlasse", "Label1", true, true}) {
    // Columns are set by position in Klasseneinstellungen::spalten(), so that list must hold at
    // least seven fields.
    std::vector<Gitterspalte> s;
    for (const QString& feld : Klasseneinstellungen::spalten()) s.push_back({feld});
    s[0].gross = true;
    // The lookup starts with an empty entry so that a class can be left without a group. It reads
    // the current groups each time it is called.
    s[1].nachschlagen = [this] { return QStringList{""} + klassen().marginGruppen(); };
    s[1].nurAuswahl = true;
    s[1].zeilen = 15;
    s[2].format = ",#0.000";
    s[3].auswahl = {"Points", "%"};
    s[4].format = s[5].format = "#,#.";
    s[6].format = ",#0.000";
    modell()->spalten() = s;
    klassen().laden();
    neuAnzeigen(0);
    Beschriften();
}

void TEinstellungen_MarginKlasse::nachLoeschen() {
    Referenzfenster_Auffrischen(haupt(), {"Einstellungen_Produkte"});
}

void TEinstellungen_MarginKlasse::beimSchliessen() {
    Referenzfenster_Auffrischen(haupt(), {});
}

TEinstellungen_MarginGruppe::TEinstellungen_MarginGruppe(TMain& haupt)
    : Stammdatenfenster(
          haupt, std::make_unique<Gruppeneinstellungen>(Datenbank::verbindung(), haupt.dialoge()),
          {}, {"Einstellungen_MarginGruppe", "Label1", true, true}) {
    std::vector<Gitterspalte> s;
    for (const QString& feld : Gruppeneinstellungen::spalten()) s.push_back({feld});
    s[0].gross = true;
    s[1].format = ",#0.000";
    modell()->spalten() = s;
    gruppen().laden();
    neuAnzeigen(0);
    Beschriften();
}

void TEinstellungen_MarginGruppe::nachLoeschen() {
    // Deleting a group changes what the class window and the product window show, so both are
    // refreshed.
    Referenzfenster_Auffrischen(haupt(), {"Einstellungen_MarginKlasse", "Einstellungen_Produkte"});
}

void TEinstellungen_MarginGruppe::beimSchliessen() {
    Referenzfenster_Auffrischen(haupt(), {});
}
