#pragma once

#include "calendar/Kalenderdaten.h"
#include "store/Referenzdaten.h"

#include <QSqlDatabase>

// The reference data the position input reads when it starts: products, classes, groups,
// rates and currencies, and the calendar's reference rows. A batch of portfolios reads it once
// and starts every portfolio's input from it.
struct Referenzstand {
    Referenzdaten referenz;
    Kalenderdaten kalender;

    // Throws DatenbankFehler.
    static Referenzstand laden(const QSqlDatabase& db);
};
