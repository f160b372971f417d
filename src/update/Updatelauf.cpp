#include "update/Updatelauf.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "history/Referenzhistorie.h"
#include "store/Sql.h"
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

bool ausfuehren(Updateumgebung& u, std::optional<Updateart> art) {
    if (!art) return Komplett_Aktualisieren(u);
    if (*art == Updateart::Database) return Produktdatei_Aktualisieren(u);
    return Art_Aktualisieren(u, *art, true);
}

// The business day the update's files are for: the newest dated file read, else (the product
// file alone carries no date) the business day before the update's day.
QDate geschaeftstag(const Updateumgebung& u, const QDate& dateitag) {
    if (dateitag.isValid()) return dateitag;
    return alsQDate(Geschaeftstag_Vor(ausQDate(u.heute), FeiertageLesen(u.db)));
}

} // namespace

// The whole update is one transaction: an update that is interrupted (the program ends, the
// process is killed) leaves the database as it was before; one that stops at a file that does
// not fit keeps what the files before it brought, as each import alone would.
bool Update_Ausfuehren(Updateumgebung& u, std::optional<Updateart> art) {
    u.begleitung.Statustext_Zeigen(Statustext(u.lokal ? ladetext(art) : 2, u.sprache));
    if (!u.lokal && !Verbindung_Pruefen(u, art.value_or(Updateart::Database))) return false;
    u.begleitung.Abhaengige_Fenster_Schliessen();
    std::vector<std::function<void()>> danach;
    QDate dateitag;
    Updateumgebung ganz = u;
    ganz.nachDemBestaetigen = &danach;
    ganz.dateitag = &dateitag;
    Transaktion transaktion(u.db);
    const bool erfolgreich = ausfuehren(ganz, art);
    // The state goes with the changes it records: written together, or, killed, neither. An
    // update that stopped part way keeps what the files before brought, and so does the
    // history when that changed anything.
    Referenzhistorie::aufzeichnen(u.db, geschaeftstag(u, dateitag), Standquelle::Update,
                                  !erfolgreich);
    transaktion.bestaetigen();
    for (const auto& f : danach) f();
    return erfolgreich;
}
