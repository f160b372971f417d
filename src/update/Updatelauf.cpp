#include "update/Updatelauf.h"

#include "update/Aktualisieren.h"
#include "update/Herunterladen.h"
#include "update/Statustext.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

namespace {

// The loading text of a kind: derivatives 5, equities and bonds 3, the full update 7,
// volatility shifts 10, risk factors 12.
int ladetext(std::optional<Updateart> art) {
    if (!art || *art == Updateart::Database) return 7;
    switch (*art) {
    case Updateart::Derivate:
        return 5;
    case Updateart::Aktien:
        return 3;
    case Updateart::VolaShifts:
        return 10;
    default:
        return 12;
    }
}

} // namespace

bool Update_Ausfuehren(Updateumgebung& u, std::optional<Updateart> art) {
    u.begleitung.Statustext_Zeigen(Statustext(u.lokal ? ladetext(art) : 2, u.sprache));
    if (!u.lokal && !Verbindung_Pruefen(u, art.value_or(Updateart::Database))) return false;
    u.begleitung.Abhaengige_Fenster_Schliessen();
    if (!art) return Komplett_Aktualisieren(u);
    if (*art == Updateart::Database) return Produktdatei_Aktualisieren(u);
    return Art_Aktualisieren(u, *art, true);
}
