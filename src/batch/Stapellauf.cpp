/*
 * Runs the portfolios of a batch through Portfolio_Rechnen and turns their runs into exit codes.
 * Stapel_Rechnen reads the Laufgrundlage once and calls Portfolio_Ausfuehren for each source in
 * turn. Portfolio_Ausfuehren runs the base first when comparing, then the what-if, each through
 * rechnen inside a transaction that is either confirmed or never confirmed. A runtime_error
 * becomes the portfolio's reason instead of escaping. Exit codes are compared by rang, so the
 * worst can be picked for a portfolio and for the whole batch.
 */
#include "batch/Stapellauf.h"

#include "pricing/Modellgedaechtnis.h"
#include "store/Sql.h"

#include <stdexcept>

namespace {

// Severity order of exit codes: 0 ranks 0, 3 ranks 1, 1 ranks 2, and 2 or any other code ranks 3.
// For example, a run ending 1 is worse than one ending 3.
int rang(int exitcode) {
    switch (exitcode) {
    case 0:
        return 0;
    case 3:
        return 1;
    case 1:
        return 2;
    default:
        return 3;
    }
}

Lauf rechnen(const QSqlDatabase& db, const Laufgrundlage& g, const Portfolioquelle& q,
             const WasWaere& w, const Stapeloptionen& o, bool behalten) {
    if (behalten) {
        // All or nothing: a run that is interrupted leaves the file as it was.
        Transaktion ganz(db);
        Lauf lauf = Portfolio_Rechnen(db, g, q, w, o.lauf);
        // Only a run with a result writes its Berechnungslauf. A run without one is still
        // confirmed, so its other writes stay.
        if (lauf.ergebnis) Margin::Berechnungslauf::schreiben(db, *lauf.ergebnis);
        ganz.bestaetigen();
        return lauf;
    }
    // Never confirmed: what the portfolio wrote (rows, prices, error log) is undone after it.
    const Transaktion sicherung(db);
    return Portfolio_Rechnen(db, g, q, w, o.lauf);
}

} // namespace

Portfolioergebnis Portfolio_Ausfuehren(const QSqlDatabase& db, const Laufgrundlage& g,
                                       const Portfolioquelle& q, const Stapeloptionen& o) {
    // Starts with only the name: grund is empty and neither run is set.
    Portfolioergebnis e{q.name(), {}, {}, {}};
    // The base and the what-if value their common positions once.
    const Modellgedaechtnis gedaechtnis;
    try {
        // The base always runs with behalten false and an empty what-if. So when behalten is set,
        // the tables left behind are those of the what-if run.
        if (o.vergleichen) e.basis = rechnen(db, g, q, {}, o, false);
        e.lauf = rechnen(db, g, q, o.wasWaere, o, o.behalten);
    } catch (const std::runtime_error& f) {
        e.grund = QString::fromUtf8(f.what());
        e.lauf.reset();
        e.basis.reset();
    }
    return e;
}

std::optional<Portfolioergebnis> Zusatz_Ausfuehren(const QSqlDatabase& db, const Laufgrundlage& g,
                                                   const QString& name,
                                                   const Eingabeendstand& stand,
                                                   const Arbeitsmappe& blatt,
                                                   const Stapeloptionen& o) {
    // Only a what-if that is just an added sheet runs here. A date, set, held or new prices, or a
    // stichtag leave it to Portfolio_Ausfuehren.
    const WasWaere& w = o.wasWaere;
    if (!w.zusatzmappe || w.datum || !w.preise.empty() || w.gehaltenePreise || w.neuePreise ||
        o.lauf.stichtag)
        return std::nullopt;
    const Transaktion sicherung(db);
    auto lauf = Zusatz_Rechnen(db, g, stand, blatt, *w.zusatzmappe, o.lauf);
    // No run from Zusatz_Rechnen also gives nothing, not an error result.
    if (!lauf) return std::nullopt;
    return Portfolioergebnis{name, {}, std::move(lauf), {}};
}

int Portfolioergebnis::exitcode() const {
    // The worse of base and what-if by rang. For example, base 1 and what-if 0 give 1; with no
    // what-if run the result is 2.
    if (!lauf) return 2;
    if (!basis) return lauf->exitcode();
    return rang(basis->exitcode()) > rang(lauf->exitcode()) ? basis->exitcode() : lauf->exitcode();
}

std::vector<Portfolioergebnis> Stapel_Rechnen(const QSqlDatabase& db,
                                              const std::vector<Portfolioquelle>& quellen,
                                              const Stapeloptionen& o,
                                              const std::function<void(size_t)>& fortschritt) {
    const Laufgrundlage g = Laufgrundlage::laden(db);
    // Portfolios of one run that hold the same series value them once.
    const Modellgedaechtnis gedaechtnis;
    std::vector<Portfolioergebnis> ergebnisse;
    for (size_t i = 0; i < quellen.size(); ++i) {
        // Called with the index before that portfolio runs, so the first call gets 0.
        if (fortschritt) fortschritt(i);
        ergebnisse.push_back(Portfolio_Ausfuehren(db, g, quellen[i], o));
    }
    return ergebnisse;
}

int Schlechtester_Exitcode(const std::vector<Portfolioergebnis>& ergebnisse) {
    // Starting from 0, so an empty batch gives 0. The strict comparison keeps the first of equally
    // ranked codes; for example, 3, 1, 0 give 1.
    int schlechtester = 0;
    for (const Portfolioergebnis& e : ergebnisse)
        if (rang(e.exitcode()) > rang(schlechtester)) schlechtester = e.exitcode();
    return schlechtester;
}

std::string Nicht_Gerechnet_Grund(const Lauf& l) {
    // Checked in this order: a failed check wins over skipped rows, and the notes are joined by
    // single spaces.
    if (!l.gueltig) return "the check failed";
    if (l.importZeilen && !l.ergebnis) return "positions were skipped or unreadable";
    return l.hinweise.isEmpty() ? "the calculation did not finish"
                                : l.hinweise.join(" ").toStdString();
}
