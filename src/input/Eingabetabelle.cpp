/*
 * Keeps the table Eingabe and its in-memory rows in step. The column list is Position::felder() in
 * one fixed order for SELECT, UPDATE and INSERT, so values are matched by position. The UPDATE and
 * INSERT statements are built once in the constructor and run with bound values; deletions run
 * directly.
 */
#include "input/Eingabetabelle.h"

#include "store/Sql.h"

#include <QSqlRecord>
#include <algorithm>

namespace {

QString spaltenliste() {
    return Position::felder().join(", ");
}

// The values come in the order of Position::felder(), matching spaltenliste and zuweisungen.
QVariantList werte(const Position& p) {
    QVariantList w;
    for (const QString& feld : Position::felder()) w << p.wert(feld);
    return w;
}

QString zuweisungen() {
    QStringList z;
    for (const QString& feld : Position::felder()) z << feld + " = ?";
    return z.join(", ");
}

} // namespace

// The UPDATE binds every field and then the rowid last, which buchen appends after the field
// values.
Eingabetabelle::Eingabetabelle(QSqlDatabase db)
    : db_(db)
    , buchung_(db, "UPDATE Eingabe SET " + zuweisungen() + " WHERE rowid = ?")
    , einfuegung_(db, "INSERT INTO Eingabe (" + spaltenliste() + ") VALUES (" +
                          QStringList(Position::felder().size(), "?").join(", ") + ")") {}

void Eingabetabelle::laden() {
    zeilen_.clear();
    QSqlQuery q =
        Sql::ausfuehren(db_, "SELECT rowid, " + spaltenliste() + " FROM Eingabe ORDER BY rowid");
    while (q.next()) {
        Position p;
        p.rowid = q.value(0).toLongLong();
        // Column 0 is the rowid, so field i sits at column i + 1.
        for (int i = 0; i < Position::felder().size(); ++i)
            p.setzen(Position::felder()[i], q.value(i + 1));
        zeilen_.push_back(p);
    }
}

void Eingabetabelle::buchen(int i) {
    const Position& p = zeile(i);
    QVariantList w = werte(p);
    w << p.rowid;
    buchung_.ausfuehren(w);
}

int Eingabetabelle::anhaengen(Position p) {
    if (p.LfdNr <= 0) p.LfdNr = naechsteLfdNr();
    // The new rowid comes from the insert and ties the row to its table row for later updates and
    // deletes.
    p.rowid = einfuegung_.ausfuehren(werte(p)).toLongLong();
    zeilen_.push_back(p);
    return anzahl() - 1;
}

// The calculation pairs the legs of a hedge by this number, so every row
// needs its own: 1..n in the order the rows arrive, as an auto number.
int Eingabetabelle::naechsteLfdNr() const {
    // For rows numbered 1, 2 and 5 the next number is 6; gaps are not reused, and an empty table
    // starts at 1.
    int hoechste = 0;
    for (const Position& z : zeilen_) hoechste = std::max(hoechste, z.LfdNr);
    return hoechste + 1;
}

void Eingabetabelle::loeschen(int i) {
    // The row is deleted from the table first, then from the list, so both keep the same order.
    Sql::ausfuehren(db_, "DELETE FROM Eingabe WHERE rowid = ?", {zeile(i).rowid});
    zeilen_.erase(zeilen_.begin() + i);
}

void Eingabetabelle::alleLoeschen() {
    Sql::ausfuehren(db_, "DELETE FROM Eingabe");
    zeilen_.clear();
}
