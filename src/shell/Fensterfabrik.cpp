/*
 * Keeps the window kinds in one hash keyed by window name, filled by eintragen before the main
 * window starts and read through art and namen. The relabelling order is a fixed list, separate
 * from the hash and from whatever has been entered.
 */
#include "shell/Fensterfabrik.h"

#include <QHash>

namespace Fensterfabrik {

namespace {

QHash<QString, Fensterart>& arten() {
    // A function-local static is built on first use, so entries made from other files' start-up
    // code never meet an unbuilt hash.
    static QHash<QString, Fensterart> alle;
    return alle;
}

} // namespace

void eintragen(const QString& fenstername, Fensterart art) {
    // insert overwrites an existing key, which is why a second entry replaces the first.
    arten().insert(fenstername, std::move(art));
}

const Fensterart* art(const QString& fenstername) {
    const auto it = arten().constFind(fenstername);
    // The pointer leads into the hash and stays valid only while no further eintragen changes it.
    return it == arten().constEnd() ? nullptr : &it.value();
}

QStringList namen() {
    QStringList alle = arten().keys();
    // keys() comes in no fixed order; sorting gives the same list on every run.
    alle.sort();
    return alle;
}

const QStringList& beschriftungsreihenfolge() {
    static const QStringList reihenfolge = {"Eingabe",
                                            "Zins",
                                            "Info",
                                            "Oeffnen",
                                            "Speichern",
                                            "Einstellungen_Produkte",
                                            "Einstellungen_MarginKlasse",
                                            "Einstellungen_MarginGruppe",
                                            "Ausgabe1",
                                            "Ausgabe2",
                                            "Vergleich",
                                            "Fehlerprotokoll",
                                            "ImportInfo",
                                            "Einstellungen_Feiertage",
                                            "Update",
                                            "Fehler_Updatepfad",
                                            "Waehrung",
                                            "DBWahl"};
    return reihenfolge;
}

} // namespace Fensterfabrik
