#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

// Small helpers over Qt SQL: every value is bound, every failure throws
// DatenbankFehler with the statement and the engine's text.
namespace Sql {

QSqlQuery ausfuehren(const QSqlDatabase& db, const QString& sql, const QVariantList& werte = {});

// A statement prepared once, on its first run, and run again with new values: for the
// statements that write one row after another. Failures as ausfuehren.
class Anweisung {
public:
    Anweisung(QSqlDatabase db, QString sql);
    // Runs with the values bound in order; returns the rowid of a row it inserted.
    QVariant ausfuehren(const QVariantList& werte);

private:
    QSqlDatabase db_;
    QString sql_;
    std::optional<QSqlQuery> abfrage_;
};
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant wert(const QSqlDatabase& db, const QString& sql, const QVariantList& werte = {});

// Dates are stored as ISO text (YYYY-MM-DD); an empty or invalid date is NULL.
QVariant datum(const QDate& d);
QDate datumAus(const QVariant& v);

} // namespace Sql

// Begins a transaction, or inside another one a nested part of it; rolls it back on destruction
// unless confirmed. Confirming the outermost writes everything to the file; an inner part
// confirmed is still undone when an outer one is rolled back.
class Transaktion {
public:
    explicit Transaktion(QSqlDatabase db);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    void bestaetigen();

private:
    QSqlDatabase db_;
    QString name_;
    bool offen_ = false;
};
