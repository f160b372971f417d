#pragma once

#include "batch/Portfoliolauf.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// One portfolio on the open database from the reference data read before, as a single run
// would: what it cannot read is its reason, not an exception.
Portfolioergebnis Portfolio_Ausfuehren(const QSqlDatabase& db, const Laufgrundlage& g,
                                       const Portfolioquelle& q, const Stapeloptionen& o);

// The what-if of positions added (o.wasWaere.zusatzmappe alone) to the portfolio of sheet
// `blatt`, whose run ended in `stand`, by Zusatz_Rechnen and undone after it; without its base.
// Nothing when it has to run as Portfolio_Ausfuehren runs it.
std::optional<Portfolioergebnis>
Zusatz_Ausfuehren(const QSqlDatabase& db, const Laufgrundlage& g, const QString& name,
                  const Eingabeendstand& stand, const Arbeitsmappe& blatt, const Stapeloptionen& o);

// Runs the portfolios in turn on the open database, each from the same reference data read
// once and each as a single run would, so that one that cannot be read or fails its check does
// not touch the others. fortschritt, when given, hears of each portfolio before it runs.
std::vector<Portfolioergebnis> Stapel_Rechnen(const QSqlDatabase& db,
                                              const std::vector<Portfolioquelle>& quellen,
                                              const Stapeloptionen& o,
                                              const std::function<void(size_t)>& fortschritt = {});

// Why a run that was read has no result: "the check failed", "positions were skipped or
// unreadable" or the calculation's own notes.
std::string Nicht_Gerechnet_Grund(const Lauf& l);

// The worst exit code: 0 calculated < 3 calculated despite import rows < 1 not calculated <
// 2 not readable.
int Schlechtester_Exitcode(const std::vector<Portfolioergebnis>& ergebnisse);
