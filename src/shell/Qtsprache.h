#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, file and print dialogs) in the program's
// language: "d" German, "e" English; any other code leaves Qt's built-in English.
void QtSpracheSetzen(const QString& sprache);
