#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

// The list of open child windows at the end of the Window menu: one entry per window, the
// current one ticked; choosing an entry brings that window back and to the front.
class OffeneFenster : public QObject {
public:
    OffeneFenster(QMenu* menue, QMdiArea* flaeche);

private:
    void fuellen();

    QMenu* menue_;
    QMdiArea* flaeche_;
    QList<QAction*> eintraege_;
};
