/*
 * Presents the rows of a Datensatztabelle as a flat Qt table whose columns are the Gitterspalte
 * entries. Each cell is read by field name from the table, and edits are written back through the
 * table's setzen. The row count comes from the table, so after the table reloads, gains or loses
 * rows, neuLaden must reset the model. The model starts read-only; schreibgeschuetzt(false) makes
 * cells editable and lets setData through.
 */
#include "refdata/Datensatzmodell.h"

#include "refdata/Datensatztabelle.h"
#include "shell/Zahlformat.h"

#include <QFont>

Datensatzmodell::Datensatzmodell(Datensatztabelle& tabelle, std::vector<Gitterspalte> spalten,
                                 QObject* eltern)
    : QAbstractTableModel(eltern)
    , t_(tabelle)
    , spalten_(std::move(spalten)) {}

// Linear search by exact field name; -1 when no column shows the field.
int Datensatzmodell::spalteVon(const QString& feld) const {
    for (size_t i = 0; i < spalten_.size(); ++i)
        if (spalten_[i].feld == feld) return int(i);
    return -1;
}

int Datensatzmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : t_.anzahl();
}

int Datensatzmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(spalten_.size());
}

QVariant Datensatzmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Gitterspalte& s = spalte(index.column());
    const QVariant wert = t_.wert(index.row(), s.feld);
    // Editors get the stored value unformatted; only the display role formats numbers.
    if (role == Qt::EditRole) return wert;
    if (role == Qt::DisplayRole) {
        if (!s.format.isEmpty() && !wert.isNull() && wert.toString() != "")
            return zahlAnzeigen(wert.toDouble(), s.format);
        return wert.toString();
    }
    // Number columns, those with a format, are right-aligned.
    if (role == Qt::TextAlignmentRole && !s.format.isEmpty())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole && index.row() == t_.bearbeiteteZeile()) {
        QFont f;
        f.setItalic(true); // a row in edit, not yet posted
        return f;
    }
    return {};
}

bool Datensatzmodell::setData(const QModelIndex& index, const QVariant& wert, int role) {
    if (!index.isValid() || role != Qt::EditRole || schreibgeschuetzt_) return false;
    const Gitterspalte& s = spalte(index.column());
    QVariant neu = wert;
    // Upper case is applied before truncation: a column with gross and laenge 3 turns "abcd" into
    // "ABC".
    if (s.gross) neu = wert.toString().toUpper();
    if (s.laenge > 0) neu = neu.toString().left(s.laenge);
    // An unchanged value reports success without starting an edit of the row.
    if (t_.wert(index.row(), s.feld) == neu) return true;
    // Remembered before setzen, because setzen first posts any other row in edit; that row loses
    // its italics and must be repainted too.
    const int vorher = t_.bearbeiteteZeile();
    if (!t_.setzen(index.row(), s.feld, neu)) return false;
    if (vorher >= 0 && vorher != index.row())
        emit dataChanged(this->index(vorher, 0), this->index(vorher, columnCount() - 1));
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags Datensatzmodell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!schreibgeschuetzt_) f |= Qt::ItemIsEditable;
    return f;
}

QVariant Datensatzmodell::headerData(int abschnitt, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && abschnitt >= 0 &&
        abschnitt < columnCount())
        return spalte(abschnitt).titel.isEmpty() ? spalte(abschnitt).feld : spalte(abschnitt).titel;
    return QAbstractTableModel::headerData(abschnitt, o, role);
}

void Datensatzmodell::neuLaden() {
    beginResetModel();
    endResetModel();
}

void Datensatzmodell::titelGeaendert() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
