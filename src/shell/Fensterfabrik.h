#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TMain;

// The windows the main window can create, by window name. Which class a name
// creates is decided where the program is put together, which enters each
// window kind here before the main window starts.
namespace Fensterfabrik {

struct Fensterart {
    bool mdiKind = true;       // a child of the main window's work area, else a dialog
    int hilfethema = 0;        // help topic, 0 = the start page
    bool festeGroesse = false; // a fixed frame with a close box only
    std::function<QWidget*(TMain&)> erzeugen;
};

// Window name `fenstername` creates windows of this kind (a second entry replaces the first).
void eintragen(const QString& fenstername, Fensterart art);

// Nullptr for a window name nobody entered.
const Fensterart* art(const QString& fenstername);

// Every window name entered.
QStringList namen();

// The order in which a language switch re-labels the open windows.
const QStringList& beschriftungsreihenfolge();

} // namespace Fensterfabrik
