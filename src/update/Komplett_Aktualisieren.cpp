#include "update/Aktualisieren.h"

#include "shell/Dialoge.h"
#include "shell/Konfiguration.h"
#include "store/Datenbankart.h"
#include "update/Updatebegleitung.h"
#include "update/Updateimport.h"
#include "update/Updateumgebung.h"

bool Produktdatei_Aktualisieren(Updateumgebung& u) {
    if (!u.datenbankart) {
        u.dialoge.Spezialfehler_Zeigen(44, u.db.databaseName());
        return false;
    }
    if (!Versionspruefung(u)) return false;
    const auto version = Produktdatei_Importieren(u, Produktdateipfad(u));
    if (!version) return false;
    // A file judged by its content or by what the user said now says it itself.
    Datenbankarten::Markieren(u.db, *u.datenbankart);
    u.nachBestaetigung([datei = u.konfigurationsdatei, v = *version] {
        Konfiguration(datei).dbVersionSchreiben(v);
    });
    u.begleitung.Produkte_Neu_Laden();
    return true;
}

bool Komplett_Aktualisieren(Updateumgebung& u) {
    u.begleitung.Abhaengige_Fenster_Schliessen();
    if (!Produktdatei_Aktualisieren(u)) return false;
    // The product import started the error log; the other files add to it.
    Updateumgebung weiter = u;
    weiter.protokollLeeren = false;
    bool erfolgreich = true;
    for (Updateart art :
         {Updateart::Derivate, Updateart::Aktien, Updateart::VolaShifts, Updateart::FPPARA}) {
        erfolgreich = Art_Aktualisieren(weiter, art, false);
        if (!erfolgreich) break;
    }
    if (erfolgreich) u.nachBestaetigung([&d = u.dialoge] { d.Fehlermeldung_Zeigen(90); });
    u.begleitung.MarginKlassen_Neu_Laden();
    return erfolgreich;
}
