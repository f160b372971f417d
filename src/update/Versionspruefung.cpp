/*
 * Gets the product file ready and asks whether to import it. In local mode the file must already
 * lie in the update directory; otherwise it is downloaded into the download folder. Its first line
 * is read as the file's version and compared with the DBVersion installed in the configuration
 * file. The question depends on whether the file is newer than what is installed.
 */
#include "update/Aktualisieren.h"

#include "shell/Dialoge.h"
#include "shell/Konfiguration.h"
#include "update/Feldleser.h"
#include "update/Herunterladen.h"
#include "update/Updatebegleitung.h"
#include "update/Updatedatei.h"
#include "update/Updateumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The product file carries no date, so the date text is empty; the path depends on local mode and
// the database kind, and an unknown kind throws.
QString Produktdateipfad(const Updateumgebung& u) {
    return QDir(u.lokal ? u.verzeichnis : u.downloadordner)
        .filePath(Updatedateiname(Updateart::Database, {}, u.datenbankart));
}

namespace {

// The local product file is there: true; else the message why not.
bool lokalVorhanden(Updateumgebung& u) {
    // Special message 32 names the missing directory; 33 names the missing product file.
    if (!QFileInfo(u.verzeichnis).isDir()) {
        u.dialoge.Spezialfehler_Zeigen(32, u.verzeichnis);
        return false;
    }
    if (!QFileInfo::exists(Produktdateipfad(u))) {
        u.dialoge.Spezialfehler_Zeigen(33, Produktdateipfad(u));
        return false;
    }
    return true;
}

// The product file downloaded into the download folder (it stays there after the import).
bool geladen(Updateumgebung& u) {
    const Download d = UpdateDatei_Laden(u, Updateart::Database);
    if (!d.erfolgreich) {
        // A failed download's file is removed, and the update path window is opened so that the
        // user can check the page.
        QFile::remove(d.pfad);
        u.dialoge.Fehlermeldung_Zeigen(95);
        u.begleitung.Updatepfade_Zeigen();
        return false;
    }
    if (!QFileInfo::exists(d.pfad)) {
        u.dialoge.Fehlermeldung_Zeigen(76);
        return false;
    }
    return true;
}

} // namespace

bool Versionspruefung(Updateumgebung& u) {
    if (!(u.lokal ? lokalVorhanden(u) : geladen(u))) return false;
    const QString pfad = Produktdateipfad(u);
    const auto zeilen = Updatedatei_Lesen(pfad);
    // A missing, empty or unreadable file, or a blank first line, gives no version, and the user
    // sees message 92.
    const auto dateiversion = zeilen && !zeilen->isEmpty() && !zeilen->first().trimmed().isEmpty()
                                  ? Feldleser::Zahl(zeilen->first())
                                  : std::nullopt;
    if (!dateiversion) {
        u.dialoge.Fehlermeldung_Zeigen(92);
        return false;
    }
    const double installiert =
        Feldleser::Zahl(Konfiguration(u.konfigurationsdatei).dbVersion()).value_or(0.0);
    return u.dialoge.Bestaetigung_Fragen(installiert >= *dateiversion ? 12 : 11);
}
