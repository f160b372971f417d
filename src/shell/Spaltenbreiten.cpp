/*
 * Fits the column widths of a table or tree view to their titles and contents, and reacts to the
 * model's signals. Wholesale changes fit every column, while added or changed rows only widen
 * columns. A column the user drags by mouse becomes manual and is no longer fitted, until its
 * handle is double-clicked. setzt_ tells this object's own resizes apart from others, and breiten_
 * remembers the last known width of each column.
 */
#include "shell/Spaltenbreiten.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace {

// Widening looks at this many changed rows at most: a paste of thousands of rows waits for the
// next full fit rather than slowing the grid down.
constexpr int kZeilenJeAenderung = 200;

} // namespace

Spaltenbreiten* Spaltenbreiten::anbringen(QTableView* gitter) {
    return anbringen(gitter, gitter->horizontalHeader());
}

Spaltenbreiten* Spaltenbreiten::anbringen(QTreeView* baum) {
    return anbringen(baum, baum->header());
}

Spaltenbreiten* Spaltenbreiten::anbringen(QAbstractItemView* ansicht, QHeaderView* kopf) {
    // At most one instance is attached per header; a second call returns the one already attached.
    if (auto* da = kopf->findChild<Spaltenbreiten*>(QString(), Qt::FindDirectChildrenOnly))
        return da;
    return new Spaltenbreiten(ansicht, kopf);
}

// Connected after the view itself: the view knows the new rows when the columns are fitted. It
// goes with the header, before a model the view owns says goodbye.
Spaltenbreiten::Spaltenbreiten(QAbstractItemView* ansicht, QHeaderView* kopf)
    : QObject(kopf)
    , ansicht_(ansicht)
    , kopf_(kopf) {
    const QAbstractItemModel* m = ansicht_->model();
    // Resets, layout changes and new columns refit every column.
    connect(m, &QAbstractItemModel::modelReset, this, &Spaltenbreiten::anpassen);
    connect(m, &QAbstractItemModel::layoutChanged, this, &Spaltenbreiten::anpassen);
    connect(m, &QAbstractItemModel::columnsInserted, this, &Spaltenbreiten::anpassen);
    connect(m, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation richtung, int erste, int letzte) {
                if (richtung != Qt::Horizontal) return;
                for (int s = erste; s <= letzte; ++s) spalteAnpassen(s);
            });
    connect(m, &QAbstractItemModel::rowsInserted, this,
            [this, m](const QModelIndex& eltern, int erste, int letzte) {
                const int spalten = m->columnCount(eltern);
                if (spalten > 0)
                    wachsen(m->index(erste, 0, eltern), m->index(letzte, spalten - 1, eltern));
            });
    connect(m, &QAbstractItemModel::dataChanged, this, &Spaltenbreiten::wachsen);
    connect(kopf_, &QHeaderView::sectionResized, this, [this](int spalte, int alt, int neu) {
        // Ignores the resizes that setzen makes itself.
        if (setzt_) return;
        // maustaste_ is set by the event filter while a button is held on the header, so only a
        // drag counts as a manual change.
        if (maustaste_) {
            vonHand_.insert(spalte);
            breiten_[spalte] = neu;
        } else if (alt == 0 && neu > 0) {
            spalteAnpassen(spalte); // shown again: now its title can be measured
        }
    });
    connect(kopf_, &QHeaderView::sectionHandleDoubleClicked, this, [this](int spalte) {
        // A double-click on the handle returns the column to automatic fitting.
        vonHand_.remove(spalte);
        spalteAnpassen(spalte);
    });
    kopf_->viewport()->installEventFilter(this);
    anpassen();
}

void Spaltenbreiten::mindestbreite(int breite) {
    mindestbreite_ = breite;
    anpassen();
}

void Spaltenbreiten::mindestbreite(int spalte, int breite) {
    mindestbreiten_.insert(spalte, breite);
    spalteAnpassen(spalte);
}

void Spaltenbreiten::vonHand(int spalte, int breite) {
    vonHand_.insert(spalte);
    setzen(spalte, breite);
}

void Spaltenbreiten::anpassen() {
    for (int s = 0; s < kopf_->count(); ++s) spalteAnpassen(s);
}

bool Spaltenbreiten::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonPress) maustaste_ = true;
    if (ereignis->type() == QEvent::MouseButtonRelease) maustaste_ = false;
    // The filter only observes; it never consumes an event.
    return QObject::eventFilter(objekt, ereignis);
}

bool Spaltenbreiten::automatisch(int spalte) const {
    // Columns in Stretch, Fixed or ResizeToContents mode are left to the header.
    return !vonHand_.contains(spalte) &&
           kopf_->sectionResizeMode(spalte) == QHeaderView::Interactive;
}

// A hidden column has no size of its own to ask for.
int Spaltenbreiten::breite(int spalte) const {
    // A hidden column reports size 0, so the remembered width is preferred.
    return breiten_.value(spalte, kopf_->sectionSize(spalte));
}

int Spaltenbreiten::mindestens(int spalte) const {
    return mindestbreiten_.value(spalte, mindestbreite_);
}

void Spaltenbreiten::setzen(int spalte, int breite) {
    breiten_.insert(spalte, breite);
    // The flag brackets the resize so that the sectionResized handler ignores it.
    setzt_ = true;
    kopf_->resizeSection(spalte, breite);
    setzt_ = false;
}

// A hidden column's title measures nothing; it is fitted when it is shown.
void Spaltenbreiten::spalteAnpassen(int spalte) {
    if (!automatisch(spalte) || kopf_->isSectionHidden(spalte)) return;
    // Takes the largest of the minimum, the title's size hint and the content's size hint.
    setzen(spalte, std::max({mindestens(spalte), kopf_->sectionSizeHint(spalte),
                             ansicht_->sizeHintForColumn(spalte)}));
}

void Spaltenbreiten::wachsen(const QModelIndex& oben, const QModelIndex& unten) {
    if (!oben.isValid() || !unten.isValid()) return;
    const auto* gitter = qobject_cast<const QTableView*>(ansicht_);
    // Adds one pixel for the grid line when a table view draws its grid.
    const int linie = gitter && gitter->showGrid() ? 1 : 0;
    // Caps the scan: rows 10 to 1000 changing looks at rows 10 to 209 only.
    const int bis = std::min(unten.row(), oben.row() + kZeilenJeAenderung - 1);
    for (int s = oben.column(); s <= unten.column(); ++s) {
        if (!automatisch(s) || kopf_->isSectionHidden(s)) continue;
        int noetig = std::max(mindestens(s), kopf_->sectionSizeHint(s));
        for (int z = oben.row(); z <= bis; ++z)
            noetig = std::max(
                noetig,
                ansicht_->sizeHintForIndex(oben.siblingAtRow(z).siblingAtColumn(s)).width() +
                    linie);
        // Only widens a column, never narrows it; narrowing waits for a full fit.
        if (noetig > breite(s)) setzen(s, noetig);
    }
}
