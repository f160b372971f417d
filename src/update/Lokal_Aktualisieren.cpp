/*
 * Runs one update type from the local update directory. It looks for the file of the business day
 * before today and, failing that, the business day before that. The file name is built from the
 * type, the date text and the database type. The file found is imported, its day is recorded, and
 * the matching data are reloaded.
 */
#include "update/Aktualisieren.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "shell/Dialoge.h"
#include "update/Updatebegleitung.h"
#include "update/Updateimport.h"
#include "update/Updateumgebung.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString pfadFuer(const Updateumgebung& u, Updateart art, Datum tag) {
    return QDir(u.verzeichnis)
        .filePath(Updatedateiname(art, Updatedatumstext(tag), u.datenbankart));
}

// Unlike the internet path, this path can also import the product file (Database).
bool importieren(Updateumgebung& u, Updateart art, const QString& pfad) {
    switch (art) {
    case Updateart::Database:
        // Only success counts here; the returned version is dropped, so this path writes no
        // database version.
        return Produktdatei_Importieren(u, pfad).has_value();
    case Updateart::Derivate:
        return Derivate_Importieren(u, pfad);
    case Updateart::Aktien:
        return Wertpapiere_Importieren(u, pfad);
    case Updateart::VolaShifts:
        return VolaShifts_Importieren(u, pfad);
    case Updateart::FPPARA:
        return Risikofaktoren_Importieren(u, pfad);
    }
    return false;
}

} // namespace

bool Lokal_Aktualisieren(Updateumgebung& u, Updateart art, bool erfolgsmeldung) {
    if (!QFileInfo(u.verzeichnis).isDir()) {
        u.dialoge.Spezialfehler_Zeigen(32, u.verzeichnis);
        return false;
    }
    const Feiertage feiertage = FeiertageLesen(u.db);
    // Business days are counted with the holidays read from the database. At most two days are
    // tried, and the error names the path of the older one.
    Datum tag = Geschaeftstag_Vor(ausQDate(u.heute), feiertage);
    QString pfad = pfadFuer(u, art, tag);
    if (!QFileInfo::exists(pfad)) {
        tag = Geschaeftstag_Vor(tag, feiertage);
        pfad = pfadFuer(u, art, tag);
        if (!QFileInfo::exists(pfad)) {
            u.dialoge.Spezialfehler_Zeigen(33, pfad);
            return false;
        }
    }
    if (!importieren(u, art, pfad)) return false;
    u.dateitagMelden(alsQDate(tag));
    if (erfolgsmeldung) u.nachBestaetigung([&d = u.dialoge] { d.Fehlermeldung_Zeigen(90); });
    if (art == Updateart::VolaShifts)
        u.begleitung.VolaShifts_Neu_Laden();
    else
        u.begleitung.MarginKlassen_Neu_Laden();
    return true;
}
