#include "maintenance/Tabellenimporte.h"

#include "maintenance/Tabellenlauf.h"
#include "maintenance/Wertpapierzeile_Uebernehmen.h"

namespace {

// "P" is percent, "A" points; any other kind is stored as written, as the equities file's
// staging does.
QString parameterArt(const QString& text) {
    const QString art = text.toUpper();
    if (art == "P") return "%";
    if (art == "A") return "Points";
    return text;
}

} // namespace

namespace Tabellenimporte {

void Aktien_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe) {
    Tabellenimport_Ausfuehren(db, dialoge, [&] {
        Tabellenlauf lauf(mappe, db, 'A');
        while (lauf.weiter()) {
            Wertpapierangaben w{lauf.text('C'), lauf.text('B'), lauf.text('A'), lauf.text('D'),
                                lauf.text('E')};
            if (!lauf.zahl('F', w.parameter)) continue;
            w.parameterArt = parameterArt(lauf.text('G'));
            w.art = "E";
            Wertpapierzeile_Uebernehmen(db, lauf, w);
        }
    });
}

} // namespace Tabellenimporte
