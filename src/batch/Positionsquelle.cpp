/*
 * Tests that a file is a positions sheet, opens it through the input logic and imports it, while
 * Fehlermitschrift collects every error log row with its phase. The collector hooks the log's
 * write callback in its constructor and unhooks it in its destructor, so only rows written while
 * it lives are kept. positionsblattOeffnen runs the sheet test first and then the logic's own
 * opening.
 */
#include "batch/Positionsquelle.h"

#include "input/Eingabelogik.h"
#include "shell/Arbeitsmappe.h"
#include "shell/AufzeichnendeDialoge.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

// Existence is tested first, so a missing file gets its own message instead of the loader's
// reason.
std::optional<std::string> keinPositionsblatt(const QString& pfad) {
    if (!QFileInfo(pfad).isFile()) return "File not found: " + pfad.toStdString();
    QString grund;
    const auto mappe = Arbeitsmappe::laden(pfad, &grund);
    if (mappe && Eingabelogik::istPositionsblatt(*mappe)) return std::nullopt;
    return "Not a positions sheet: " + pfad.toStdString() + " (" +
           (mappe ? std::string("no \"Name\" in A1 and \"Datum\" or \"Date\" in A2")
                  : grund.toStdString()) +
           ")";
}

Fehlermitschrift::Fehlermitschrift(Eingabelogik& logik)
    : logik_(logik) {
    // The callback captures this, which is why copying is deleted and the destructor must clear
    // it.
    logik.protokoll().mitschreiben([this](const Fehlerzeile& z) { zeilen_.push_back(z); });
}

Fehlermitschrift::~Fehlermitschrift() {
    // An empty callback stops the log from calling into the destroyed collector.
    logik_.protokoll().mitschreiben({});
}

bool Fehlermitschrift::importZeilen() const {
    // False when no rows were collected.
    return std::any_of(zeilen_.begin(), zeilen_.end(),
                       [](const Fehlerzeile& z) { return z.Phase == "Import"; });
}

Arbeitsmappe positionsblattOeffnen(Eingabelogik& logik, const QString& pfad) {
    if (const auto grund = keinPositionsblatt(pfad)) throw std::runtime_error(*grund);
    auto mappe = logik.Importmappe_Oeffnen(pfad);
    if (mappe) return *mappe;
    // Only recording dialogs keep messages; with other dialogs, or none recorded, the path stands
    // as the reason.
    const auto* dialoge = dynamic_cast<const AufzeichnendeDialoge*>(&logik.dialoge());
    const bool gemeldet = dialoge && !dialoge->meldungen().empty();
    throw std::runtime_error(
        "Cannot read the portfolio: " +
        (gemeldet ? dialoge->meldungen().back().text.toStdString() : pfad.toStdString()));
}

void blattEinlesen(Eingabelogik& logik, const Arbeitsmappe& mappe) {
    logik.Excel_Import(mappe);
    // The error count is reported only after the import has written its rows.
    logik.Fehleranzahl_Melden();
}

void blattEinlesen(Eingabelogik& logik, const QString& pfad) {
    blattEinlesen(logik, positionsblattOeffnen(logik, pfad));
}
