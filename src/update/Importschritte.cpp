/*
 * Steps the update imports share: reading a file after announcing it, starting the error log,
 * appending one row per bad line, rejecting a file, and reporting progress. All log writes go
 * through Fehlerprotokoll on the environment's database. The product import calls
 * Protokoll_Beginnen and Zeilenfehler_Protokollieren inside its own Transaktion, so they commit
 * together with the new tables.
 */
#include "update/Importschritte.h"

#include "shell/Dialoge.h"
#include "shell/Fehlerprotokoll.h"
#include "store/Sql.h"
#include "update/Statustext.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

#include <QFileInfo>

namespace Importschritte {

// The error log row of a line that does not fit its file's format.
constexpr int kZeilenfehler = 34;

std::optional<QStringList> Datei_Lesen(Updateumgebung& u, const QString& pfad) {
    u.begleitung.Updatedatei_Melden(pfad);
    // An oversized file is only reported and reading goes on. An empty optional from
    // Updatedatei_Lesen is what makes the caller reject the file.
    if (QFileInfo(pfad).size() > kGroessteUpdatedatei) u.dialoge.Spezialfehler_Zeigen(43, pfad);
    return Updatedatei_Lesen(pfad);
}

void Protokoll_Beginnen(Updateumgebung& u) {
    // Komplett_Aktualisieren turns this off for the files after the product file, so they append
    // to the log the product import began.
    if (u.protokollLeeren) Fehlerprotokoll(u.db).Fehlerprotokoll_Leeren();
}

void Zeilenfehler_Protokollieren(Updateumgebung& u, const QString& pfad,
                                 const std::vector<Zeilenfehler>& fehler) {
    Fehlerprotokoll protokoll(u.db);
    const QString datei = QFileInfo(pfad).fileName();
    // Each error becomes one row with its line and key, and with "name:line" as its text, using
    // the file name without its folder.
    for (const Zeilenfehler& f : fehler)
        protokoll.Fehlerzeile_Anhaengen(f.zeile, f.schluessel, kZeilenfehler, 'S',
                                        QString("%1:%2").arg(datei).arg(f.zeile));
}

bool Datei_Abweisen(Updateumgebung& u, const QString& pfad, const std::vector<Zeilenfehler>& fehler,
                    int spezialfehler) {
    // The clearing and the error rows are committed before any message opens.
    Transaktion transaktion(u.db);
    Protokoll_Beginnen(u);
    Zeilenfehler_Protokollieren(u, pfad, fehler);
    transaktion.bestaetigen();
    if (spezialfehler != 0)
        u.dialoge.Spezialfehler_Zeigen(spezialfehler, pfad);
    else
        u.dialoge.Fehlermeldung_Zeigen(92);
    // Always false, so callers can return the result directly.
    return false;
}

void Schritt_Melden(Updateumgebung& u, qint64 i, qint64 n, int status) {
    // Only i = 0, 10, 20, … reach the display; a status of 0 moves only the bar.
    if (i % 10 != 0) return;
    u.begleitung.Fortschritt_Zeigen(i, n);
    if (status != 0)
        u.begleitung.Statustext_Zeigen(
            Statustext(status, u.sprache, static_cast<int>(i), static_cast<int>(n)));
}

} // namespace Importschritte
