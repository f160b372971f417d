#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// The rows of one reference table in memory, with the edit cycle of a data
// grid: the first change of a row starts its edit, posting writes it to the
// table at once (or is refused by the check and leaves the row in edit),
// cancelling restores it. Several thousand rows stay fluid: nothing is read
// again per cell or per search.
class Datensatztabelle {
public:
    using Zeile = std::vector<QVariant>; // by the position of the field in felder()

    // The fields shown and edited; the table's other columns are left alone.
    Datensatztabelle(QSqlDatabase db, QString tabelle, QStringList felder);

    // Reads the rows: "SELECT … FROM <tabelle> [WHERE bedingung] [ORDER BY ordnung]".
    void laden(const QString& bedingung = {}, const QVariantList& werte = {},
               const QString& ordnung = {});
    // Reads them again with the last condition and order.
    void neuLaden() { laden(bedingung_, werte_, ordnung_); }

    QSqlDatabase db() const { return db_; }
    const QString& tabelle() const { return tabelle_; }
    const QStringList& felder() const { return felder_; }
    int anzahl() const { return static_cast<int>(saetze_.size()); }
    QVariant wert(int zeile, const QString& feld) const;
    QString text(int zeile, const QString& feld) const { return wert(zeile, feld).toString(); }

    // Changes a field (converted to the column's type). A row in edit other than this one is
    // posted first; false when that post was refused.
    bool setzen(int zeile, const QString& feld, const QVariant& wert);
    // A new row at the end, in edit, not yet in the table.
    int einfuegen(const QVariantList& felderUndWerte = {});
    // Writes the row in edit. False when the check refused it: the row stays in edit with the
    // user's values.
    bool buchen();
    // The row in edit returns to what it was; a new one goes away.
    void verwerfen();
    int bearbeiteteZeile() const { return bearbeitet_; }
    bool neuerSatz() const { return bearbeitet_ >= 0 && saetze_[size_t(bearbeitet_)].rowid == 0; }
    // The key of the row in edit as it was before the edit started, upper case; empty for a
    // new row.
    QString schluesselVorBearbeitung() const { return schluesselVorher_; }

    // Is the row in the table (posted at least once)?
    bool gespeichert(int zeile) const {
        return zeile >= 0 && zeile < anzahl() && saetze_[size_t(zeile)].rowid != 0;
    }
    // The field as the table holds it, whatever has been typed into the row since; invalid
    // for a row that is not in the table.
    QVariant gespeicherterWert(int zeile, const QString& feld) const;

    // Removes the row from the table and from memory (a cascade runs before it, in the
    // caller's transaction).
    void loeschen(int zeile);
    // The first row whose field begins with the text, ignoring case; -1 when none.
    int suchen(const QString& text, const QString& feld) const;
    // Does the whole table (not only the rows loaded) hold a row whose field is this value,
    // ignoring case?
    bool vorhanden(const QString& feld, const QString& wert) const;
    // Does a row of the whole table other than this one hold exactly this value in the field?
    bool anderswoVorhanden(int zeile, const QString& feld, const QVariant& wert) const;

    // The field whose value the row in edit is known by.
    QString schluessel;
    // Runs before a row is written; may change its values; false refuses the post.
    std::function<bool(int zeile)> vorDemBuchen;

private:
    struct Satz {
        qint64 rowid = 0; // 0: not yet in the table
        Zeile werte;
    };
    int index(const QString& feld) const;
    QVariant umwandeln(const QString& feld, const QVariant& wert) const;
    void bearbeitungBeginnen(int zeile);

    QSqlDatabase db_;
    QString bedingung_;
    QVariantList werte_;
    QString ordnung_;
    QString tabelle_;
    QStringList felder_;
    std::vector<Satz> saetze_;
    int bearbeitet_ = -1;
    Satz vorher_;
    QString schluesselVorher_;
};
