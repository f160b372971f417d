/*
 * Builds a demo database under a temporary name and renames it to the requested path only once it
 * is complete. fuellen marks the database's kind, writes the calendars and fixed tables, runs the
 * same imports as a full update, sets prices and moves dates relative to the reference day, and
 * then records the first history state. Each phase that writes several tables runs in its own
 * Transaktion. Any failure closes the demo connection and deletes the partial file. A
 * DatenbankFehler is turned into a Demodatenfehler; other exceptions pass on unchanged.
 */
#include "update/Demodaten.h"

#include "calendar/DatumQt.h"
#include "calendar/KalenderdatenLesen.h"
#include "history/Referenzhistorie.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Fehlerprotokoll.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Datenbankart.h"
#include "store/Sql.h"
#include "update/Demodatenfehler.h"
#include "update/Demodatierung.h"
#include "update/Demokalender.h"
#include "update/Tabellentext.h"
#include "update/Updateart.h"
#include "update/Updatebegleitung.h"
#include "update/Updateimport.h"
#include "update/Updateumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace Demodaten {
namespace {

// A connection of its own: the program may have its database open while it builds another.
const QString kVerbindung = "QuilM_Demodaten";

// The year count handed to Feiertage_Von together with the reference date's year.
constexpr int kFeiertagsjahre = 5;

// The holidays are written first and then read back, so that the inflation dates and the power
// calendar use them. If any step throws, the unconfirmed transaction rolls all of it back.
void kalenderUndTabellen(const QSqlDatabase& db, const QDir& daten, Datum stichtag) {
    Transaktion transaktion(db);
    Demokalender::Feiertage_Anlegen(db,
                                    Demokalender::Feiertage_Von(stichtag.jahr(), kFeiertagsjahre));
    const Feiertage feiertage = FeiertageLesen(db);
    Demokalender::Inflationstermine_Anlegen(db, stichtag, feiertage);
    Demokalender::Stromkalender_Anlegen(db, Tabellentext::lesen(daten.filePath("strom.txt")),
                                        stichtag, feiertage);
    Tabellentext::lesen(daten.filePath("zinsen.txt")).anhaengen(db, "Zinsen");
    Tabellentext::lesen(daten.filePath("waehrung.txt")).anhaengen(db, "Waehrung");
    Tabellentext::lesen(daten.filePath("konfigurationslisten.txt"))
        .anhaengen(db, "Konfigurationslisten");
    transaktion.bestaetigen();
}

// The recorded dialog messages are joined into the error text, for example "message 33: ...;
// message 92: ...", so the failure stays visible without a window.
void pruefen(bool erfolgreich, const QString& pfad, const AufzeichnendeDialoge& dialoge) {
    if (erfolgreich) return;
    QStringList meldungen;
    for (const Meldung& m : dialoge.meldungen())
        meldungen << QString("message %1: %2").arg(m.nummer).arg(m.text);
    throw Demodatenfehler("Cannot import " + pfad + " (" + meldungen.join("; ") + ")");
}

// The exchange's files, in the order of a full update.
void importieren(const QSqlDatabase& db, const QDir& daten, Datenbankart art) {
    AufzeichnendeDialoge dialoge;
    Updatebegleitung still;
    Updateumgebung u{db, dialoge, still};
    u.protokollLeeren = false; // one log for all files, which must stay empty
    const QString produkte = daten.filePath(dateiname(Updateart::Database, art));
    // The product file goes first: a derivatives line updates a product only when the table
    // already holds it.
    pruefen(Produktdatei_Importieren(u, produkte).has_value(), produkte, dialoge);
    // Each import is paired with its update kind, so each file name is derived from that kind and
    // the database's kind.
    const std::pair<bool (*)(Updateumgebung&, const QString&), Updateart> dateien[] = {
        {Derivate_Importieren, Updateart::Derivate},
        {Wertpapiere_Importieren, Updateart::Aktien},
        {VolaShifts_Importieren, Updateart::VolaShifts},
        {Risikofaktoren_Importieren, Updateart::FPPARA}};
    for (const auto& [import, sorte] : dateien) {
        const QString name = dateiname(sorte, art);
        pruefen(import(u, daten.filePath(name)), name, dialoge);
    }

    // Format errors from all five files collect in FehlerP because the log is never cleared in
    // between; a single line makes the whole build fail.
    QSqlQuery fehler = Sql::ausfuehren(db, "SELECT Zusatz FROM FehlerP ORDER BY LfdNr");
    QStringList zeilen;
    while (fehler.next()) zeilen << fehler.value(0).toString();
    if (!zeilen.isEmpty())
        throw Demodatenfehler("Lines that do not fit their format: " + zeilen.join(", "));
}

// Every product has a current price, or later calculations would have nothing to work on.
void preiseSetzen(const QSqlDatabase& db, const QDir& daten) {
    // Prices from preise.txt are written into Produkt by key; the check afterwards names only the
    // first product found with a NULL or non-positive price.
    Tabellentext::lesen(daten.filePath("preise.txt")).nachSchluesselSetzen(db, "Produkt");
    const QVariant ohnePreis = Sql::wert(
        db, "SELECT Produkt FROM Produkt WHERE AktPreis IS NULL OR AktPreis <= 0 LIMIT 1");
    if (ohnePreis.isValid()) throw Demodatenfehler("No price for " + ohnePreis.toString());
}

// Runs after the imports, since prices, dividend dates, weather contracts and risk factor rows
// must already exist. Risikofaktoren_Datieren reads the calendar data written by
// kalenderUndTabellen.
void datieren(const QSqlDatabase& db, const QDir& daten, Datum stichtag) {
    Transaktion transaktion(db);
    preiseSetzen(db, daten);
    Demodatierung::Dividendentermine_Verschieben(db, stichtag);
    Demodatierung::Wetterkontrakte_Verschieben(db, stichtag);
    Demodatierung::Risikofaktoren_Datieren(db, stichtag, KalenderdatenLesen(db));
    transaktion.bestaetigen();
}

void fuellen(const QString& pfad, bool nurDerivate, const QDir& daten, Datum stichtag) {
    const QSqlDatabase db = Datenbank::oeffnen(pfad, kVerbindung);
    const Datenbankart art = nurDerivate ? Datenbankart::Derivate : Datenbankart::AlleProdukte;
    Datenbankarten::Markieren(db, art);
    kalenderUndTabellen(db, daten, stichtag);
    importieren(db, daten, art);
    datieren(db, daten, stichtag);
    // The first state of the history: the data as the update files of that day would bring it.
    Referenzhistorie::aufzeichnen(db, alsQDate(Geschaeftstag_Vor(stichtag, FeiertageLesen(db))),
                                  Standquelle::Update);
}

} // namespace

void anlegen(const QString& dbPfad, bool nurDerivate, const QString& datenOrdner,
             const QDate& stichtag) {
    // An existing file is refused before anything is written.
    if (QFileInfo::exists(dbPfad)) throw Demodatenfehler("The file exists already: " + dbPfad);
    const QString entstehend = dbPfad + ".entsteht";
    // Removes a leftover partial file from an earlier run that failed.
    QFile::remove(entstehend);
    try {
        fuellen(entstehend, nurDerivate, QDir(datenOrdner), ausQDate(stichtag));
    } catch (const DatenbankFehler& f) {
        // The connection is closed before the file is removed, so nothing keeps the file open.
        Datenbank::schliessen(kVerbindung);
        QFile::remove(entstehend);
        throw Demodatenfehler(f.text());
    } catch (...) {
        Datenbank::schliessen(kVerbindung);
        QFile::remove(entstehend);
        throw;
    }
    Datenbank::schliessen(kVerbindung);
    // QFile::rename does not overwrite, so a file that appeared at dbPfad after the check above
    // makes the rename fail; the partial file is then removed.
    if (!QFile::rename(entstehend, dbPfad)) {
        QFile::remove(entstehend);
        throw Demodatenfehler("Cannot write " + dbPfad);
    }
}

QString ordner(const QString& mitgeliefert) {
    return QDir(mitgeliefert).filePath("data");
}

QString dateiname(Updateart art, std::optional<Datenbankart> datenbank) {
    // The product file takes no suffix; every other kind gets "_demo".
    return Updatedateiname(art, art == Updateart::Database ? QString() : "_demo", datenbank);
}

} // namespace Demodaten
