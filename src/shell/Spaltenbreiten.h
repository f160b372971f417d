#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;
class QTableView;
class QTreeView;

// The columns of a grid as wide as their title and their cells need, and never narrower than a
// minimum the window gives. The user drags a column wider or narrower; a column sized by hand
// (or restored from a layout the user saved) keeps its width, and a double click on its edge
// hands it back. Rows read anew and titles that change (a language switch) fit the columns
// again; edited and added rows only widen them, so a column does not jump while typing.
// Columns that stretch are left to their header.
class Spaltenbreiten : public QObject {
    Q_OBJECT
public:
    // Fits the columns of the grid's model from now on; the grid's header owns the returned
    // object. A second call returns the first one.
    static Spaltenbreiten* anbringen(QTableView* gitter);
    static Spaltenbreiten* anbringen(QTreeView* baum);

    // No column, or this column, narrower than `breite` unless the user makes it so.
    void mindestbreite(int breite);
    void mindestbreite(int spalte, int breite);
    // The user's width of a column, as a saved layout gives it.
    void vonHand(int spalte, int breite);
    // Fits every column not sized by hand now.
    void anpassen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Spaltenbreiten(QAbstractItemView* ansicht, QHeaderView* kopf);
    static Spaltenbreiten* anbringen(QAbstractItemView* ansicht, QHeaderView* kopf);

    bool automatisch(int spalte) const;
    int breite(int spalte) const;
    int mindestens(int spalte) const;
    void setzen(int spalte, int breite);
    void spalteAnpassen(int spalte);
    void wachsen(const QModelIndex& oben, const QModelIndex& unten);

    QAbstractItemView* ansicht_;
    QHeaderView* kopf_;
    int mindestbreite_ = 0;
    QHash<int, int> mindestbreiten_;
    QHash<int, int> breiten_; // as last set, also while a column is hidden
    QSet<int> vonHand_;
    bool maustaste_ = false; // held down on the header: a resize now is the user's
    bool setzt_ = false;
};
