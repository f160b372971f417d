/*
 * Holds the checks behind the holidays window, a one-row table accessor and two helpers for the
 * rates and currency windows. The holiday rows are a Stammdaten grid over Feiertage whose every
 * post runs vorDemBuchen. Einzelsatz reads and writes one field of a one-row table, each write in
 * its own transaction with a history entry.
 */
#include "refdata/Feiertagseinstellungen.h"

#include "calendar/Datumstext.h"
#include "history/Referenzhistorie.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "store/Sql.h"

#include <QRegularExpression>

Feiertagseinstellungen::Feiertagseinstellungen(QSqlDatabase db, Dialoge& dialoge)
    : Stammdaten(std::move(db), dialoge, "Feiertage", spalten(), "Datum") {
    // Every post of a holiday row runs the check below first.
    t_.vorDemBuchen = [this](int zeile) { return vorDemBuchen(zeile); };
}

const QStringList& Feiertagseinstellungen::spalten() {
    static const QStringList s = {"Datum", "Beschreibung", "Dat"};
    return s;
}

// A row the calendar would not read as one more holiday is refused: a text that is no date
// would keep the day it had behind another text, a day given twice is one holiday.
bool Feiertagseinstellungen::vorDemBuchen(int zeile) {
    const QString text = t_.text(zeile, "Datum");
    const auto tag = Datumstext::lesen(text, Programm::instanz().datumstextStil());
    if (!tag) {
        d_.Spezialfehler_Zeigen(17, text);
        return false;
    }
    if (t_.anderswoVorhanden(zeile, "Dat", Sql::datum(*tag))) {
        const IniDatei labels(Programm::instanz().labeldatei);
        d_.Hinweis_Zeigen(MeldungsArt::Fehler,
                          labels
                              .text("Einstellungen_Feiertage", "L_Doppelt",
                                    "Der Tag %1 ist bereits als Feiertag eingetragen.")
                              .arg(text.trimmed()));
        return false;
    }
    // This setzen runs while the row is already in edit, so it changes the value in memory without
    // posting again.
    t_.setzen(zeile, "Dat", Sql::datum(*tag));
    // A past day is only warned about; the post goes on.
    if (*tag < Programm::instanz().Berechnungsdatum) d_.Fehlermeldung_Zeigen(16);
    return true;
}

Einzelsatz::Einzelsatz(QSqlDatabase db, QString tabelle)
    : db_(std::move(db))
    , tabelle_(std::move(tabelle)) {}

double Einzelsatz::wert(const QString& feld) const {
    static const QRegularExpression name("^[A-Za-z_0-9]+$");
    // The field name goes into the SQL text, so only letters, digits and underscores pass; any
    // other name reads as 0.
    if (!name.match(feld).hasMatch()) return 0;
    return Sql::wert(db_, "SELECT " + feld + " FROM " + tabelle_ + " LIMIT 1").toDouble();
}

void Einzelsatz::setzen(const QString& feld, double wert) {
    static const QRegularExpression name("^[A-Za-z_0-9]+$");
    if (!name.match(feld).hasMatch()) return;
    Transaktion t(db_);
    // An empty table first gets a row of default values, so the UPDATE has a row to change.
    if (Sql::wert(db_, "SELECT count(*) FROM " + tabelle_).toInt() == 0)
        Sql::ausfuehren(db_, "INSERT INTO " + tabelle_ + " DEFAULT VALUES");
    // There is no WHERE clause, so every row is set, which in a one-row table is the one row.
    Sql::ausfuehren(db_, "UPDATE " + tabelle_ + " SET " + feld + " = ?", {wert});
    Referenzhistorie::Einstellung_Aufzeichnen(db_, {tabelle_});
    t.bestaetigen();
}

void Zinsen_Angleichen(Einzelsatz& zinsen) {
    const double eonia = zinsen.wert("Zinssatz_EONIA");
    // An overnight rate of 3.2 gives 4.2 and 2.2; each setzen is its own transaction.
    zinsen.setzen("Zinssatz_RAIRU", eonia + 1);
    zinsen.setzen("Zinssatz_RAIRD", eonia - 1);
}

bool Umrechnungskurs_Pruefen(const QString& waehrung, double kurs, Dialoge& dialoge) {
    // Zero, negative and NaN rates all fail this test.
    if (kurs > 0) return true;
    const IniDatei labels(Programm::instanz().labeldatei);
    dialoge.Hinweis_Zeigen(MeldungsArt::Fehler,
                           labels
                               .text("Einstellungen_Waehrung", "L_KursNichtPositiv",
                                     "Der Umrechnungskurs EUR / %1 muss größer als 0 sein. "
                                     "Der bisherige Kurs bleibt.")
                               .arg(waehrung));
    return false;
}
