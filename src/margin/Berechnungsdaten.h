#pragma once

#include "calendar/Datum.h"
#include "calendar/Datumstext.h"
#include "calendar/Kalenderdaten.h"
#include "margin/Berechnungszeile.h"
#include "margin/VolaShiftZeilen.h"
#include "store/Referenzdaten.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace Margin {

// The reference data no portfolio changes: what a batch of portfolios reads once.
struct Berechnungsgrundlage {
    Kalenderdaten kalender;
    std::vector<VolaShiftZeile> vola_shifts;
    std::vector<VolaShiftZeile> vola_shifts_index;
    QHash<QString, double> FPPARA;     // Faktor of the first row per (class, LZIndex)
    QSet<QString> Sonderklassenliste1; // class codes of the strike-step ladders, upper case
    QSet<QString> Sonderklassenliste2;
};

// Everything a calculation reads, loaded once from the database before it starts: the
// portfolio (table Eingabe, in table order) and the reference data. The calculation itself
// touches no database.
struct Berechnungsdaten : Berechnungsgrundlage {
    Datum Berechnungsdatum;
    QString Ausgabewaehrung;
    QString Sprache;             // "d": the calculation's messages in German, else in English
    Datumstext::Stil Datumsstil; // the order of the date texts of the rows and products
    std::vector<Berechnungszeile> Eingabe;
    Referenzdaten referenz;

    static QString FPPARASchluessel(const QString& klasse, int lzIndex);
};

// Throws DatenbankFehler.
Berechnungsgrundlage BerechnungsgrundlageLesen(const QSqlDatabase& db);

// Reads the portfolio and the reference data from the open connection, on the thread that
// owns it. Throws DatenbankFehler.
// The calculation date, output currency, date style and language are the caller's settings.
Berechnungsdaten BerechnungsdatenLesen(const QSqlDatabase& db, Datum berechnungsdatum,
                                       const QString& ausgabewaehrung,
                                       const Datumstext::Stil& datumsstil, const QString& sprache);
// The same with the reference data given: only the portfolio is read. `referenz` holds the
// prices the portfolio's import set, as the input keeps them. `vorangehend`: rows read before,
// which come before those of the table.
Berechnungsdaten BerechnungsdatenLesen(const QSqlDatabase& db, Datum berechnungsdatum,
                                       const QString& ausgabewaehrung,
                                       const Datumstext::Stil& datumsstil, const QString& sprache,
                                       const Berechnungsgrundlage& grundlage,
                                       Referenzdaten referenz,
                                       std::vector<Berechnungszeile> vorangehend = {});

} // namespace Margin
