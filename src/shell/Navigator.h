#pragma once

#include <QToolBar>
#include <initializer_list>

class QTableView;

// The record navigator under a grid: the move buttons act on the grid's
// current row, every other button is handed to the window. Hints come from
// the label file ("Allgemein", "Navigator_0" … "Navigator_9").
class Navigator : public QToolBar {
    Q_OBJECT
public:
    enum Knopf {
        Erster,
        Vorheriger,
        Naechster,
        Letzter,
        Einfuegen,
        Loeschen,
        Bearbeiten,
        Buchen,
        Verwerfen,
        Aktualisieren
    };

    Navigator(QTableView* gitter, std::initializer_list<Knopf> knoepfe, QWidget* eltern);
    void Beschriften();
    // The action of a button (named "Navigator_<n>"), nullptr when it is not shown.
    QAction* aktion(Knopf k) const;

signals:
    // A button was pressed; a move button has moved the current row already.
    void gedrueckt(Navigator::Knopf knopf);

private:
    void bewegen(Knopf k);

    QTableView* gitter_;
};
