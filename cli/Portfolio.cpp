/*
 * Adds the "portfolio" command with list, save, export and delete subcommands, which share one
 * options object that command-line parsing fills. Each subcommand's callback passes its function
 * to ausfuehren. ausfuehren checks the database file and sets up the program. It then runs a
 * reading command on a copy, or a writing command inside one transaction on a database opened
 * alone, and closes the database afterwards. Exit codes are 0 on success, 1 when the logic reports
 * a failure, 2 for usage problems, a missing file or a database in use, and 3 when save succeeded
 * despite import problems.
 */
#include "Befehle.h"
#include "Datenbankbefehl.h"
#include "store/Lesekopie.h"

#include "batch/Positionsquelle.h"
#include "input/Eingabelogik.h"
#include "input/Portfolioablage.h"
#include "shell/Arbeitsmappe.h"
#include "shell/AufzeichnendeDialoge.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QDate>
#include <QFileInfo>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

// One set of options for all four subcommands; each subcommand registers only the flags it needs,
// and the others keep their defaults.
struct PortfolioOptionen {
    std::string datenbank, name, datei, datumsstil;
    bool ersetzen = false, alsJson = false, aktuellesDatum = false, gespeichertesDatum = false,
         weiter = false;
};

// A usage or file problem: exit code 2, nothing changed.
struct Abbruch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One line per recorded row, for example "[Phase] Row 4 NAME: text".
void zeilenAusgeben(const std::vector<Fehlerzeile>& zeilen) {
    for (const Fehlerzeile& z : zeilen)
        std::cout << "[" << z.Phase.toStdString() << "] Row " << z.ZeilenNr << " "
                  << z.ProdName.toStdString() << ": " << z.Beschreibung.toStdString() << "\n";
}

// The reason of a failure the logic reported (a database error), for standard error.
std::string letzterHinweis(const AufzeichnendeDialoge& d) {
    // Walks the messages newest first, so the most recent Hinweis is returned; an empty string
    // when there is none.
    for (auto it = d.meldungen().rbegin(); it != d.meldungen().rend(); ++it)
        if (it->quelle == Meldung::Quelle::Hinweis) return it->text.toStdString();
    return {};
}

// In JSON mode all entries are collected and dumped once, so an empty store prints "[]". In text
// mode each entry prints as a tab-separated line, and an empty store prints nothing.
int liste(const QSqlDatabase& db, const PortfolioOptionen& o) {
    nlohmann::json alle = nlohmann::json::array();
    for (const Portfolioablage::Eintrag& e : Portfolioablage::liste(db)) {
        const std::string datum = e.Datum.toString(Qt::ISODate).toStdString();
        if (o.alsJson)
            alle.push_back({{"Name", e.Name.toStdString()}, {"Datum", datum}});
        else
            std::cout << e.Name.toStdString() << "\t" << datum << "\n";
    }
    if (o.alsJson) std::cout << alle.dump(2) << "\n";
    return 0;
}

int speichern(const QSqlDatabase& db, const PortfolioOptionen& o) {
    // Trimmed and upper-cased before every check, so " abc " is checked and saved as "ABC"; the
    // 50-character limit counts the trimmed name.
    const QString name = QString::fromStdString(o.name).trimmed().toUpper();
    if (name.isEmpty()) throw Abbruch("The name is empty");
    if (name.size() > 50) throw Abbruch("A portfolio name has at most 50 characters");
    // The sheet is checked before anything is imported, so a wrong file aborts with 2 and leaves
    // the database unchanged.
    if (const auto grund = keinPositionsblatt(QString::fromStdString(o.datei)))
        throw Abbruch(*grund);
    // The existence check uses the upper-cased name, the same form the portfolio is saved under.
    if (Portfolioablage::vorhanden(db, name) && !o.ersetzen)
        throw Abbruch("A portfolio named " + name.toStdString() +
                      " exists already (--replace replaces it)");
    AufzeichnendeDialoge dialoge(true);
    Eingabelogik logik(db, dialoge);
    // Created before the sheet is read; its rows are read after the import and decide whether
    // saving goes ahead.
    const Fehlermitschrift mitschrift(logik);
    blattEinlesen(logik, QString::fromStdString(o.datei));
    zeilenAusgeben(mitschrift.zeilen());
    // Returning, not throwing, makes ausfuehren report 1 rather than the usage code 2.
    if (mitschrift.importZeilen() && !o.weiter) {
        std::cerr << "Not saved: the import reported problems (--keep-going saves anyway)\n";
        return 1;
    }
    if (!Portfolioablage(logik).Speichern(name)) {
        std::cerr << letzterHinweis(dialoge) << "\n";
        return 1;
    }
    std::cout << "Saved " << name.toStdString() << " ("
              << logik.zustand().Berechnungsdatum.toString(Qt::ISODate).toStdString() << ", "
              << logik.tabelle().anzahl() << " positions)\n";
    // 3 can only be reached with --keep-going: the portfolio was saved although the import
    // reported rows.
    return mitschrift.importZeilen() ? 3 : 0;
}

int exportieren(const QSqlDatabase& db, const PortfolioOptionen& o) {
    AufzeichnendeDialoge dialoge(true);
    Eingabelogik logik(db, dialoge);
    const Fehlermitschrift mitschrift(logik);
    // Only --current-date changes the date choice; without it the saved date is used, whether or
    // not --saved-date was given.
    const auto wahl = o.aktuellesDatum ? Portfolioablage::Datumswahl::Aktuell
                                       : Portfolioablage::Datumswahl::Gespeichert;
    const QString name = QString::fromStdString(o.name);
    // The open runs quietly. A failure becomes an Abbruch (exit 2) carrying the latest Hinweis, or
    // a generic "No saved portfolio" text when the logic left none.
    if (!Portfolioablage(logik).Oeffnen(name, wahl, QDate::currentDate(), {.leise = true}).ok)
        throw Abbruch(letzterHinweis(dialoge).empty() ? "No saved portfolio named " + o.name
                                                      : letzterHinweis(dialoge));
    zeilenAusgeben(mitschrift.zeilen());
    QString grund;
    if (!logik.Excel_Export(false, logik.zustand().Projektname)
             .speichern(QString::fromStdString(o.datei), &grund))
        throw Abbruch("Cannot write " + o.datei + ": " + grund.toStdString());
    std::cout << "Wrote " << o.datei << "\n";
    return 0;
}

int loeschen(const QSqlDatabase& db, const PortfolioOptionen& o) {
    const QString name = QString::fromStdString(o.name);
    // Refused with exit 2 before any logic is built when no portfolio of that name exists.
    if (!Portfolioablage::vorhanden(db, name)) throw Abbruch("No saved portfolio named " + o.name);
    AufzeichnendeDialoge dialoge(true);
    Eingabelogik logik(db, dialoge);
    if (!Portfolioablage(logik).Loeschen(name)) {
        std::cerr << letzterHinweis(dialoge) << "\n";
        return 1;
    }
    std::cout << "Deleted " << name.toUpper().toStdString() << "\n";
    return 0;
}

using Befehl = int (*)(const QSqlDatabase&, const PortfolioOptionen&);

// A command that only reads works on a copy: it runs while the desktop program holds the file,
// and opening a portfolio to export it leaves the file's input table as it was.
enum class Zugriff { Lesen, Schreiben };

int ausfuehren(Befehl befehl, Zugriff zugriff, const PortfolioOptionen& o) {
    const QString pfad = QString::fromStdString(o.datenbank);
    // A missing file returns 2 before the program is set up or any database is opened.
    if (!QFileInfo(pfad).isFile()) {
        std::cerr << "File not found: " << o.datenbank << "\n";
        return 2;
    }
    programmEinrichten(o.datumsstil);
    int ergebnis = 2;
    try {
        if (zugriff == Zugriff::Lesen) {
            const Lesekopie kopie(pfad);
            // The command sees the copy, so whatever opening a portfolio changes never reaches the
            // file.
            ergebnis = befehl(kopie.db(), o);
        } else {
            const QSqlDatabase db = Datenbank::oeffnenAllein(pfad);
            // All or nothing: a command that is interrupted or refused leaves the file as it was.
            Transaktion ganz(db);
            // bestaetigen runs only when befehl returns, including its 1 and 3 returns; a throw
            // skips it.
            ergebnis = befehl(db, o);
            ganz.bestaetigen();
        }
    } catch (const std::exception& f) {
        std::cerr << f.what() << "\n";
        // Refused before anything was done, as bad usage is.
        const bool nichtsGetan =
            dynamic_cast<const Abbruch*>(&f) || dynamic_cast<const DatenbankInBenutzung*>(&f);
        ergebnis = nichtsGetan ? 2 : 1;
    }
    // Reached on success and after a caught exception alike, so the database is closed on both
    // paths.
    Datenbank::schliessen();
    return ergebnis;
}

// Gives each subcommand the required --db option and a callback that writes ausfuehren's result
// into exitcode. exitcode is captured by reference, so the caller's variable must outlive
// command-line parsing.
CLI::App* unterbefehl(CLI::App* portfolio, const char* name, const char* beschreibung,
                      std::shared_ptr<PortfolioOptionen> o, Befehl befehl, Zugriff zugriff,
                      int& exitcode) {
    CLI::App* b = portfolio->add_subcommand(name, beschreibung);
    b->add_option("--db", o->datenbank, "Database file")->required();
    b->callback([o, befehl, zugriff, &exitcode] { exitcode = ausfuehren(befehl, zugriff, *o); });
    return b;
}

} // namespace

void portfolioEinrichten(CLI::App& app, int& exitcode) {
    CLI::App* portfolio =
        app.add_subcommand("portfolio", "Portfolios saved in the database: list, save, export, "
                                        "delete");
    // Exactly one of the four subcommands must follow "portfolio".
    portfolio->require_subcommand(1);
    // Shared so that the callbacks, which capture it, keep the options alive after this function
    // returns.
    auto o = std::make_shared<PortfolioOptionen>();

    unterbefehl(portfolio, "list", "Name and saved date of each saved portfolio", o, liste,
                Zugriff::Lesen, exitcode)
        ->add_flag("--json", o->alsJson, "A JSON list");

    CLI::App* s = unterbefehl(portfolio, "save", "Import a positions sheet and save it by name", o,
                              speichern, Zugriff::Schreiben, exitcode);
    s->add_option("--name", o->name, "Name (stored in upper case, at most 50 characters)")
        ->required();
    s->add_flag("--replace", o->ersetzen, "Replace a portfolio of that name");
    s->add_flag("--keep-going", o->weiter, "Save even when the import reported problems");
    s->add_option("--date-style", o->datumsstil, "Order of date texts: d or e")
        ->check(CLI::IsMember({"d", "e"}));
    s->add_option("SHEET", o->datei, "Positions sheet (.xlsx or .csv)")->required();

    CLI::App* x =
        unterbefehl(portfolio, "export", "Open a saved portfolio and write its positions sheet", o,
                    exportieren, Zugriff::Lesen, exitcode);
    x->add_option("--name", o->name, "Name of the saved portfolio")->required();
    CLI::Option* gespeichert =
        x->add_flag("--saved-date", o->gespeichertesDatum, "At the saved date (the default)");
    // The two date flags cannot be given together.
    x->add_flag("--current-date", o->aktuellesDatum, "At today's date")->excludes(gespeichert);
    x->add_option("--date-style", o->datumsstil, "Order of the date texts written: d or e")
        ->check(CLI::IsMember({"d", "e"}));
    x->add_option("OUT", o->datei, "Sheet to write (.xlsx or .csv)")->required();

    unterbefehl(portfolio, "delete", "Delete a saved portfolio with its positions", o, loeschen,
                Zugriff::Schreiben, exitcode)
        ->add_option("--name", o->name, "Name of the saved portfolio")
        ->required();
}
