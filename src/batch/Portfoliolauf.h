#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Preisliste.h"
#include "input/Referenzstand.h"
#include "margin/Berechnungsdaten.h"
#include "margin/Berechnungslauf.h"
#include "shell/Arbeitsmappe.h"
#include "shell/Fehlerprotokoll.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Where a portfolio's positions come from: a positions sheet (a file, or read before), or a
// portfolio saved in the database (at its saved date unless aktuellesDatum).
struct Portfolioquelle {
    QString blatt; // the sheet's file; with mappe, the name the portfolio goes by
    QString gespeichert;
    bool aktuellesDatum = false;
    std::shared_ptr<const Arbeitsmappe> mappe; // the sheet itself, instead of its file
    QString name() const { return gespeichert.isEmpty() ? blatt : gespeichert; }
};

// What if: applied after the positions are read and before they are checked, as the input
// window applies a new calculation date (quietly) and a new price of a product.
struct WasWaere {
    QString zusatz;                                  // a sheet whose positions are added
    std::shared_ptr<const Arbeitsmappe> zusatzmappe; // or the sheet itself
    std::optional<QDate> datum;                      // another calculation date
    std::vector<std::pair<QString, double>> preise;  // product code, new current price
    // With datum: the rows of contract months expired by then leave the portfolio, as the
    // date change dialog removes them, instead of staying for the check to refuse.
    bool verfalleneEntfernen = false;
    // Prices of another run: given to the products before the positions are read (held), or
    // to the products of the rows after the date and prices above (as new prices).
    std::shared_ptr<const Preisliste> gehaltenePreise, neuePreise;
    bool leer() const {
        return zusatz.isEmpty() && !zusatzmappe && !datum && preise.empty() && !gehaltenePreise &&
               !neuePreise;
    }
};

struct Laufoptionen {
    QString waehrung = "EUR";
    bool weiter = false;    // calculate although the import reported rows
    bool erklaeren = false; // the explanation of each class's additional margin
    int threads = 0;        // of the calculation; 0: one per core
    // Set by another thread, stops the calculation (it then has no result).
    const std::atomic<bool>* abbruch = nullptr;
    // The day of a past state of the reference data: the calculation date before any what-if.
    std::optional<QDate> stichtag;
    bool preiseMerken = false; // keep every product's prices as the checked positions saw them
    // Keep the input's end state (Lauf::endstand) when the rows passed their check and nothing
    // was reported.
    bool endstandMerken = false;
};

// A portfolio's run where nothing was reported, as positions added to it start from: the
// products with the prices and sizes its rows gave them, its checked rows as the report gave
// them, and its result (with the rows as the calculation read them).
struct Eingabeendstand {
    Referenzdaten referenz;
    int lfdNr = 0;                              // the highest running number of the rows
    std::shared_ptr<const std::string> eingabe; // the report's rows, as Berichtstext writes them
    std::shared_ptr<const Margin::Ergebnis> ergebnis;
};

// The reference data every portfolio of a run starts from, read once.
struct Laufgrundlage {
    Referenzstand stand;
    Margin::Berechnungsgrundlage grundlage;
    // Throws DatenbankFehler.
    static Laufgrundlage laden(const QSqlDatabase& db);
};

// One portfolio read, changed by the what-if, checked and calculated.
struct Lauf {
    bool gueltig = false;      // the check passed
    bool importZeilen = false; // the import reported rows (or products of a saved portfolio were
                               // missing)
    std::optional<Margin::Ergebnis> ergebnis;
    QDate datum;
    std::vector<Fehlerzeile> fehler; // of every step, in writing order
    Berichtsjson bericht;            // the report of a single run (see the README)
    // The report's first rows of Eingabe, written as JSON text already (a run that started from
    // an Eingabeendstand); those of bericht follow them.
    std::shared_ptr<const std::string> eingabeVorher;
    QStringList hinweise;  // texts of the notes shown, e.g. why it was not calculated
    QStringList verfallen; // contract months removed as expired (WasWaere::verfalleneEntfernen)
    std::shared_ptr<const Preisliste> preise;        // with Laufoptionen::preiseMerken
    std::shared_ptr<const Eingabeendstand> endstand; // with Laufoptionen::endstandMerken

    // 0 calculated; 1 not calculated; 3 calculated although the import reported rows.
    int exitcode() const;
};

// Runs one portfolio on the open database. The tables it writes are left as a single run
// leaves them except the result tables, which the caller writes when it needs them. Throws
// std::runtime_error when the positions cannot be read.
Lauf Portfolio_Rechnen(const QSqlDatabase& db, const Laufgrundlage& g, const Portfolioquelle& q,
                       const WasWaere& w, const Laufoptionen& o);

// The portfolio of sheet `blatt`, whose run ended in `stand`, with the positions of `zusatz`
// appended: the run Portfolio_Rechnen gives the appended sheet, but only the added rows are
// read, brought to the date and checked, against the products as the held rows left them.
// Nothing when that could come out otherwise: an added row reports something or changes a
// product's price or size. Throws as Portfolio_Rechnen.
std::optional<Lauf> Zusatz_Rechnen(const QSqlDatabase& db, const Laufgrundlage& g,
                                   const Eingabeendstand& stand, const Arbeitsmappe& blatt,
                                   const Arbeitsmappe& zusatz, const Laufoptionen& o);

// A JSON value of a database or result value: null, a number or a text.
Berichtsjson alsJson(const QVariant& v);
