#include "shell/Tastatursteuerung.h"

#include "shell/Fensterrahmen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace {

bool istEnter(const QKeyEvent* taste) {
    return (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
           (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The button of a field: Enter in the field presses it.
class Eingabeknopf : public QObject {
public:
    Eingabeknopf(QWidget* feld, QPushButton* knopf)
        : QObject(feld)
        , knopf_(knopf) {
        feld->installEventFilter(this);
    }
    QPushButton* knopf() const { return knopf_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress || !knopf_ ||
            !istEnter(static_cast<QKeyEvent*>(ereignis)))
            return QObject::eventFilter(objekt, ereignis);
        knopf_->click();
        return true;
    }

private:
    QPointer<QPushButton> knopf_;
};

QPushButton* eigenerKnopf(const QWidget* feld) {
    for (QObject* kind : feld->children())
        if (const auto* e = dynamic_cast<const Eingabeknopf*>(kind)) return e->knopf();
    return nullptr;
}

bool erreichbar(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

} // namespace

void Tastatursteuerung::einrichten(QWidget* fenster, bool escapeSchliesst) {
    if (!qobject_cast<QDialog*>(fenster)) new Tastatursteuerung(fenster, escapeSchliesst);
}

void Tastatursteuerung::eingabetaste(QWidget* feld, QPushButton* knopf) {
    new Eingabeknopf(feld, knopf);
}

Tastatursteuerung::Tastatursteuerung(QWidget* fenster, bool escapeSchliesst)
    : QObject(fenster)
    , fenster_(fenster)
    , escapeSchliesst_(escapeSchliesst) {
    for (QPushButton* k : fenster->findChildren<QPushButton*>())
        if (k->isDefault()) standard_ = k;
    aktuell_ = standard_;
    fensterrahmen(fenster)->installEventFilter(this);
    for (QAbstractItemView* gitter : fenster->findChildren<QAbstractItemView*>())
        gitter->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* neu) { fokusGewechselt(neu); });
    auto* weiter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), fenster);
    auto* zurueck = new QShortcut(fenster);
    zurueck->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    for (QShortcut* s : {weiter, zurueck}) s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(weiter, &QShortcut::activated, this, [this] { fokusWeiter(true); });
    connect(zurueck, &QShortcut::activated, this, [this] { fokusWeiter(false); });
}

// As in a dialog, a focused button is the one Enter presses and is drawn so; leaving the buttons
// gives the window's own default button back.
void Tastatursteuerung::fokusGewechselt(QWidget* neu) {
    if (!neu || !fenster_->isAncestorOf(neu)) return;
    QPushButton* knopf = qobject_cast<QPushButton*>(neu);
    if (!knopf) knopf = eigenerKnopf(neu);
    if (!knopf) knopf = standard_;
    if (knopf == aktuell_) return;
    if (aktuell_) aktuell_->setDefault(false);
    aktuell_ = knopf;
    if (aktuell_) aktuell_->setDefault(true);
}

// Keys the focused control left alone come here on their way up to the window's frame. Tab
// moves between the cells of a grid the user can type into; a grid that only shows gives it
// to the next control.
bool Tastatursteuerung::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress) return QObject::eventFilter(objekt, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (auto* gitter = qobject_cast<QAbstractItemView*>(objekt)) {
        const bool tab = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
        if (!tab || (taste->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier ||
            gitter->editTriggers() != QAbstractItemView::NoEditTriggers)
            return false;
        fokusWeiter(taste->key() == Qt::Key_Tab && !(taste->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (istEnter(taste)) {
        if (!aktuell_ || !aktuell_->isVisible() || !aktuell_->isEnabled()) return false;
        aktuell_->click();
        return true;
    }
    if (taste->key() != Qt::Key_Escape || taste->modifiers() != Qt::NoModifier || !escapeSchliesst_)
        return false;
    fensterSchliessen(fenster_);
    return true;
}

// A grid's Tab moves between its cells; Ctrl+Tab leaves the grid, and an open cell editor
// with it, for the control after (or before) it.
void Tastatursteuerung::fokusWeiter(bool vor) {
    QWidget* von = QApplication::focusWidget();
    if (!von || !fenster_->isAncestorOf(von)) return;
    for (QWidget* w = von->parentWidget(); w && w != fenster_; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) von = w;
    for (QWidget* w = von; (w = vor ? w->nextInFocusChain() : w->previousInFocusChain()) != von;) {
        if (!fenster_->isAncestorOf(w) || von->isAncestorOf(w) || !erreichbar(w)) continue;
        w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}
