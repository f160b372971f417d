/*
 * Builds a toolbar of symbol buttons from the requested Knopf values, in the order given. Each
 * button's action is named after its enum number. A press first moves the grid's current row when
 * the button is a move button, then emits gedrueckt. Beschriften sets tooltips from the label
 * file, using the action name as the key.
 */
#include "shell/Navigator.h"

#include "shell/IniDatei.h"
#include "shell/Programm.h"

#include <QAction>
#include <QTableView>

namespace {
const char* const kZeichen[] = {"|<", "<", ">", ">|", "+", "−", "✎", "✓", "✗", "⟳"};
}

Navigator::Navigator(QTableView* gitter, std::initializer_list<Knopf> knoepfe, QWidget* eltern)
    : QToolBar(eltern)
    , gitter_(gitter) {
    setObjectName("Navigator");
    for (Knopf k : knoepfe) {
        // kZeichen is indexed by the enum value, so the order of its entries must follow Knopf.
        QAction* a = addAction(QString::fromUtf8(kZeichen[k]));
        a->setObjectName("Navigator_" + QString::number(k));
        // 24 pixels a button: four in 96, all ten in 240.
        if (QWidget* knopf = widgetForAction(a)) knopf->setFixedWidth(24);
        // The move happens before the signal, so a receiver already sees the new current row.
        connect(a, &QAction::triggered, this, [this, k] {
            bewegen(k);
            emit gedrueckt(k);
        });
    }
    setStyleSheet("QToolBar { spacing: 0px; padding: 0px; }");
    Beschriften();
}

QAction* Navigator::aktion(Knopf k) const {
    // Actions created by addAction(text) are children of the toolbar, which is why findChild finds
    // them by name.
    return findChild<QAction*>("Navigator_" + QString::number(k));
}

void Navigator::Beschriften() {
    const IniDatei labels(Programm::instanz().labeldatei);
    // Falls back to the button's symbol when the label file lacks the key. Being public, it can be
    // called again to relabel.
    for (QAction* a : actions())
        a->setToolTip(labels.text("Allgemein", a->objectName(), a->text()));
}

void Navigator::bewegen(Knopf k) {
    QAbstractItemModel* m = gitter_->model();
    // Buttons after Letzter are not moves and only reach the window through the signal.
    if (!m || m->rowCount() == 0 || k > Letzter) return;
    // row() is -1 with no current index; Naechster then gives 0, and Vorheriger gives max(-2, 0) =
    // 0.
    const int jetzt = gitter_->currentIndex().row();
    const int ziel = k == Erster      ? 0
                     : k == Letzter   ? m->rowCount() - 1
                     : k == Naechster ? std::min(jetzt + 1, m->rowCount() - 1)
                                      : std::max(jetzt - 1, 0);
    // Keeps the current column, or uses column 0 when none is current.
    gitter_->setCurrentIndex(m->index(ziel, std::max(0, gitter_->currentIndex().column())));
}
