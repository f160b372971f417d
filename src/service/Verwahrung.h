#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Portfoliolauf.h"
#include "shell/Arbeitsmappe.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A portfolio the service holds: its positions sheet, the options it was calculated with and
// the answer it got.
struct GehaltenesPortfolio {
    QString name;
    Arbeitsmappe blatt;
    QString waehrung;
    Berichtsjson ergebnis;
    QDateTime gespeichert;
    // What the answer was calculated on in this process: the stand's number, the day and
    // whether it explains. None (stand 0) for a portfolio read from the state file.
    quint64 stand = 0;
    QDate tag{};
    bool erklaert = false;
    // Where its input ended, for what-ifs that add positions; none when it was not kept.
    std::shared_ptr<const Eingabeendstand> endstand{};
    // The answer as JSON text (Berichtstext), written once when it is held.
    std::shared_ptr<const std::string> ergebnisText{};
};

// The portfolios the service holds, kept in a state file of its own (SQLite) so that they
// survive a restart; never in the reference database. Every thread may use it.
class Verwahrung {
public:
    // Opens the file, creating it (and its folder) when missing, and reads what it holds.
    // Throws DatenbankFehler when it cannot be opened or is no state file of the service.
    explicit Verwahrung(QString datei);

    const QString& datei() const { return datei_; }
    // Nothing (nullptr) when none of the name is held; a portfolio replaced meanwhile stays
    // as it was for whoever holds it.
    std::shared_ptr<const GehaltenesPortfolio> holen(const QString& name) const;
    std::vector<std::shared_ptr<const GehaltenesPortfolio>> alle() const;
    size_t anzahl() const;
    // Written to the file before it is held; a portfolio of the name is replaced only when
    // `ersetzen` (false otherwise). Throws DatenbankFehler; then nothing changed.
    bool ablegen(const GehaltenesPortfolio& p, bool ersetzen);
    // False when there is none of the name. Throws DatenbankFehler.
    bool entfernen(const QString& name);

    // The cells of a sheet as JSON and back, exactly (numbers to the last bit).
    static Berichtsjson blattJson(const Arbeitsmappe& blatt);
    static Arbeitsmappe blattAusJson(const Berichtsjson& zellen);

private:
    template <class F> void schreiben(F&& f);

    QString datei_;
    mutable std::mutex sperre_;
    std::map<QString, std::shared_ptr<const GehaltenesPortfolio>> portfolios_;
};
