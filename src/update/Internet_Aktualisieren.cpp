/*
 * Runs one update type from the exchange's web page. It downloads the file, unzips it when the
 * type is the volatility shifts, and imports it with the importer for the type. On success it
 * records the file's business day, queues the success message and reloads the matching data. A
 * guard object deletes the downloaded and unpacked files on every way out. Art_Aktualisieren
 * chooses between this path and the local directory by the environment's flag.
 */
#include "update/Aktualisieren.h"

#include "shell/Dialoge.h"
#include "update/Herunterladen.h"
#include "update/Statustext.h"
#include "update/Updatebegleitung.h"
#include "update/Updateimport.h"
#include "update/Updateumgebung.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Updateart::Database has no importer on this path and ends in false.
bool importieren(Updateumgebung& u, Updateart art, const QString& pfad) {
    switch (art) {
    case Updateart::Derivate:
        return Derivate_Importieren(u, pfad);
    case Updateart::Aktien:
        return Wertpapiere_Importieren(u, pfad);
    case Updateart::VolaShifts:
        return VolaShifts_Importieren(u, pfad);
    case Updateart::FPPARA:
        return Risikofaktoren_Importieren(u, pfad);
    case Updateart::Database:
        break;
    }
    return false;
}

// Deletes the downloaded files whatever the import did.
struct Aufraeumen {
    QStringList dateien;
    ~Aufraeumen() {
        for (const QString& d : dateien) QFile::remove(d);
    }
};

} // namespace

bool Internet_Aktualisieren(Updateumgebung& u, Updateart art, bool erfolgsmeldung) {
    const Download d = UpdateDatei_Laden(u, art);
    // The guard is set up before the failure check, so a file left by a failed download is removed
    // as well.
    Aufraeumen aufraeumen{{d.pfad}};
    if (art == Updateart::VolaShifts) u.begleitung.Statustext_Zeigen(Statustext(9, u.sprache));
    if (!d.erfolgreich) {
        u.dialoge.Fehlermeldung_Zeigen(95);
        return false;
    }
    QString pfad = d.pfad;
    if (art == Updateart::VolaShifts) {
        const QString basis = QFileInfo(d.pfad).completeBaseName();
        Zip_Entpacken(u, QFileInfo(d.pfad).path(), basis);
        // For example, folder/x.zip gives folder/x.txt. The text file is added to the guard's
        // list, so both files go.
        pfad = QFileInfo(d.pfad).path() + "/" + basis + ".txt";
        aufraeumen.dateien << pfad;
    }
    if (!importieren(u, art, pfad)) return false;
    u.dateitagMelden(d.tag);
    // The dialogs are captured by reference, so the message is shown only when the queued action
    // runs.
    if (erfolgsmeldung) u.nachBestaetigung([&d = u.dialoge] { d.Fehlermeldung_Zeigen(90); });
    if (art == Updateart::VolaShifts)
        u.begleitung.VolaShifts_Neu_Laden();
    else
        u.begleitung.MarginKlassen_Neu_Laden();
    return true;
}

bool Art_Aktualisieren(Updateumgebung& u, Updateart art, bool erfolgsmeldung) {
    return u.lokal ? Lokal_Aktualisieren(u, art, erfolgsmeldung)
                   : Internet_Aktualisieren(u, art, erfolgsmeldung);
}
