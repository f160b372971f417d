/*
 * Registers the "history" command with four subcommands that list, show, diff and prune the
 * recorded states of the reference data. All four share one HistorieOptionen object that CLI11
 * fills, since only one subcommand runs per invocation. Each callback goes through ausfuehren. For
 * list, show and diff it runs the handler on a private read copy; for prune it runs on the
 * database file opened for this run alone. It closes the database afterwards. The handlers pick
 * the states in force on given days with inKraft, read their contents, compare them with
 * Staende_Vergleichen, and print aligned text or indented JSON.
 */
#include "Befehle.h"
#include "Datenbankbefehl.h"
#include "Historienausgabe.h"
#include "store/Lesekopie.h"

#include "batch/Portfoliolauf.h"
#include "history/Referenzhistorie.h"
#include "history/Standvergleich.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

#include <QDate>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// datum holds the DATE of show, the DATE1 of diff or the --before of prune; datum2 is only diff's
// DATE2. alsJson switches every handler from text to JSON.
struct HistorieOptionen {
    std::string datenbank, datum, datum2;
    bool alsJson = false;
};

// A usage problem or a day without a state: exit code 2, nothing changed.
struct Abbruch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every date option is registered with the isoDatumPruefen check. A text that does not parse as
// YYYY-MM-DD would give an invalid QDate here.
QDate tag(const std::string& text) {
    return QDate::fromString(QString::fromStdString(text), Qt::ISODate);
}

// Alt and Neu are converted by alsJson before they are wrapped, so both sides of a change have the
// same JSON shape.
json wertJson(const Wertaenderung& w) {
    return {{"Schluessel", w.schluessel.toStdString()},
            {"Feld", w.feld.toStdString()},
            {"Alt", json(alsJson(w.alt))},
            {"Neu", json(alsJson(w.neu))}};
}

// Keeps the list's order, and an empty list gives [] rather than null, so readers can always
// iterate the member.
json listeJson(const QStringList& l) {
    json j = json::array();
    for (const QString& s : l) j.push_back(s.toStdString());
    return j;
}

// Builds the JSON that both show and diff print. The value changes become arrays of objects, and
// every array stays present even when it is empty. Volatility shifts become one count object per
// class. Sonstige becomes an object keyed like the map.
json vergleichJson(const Standvergleich& v) {
    json parameter = json::array(), risiko = json::array(), zinsen = json::array(),
         vola = json::array(), sonstige = json::object();
    for (const Wertaenderung& w : v.marginParameter) parameter.push_back(wertJson(w));
    for (const Wertaenderung& w : v.risikofaktoren) risiko.push_back(wertJson(w));
    for (const Wertaenderung& w : v.zinsen) zinsen.push_back(wertJson(w));
    for (const Klassenzaehlung& k : v.volaShifts)
        vola.push_back({{"Klasse", k.klasse.toStdString()},
                        {"Neu", k.neu},
                        {"Entfernt", k.entfernt},
                        {"Geaendert", k.geaendert}});
    // Each key of sonstige becomes a member name, and its value is converted to json as it stands.
    for (auto it = v.sonstige.cbegin(); it != v.sonstige.cend(); ++it)
        sonstige[it.key().toStdString()] = it.value();
    return {{"ProdukteNeu", listeJson(v.produkteNeu)},
            {"ProdukteEntfernt", listeJson(v.produkteEntfernt)},
            {"ProdukteGeaendert", v.produkteGeaendert},
            {"KlassenNeu", listeJson(v.klassenNeu)},
            {"KlassenEntfernt", listeJson(v.klassenEntfernt)},
            {"MarginParameter", parameter},
            {"VolaShifts", vola},
            {"Risikofaktoren", risiko},
            {"Zinsen", zinsen},
            {"Sonstige", sonstige}};
}

// Throws Abbruch with the text from keinStandGrund when no state is in force on the day, so show
// and diff end with exit code 2 before anything is printed.
Historienstand inKraft(const QSqlDatabase& db, const std::string& text) {
    const auto s = Referenzhistorie::inKraftAm(db, tag(text));
    if (!s) throw Abbruch(keinStandGrund(db, tag(text)));
    return *s;
}

// Text mode prints the header before the loop. JSON mode collects every state and dumps once after
// it, so an empty history prints only the header or an empty array.
int liste(const QSqlDatabase& db, const HistorieOptionen& o) {
    json alle = json::array();
    if (!o.alsJson)
        std::cout << std::left << std::setw(12) << "Date" << std::setw(13) << "Source" << std::right
                  << std::setw(10) << "Changes" << std::setw(8) << "State\n";
    for (const Historienstand& s : Referenzhistorie::staende(db)) {
        if (o.alsJson)
            alle.push_back(standJson(s));
        else
            std::cout << std::left << std::setw(12) << s.datum.toString(Qt::ISODate).toStdString()
                      << std::setw(13) << Referenzhistorie::quellenname(s.quelle).toStdString()
                      << std::right << std::setw(10) << s.aenderungen << std::setw(7) << s.nr
                      << "\n";
    }
    if (o.alsJson) std::cout << alle.dump(2) << "\n";
    return 0;
}

// The state in force on the day: what it holds per table and what it changed.
int zeigen(const QSqlDatabase& db, const HistorieOptionen& o) {
    // inKraft throws when the day has no state, so nothing below runs in that case.
    const Historienstand s = inKraft(db, o.datum);
    const Standinhalt inhalt = Referenzhistorie::lesen(db, s.nr);
    Standinhalt davor;
    const auto alle = Referenzhistorie::staende(db);
    // The state before s is the one listed just ahead of it in staende. Starting at i = 1 means
    // the first listed state finds no predecessor. In that case davor stays an empty Standinhalt,
    // and the comparison runs against it.
    for (size_t i = 1; i < alle.size(); ++i)
        if (alle[i].nr == s.nr) davor = Referenzhistorie::lesen(db, alle[i - 1].nr);
    const Standvergleich v = Staende_Vergleichen(davor, inhalt);
    if (o.alsJson) {
        json tabellen = json::object();
        // A row count per table, taken as the size of each table's content.
        for (auto it = inhalt.cbegin(); it != inhalt.cend(); ++it)
            tabellen[it.key().toStdString()] = it.value().size();
        std::cout << json{{"Stand", standJson(s)},
                          {"Zeilen", tabellen},
                          {"Aenderungen", vergleichJson(v)}}
                         .dump(2)
                  << "\n";
        return 0;
    }
    std::cout << standText(s).toStdString() << "\n";
    for (auto it = inhalt.cbegin(); it != inhalt.cend(); ++it)
        std::cout << "  " << std::left << std::setw(28) << it.key().toStdString() << std::right
                  << std::setw(8) << it.value().size() << " rows\n";
    std::cout << "Changes against the state before:\n";
    for (const QString& z : Vergleichstext(v)) std::cout << z.toStdString() << "\n";
    return 0;
}

// DATE1 gives the old side and DATE2 the new side of the comparison. If either day has no state,
// inKraft throws before any content is read.
int vergleichen(const QSqlDatabase& db, const HistorieOptionen& o) {
    const Historienstand a = inKraft(db, o.datum);
    const Historienstand b = inKraft(db, o.datum2);
    const Standvergleich v =
        Staende_Vergleichen(Referenzhistorie::lesen(db, a.nr), Referenzhistorie::lesen(db, b.nr));
    if (o.alsJson) {
        json j = vergleichJson(v);
        j["Von"] = standJson(a);
        j["Bis"] = standJson(b);
        std::cout << j.dump(2) << "\n";
        return 0;
    }
    std::cout << "From " << standText(a).toStdString() << "\nTo   " << standText(b).toStdString()
              << "\n";
    for (const QString& z : Vergleichstext(v)) std::cout << z.toStdString() << "\n";
    return 0;
}

// The only handler that writes. The --before date is passed on, and the number that
// Referenzhistorie::bereinigen returns is what gets reported.
int bereinigen(const QSqlDatabase& db, const HistorieOptionen& o) {
    const int n = Referenzhistorie::bereinigen(db, tag(o.datum));
    if (o.alsJson)
        std::cout << json{{"Entfernt", n}}.dump(2) << "\n";
    else
        std::cout << "Removed " << n << " states\n";
    return 0;
}

using Befehl = int (*)(const QSqlDatabase&, const HistorieOptionen&);

// Opens the database the way the subcommand needs, runs the handler and maps its outcome to an
// exit code.
int ausfuehren(Befehl befehl, bool schreiben, const HistorieOptionen& o) {
    // If the database command cannot be set up, the result is 2 before any file is opened.
    if (!datenbankbefehlEinrichten(o.datenbank)) return 2;
    const QString pfad = QString::fromStdString(o.datenbank);
    // Stays 2 when the handler throws Abbruch. Any other std::exception turns it into 1.
    int ergebnis = 2;
    try {
        if (schreiben) {
            // A writing command works on the file itself, held for this run alone. A reading
            // command works on a Lesekopie that lives only inside this branch.
            ergebnis = befehl(Datenbank::oeffnenAllein(pfad), o);
        } else {
            const Lesekopie kopie(pfad);
            ergebnis = befehl(kopie.db(), o);
        }
    } catch (const Abbruch& f) {
        std::cerr << f.what() << "\n";
    } catch (const std::exception& f) {
        std::cerr << f.what() << "\n";
        ergebnis = 1;
    }
    // Runs after success and after both catch blocks, because neither catch block returns early.
    Datenbank::schliessen();
    return ergebnis;
}

// Each subcommand gets a required --db and a --json flag. The callback captures the shared options
// pointer by value, so the options outlive setup. It captures exitcode by reference, so the
// caller's int must live until CLI11 has parsed and run the callback.
CLI::App* unterbefehl(CLI::App* historie, const char* name, const char* beschreibung,
                      std::shared_ptr<HistorieOptionen> o, Befehl befehl, bool schreiben,
                      int& exitcode) {
    CLI::App* b = historie->add_subcommand(name, beschreibung);
    b->add_option("--db", o->datenbank, "Database file")->required();
    b->add_flag("--json", o->alsJson, "JSON instead of text");
    b->callback(
        [o, befehl, schreiben, &exitcode] { exitcode = ausfuehren(befehl, schreiben, *o); });
    return b;
}

} // namespace

// require_subcommand(1) makes a bare "history" a usage error. Because the options object is
// shared, the positional and --before options below all write into the same datum field.
void historieEinrichten(CLI::App& app, int& exitcode) {
    CLI::App* historie = app.add_subcommand(
        "history", "The states of the reference data that updates, settings and maintenance "
                   "left: list, show, diff, prune");
    historie->require_subcommand(1);
    auto o = std::make_shared<HistorieOptionen>();
    unterbefehl(historie, "list", "Each state's business date, source and size of change", o, liste,
                false, exitcode);
    unterbefehl(historie, "show", "The state in force on a day: rows per table, its changes", o,
                zeigen, false, exitcode)
        ->add_option("DATE", o->datum, "YYYY-MM-DD")
        ->required()
        ->check(isoDatumPruefen);
    CLI::App* d =
        unterbefehl(historie, "diff", "What changed between the states in force on two days", o,
                    vergleichen, false, exitcode);
    // DATE1 fills datum and DATE2 fills datum2. inKraft resolves each of them separately.
    d->add_option("DATE1", o->datum, "YYYY-MM-DD")->required()->check(isoDatumPruefen);
    d->add_option("DATE2", o->datum2, "YYYY-MM-DD")->required()->check(isoDatumPruefen);
    unterbefehl(historie, "prune",
                "Remove the states of the days before a date in one transaction (the newest "
                "state stays)",
                o, bereinigen, true, exitcode)
        ->add_option("--before", o->datum, "YYYY-MM-DD")
        ->required()
        ->check(isoDatumPruefen);
}
