#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

// The keys every child window answers alike, as a dialog does, although most of them are plain
// widgets in the work area: Enter presses the button drawn as default (the focused button, the
// button a focused field names for itself, else the window's own default button); Escape closes
// the window; Ctrl+Tab and Ctrl+Shift+Tab move to the next or previous control, also out of a
// grid whose Tab moves between its cells, and Tab leaves a grid that cannot be typed into.
// Dialogs keep Qt's own handling of Enter and Escape.
class Tastatursteuerung : public QObject {
public:
    // Installed by the main window on each window it creates; `escapeSchliesst` is false for a
    // window that stays open.
    static void einrichten(QWidget* fenster, bool escapeSchliesst);
    // Enter in `feld` presses `knopf` (a search field and its button).
    static void eingabetaste(QWidget* feld, QPushButton* knopf);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Tastatursteuerung(QWidget* fenster, bool escapeSchliesst);
    void fokusGewechselt(QWidget* neu);
    void fokusWeiter(bool vor);

    QWidget* fenster_;
    bool escapeSchliesst_;
    QPointer<QPushButton> standard_; // the window's own default button
    QPointer<QPushButton> aktuell_;  // the button drawn as default now
};
