/*
 * Implements the update subcommand. The parser fills an UpdateOptionen, then update() prepares the
 * program folder and configuration and opens the database alone. Next, aktualisieren() builds the
 * update environment, settles what the database holds and runs the update while recording the
 * dialogs. berichten() then prints the recorded messages, the error log table and the row counts
 * of the reference tables. The exit code is 0 when the update succeeded, 1 when it failed, and 2
 * when it could not start.
 */
#include "Befehle.h"
#include "Datenbankbefehl.h"

#include "shell/AufzeichnendeDialoge.h"
#include "shell/Fehlerprotokoll.h"
#include "shell/Programm.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Datenbankart.h"
#include "store/Sql.h"
#include "update/Updatebegleitung.h"
#include "update/Updatelauf.h"
#include "update/Updateumgebung.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <iostream>

namespace {

struct UpdateOptionen {
    // An empty string means the option was not given; art starts as "all", the full update.
    std::string datenbank, verzeichnis, art = "all", konfiguration, downloadordner, datum, produkte;
    bool internet = false;
};

// A reason not to run, for standard error: exit code 2, nothing changed.
struct Abbruch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Wording shared by the Abbruch messages.
std::string beschreibung(Datenbankart art) {
    return art == Datenbankart::AlleProdukte ? "all products" : "the derivatives only";
}

// What the database holds: as the file tells (datei: its mark, else its content), or as
// --products says when the file cannot tell. --products never overrides the file, which could
// cost it its equities and bonds. The product file is not read without knowing.
std::optional<Datenbankart> datenbankart(const QSqlDatabase& db, std::optional<Datenbankart> datei,
                                         const UpdateOptionen& o, std::optional<Updateart> art) {
    std::optional<Datenbankart> gesagt;
    if (!o.produkte.empty())
        gesagt = o.produkte == "all" ? Datenbankart::AlleProdukte : Datenbankart::Derivate;
    // A contradiction stops the run whatever the update kind: for example, a file holding
    // derivatives only with --products all throws Abbruch, which update() turns into exit code 2.
    if (datei && gesagt && *datei != *gesagt)
        throw Abbruch("The database holds " + beschreibung(*datei) + " (" +
                      (Datenbankarten::Markierung(db) ? "marked so when it was built"
                                                      : "judged by its products") +
                      "); --products " + o.produkte + " contradicts it. Nothing changed.");
    // Only a full update (no kind) or the Database kind reads the product file, so only these must
    // know. For example, --kind VolaShifts with neither source returns an empty optional instead
    // of stopping.
    const bool produktdatei = !art || *art == Updateart::Database;
    if (!datei && !gesagt && produktdatei)
        throw Abbruch("The database does not say whether it holds all products or the "
                      "derivatives only, and holds no product to tell by: give --products all "
                      "or --products derivatives. Nothing changed.");
    // When both are present they agree at this point, so the file's answer is used.
    return datei ? datei : gesagt;
}

// Tells which files the update reads and what it is doing; a running count is told once.
class Dateiausgabe : public Updatebegleitung {
public:
    void Updatedatei_Melden(const QString& pfad) override {
        std::cout << "Reading " << pfad.toStdString() << "\n";
    }
    void Statustext_Zeigen(const QString& text) override {
        // Compiled once for all calls.
        static const QRegularExpression zahlen("\\d+");
        // Digits become "#", so "Row 10 of 500" and "Row 11 of 500" share one form and only the
        // first is printed; a differently worded text prints again.
        const QString art = QString(text).replace(zahlen, "#");
        // Empty texts are skipped and leave letzte_ as it was.
        if (text.isEmpty() || art == letzte_) return;
        letzte_ = art;
        std::cout << "Status: " << text.toStdString() << "\n";
    }
    // Status bar texts are printed every time, without the filtering above.
    void Statusleiste_Zeigen(const QString& text) override {
        std::cout << "Status: " << text.toStdString() << "\n";
    }

private:
    QString letzte_;
};

// Builds a label from the source letter(s) and the message number. Confirmations are labelled as
// answered yes; Hinweis, and any source not listed, falls through to "note".
std::string kennung(const Meldung& m) {
    switch (m.quelle) {
    case Meldung::Quelle::Fehlermeldung:
        return "F" + std::to_string(m.nummer);
    case Meldung::Quelle::Spezialfehler:
        return "S" + std::to_string(m.nummer);
    case Meldung::Quelle::Bestaetigung:
        return "B" + std::to_string(m.nummer) + ", answered yes";
    case Meldung::Quelle::Spezialbestaetigung:
        return "SB" + std::to_string(m.nummer) + ", answered yes";
    case Meldung::Quelle::Hinweis:
        break;
    }
    return "note";
}

void berichten(const QSqlDatabase& db, const AufzeichnendeDialoge& dialoge) {
    for (const Meldung& m : dialoge.meldungen())
        std::cout << "Message [" << kennung(m) << "] " << m.text.toStdString() << "\n";
    // Rows of the error log table in their running order, each description trimmed.
    QSqlQuery q =
        Sql::ausfuehren(db, "SELECT ZeilenNr, ProdName, Beschreibung FROM FehlerP ORDER BY LfdNr");
    while (q.next())
        std::cout << "Error log: line " << q.value(0).toInt() << " "
                  << q.value(1).toString().toStdString() << ": "
                  << q.value(2).toString().trimmed().toStdString() << "\n";
    // The table names are fixed literals, so the %1 substitution only ever builds these five
    // counts.
    for (const char* tabelle : {"Produkt", "MarginKlasse", "MarginGruppe", "vola_shifts", "FPPARA"})
        std::cout << tabelle << ": "
                  << Sql::wert(db, QString("SELECT count(*) FROM %1").arg(tabelle)).toInt()
                  << " rows\n";
}

// Runs the update on the open database and reports; true when it succeeded.
bool aktualisieren(const QSqlDatabase& db, const UpdateOptionen& o, std::optional<Updateart> art) {
    // The recorded dialogs are what berichten() prints afterwards.
    AufzeichnendeDialoge dialoge(true);
    Dateiausgabe begleitung;
    Updateumgebung u = Updateumgebung::desProgramms(db, dialoge, begleitung);
    // This may throw Abbruch before anything is changed; it is not caught here but in update().
    u.datenbankart = datenbankart(db, u.datenbankart, o, art);
    u.lokal = !o.internet;
    if (!o.verzeichnis.empty()) u.verzeichnis = QString::fromStdString(o.verzeichnis);
    if (!o.downloadordner.empty()) u.downloadordner = QString::fromStdString(o.downloadordner);
    // The text has already passed isoDatumPruefen in the parser.
    if (!o.datum.empty()) u.heute = QDate::fromString(QString::fromStdString(o.datum), Qt::ISODate);
    bool erfolgreich = false;
    // A failure caught here leaves erfolgreich false, so the report below is still printed and the
    // caller gets exit code 1.
    try {
        erfolgreich = Update_Ausfuehren(u, art);
    } catch (const DatenbankFehler& f) {
        std::cerr << "Update stopped by a database error, the file's changes were undone: "
                  << f.what() << "\n";
    } catch (const std::runtime_error& f) {
        std::cerr << "Update stopped: " << f.what() << "\n";
    }
    // Runs after failures too, so the messages and the error log explain them.
    berichten(db, dialoge);
    std::cout << (erfolgreich ? "Update done.\n" : "Update failed.\n");
    return erfolgreich;
}

int update(const UpdateOptionen& o) {
    const QString pfad = QString::fromStdString(o.datenbank);
    // Message texts, language and the installed version come from the program's own folder.
    if (!datenbankbefehlEinrichten(o.datenbank)) return 2;
    Programm& programm = Programm::instanz();
    if (!o.konfiguration.empty()) {
        // The configuration file is checked before the database is opened, so a wrong path changes
        // nothing.
        if (!QFileInfo(QString::fromStdString(o.konfiguration)).isFile()) {
            std::cerr << "Configuration file not found: " << o.konfiguration << "\n";
            return 2;
        }
        programm.konfigurationsdatei = QString::fromStdString(o.konfiguration);
    }
    try {
        // An open failure returns at once, with nothing to close.
        Datenbank::oeffnenAllein(pfad);
    } catch (const DatenbankFehler& f) {
        std::cerr << "Cannot read the database: " << f.what() << "\n";
        return 2;
    }
    // "all", the only other word the parser lets through, is the full update.
    const std::optional<Updateart> art = Updateart_Aus(QString::fromStdString(o.art));
    // Starts at 2, so an Abbruch or a database error caught below leaves 2.
    int exitcode = 2;
    try {
        exitcode = aktualisieren(Datenbank::verbindung(), o, art) ? 0 : 1;
    } catch (const Abbruch& f) {
        std::cerr << f.what() << "\n";
    } catch (const DatenbankFehler& f) {
        std::cerr << "Cannot read the database: " << f.what() << "\n";
    }
    // Closed after success, failure or abort alike, once the open above has worked.
    Datenbank::schliessen();
    return exitcode;
}

} // namespace

void updateEinrichten(CLI::App& app, int& exitcode) {
    // Shared so that the callback, which runs during parsing after this function has returned,
    // still reaches the options; exitcode must likewise outlive parsing.
    auto o = std::make_shared<UpdateOptionen>();
    CLI::App* befehl = app.add_subcommand(
        "update", "Update the reference data from the exchange's files, from a local directory "
                  "or downloaded from the exchange's pages");
    befehl->add_option("--db", o->datenbank, "Database file")->required();
    CLI::Option* lokal =
        befehl->add_option("--local", o->verzeichnis, "Directory of the update files");
    CLI::Option* internet = befehl->add_flag(
        "--internet", o->internet,
        "Download the files from the pages (and through the proxy) of the configuration");
    // Giving both is a parse error; giving neither is caught in the callback.
    lokal->excludes(internet);
    befehl->add_option("--config", o->konfiguration,
                       "The margin.INI to read instead of the tool's own");
    befehl
        ->add_option("--date", o->datum,
                     "The day the update runs on, YYYY-MM-DD (default: today); the files are "
                     "those of the business days before it")
        ->check(isoDatumPruefen);
    befehl
        ->add_option("--download-dir", o->downloadordner,
                     "Folder for the downloaded files (default UpdateFiles beside the tool)")
        ->needs(internet);
    befehl
        ->add_option("--kind", o->art,
                     "Database, Derivate, Aktien, VolaShifts, FPPARA or all (the full update)")
        ->check(CLI::IsMember({"Database", "Derivate", "Aktien", "VolaShifts", "FPPARA", "all"},
                              CLI::ignore_case));
    befehl
        ->add_option("--products", o->produkte,
                     "What the database holds, all products or the derivatives only; needed only "
                     "when the file cannot tell (no mark, no product), it never overrides it")
        ->check(CLI::IsMember({"all", "derivatives"}));
    befehl->callback([o, lokal, internet, &exitcode] {
        // Exactly one source is required, since excludes() alone lets neither through.
        if (lokal->count() + internet->count() != 1) {
            std::cerr << "Give --local DIR or --internet\n";
            exitcode = 2;
            return;
        }
        exitcode = update(*o);
    });
}
