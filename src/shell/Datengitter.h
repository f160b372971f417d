#pragma once

#include <QTableView>

// A grid whose open cell editor a menu, a button or closing the window can commit or discard,
// as a data grid posts or cancels the cell being typed.
class Datengitter : public QTableView {
public:
    using QTableView::QTableView;
    bool bearbeitet() const { return state() == EditingState; }
    void bearbeitungBuchen() {
        if (state() != EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    void bearbeitungVerwerfen() {
        if (state() != EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
};
