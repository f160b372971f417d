#pragma once

#include "calendar/Datum.h"

#include <QSqlDatabase>
#include <optional>
#include <utility>
#include <vector>

struct Kalenderdaten;

// The demo files are written once; the dates in them that decide which contracts are alive
// move with the day the database is built on (or the demo update files are written on).
namespace Demodatierung {

// The next occurrence after the reference date of the day and month of a dividend date as the
// demo files give it ("dd.mm.yy"); nothing for any other text.
std::optional<Datum> Dividendentermin(const QString& text, Datum stichtag);

// A weather contract expires in June three years after its launch year: launched two years
// before the reference year, it stays ahead of the reference date.
int Wetterjahr(Datum stichtag);

// The contract months (two-digit year, month) that the risk factor rows of a class take in
// LZIndex order: those tradable on the reference date of the class's first product margined
// per maturity (futures before options).
std::vector<std::pair<int, int>> Kontraktmonate(const QSqlDatabase& db, const QString& klasse,
                                                Datum stichtag, const Kalenderdaten& daten);

// Each dividend date moves to the next occurrence of its day and month after the reference
// date, written as the installation enters dates.
void Dividendentermine_Verschieben(const QSqlDatabase& db, Datum stichtag);

// Every weather contract's launch year becomes the Wetterjahr.
void Wetterkontrakte_Verschieben(const QSqlDatabase& db, Datum stichtag);

// The risk factor rows of each class, in LZIndex order, take its Kontraktmonate; rows beyond
// its last contract go.
void Risikofaktoren_Datieren(const QSqlDatabase& db, Datum stichtag, const Kalenderdaten& daten);

} // namespace Demodatierung
