/*
 * Builds, fills and reads back the cell editors of a grid whose model is a Datensatzmodell, taking
 * each editor's kind and limits from the Gitterspalte of the cell's column. createEditor picks a
 * combo box when the column yields list entries and a line edit otherwise. setEditorData puts the
 * model's edit value into that editor, and setModelData hands its text back to the model's
 * setData.
 */
#include "refdata/Datensatzdelegate.h"

#include "refdata/Datensatzmodell.h"
#include "shell/Grossschrift.h"
#include "shell/Zahlformat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

namespace {

// Null when the index belongs to another model, so every method below has to cope with a missing
// column.
const Gitterspalte* spalteVon(const QModelIndex& index) {
    const auto* m = qobject_cast<const Datensatzmodell*>(index.model());
    return m ? &m->spalte(index.column()) : nullptr;
}

} // namespace

QWidget* Datensatzdelegate::createEditor(QWidget* eltern, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    const Gitterspalte* s = spalteVon(index);
    // Without a column there is no editor, and the cell is not edited.
    if (!s) return nullptr;
    // The entries are asked for here, at each opening, so a look-up column's list is read afresh
    // every time.
    if (const QStringList eintraege = s->eintraege(); !eintraege.isEmpty()) {
        auto* box = new QComboBox(eltern);
        box->setObjectName("Auswahl_" + s->feld);
        box->setEditable(!s->nurAuswahl);
        // Text typed into an editable box is not added to its list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(eintraege);
        box->setMaxVisibleItems(s->zeilen);
        return box;
    }
    auto* zeile = new QLineEdit(eltern);
    zeile->setObjectName("Eingabe_" + s->feld);
    zeile->setFrame(false);
    if (!s->maske.isEmpty()) zeile->setInputMask(s->maske);
    if (s->gross) zeile->setValidator(new Grossschrift(zeile));
    if (s->laenge > 0) zeile->setMaxLength(s->laenge);
    return zeile;
}

void Datensatzdelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const Gitterspalte* s = spalteVon(index);
    const QVariant wert = index.data(Qt::EditRole);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // Matching ignores case and surrounding blanks. With no match the index is -1 and the
        // selection is cleared, and an editable box then shows the stored text as it is.
        const int i = box->findText(wert.toString().trimmed(), Qt::MatchFixedString);
        box->setCurrentIndex(i);
        if (i < 0 && box->isEditable()) box->setEditText(wert.toString());
        return;
    }
    auto* zeile = qobject_cast<QLineEdit*>(editor);
    if (!zeile || !s) return;
    // A number column shows up to 15 significant digits without group separators. In a locale with
    // comma decimals and dot grouping, 1234.5 is edited as "1234,5" rather than "1.234,5".
    const bool zahl = !s->format.isEmpty() && !wert.isNull() && wert.toString() != "";
    zeile->setText(
        zahl ? QLocale().toString(wert.toDouble(), 'g', 15).remove(QLocale().groupSeparator())
             : wert.toString());
}

// A number column takes only a number (or nothing); anything else keeps the cell as it was.
void Datensatzdelegate::setModelData(QWidget* editor, QAbstractItemModel* modell,
                                     const QModelIndex& index) const {
    const Gitterspalte* s = spalteVon(index);
    QString text;
    if (auto* box = qobject_cast<QComboBox*>(editor))
        text = box->currentText();
    else if (auto* zeile = qobject_cast<QLineEdit*>(editor))
        text = zeile->text();
    if (s && !s->format.isEmpty() && !text.trimmed().isEmpty() && !zahlLesen(text)) return;
    modell->setData(index, text, Qt::EditRole);
}
