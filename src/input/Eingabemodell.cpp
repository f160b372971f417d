/*
 * Shows the rows of the logic's position table as a Qt table whose columns follow a list of field
 * names, so that column n shows field felder_[n]. Reads pass through anzeige, which takes the
 * product code and current price from the product a row points to and every other field from the
 * row itself. Numeric fields are right-aligned and formatted with a fixed number of decimals.
 * Edits are parsed and handed to the logic's feldGeaendert, then the row is refreshed and
 * feldUebernommen is emitted. Calculated fields are shaded grey and read-only, and column titles
 * can be replaced by name.
 */
#include "input/Eingabemodell.h"

#include "input/Eingabelogik.h"
#include "shell/Zahlformat.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

namespace {

// Display formats of the grid: decimals per field, thousands separators.
int nachkommastellen(const QString& feld) {
    // A result of -1 marks a field as non-numeric. For such a field, data returns the value
    // unformatted and left-aligned, and setData passes typed text through without parsing.
    if (feld == "TradePrice") return 4;
    if (feld == "ImplVola" || feld == "Basispreis" || feld == "Stueckzinsen" || feld == "Betrag")
        return 3;
    if (feld == "Akt_Preis_Neu" || feld == "AktuellerPreis") return 5;
    if (feld == "Anzahl") return 0;
    return -1;
}

// Only five decimals drop the group separator. With a German default locale, 12345.678 becomes
// "12345,67800" at five decimals, but "12.345,678" at three.
QString zahlText(double wert, int stellen) {
    const QLocale l;
    return stellen == 5 ? l.toString(wert, 'f', 5).remove(l.groupSeparator())
                        : l.toString(wert, 'f', stellen);
}

} // namespace

// The column order is the order of felder, and every column index is an index into felder_.
Eingabemodell::Eingabemodell(Eingabelogik& logik, QStringList felder, QObject* parent)
    : QAbstractTableModel(parent)
    , logik_(logik)
    , felder_(std::move(felder)) {}

const QStringList& Eingabemodell::standardfelder() {
    static const QStringList felder = {
        "Typ",        "Prod_Neu",     "Prod_Bezeichnung", "Handelstag",   "SettlementDays",
        "Laufzeit",   "Basispreis",   "Anzahl",           "TradePrice",   "LS",
        "ProduktArt", "BruttoNetto",  "Stueckzinsen",     "Betrag",       "Laufzeit_Tage",
        "ImplVola",   "MarginKlasse", "MarginGruppe",     "Akt_Preis_Neu"};
    return felder;
}

// These fields get the grey background in data and lose the editable flag in flags.
bool Eingabemodell::istBerechnet(const QString& feld) {
    static const QStringList berechnet = {"ImplVola",      "Stueckzinsen",    "Betrag",
                                          "MarginKlasse",  "MarginGruppe",    "Laufzeit_Tage",
                                          "Akt_Preis_Neu", "Prod_Bezeichnung"};
    return berechnet.contains(feld);
}

// The title is stored even for a field that is not a column. headerData falls back to the field
// name itself when no title is set.
void Eingabemodell::titelSetzen(const QString& feld, const QString& titel) {
    titel_.insert(feld, titel);
    const int spalte = spalteVon(feld);
    if (spalte >= 0) emit headerDataChanged(Qt::Horizontal, spalte, spalte);
}

// The table is flat, so any valid parent has no children.
int Eingabemodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : logik_.tabelle().anzahl();
}

int Eingabemodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(felder_.size());
}

// The product code and current price come from the linked product rather than the row. A row
// without a product shows them empty.
QVariant Eingabemodell::anzeige(int zeile, const QString& feld) const {
    const Position& z = logik_.tabelle().zeile(zeile);
    const Produktsatz* p = logik_.produktVon(z);
    if (feld == "Prod_Neu") return p ? p->Produkt : QString();
    if (feld == "Akt_Preis_Neu") return p ? QVariant(p->AktPreis) : QVariant();
    return z.wert(feld);
}

QVariant Eingabemodell::data(const QModelIndex& index, int role) const {
    // An index beyond the current row count gives an empty value, not a row lookup.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const QString& feld = felder_[index.column()];
    if (role == Qt::BackgroundRole && istBerechnet(feld)) return QBrush(QColor(226, 226, 226));
    if (role == Qt::TextAlignmentRole && nachkommastellen(feld) >= 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const QVariant wert = anzeige(index.row(), feld);
    const int stellen = nachkommastellen(feld);
    if (stellen < 0 || wert.isNull()) return wert;
    // In the editor, zero starts as empty text. setData turns empty text back into 0, so the value
    // survives a round trip.
    if (role == Qt::EditRole) return wert.toDouble() == 0 ? QVariant(QString()) : wert;
    return zahlText(wert.toDouble(), stellen);
}

bool Eingabemodell::setData(const QModelIndex& index, const QVariant& wert, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const QString& feld = felder_[index.column()];
    QVariant neu = wert;
    // Numeric fields typed as text are parsed with zahlLesen, and blank text counts as 0. Text
    // that cannot be read is refused before the logic sees it.
    if (nachkommastellen(feld) >= 0 && wert.typeId() == QMetaType::QString) {
        const std::optional<double> zahl =
            wert.toString().trimmed().isEmpty() ? 0.0 : zahlLesen(wert.toString());
        if (!zahl) return false;
        neu = *zahl;
    }
    const bool angenommen = logik_.feldGeaendert(index.row(), feld, neu);
    // The row is refreshed whether or not the edit was accepted, so the view shows whatever the
    // row holds after the attempt.
    zeileAktualisieren(index.row());
    if (angenommen) emit feldUebernommen(index.row(), feld);
    return angenommen;
}

Qt::ItemFlags Eingabemodell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const QString& feld = felder_[index.column()];
    // A cell is editable only when it is not calculated and is either the product code or a stored
    // position field.
    const bool editierbar =
        !istBerechnet(feld) && (feld == "Prod_Neu" || Position::felder().contains(feld));
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled |
           (editierbar ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant Eingabemodell::headerData(int abschnitt, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers are 1-based: row 0 shows 1.
    if (o == Qt::Vertical) return abschnitt + 1;
    const QString feld = felder_.value(abschnitt);
    return titel_.value(feld, feld);
}

// A full reset, so views ask again for row and column counts and every cell.
void Eingabemodell::neuLaden() {
    beginResetModel();
    endResetModel();
}

// An out-of-range row is ignored; otherwise every column of the row is signalled as changed.
void Eingabemodell::zeileAktualisieren(int zeile) {
    if (zeile >= 0 && zeile < rowCount())
        emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}
