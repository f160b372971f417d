/*
 * Imports the derivatives margin parameter file. It is read and parsed first, then every parsed
 * line is applied within one Transaktion while progress is shown. Parse errors are logged at the
 * end, and only after that is the transaction confirmed.
 */
#include "update/Updateimport.h"

#include "store/Sql.h"
#include "update/Derivatedatei.h"
#include "update/Derivatezeile_Anwenden.h"
#include "update/Importschritte.h"
#include "update/Statustext.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

using namespace Importschritte;

bool Derivate_Importieren(Updateumgebung& u, const QString& pfad) {
    const auto zeilen = Datei_Lesen(u, pfad);
    // A file that is missing, unreadable or empty is refused before anything is written.
    if (!zeilen || zeilen->isEmpty()) return Datei_Abweisen(u, pfad);
    u.begleitung.Statustext_Zeigen(Statustext(5, u.sprache));
    const Dateiinhalt<Derivatezeile> inhalt = Derivatedatei_Lesen(*zeilen);
    // A file of its closing line alone holds nothing to apply; lines that all fail are refused.
    if (inhalt.zeilen.empty() && !inhalt.fehler.empty())
        return Datei_Abweisen(u, pfad, inhalt.fehler);

    // n counts every raw line, so progress is reported by each parsed line's own position; lines
    // that failed to parse are skipped without a step.
    const qint64 n = zeilen->size();
    // An exception from any line leaves the transaction unconfirmed, so its destructor rolls back
    // all lines already applied.
    Transaktion transaktion(u.db);
    u.begleitung.Statustext_Zeigen(Statustext(6, u.sprache, 0, static_cast<int>(n)));
    Protokoll_Beginnen(u);
    for (const Derivatezeile& d : inhalt.zeilen) {
        Schritt_Melden(u, d.zeile - 1, n, 6);
        // A line whose product is not in the table still updates its margin group and margin
        // class.
        Derivatezeile_Anwenden(u.db, d);
    }
    u.begleitung.Fortschritt_Zeigen(n, n);
    u.begleitung.Statustext_Zeigen(
        Statustext(6, u.sprache, static_cast<int>(n), static_cast<int>(n)));
    Zeilenfehler_Protokollieren(u, pfad, inhalt.fehler);
    transaktion.bestaetigen();
    return true;
}
