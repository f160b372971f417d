/*
 * Keeps the rows of one database table in memory and runs a grid's edit cycle over them. laden
 * reads the rowid and the chosen fields. setzen and einfuegen put a row in edit after posting any
 * other row, saving a copy of it. buchen runs the vorDemBuchen check, then inserts or updates the
 * row and records the change in the reference history within one transaction, while verwerfen
 * restores the copy. Only one row is in edit at a time; its position is held in bearbeitet_, which
 * is -1 when none is.
 */
#include "refdata/Datensatztabelle.h"

#include "history/Referenzhistorie.h"
#include "shell/Zahlformat.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlQuery>

namespace {

// Looks the column's type up in the schema; a table or field the schema does not list counts as
// text.
Schema::Typ spaltentyp(const QString& tabelle, const QString& feld) {
    for (const Schema::Tabelle& t : Schema::tabellen())
        if (t.name == tabelle)
            for (const Schema::Spalte& s : t.spalten)
                if (s.name == feld) return s.typ;
    return Schema::Typ::Text;
}

} // namespace

Datensatztabelle::Datensatztabelle(QSqlDatabase db, QString tabelle, QStringList felder)
    : db_(std::move(db))
    , tabelle_(std::move(tabelle))
    , felder_(std::move(felder)) {}

void Datensatztabelle::laden(const QString& bedingung, const QVariantList& werte,
                             const QString& ordnung) {
    bedingung_ = bedingung;
    werte_ = werte;
    ordnung_ = ordnung;
    // The rowid comes first, so field i of felder_ is column i + 1 of the result.
    QString sql = "SELECT rowid, " + felder_.join(", ") + " FROM " + tabelle_;
    if (!bedingung.isEmpty()) sql += " WHERE " + bedingung;
    if (!ordnung.isEmpty()) sql += " ORDER BY " + ordnung;
    QSqlQuery q = Sql::ausfuehren(db_, sql, werte);
    saetze_.clear();
    while (q.next()) {
        Satz s{q.value(0).toLongLong(), {}};
        for (int i = 0; i < felder_.size(); ++i) s.werte.push_back(q.value(i + 1));
        saetze_.push_back(std::move(s));
    }
    // A reload drops any edit without writing it.
    bearbeitet_ = -1;
    schluesselVorher_.clear();
}

int Datensatztabelle::index(const QString& feld) const {
    return static_cast<int>(felder_.indexOf(feld));
}

QVariant Datensatztabelle::wert(int zeile, const QString& feld) const {
    const int i = index(feld);
    if (zeile < 0 || zeile >= anzahl() || i < 0) return {};
    return saetze_[size_t(zeile)].werte[size_t(i)];
}

// Texts typed into a number column read with the local or the C decimal point; an empty text
// is an empty value.
QVariant Datensatztabelle::umwandeln(const QString& feld, const QVariant& wert) const {
    const Schema::Typ typ = spaltentyp(tabelle_, feld);
    if (typ == Schema::Typ::Text || typ == Schema::Typ::Datum) return wert.toString();
    if (wert.typeId() == QMetaType::QString) {
        const std::optional<double> x = zahlLesen(wert.toString());
        // Text that does not read as a number, the empty text included, becomes a null value.
        if (!x) return {};
        // An integer column rounds to the nearest whole number, halves away from zero: a typed 2.5
        // is stored as 3.
        return typ == Schema::Typ::Zahl ? QVariant(*x) : QVariant(qint64(std::llround(*x)));
    }
    if (wert.isNull()) return {};
    return typ == Schema::Typ::Zahl ? QVariant(wert.toDouble()) : QVariant(wert.toLongLong());
}

void Datensatztabelle::bearbeitungBeginnen(int zeile) {
    bearbeitet_ = zeile;
    // The copy lets verwerfen restore the row; its rowid of 0 tells verwerfen to remove a new row
    // instead.
    vorher_ = saetze_[size_t(zeile)];
    // With no key field set, or for a new row, the key before the edit is empty.
    schluesselVorher_ = schluessel.isEmpty() || vorher_.rowid == 0
                            ? QString()
                            : wert(zeile, schluessel).toString().trimmed().toUpper();
}

bool Datensatztabelle::setzen(int zeile, const QString& feld, const QVariant& wert) {
    const int i = index(feld);
    if (zeile < 0 || zeile >= anzahl() || i < 0) return false;
    // Only the first change of a row starts its edit. When another row is in edit and its post is
    // refused, this change is not made.
    if (bearbeitet_ != zeile) {
        if (bearbeitet_ >= 0 && !buchen()) return false;
        bearbeitungBeginnen(zeile);
    }
    saetze_[size_t(zeile)].werte[size_t(i)] = umwandeln(feld, wert);
    return true;
}

int Datensatztabelle::einfuegen(const QVariantList& felderUndWerte) {
    if (bearbeitet_ >= 0 && !buchen()) return -1;
    // A new row has rowid 0 and one null value per field.
    saetze_.push_back({0, Zeile(size_t(felder_.size()))});
    const int neu = anzahl() - 1;
    // The edit starts before the given values are filled in, so the saved copy is the empty row.
    bearbeitungBeginnen(neu);
    for (int i = 0; i + 1 < felderUndWerte.size(); i += 2)
        saetze_.back().werte[size_t(index(felderUndWerte[i].toString()))] = felderUndWerte[i + 1];
    return neu;
}

bool Datensatztabelle::buchen() {
    if (bearbeitet_ < 0) return true;
    // The check runs before the values are copied, so whatever it changes is written.
    if (vorDemBuchen && !vorDemBuchen(bearbeitet_)) return false;
    Satz& s = saetze_[size_t(bearbeitet_)];
    QVariantList werte(s.werte.begin(), s.werte.end());
    Transaktion transaktion(db_);
    qint64 rowid = s.rowid;
    // A rowid of 0 means the row is not yet in the table: it is inserted and takes the rowid the
    // database assigns.
    if (rowid == 0) {
        const QString platzhalter = QStringList(felder_.size(), "?").join(", ");
        const QSqlQuery q = Sql::ausfuehren(db_,
                                            "INSERT INTO " + tabelle_ + " (" + felder_.join(", ") +
                                                ") VALUES (" + platzhalter + ")",
                                            werte);
        rowid = q.lastInsertId().toLongLong();
    } else {
        QStringList zuweisungen;
        for (const QString& f : felder_) zuweisungen << f + " = ?";
        // The rowid is bound last, to the placeholder of the WHERE clause.
        werte << s.rowid;
        Sql::ausfuehren(
            db_, "UPDATE " + tabelle_ + " SET " + zuweisungen.join(", ") + " WHERE rowid = ?",
            werte);
    }
    // The history entry is written in the same transaction as the row.
    Referenzhistorie::Einstellung_Aufzeichnen(db_, {tabelle_});
    transaktion.bestaetigen();
    // The row's in-memory state changes only after the commit.
    s.rowid = rowid;
    bearbeitet_ = -1;
    schluesselVorher_.clear();
    return true;
}

void Datensatztabelle::verwerfen() {
    if (bearbeitet_ < 0) return;
    if (vorher_.rowid == 0)
        saetze_.erase(saetze_.begin() + bearbeitet_);
    else
        saetze_[size_t(bearbeitet_)] = vorher_;
    bearbeitet_ = -1;
    schluesselVorher_.clear();
}

QVariant Datensatztabelle::gespeicherterWert(int zeile, const QString& feld) const {
    if (!gespeichert(zeile) || index(feld) < 0) return {};
    return Sql::wert(db_, "SELECT " + feld + " FROM " + tabelle_ + " WHERE rowid = ?",
                     {saetze_[size_t(zeile)].rowid});
}

void Datensatztabelle::loeschen(int zeile) {
    if (zeile < 0 || zeile >= anzahl()) return;
    // Removing the row in edit discards its changes first; a new row then leaves the vector, which
    // can shorten it to zeile rows or fewer.
    if (zeile == bearbeitet_) verwerfen();
    if (zeile >= anzahl()) return; // it was a new row and is gone
    // Only a row that is in the table needs a DELETE.
    if (saetze_[size_t(zeile)].rowid != 0)
        Sql::ausfuehren(db_, "DELETE FROM " + tabelle_ + " WHERE rowid = ?",
                        {saetze_[size_t(zeile)].rowid});
    saetze_.erase(saetze_.begin() + zeile);
    // The row in edit moves up one place when a row before it goes.
    if (bearbeitet_ > zeile) --bearbeitet_;
}

int Datensatztabelle::suchen(const QString& text, const QString& feld) const {
    const int i = index(feld);
    if (i < 0) return -1;
    // Searches the loaded rows in memory, in their current order, including values not yet posted.
    for (int z = 0; z < anzahl(); ++z)
        if (saetze_[size_t(z)].werte[size_t(i)].toString().startsWith(text, Qt::CaseInsensitive))
            return z;
    return -1;
}

bool Datensatztabelle::vorhanden(const QString& feld, const QString& wert) const {
    return Sql::wert(db_,
                     "SELECT count(*) FROM " + tabelle_ + " WHERE " + feld + " = ? COLLATE NOCASE",
                     {wert})
               .toInt() > 0;
}

bool Datensatztabelle::anderswoVorhanden(int zeile, const QString& feld,
                                         const QVariant& wert) const {
    if (zeile < 0 || zeile >= anzahl() || index(feld) < 0) return false;
    // Compares exactly, unlike the NOCASE match in vorhanden, and leaves out the row's own stored
    // record by its rowid.
    return Sql::wert(db_,
                     "SELECT count(*) FROM " + tabelle_ + " WHERE " + feld + " = ? AND rowid <> ?",
                     {wert, saetze_[size_t(zeile)].rowid})
               .toInt() > 0;
}
