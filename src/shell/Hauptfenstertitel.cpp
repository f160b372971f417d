/*
 * Builds the main window's title from label texts, the program version, the kind of open database
 * and the portfolio name, joined by an en dash. It also settles which kind of database is open,
 * from the database itself or from the chosen file name.
 */
#include "shell/Hauptfenstertitel.h"

#include "shell/IniDatei.h"
#include "shell/Programmversion.h"
#include "store/DatenbankFehler.h"

namespace {

const QString kTrenner = QStringLiteral(" – ");

QString datenbankname(const IniDatei& labels, Datenbankart art) {
    return art == Datenbankart::Derivate
               ? labels.text("Allgemein", "L_Derivate", "Derivate")
               : labels.text("Allgemein", "L_AlleProdukte", "Alle Produkte");
}

} // namespace

QString Hauptfenstertitel(const IniDatei& labels, std::optional<Datenbankart> datenbank,
                          const QString& portfolio) {
    // The label falls back to "x" when the label file lacks it.
    QString titel = labels.text("Allgemein", "Programmname", "x") + " " + Programmversion();
    if (datenbank) titel += kTrenner + datenbankname(labels, *datenbank);
    // The name is trimmed, so one of only spaces adds nothing and " INDEX " appends as "INDEX".
    if (!portfolio.trimmed().isEmpty()) titel += kTrenner + portfolio.trimmed();
    return titel;
}

Datenbankart offeneDatenbank(const QSqlDatabase& db, const QString& gewaehlteDatei) {
    // An exact, case-sensitive match on this one file name means Derivate; every other name means
    // AlleProdukte.
    const Datenbankart gewaehlt = gewaehlteDatei == "Quilm_Derivate.abs"
                                      ? Datenbankart::Derivate
                                      : Datenbankart::AlleProdukte;
    // The title follows every key typed into the portfolio's name: a file that cannot be read
    // just now must not end the program there.
    try {
        // What the database reports wins; nullopt falls back to the choice made from the file
        // name.
        return Datenbankarten::Ermitteln(db).value_or(gewaehlt);
    } catch (const DatenbankFehler&) {
        return gewaehlt;
    }
}
