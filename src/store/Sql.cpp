/*
 * Wraps Qt SQL so that values are always bound and failures throw DatenbankFehler carrying the
 * statement and the driver's error text. The free ausfuehren prepares, binds and runs a statement
 * in one call, and wert reads the first cell of its result. Anweisung keeps one prepared query to
 * run again and again. Transaktion opens a savepoint whose name comes from a process-wide counter,
 * so nested instances on one connection never clash, and rolls it back unless bestaetigen released
 * it.
 */
#include "store/Sql.h"

#include "store/DatenbankFehler.h"

#include <QSqlError>
#include <atomic>

namespace Sql {

QSqlQuery ausfuehren(const QSqlDatabase& db, const QString& sql, const QVariantList& werte) {
    QSqlQuery abfrage(db);
    // Forward-only lets the driver drop rows once they have been read; callers can only step
    // forward with next().
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(sql)) throw DatenbankFehler(sql + "\n" + abfrage.lastError().text());
    // Values bind in order to the '?' placeholders, so werte must match them in count and order.
    for (const QVariant& w : werte) abfrage.addBindValue(w);
    if (!abfrage.exec()) throw DatenbankFehler(sql + "\n" + abfrage.lastError().text());
    return abfrage;
}

Anweisung::Anweisung(QSqlDatabase db, QString sql)
    : db_(std::move(db))
    , sql_(std::move(sql)) {}

// The statement is prepared on the first run only; later runs rebind by position and execute the
// same query again.
QVariant Anweisung::ausfuehren(const QVariantList& werte) {
    if (!abfrage_) {
        QSqlQuery abfrage(db_);
        abfrage.setForwardOnly(true);
        if (!abfrage.prepare(sql_)) throw DatenbankFehler(sql_ + "\n" + abfrage.lastError().text());
        abfrage_ = std::move(abfrage);
    }
    for (int i = 0; i < werte.size(); ++i) abfrage_->bindValue(i, werte[i]);
    if (!abfrage_->exec()) throw DatenbankFehler(sql_ + "\n" + abfrage_->lastError().text());
    const QVariant id = abfrage_->lastInsertId();
    // Done with, so that the statement holds nothing open between runs.
    abfrage_->finish();
    return id;
}

QVariant wert(const QSqlDatabase& db, const QString& sql, const QVariantList& werte) {
    QSqlQuery abfrage = ausfuehren(db, sql, werte);
    return abfrage.next() ? abfrage.value(0) : QVariant();
}

// An invalid date gives a null QVariant typed as a string, so the column gets SQL NULL rather than
// empty text.
QVariant datum(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate))
                       : QVariant(QMetaType(QMetaType::QString));
}

QDate datumAus(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // Only the first 10 characters are parsed, so text that continues after YYYY-MM-DD still reads
    // as its date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace Sql

namespace {

// Savepoints nest: a step that keeps its own writes together may run inside a larger one,
// and only the outermost release writes to the file.
std::atomic<int> naechsterSicherungspunkt{0};

// Reports failure by return value rather than by exception, so the destructor can use it; fehler
// may be null when the text is not wanted.
bool ausfuehrenOhneAusnahme(const QSqlDatabase& db, const QString& sql, QString* fehler) {
    QSqlQuery abfrage(db);
    if (abfrage.exec(sql)) return true;
    if (fehler) *fehler = sql + "\n" + abfrage.lastError().text();
    return false;
}

} // namespace

Transaktion::Transaktion(QSqlDatabase db)
    : db_(std::move(db))
    , name_(QString("Sicherungspunkt%1").arg(++naechsterSicherungspunkt)) {
    QString fehler;
    if (!ausfuehrenOhneAusnahme(db_, "SAVEPOINT " + name_, &fehler)) throw DatenbankFehler(fehler);
    offen_ = true;
}

// ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE must follow to close it.
// Failures are ignored because a destructor must not throw.
Transaktion::~Transaktion() {
    if (!offen_) return;
    ausfuehrenOhneAusnahme(db_, "ROLLBACK TO " + name_, nullptr);
    ausfuehrenOhneAusnahme(db_, "RELEASE " + name_, nullptr);
}

// If RELEASE fails, offen_ stays true, so the destructor still rolls back.
void Transaktion::bestaetigen() {
    QString fehler;
    if (!ausfuehrenOhneAusnahme(db_, "RELEASE " + name_, &fehler)) throw DatenbankFehler(fehler);
    offen_ = false;
}
