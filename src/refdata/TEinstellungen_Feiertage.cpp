/*
 * Builds the holiday settings window as a two-column grid (date, description) over a
 * Feiertagseinstellungen that is loaded when the window is built. On close, only the input window
 * is refreshed.
 */
#include "refdata/TEinstellungen_Feiertage.h"

#include "refdata/TEinstellungen_MarginKlasse.h"
#include "shell/Datengitter.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"

TEinstellungen_Feiertage::TEinstellungen_Feiertage(TMain& haupt)
    : Stammdatenfenster(
          haupt, std::make_unique<Feiertagseinstellungen>(Datenbank::verbindung(), haupt.dialoge()),
          {{"Datum"}, {"Beschreibung"}}, {"Einstellungen_Feiertage", "L0", false, false}) {
    static_cast<Feiertagseinstellungen&>(daten()).laden();
    neuAnzeigen(0);
    Spaltenbreiten::anbringen(gitter())->mindestbreite(0, 110);
    Beschriften();
    resize(520, 420);
}

void TEinstellungen_Feiertage::beimSchliessen() {
    // With the empty list, no settings window beyond the input window is refreshed.
    Referenzfenster_Auffrischen(haupt(), {});
}
