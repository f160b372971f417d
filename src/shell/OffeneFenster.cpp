/*
 * Fills the end of a menu with one checkable entry per MDI child window each time the menu is
 * about to open. The entries from the previous opening are deleted first, so the list always
 * matches the windows open now. The object is parented to the menu and dies with it.
 */
#include "shell/OffeneFenster.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

OffeneFenster::OffeneFenster(QMenu* menue, QMdiArea* flaeche)
    : QObject(menue)
    , menue_(menue)
    , flaeche_(flaeche) {
    connect(menue_, &QMenu::aboutToShow, this, &OffeneFenster::fuellen);
}

void OffeneFenster::fuellen() {
    // Deleting the actions also removes them from the menu, including the separator this object
    // added.
    qDeleteAll(eintraege_);
    eintraege_.clear();
    const QList<QMdiSubWindow*> fenster = flaeche_->subWindowList();
    if (fenster.isEmpty()) return;
    eintraege_ << menue_->addSeparator();
    for (qsizetype i = 0; i < fenster.size(); ++i) {
        QMdiSubWindow* rahmen = fenster[i];
        const QString titel = rahmen->windowTitle().replace('&', "&&");
        // Only entries 1 to 9 get a digit as their Alt key; the tenth shows "10 Title" without
        // one.
        QAction* a = menue_->addAction(i < 9 ? QString("&%1 %2").arg(i + 1).arg(titel)
                                             : QString("%1 %2").arg(i + 1).arg(titel));
        a->setCheckable(true);
        a->setChecked(rahmen == flaeche_->currentSubWindow());
        // The QPointer turns into null if the window is closed while the menu is open. Using
        // flaeche_ as context disconnects the lambda when the area is destroyed.
        connect(a, &QAction::triggered, flaeche_, [this, rahmen = QPointer(rahmen)] {
            if (!rahmen) return;
            if (rahmen->isMinimized()) rahmen->showNormal();
            flaeche_->setActiveSubWindow(rahmen);
        });
        eintraege_ << a;
    }
}
