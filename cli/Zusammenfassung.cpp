/*
 * Builds one summary row per portfolio result and renders the rows as a console table, a JSON
 * array or a sheet, and prints a per-class comparison as a table. Zusammenfassung takes the date
 * and status and the margin fields from the last row of each run's Ausgabe1. The three renderings
 * share kTitel and add the two comparison columns only when some row has a total without the
 * what-if.
 */
#include "Zusammenfassung.h"

#include "shell/Arbeitsmappe.h"
#include "shell/Zellbezug.h"

#include <QStringList>
#include <iomanip>
#include <iostream>

namespace {

using json = Berichtsjson;

std::optional<double> zahl(const json& zeile, const char* feld) {
    // A missing or null field gives an empty optional, shown as "-", an empty cell or JSON null.
    if (!zeile.contains(feld) || zeile[feld].is_null()) return std::nullopt;
    return zeile[feld].get<double>();
}

QString status(const Portfolioergebnis& e) {
    // A result without a run counts as unreadable, whatever its exit code.
    if (!e.lauf) return "not readable: " + e.grund;
    switch (e.exitcode()) {
    case 0:
        return "calculated";
    case 3:
        return "calculated despite import problems";
    default:
        // The remaining codes mean not calculated; the run's gueltig flag tells import problems
        // from a failed check.
        return e.lauf->gueltig ? "not calculated: import problems" : "not calculated: check failed";
    }
}

// The account total is the last row of the results.
json summe(const Lauf& l) {
    const json& a = l.bericht["Ausgabe1"];
    // An empty results list gives an empty object, so every field read from it is empty.
    return a.empty() ? json::object() : a.back();
}

// Indices 4 onward match the order of betraege(); the last two appear only when compared.
const QStringList kTitel = {"Portfolio", "Date",        "Status", "Exit code",  "Total",
                            "Premium",   "Liquidating", "Spread", "Additional", "Without what-if",
                            "Difference"};

} // namespace

std::vector<Zusammenfassungszeile> Zusammenfassung(const std::vector<Portfolioergebnis>& e) {
    std::vector<Zusammenfassungszeile> zeilen;
    for (const Portfolioergebnis& p : e) {
        // The date and amounts start empty and stay so when there is no run.
        Zusammenfassungszeile z{p.name, {}, status(p), p.exitcode(), {}, {}, {}, {}, {}, {}};
        if (p.lauf) {
            z.datum = p.lauf->datum.toString(Qt::ISODate);
            const json s = summe(*p.lauf);
            z.total = zahl(s, "TotalMargin_Gruppe");
            z.premium = zahl(s, "PremiumMargin");
            z.liquidating = zahl(s, "CurrentLiquidatingMargin");
            z.spread = zahl(s, "FutureSpreadMargin");
            z.additional = zahl(s, "AdditionalMargin_Gruppe");
        }
        // The basis is read on its own, so it can be present even without the run as asked.
        if (p.basis) z.basis = zahl(summe(*p.basis), "TotalMargin_Gruppe");
        zeilen.push_back(z);
    }
    return zeilen;
}

namespace {

// For example, a total of 1200.50 and a basis of 1000.00 give 200.50; either missing gives none.
std::optional<double> differenz(const Zusammenfassungszeile& z) {
    if (!z.total || !z.basis) return std::nullopt;
    return *z.total - *z.basis;
}

// Five amounts, or seven when compared, in the order of kTitel from index 4.
std::vector<std::optional<double>> betraege(const Zusammenfassungszeile& z, bool vergleich) {
    std::vector<std::optional<double>> b = {z.total, z.premium, z.liquidating, z.spread,
                                            z.additional};
    if (vergleich) {
        b.push_back(z.basis);
        b.push_back(differenz(z));
    }
    return b;
}

// When any row has a basis, every row gets the two comparison columns.
bool verglichen(const std::vector<Zusammenfassungszeile>& zeilen) {
    return std::any_of(zeilen.begin(), zeilen.end(), [](const auto& z) { return z.basis; });
}

json wert(const std::optional<double>& x) {
    return x ? json(*x) : json(nullptr);
}

} // namespace

json zusammenfassungJson(const std::vector<Zusammenfassungszeile>& zeilen) {
    json liste = json::array();
    for (const Zusammenfassungszeile& z : zeilen) {
        json j = {{"Portfolio", z.portfolio.toStdString()},
                  {"Berechnungsdatum", z.datum.toStdString()},
                  {"Status", z.status.toStdString()},
                  {"Exitcode", z.exitcode},
                  {"TotalMargin", wert(z.total)},
                  {"PremiumMargin", wert(z.premium)},
                  {"CurrentLiquidatingMargin", wert(z.liquidating)},
                  {"FutureSpreadMargin", wert(z.spread)},
                  {"AdditionalMargin", wert(z.additional)}};
        if (z.basis) {
            // Only rows with a basis get these two keys, so rows of one array can differ in their
            // keys.
            j["TotalMargin_ohne_WasWaere"] = *z.basis;
            j["Differenz"] = wert(differenz(z));
        }
        liste.push_back(j);
    }
    return liste;
}

void zusammenfassungAusgeben(const std::vector<Zusammenfassungszeile>& zeilen) {
    const bool vergleich = verglichen(zeilen);
    // Nine columns, or all eleven when compared.
    const int spalten = vergleich ? int(kTitel.size()) : int(kTitel.size()) - 2;
    std::cout << std::left << std::setw(28) << "Portfolio" << std::setw(12) << "Date"
              << std::setw(36) << "Status" << std::right;
    // The console table leaves out the exit code; its amount titles start at index 4.
    for (int i = 4; i < spalten; ++i) std::cout << std::setw(17) << kTitel[i].toStdString();
    std::cout << "\n" << std::fixed << std::setprecision(2);
    for (const Zusammenfassungszeile& z : zeilen) {
        std::cout << std::left << std::setw(28) << z.portfolio.toStdString() << std::setw(12)
                  << z.datum.toStdString() << std::setw(36) << z.status.left(35).toStdString()
                  << std::right;
        for (const auto& b : betraege(z, vergleich))
            std::cout << std::setw(17)
                      << (b ? QString::number(*b, 'f', 2) : QString("-")).toStdString();
        std::cout << "\n";
    }
}

bool zusammenfassungSchreiben(const std::vector<Zusammenfassungszeile>& zeilen, const QString& pfad,
                              QString* grund) {
    const bool vergleich = verglichen(zeilen);
    const int spalten = vergleich ? int(kTitel.size()) : int(kTitel.size()) - 2;
    Arbeitsmappe m;
    // Row 0 holds the titles; Zellbezug takes row, then column.
    for (int s = 0; s < spalten; ++s) m.schreiben(Zellbezug{0, s}.name(), kTitel[s]);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const Zusammenfassungszeile& z = zeilen[i];
        const int r = static_cast<int>(i) + 1;
        m.schreiben(Zellbezug{r, 0}.name(), z.portfolio);
        m.schreiben(Zellbezug{r, 1}.name(), z.datum);
        m.schreiben(Zellbezug{r, 2}.name(), z.status);
        // The exit code is written as a number, not text.
        m.schreiben(Zellbezug{r, 3}.name(), double(z.exitcode));
        int s = 4;
        for (const auto& b : betraege(z, vergleich)) {
            // A missing amount leaves its cell empty but still advances the column, so later
            // amounts stay under their titles.
            if (b) m.schreiben(Zellbezug{r, s}.name(), *b);
            ++s;
        }
    }
    // The range spans all eleven columns even when only nine are written.
    m.fett("A1:K1");
    m.spaltenAnpassen("A1:K1");
    return m.speichern(pfad, grund);
}

void vergleichAusgeben(const QString& portfolio, const json& vergleich) {
    std::cout << portfolio.toStdString() << ": total margin without and with the what-if\n"
              << std::left << std::setw(24) << "Class key" << std::right << std::setw(16)
              << "Without" << std::setw(16) << "With" << std::setw(16) << "Difference"
              << "\n"
              << std::fixed << std::setprecision(2);
    // Every comparison row must carry Zeile, Basis, WasWaere and Differenz.
    for (const json& z : vergleich)
        std::cout << std::left << std::setw(24) << z["Zeile"].get<std::string>() << std::right
                  << std::setw(16) << z["Basis"].get<double>() << std::setw(16)
                  << z["WasWaere"].get<double>() << std::setw(16) << z["Differenz"].get<double>()
                  << "\n";
    std::cout << "\n";
}
