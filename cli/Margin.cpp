/*
 * Registers margin, which imports positions sheets or a saved portfolio and calculates their
 * margin requirements. margin checks the database file, reads the what-if options, collects the
 * portfolio sources and rejects option combinations with unvereinbar. It then either hands a
 * --path run to Pfad_Befehl, or opens a private copy (the file itself with --write), loads the
 * state in force for --as-of and runs Stapel_Rechnen over all sources. A single portfolio without
 * --compare is reported by einzelnAusgeben. Otherwise mehrereAusgeben prints each portfolio and
 * the summary, and the exit code is the worst of the runs.
 */
#include "Befehle.h"
#include "Datenbankbefehl.h"

#include "Datenbankbefehl.h"
#include "Erklaerungsausgabe.h"
#include "Historienausgabe.h"
#include "Pfadbefehl.h"
#include "Stapelbefehl.h"
#include "Zusammenfassung.h"
#include "store/Lesekopie.h"

#include "analysis/Klassenbild.h"
#include "batch/Positionsquelle.h"
#include "batch/Stapellauf.h"
#include "batch/Vergleichsbericht.h"
#include "history/Standinhalt.h"
#include "shell/Programm.h"
#include "store/Datenbank.h"

#include <QFile>
#include <QFileInfo>
#include <iomanip>
#include <iostream>
#include <optional>

namespace {

using json = Berichtsjson;

// datum and zusatz are the what-if --date and --add sheet. jeder defaults to 1, and unvereinbar
// rejects any other value without --path.
struct MarginOptionen {
    std::string datenbank;
    std::vector<std::string> blaetter; // positions sheets and folders of them
    std::string gespeichert;           // or the name of a saved portfolio
    bool aktuellesDatum = false;
    std::string waehrung = "EUR";
    std::string datumsstil;
    bool alsJson = false;
    bool schreiben = false;
    bool weiter = false;    // --keep-going
    bool erklaeren = false; // --explain
    int threads = 0;        // --threads
    std::string diagramm;   // --chart CLASS
    std::string bilddatei;  // --out FILE
    // what-if
    std::string datum, zusatz;
    std::vector<std::string> preise; // CODE=VALUE
    bool vergleichen = false;
    std::string zusammenfassung; // --summary FILE
    std::string stichtag;        // --as-of DATE
    std::string pfad;            // --path FROM..TO
    int jeder = 1;               // --every N
};

void textAusgeben(const json& b) {
    // Reads the report's Berechnungsdatum, FehlerP, Meldungen and Ausgabe1 members. The table is
    // left out when Ausgabe1 is empty.
    std::cout << "Calculation date " << b["Berechnungsdatum"].get<std::string>() << "\n";
    for (const auto& f : b["FehlerP"])
        std::cout << "[" << f["Phase"].get<std::string>() << "] Row " << f["ZeilenNr"] << " "
                  << f["ProdName"].get<std::string>() << ": "
                  << f["Beschreibung"].get<std::string>() << "\n";
    if (!b["Meldungen"].empty()) {
        std::cout << "Messages:";
        // Each message is streamed as json, so a string message prints with its JSON quotes.
        for (const auto& n : b["Meldungen"]) std::cout << " " << n;
        std::cout << "\n";
    }
    if (b["Ausgabe1"].empty()) return;
    // The columns are listed in the same order as the titles printed below.
    const char* spalten[] = {"PremiumMargin", "CurrentLiquidatingMargin", "FutureSpreadMargin",
                             "AdditionalMargin_Gruppe", "TotalMargin_Gruppe"};
    std::cout << std::left << std::setw(12) << "Group" << std::setw(14) << "Class" << std::setw(22)
              << "Class key" << std::right;
    for (const char* titel : {"Premium", "Liquidating", "Fut. spread", "Additional", "Total"})
        std::cout << std::setw(16) << titel;
    // The fixed two-decimal format stays set on std::cout for anything printed later.
    std::cout << "\n" << std::fixed << std::setprecision(2);
    // Null key cells print as empty text, and null amounts print as 0.00.
    const auto text = [](const json& v) {
        return v.is_null() ? std::string() : v.get<std::string>();
    };
    for (const auto& z : b["Ausgabe1"]) {
        std::cout << std::left << std::setw(12) << text(z["MarginGruppe"]) << std::setw(14)
                  << text(z["MarginKlasse"]) << std::setw(22) << text(z["MK_neu"]) << std::right;
        for (const char* spalte : spalten)
            std::cout << std::setw(16) << (z[spalte].is_null() ? 0.0 : z[spalte].get<double>());
        std::cout << "\n";
    }
}

// The chart of one class of the results, with its figures, as a picture or PDF.
bool diagrammSchreiben(const QSqlDatabase& db, const MarginOptionen& o) {
    // The class key is matched against the results stored in db. That is why the caller draws the
    // chart only when the run has a result.
    const QString klasse = QString::fromStdString(o.diagramm);
    Klassendetails d;
    d.aufbauen(db, klasse, Programm::instanz().sprache, QString::fromStdString(o.waehrung));
    if (!d.werte.gefunden) {
        std::cerr << "No margin class " << o.diagramm << " in the results\n";
        return false;
    }
    QString grund;
    if (!KlassenbildSchreiben(d, QString::fromStdString(o.bilddatei), &grund)) {
        std::cerr << grund.toStdString() << "\n";
        return false;
    }
    return true;
}

// The single run's output: its table or JSON object, the chart, why it was not calculated.
int einzelnAusgeben(const QSqlDatabase& db, const Portfolioergebnis& e, const MarginOptionen& o,
                    const json& stand) {
    // Without a run there is nothing to print but the reason, and the exit code is 2.
    if (!e.lauf) {
        std::cerr << e.grund.toStdString() << "\n";
        return 2;
    }
    const Lauf& lauf = *e.lauf;
    if (o.alsJson) {
        // The report is copied so that Referenzstand can be added for --as-of without changing the
        // run.
        json bericht = lauf.bericht;
        if (!stand.is_null()) bericht["Referenzstand"] = stand;
        std::cout << bericht.dump(2) << "\n";
    } else {
        textAusgeben(lauf.bericht);
        if (lauf.bericht.contains("Erklaerung")) erklaerungAusgeben(lauf.bericht);
    }
    // A chart that cannot be written ends the command with exit code 2, after the table or JSON
    // was already printed.
    if (!o.diagramm.empty() && lauf.ergebnis && !diagrammSchreiben(db, o)) return 2;
    // Warns that the run stopped because of import problems. With --keep-going the run calculated
    // anyway, so there is nothing to warn about.
    if (lauf.gueltig && lauf.importZeilen && !o.weiter)
        std::cerr << "Not calculated: positions were skipped or unreadable (--keep-going "
                     "calculates anyway)\n";
    if (!lauf.ergebnis && !o.alsJson)
        for (const QString& h : lauf.hinweise) std::cerr << h.toStdString() << "\n";
    // The exit code comes from the run itself.
    return lauf.exitcode();
}

// Several portfolios, or a comparison: the problems and comparisons per portfolio, then the
// summary; with --json one object holding both.
void mehrereAusgeben(const std::vector<Portfolioergebnis>& ergebnisse,
                     const std::vector<Zusammenfassungszeile>& zusammenfassung,
                     const MarginOptionen& o, const json& stand) {
    // In text mode each portfolio's comparison and error rows are printed while the JSON array is
    // built. In JSON mode nothing is printed until everything has been collected.
    json portfolios = json::array();
    for (const Portfolioergebnis& e : ergebnisse) {
        const json p = portfolioJson(e);
        if (!o.alsJson && p.contains("Vergleich")) vergleichAusgeben(e.name, p["Vergleich"]);
        if (!o.alsJson && e.lauf)
            for (const Fehlerzeile& f : e.lauf->fehler)
                std::cout << e.name.toStdString() << ": [" << f.Phase.toStdString() << "] Row "
                          << f.ZeilenNr << " " << f.ProdName.toStdString() << ": "
                          << f.Beschreibung.trimmed().toStdString() << "\n";
        portfolios.push_back(p);
    }
    if (o.alsJson) {
        json alles = {{"Portfolios", portfolios},
                      {"Zusammenfassung", zusammenfassungJson(zusammenfassung)}};
        if (!stand.is_null()) alles["Referenzstand"] = stand;
        std::cout << alles.dump(2) << "\n";
    } else
        zusammenfassungAusgeben(zusammenfassung);
}

// Returns nullopt after printing the reason, and margin then ends with exit code 2.
std::optional<WasWaere> wasWaereLesen(const MarginOptionen& o) {
    WasWaere w;
    w.zusatz = QString::fromStdString(o.zusatz);
    if (!o.datum.empty()) w.datum = QDate::fromString(QString::fromStdString(o.datum), Qt::ISODate);
    for (const std::string& p : o.preise) {
        const QString text = QString::fromStdString(p);
        bool zahl = false;
        // section('=', 1) takes everything after the first '=', so " fsxa = 4900.5" gives code
        // FSXA and price 4900.5. "A=1=2" gives the text "1=2", which is not a number and is
        // rejected.
        const double preis = text.section('=', 1).trimmed().toDouble(&zahl);
        const QString code = text.section('=', 0, 0).trimmed().toUpper();
        if (code.isEmpty() || !zahl || !text.contains('=')) {
            std::cerr << "--price takes CODE=VALUE, e.g. FSXA=4900.5: " << p << "\n";
            return std::nullopt;
        }
        w.preise.push_back({code, preis});
    }
    // The --add sheet is checked before any database is opened.
    if (const auto grund = w.zusatz.isEmpty() ? std::nullopt : keinPositionsblatt(w.zusatz)) {
        std::cerr << *grund << "\n";
        return std::nullopt;
    }
    return w;
}

// With --path, one portfolio and the what-ifs that hold at every day; --chart names the file.
std::optional<std::string> pfadUnvereinbar(const MarginOptionen& o, size_t portfolios) {
    // Checked in this order, and the first reason wins. A chart given with --path must name a .png
    // or .pdf file, compared without regard to case.
    if (portfolios > 1) return "--path takes a single portfolio";
    if (!o.datum.empty()) return "--path sets the date of each day: not with --date";
    if (o.schreiben || o.vergleichen || o.erklaeren || !o.stichtag.empty() ||
        !o.zusammenfassung.empty() || !o.bilddatei.empty())
        return "--path: not with --write, --compare, --explain, --as-of, --summary or --out "
               "(--chart FILE.png|pdf names the chart)";
    const QString bild = QString::fromStdString(o.diagramm);
    if (!bild.isEmpty() && !bild.endsWith(".png", Qt::CaseInsensitive) &&
        !bild.endsWith(".pdf", Qt::CaseInsensitive))
        return "--path --chart takes FILE.png or FILE.pdf: " + o.diagramm;
    return std::nullopt;
}

// What the command line allows together; the reason when it does not.
std::optional<std::string> unvereinbar(const MarginOptionen& o, size_t portfolios,
                                       const WasWaere& w) {
    // Checks run in order, and the first reason found is returned. Once --path is given the
    // remaining checks are left to pfadUnvereinbar. For example, --every 2 without --path gives
    // "--every goes with --path".
    if (portfolios == 0) return "Give positions sheets (or folders of them) or --portfolio NAME";
    // With both sheets and --portfolio the sources number at least two, but this reason is
    // reported before the single-portfolio checks.
    if (!o.blaetter.empty() && !o.gespeichert.empty())
        return "Give positions sheets or --portfolio NAME, not both";
    if (portfolios > 1 && o.schreiben) return "--write takes a single portfolio";
    if (portfolios > 1 && !o.diagramm.empty()) return "--chart takes a single portfolio";
    if (!o.pfad.empty()) return pfadUnvereinbar(o, portfolios);
    if (o.diagramm.empty() != o.bilddatei.empty())
        return "--chart CLASS and --out FILE go together";
    if (o.jeder != 1) return "--every goes with --path";
    if (o.vergleichen && w.leer()) return "--compare needs a what-if: --date, --price or --add";
    if (o.vergleichen && (o.schreiben || !o.diagramm.empty()))
        return "--compare writes nothing: not with --write or --chart";
    if (!o.stichtag.empty() && o.schreiben)
        return "--as-of calculates on a private copy: not with --write";
    return std::nullopt;
}

// The state in force on the day becomes the private copy's reference data, so that the
// calculation reads it as it reads the current one; the output names it.
json standEinspielen(const QSqlDatabase& db, const QDate& tag, const MarginOptionen& o) {
    // The state is loaded into whatever database db is. Because unvereinbar refuses --as-of with
    // --write, that database is always the private copy.
    const auto stand = Referenzhistorie::inKraftAm(db, tag);
    // The message is the reason from keinStandGrund. margin's catch prints it and keeps exit code
    // 2.
    if (!stand) throw std::runtime_error(keinStandGrund(db, tag)); // exit code 2
    Referenzhistorie::einspielen(db, stand->nr);
    if (!o.alsJson) std::cout << "Reference data of " << standText(*stand).toStdString() << "\n";
    return standJson(*stand);
}

int pfad(const MarginOptionen& o, const Portfolioquelle& q, const WasWaere& w) {
    // A sheet source is checked here because --path leaves margin before its database is opened.
    if (const auto grund = q.blatt.isEmpty() ? std::nullopt : keinPositionsblatt(q.blatt)) {
        std::cerr << *grund << "\n";
        return 2;
    }
    // The run options follow the order margin uses in Stapeloptionen, so a path run has no
    // explanation and no as-of date.
    Pfadauftrag a{QString::fromStdString(o.datenbank),
                  o.pfad,
                  o.jeder,
                  q,
                  w,
                  {QString::fromStdString(o.waehrung), o.weiter, false, o.threads, nullptr, {}},
                  o.alsJson,
                  QString::fromStdString(o.diagramm)};
    return Pfad_Befehl(a);
}

int margin(const MarginOptionen& o) {
    const QString quelle = QString::fromStdString(o.datenbank);
    // A missing database file stops the command before any copy is made.
    if (!QFileInfo(quelle).isFile()) {
        std::cerr << "File not found: " << o.datenbank << "\n";
        return 2;
    }
    programmEinrichten(o.datumsstil);
    const auto w = wasWaereLesen(o);
    if (!w) return 2;
    std::vector<Portfolioquelle> quellen;
    // A saved portfolio comes first, followed by the sheets that Blaetter_Sammeln gathers from the
    // given files and folders.
    if (!o.gespeichert.empty())
        quellen.push_back({{}, QString::fromStdString(o.gespeichert), o.aktuellesDatum, {}});
    for (const QString& blatt : Blaetter_Sammeln(o.blaetter))
        quellen.push_back({blatt, {}, false, {}});
    if (const auto grund = unvereinbar(o, quellen.size(), *w)) {
        std::cerr << *grund << "\n";
        return 2;
    }
    // unvereinbar has rejected zero sources, and pfadUnvereinbar more than one, so front() is the
    // only source.
    if (!o.pfad.empty()) return pfad(o, quellen.front(), *w);
    // A single source without --compare gets the single-run output; anything else gets the
    // per-portfolio listing and summary.
    const bool einzeln = quellen.size() == 1 && !o.vergleichen;
    // Stays 2 when an exception leaves the block.
    int ergebnis = 2;
    try {
        // A private working copy, consistent even while another program writes to the file;
        // with --write the file itself, held for this run alone.
        std::optional<Lesekopie> kopie;
        // The optional keeps the copy alive until the end of the block. With --write no copy is
        // made and db is the file itself.
        const QSqlDatabase db =
            o.schreiben ? Datenbank::oeffnenAllein(quelle) : kopie.emplace(quelle).db();
        // The as-of text passed isoDatumPruefen at parse time, so an empty optional means only
        // that --as-of was not given.
        const std::optional<QDate> stichtag =
            o.stichtag.empty()
                ? std::nullopt
                : std::optional(QDate::fromString(QString::fromStdString(o.stichtag), Qt::ISODate));
        // Stays a null json without --as-of, which the output functions test before adding
        // Referenzstand.
        const json stand = stichtag ? standEinspielen(db, *stichtag, o) : json();
        // The last flag is set only for a single run that writes to the database or draws a class
        // chart.
        const Stapeloptionen s{*w,
                               {QString::fromStdString(o.waehrung), o.weiter, o.erklaeren,
                                o.threads, nullptr, stichtag},
                               o.vergleichen,
                               einzeln && (o.schreiben || !o.diagramm.empty())};
        const Fortschrittszeile fortschritt(quellen.size());
        const std::vector<Portfolioergebnis> ergebnisse =
            Stapel_Rechnen(db, quellen, s, [&fortschritt](size_t i) { fortschritt.melden(i); });
        const std::vector<Zusammenfassungszeile> zusammenfassung = Zusammenfassung(ergebnisse);
        if (einzeln)
            ergebnis = einzelnAusgeben(db, ergebnisse.front(), o, stand);
        else {
            mehrereAusgeben(ergebnisse, zusammenfassung, o, stand);
            // With several portfolios the exit code is the worst of all runs, so one failure is
            // not hidden by the others.
            ergebnis = Schlechtester_Exitcode(ergebnisse);
        }
        QString grund;
        // A summary file that cannot be written turns the exit code into 2, even after a
        // successful calculation.
        if (!o.zusammenfassung.empty() &&
            !zusammenfassungSchreiben(zusammenfassung, QString::fromStdString(o.zusammenfassung),
                                      &grund)) {
            std::cerr << "Cannot write the summary: " << grund.toStdString() << "\n";
            ergebnis = 2;
        }
    } catch (const std::exception& f) {
        std::cerr << f.what() << "\n";
    }
    Datenbank::schliessen();
    return ergebnis;
}

} // namespace

void marginEinrichten(CLI::App& app, int& exitcode) {
    auto o = std::make_shared<MarginOptionen>();
    CLI::App* befehl = app.add_subcommand(
        "margin", "Import positions sheets, check them and calculate their margin requirements");
    befehl->add_option("--db", o->datenbank, "Database file")->required();
    befehl->add_option("--currency", o->waehrung, "Output currency (default EUR)");
    befehl
        ->add_option("--date-style", o->datumsstil,
                     "Order of date texts: d (day first) or e (month first)")
        ->check(CLI::IsMember({"d", "e"}));
    befehl->add_flag("--json", o->alsJson, "JSON instead of tables");
    befehl->add_flag("--explain", o->erklaeren,
                     "Why each class's additional margin is what it is: its scenario, the "
                     "positions' contributions and the steps to the margin; the classes' shares "
                     "of their group");
    befehl->add_option("--chart", o->diagramm,
                       "A class key of the results: its chart and figures are written to --out; "
                       "with --path the file of the path's chart, FILE.png or FILE.pdf");
    befehl->add_option("--out", o->bilddatei, "The class chart's file, FILE.png or FILE.pdf");
    befehl
        ->add_option("--threads", o->threads,
                     "Threads of the calculation and of the implied volatilities of the import "
                     "and the check (default 0: one per core); the results do not depend on it. "
                     "With --path: the days calculated side by side")
        ->check(CLI::Range(0, 256));
    befehl->add_flag("--keep-going", o->weiter,
                     "Calculate even when the import reported problems (exit code 3)");
    befehl->add_flag("--write", o->schreiben,
                     "Work on the database itself instead of a private copy (one portfolio)");
    befehl->add_option("PORTFOLIO", o->blaetter,
                       "Positions sheets (.xlsx or .csv), or folders whose sheets are taken in "
                       "name order");
    CLI::Option* name = befehl->add_option("--portfolio", o->gespeichert,
                                           "A portfolio saved in the database, by name");
    // --current-date is rejected by CLI11 unless --portfolio is given.
    befehl
        ->add_flag("--current-date", o->aktuellesDatum,
                   "With --portfolio: calculate at today's date instead of the saved one")
        ->needs(name);
    befehl
        ->add_option("--date", o->datum,
                     "What if: calculate at this date (YYYY-MM-DD), the rows brought up to it as "
                     "a quiet date change does")
        ->check(isoDatumPruefen);
    // allow_extra_args(false) makes each --price take exactly one value. Repeating the option adds
    // more prices, and a sheet after it stays a PORTFOLIO argument.
    befehl
        ->add_option("--price", o->preise,
                     "What if: CODE=VALUE, a new current price of a product, its class's "
                     "option rows valued again with their implied volatilities (repeatable)")
        ->allow_extra_args(false);
    befehl->add_option("--add", o->zusatz,
                       "What if: the positions of this sheet added to each portfolio");
    befehl->add_flag("--compare", o->vergleichen,
                     "Each portfolio's margin without and with the what-if, per class and in "
                     "total");
    befehl
        ->add_option("--as-of", o->stichtag,
                     "Calculate at this date (YYYY-MM-DD) with the reference data in force on it: "
                     "the last state recorded for that day or before")
        ->check(isoDatumPruefen);
    befehl->add_option("--path", o->pfad,
                       "FROM..TO (YYYY-MM-DD..YYYY-MM-DD, at most two years): the margin per "
                       "margin group and in total on each business day of the range, the "
                       "positions aged to each day as --date ages them and contract months "
                       "leaving on expiry; the days are calculated side by side (--threads)");
    befehl->add_option("--every", o->jeder,
                       "With --path: every Nth business day from FROM (default 1)");
    befehl->add_option("--summary", o->zusammenfassung,
                       "Write the summary of the portfolios as a sheet, FILE.csv or FILE.xlsx");
    befehl->callback([o, &exitcode] { exitcode = margin(*o); });
}
