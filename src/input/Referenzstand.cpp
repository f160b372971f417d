/*
 * Reads the product reference data and the calendar rows over one connection.
 */
#include "input/Referenzstand.h"

#include "calendar/KalenderdatenLesen.h"

Referenzstand Referenzstand::laden(const QSqlDatabase& db) {
    return {Referenzdaten::laden(db), KalenderdatenLesen(db)};
}
