#pragma once

#include "Portfoliolauf.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

// The sheets named on the command line: files as given, folders by their .xlsx and .csv files
// in name order.
QStringList Blaetter_Sammeln(const std::vector<std::string>& argumente);

// What became of one portfolio of a run.
struct Portfolioergebnis {
    QString name;
    QString grund;             // why it could not be read (exit code 2)
    std::optional<Lauf> lauf;  // as asked, with the what-if
    std::optional<Lauf> basis; // without the what-if, when the two are compared
    int exitcode() const;
};

struct Stapeloptionen {
    WasWaere wasWaere;
    Laufoptionen lauf;
    bool vergleichen = false;
    // A single portfolio whose tables stay as its run leaves them, the results written
    // (for --write and --chart); otherwise each portfolio's writes are undone after it.
    bool behalten = false;
};

// Runs the portfolios in turn on the open database, each from the same reference data read
// once and each as a single run would, so that one that cannot be read or fails its check does
// not touch the others. A progress line goes to standard error when there is more than one
// portfolio and standard error is a terminal.
std::vector<Portfolioergebnis> Stapel_Rechnen(const QSqlDatabase& db,
                                              const std::vector<Portfolioquelle>& quellen,
                                              const Stapeloptionen& o);

// The worst exit code: 0 calculated < 3 calculated despite import rows < 1 not calculated <
// 2 not readable.
int Schlechtester_Exitcode(const std::vector<Portfolioergebnis>& ergebnisse);
