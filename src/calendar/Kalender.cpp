/*
 * Holds the calendar reference data and the record of generated maturities for one connection,
 * which is kept by name and looked up again on reload. Each maturity lookup is computed from the
 * held data and then recorded through the LaufzeitenTabelle.
 */
#include "calendar/Kalender.h"

#include "calendar/KalenderdatenLesen.h"
#include "calendar/LaufzeitenBerechnen.h"

Kalender::Kalender(const QSqlDatabase& db)
    : Kalender(db, KalenderdatenLesen(db)) {}

Kalender::Kalender(const QSqlDatabase& db, Kalenderdaten daten)
    : verbindung_(db.connectionName())
    , daten_(std::move(daten))
    , tabelle_(verbindung_) {}

void Kalender::neuLaden() {
    // The connection is looked up by name without opening it.
    daten_ = KalenderdatenLesen(QSqlDatabase::database(verbindung_, false));
}

bool Kalender::LaufzeitenErmitteln(Laufzeiten& ziel, std::string_view produkt, double laufzeit,
                                   std::string_view lzb, Datum berechnungsdatum) {
    const bool bekannt =
        LaufzeitenBerechnen(ziel, produkt, laufzeit, lzb, berechnungsdatum, daten_);
    // Recorded even for an unknown code. The table skips an empty list, and the code is stored
    // without surrounding spaces.
    tabelle_.eintragen(ohneRandleerzeichen(lzb), laufzeit, ziel, berechnungsdatum);
    return bekannt;
}
