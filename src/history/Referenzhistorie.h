#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <vector>

// The history of the reference data: every change by an update, a settings window or the
// maintenance window leaves a state of every table a calculation reads, under the business
// date it is for, in tables of the history's own in the same file. A state keeps only what
// differs from the state recorded before it (see the README), so the file grows with what
// changed, not with the number of days.

enum class Standquelle { Update, Einstellungen, Wartung };

struct Historienstand {
    qint64 nr = 0; // in the order of recording
    QDate datum;   // the business date the state is for
    Standquelle quelle = Standquelle::Update;
    qint64 aenderungen = 0; // rows added and removed since the state before
};

namespace Referenzhistorie {

// The tables of a state, in a fixed order: the history's own tables know them by their place.
const QStringList& tabellen();

QString quellenname(Standquelle q); // "update", "settings", "maintenance"

// Records the reference data as the connection sees it now, inside the caller's transaction
// (as a nested part of it, so that a change and its state are written together or not at
// all). An edit in a settings window on the day of the last state, when that one came from the
// settings too, takes its place: a day of typing leaves one state. With nurGeaendert, a state
// that would not differ from the one before is not recorded (nothing returned). A caller that
// knows which tables it changed may name them (geaenderteTabellen): the others are taken as the
// state before holds them, without reading them. Throws DatenbankFehler.
std::optional<Historienstand> aufzeichnen(const QSqlDatabase& db, const QDate& datum,
                                          Standquelle quelle, bool nurGeaendert = false,
                                          const QStringList& geaenderteTabellen = {});

// A change by a settings window: recorded under its day, when it changed anything.
void Einstellung_Aufzeichnen(const QSqlDatabase& db, const QStringList& geaenderteTabellen);

// Oldest first.
std::vector<Historienstand> staende(const QSqlDatabase& db);
std::optional<Historienstand> stand(const QSqlDatabase& db, qint64 nr);
// The state in force on the day: the last one recorded for it or a day before.
std::optional<Historienstand> inKraftAm(const QSqlDatabase& db, const QDate& tag);
// The last state recorded for exactly that day.
std::optional<Historienstand> vomTag(const QSqlDatabase& db, const QDate& tag);

// Removes the states of the days before tag in one transaction; the newest state always
// stays, and every state kept reads as before. The number removed. Throws DatenbankFehler.
int bereinigen(const QSqlDatabase& db, const QDate& tag);

} // namespace Referenzhistorie
