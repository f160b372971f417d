#pragma once

#include <QStyledItemDelegate>

// The editors of a settings grid, as its columns ask: pick lists and look-up drop-downs,
// input masks, upper case and length limits, numbers in the local notation.
class Datensatzdelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell,
                      const QModelIndex& index) const override;
};
