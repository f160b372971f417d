#pragma once

// Typing into the grid of a window over a reference table, as a user does.

#include "refdata/Stammdatenfenster.h"
#include "shell/Datengitter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// Types into a cell of a settings grid through its editor and confirms the cell with Enter.
inline void eingeben(Stammdatenfenster* f, int zeile, const QString& feld, const QString& text) {
    Datengitter* g = f->gitter();
    const QModelIndex index = f->modell()->index(zeile, f->modell()->spalteVon(feld));
    g->setCurrentIndex(index);
    g->edit(index);
    QWidget* editor = g->indexWidget(index);
    QVERIFY2(editor, qPrintable(feld));
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->isEditable()) {
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            box->setCurrentIndex(box->findText(text));
        }
    } else if (auto* zeile_ = qobject_cast<QLineEdit*>(editor)) {
        zeile_->selectAll();
        QTest::keyClicks(zeile_, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}
