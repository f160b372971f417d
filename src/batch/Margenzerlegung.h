#pragma once

#include "batch/Berichtsjson.h"
#include "batch/Stapellauf.h"

#include <QDate>
#include <QSqlDatabase>
#include <array>
#include <optional>

// Why the margin of one portfolio differs from another's (the same portfolio on another day,
// a changed sheet): the difference split into four steps taken one after another, each
// changing one input of the calculation from the old side's to the new side's:
//
//   0 reference data: the old side's state of it -> the new side's
//   1 time: the old calculation date -> the new one (the quiet date update; rows whose
//     contract month expired in between are left out, as the input window's date change
//     deletes them)
//   2 prices: the old side's product prices -> the new side's (as the price fields set them)
//   3 positions: the old positions -> the new ones
//
// Five results: A0 the old side as it is, A1 also with the new reference data, A2 also at the
// new date, A3 also with the new prices, A4 the new side as it is. Step k is A(k+1) - A(k), so
// the steps add up to the whole difference. A step whose input is the same on both sides
// calculates nothing and is 0: its two results are one.

// One side: where its positions come from and, when a day was named, the calculation date and
// the recorded state of the reference data in force on it (none: the current data).
struct Zerlegungsseite {
    Portfolioquelle quelle;
    std::optional<QDate> stichtag;
    std::optional<qint64> stand;
};

struct Margenzerlegung {
    static constexpr int kSchritte = 4;
    Portfolioergebnis von, nach; // the two sides' own runs, as margin gives them
    std::array<bool, kSchritte> geaendert{};
    // MarginRequirement (see Anforderung.h) of A0..A4, once all are calculated.
    std::array<Berichtsjson, kSchritte + 1> anforderungen;
    // A result between the two that could not be calculated (its number 1..3), with its run.
    int gescheitertBei = 0;
    std::optional<Portfolioergebnis> gescheitert;

    bool vollstaendig() const;
};

// Runs the sides and the results between them on the open database (a private copy: the
// states are given to its reference tables inside transactions that are undone afterwards).
// Results between are calculated only when both sides were.
Margenzerlegung Marge_Zerlegen(const QSqlDatabase& db, const Zerlegungsseite& von,
                               const Zerlegungsseite& nach, const Laufoptionen& o);

// The same for a caller whose own connection stays in use (the desktop program, whose worker
// thread may not share it): on a private copy of the database file, opened under a connection
// of the calling thread's own and closed afterwards. Throws DatenbankFehler when the file
// cannot be copied or opened.
Margenzerlegung Marge_Zerlegen(const QString& datei, const Zerlegungsseite& von,
                               const Zerlegungsseite& nach, const Laufoptionen& o);

// Why the split is not complete: the side or the result between that was not calculated, with
// its reason or the first row of its error log; empty when it is complete.
QString Zerlegung_Fehlschlag(const Margenzerlegung& z);

// The steps in cents as margin prints them, per figure of the account, of each margin group
// and of each class key:
//   {"Currency", "Steps": [{"Step", "Changed"}...],
//    "Account": {<figure>: {"From", "ReferenceData", "Time", "Prices", "Positions", "To"}},
//    "Groups": [{"MarginGroup", <figures>}], "Classes": [{"MarginClassByMaturity",
//    "MarginGroup", "MarginClass", <figures>}]}
// From and To are the figures as margin --json gives them; a row missing from a result counts
// 0 there.
Berichtsjson Zerlegung_Json(const Margenzerlegung& z, const QString& waehrung);

// The figures of the results' MarginRequirement, named as there.
const std::array<const char*, 5>& Zerlegungszahlen();
// The names of the steps in the JSON: "ReferenceData", "Time", "Prices", "Positions".
const std::array<const char*, Margenzerlegung::kSchritte>& Schrittnamen();

// An amount in whole cents, rounded as a fixed two-decimal print rounds it.
long long Cent(double betrag);
