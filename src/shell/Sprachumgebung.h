#pragma once

#include <QLocale>
#include <QString>

// What follows the program's language beyond its label files: Qt's own texts (the buttons of
// message boxes, file and print dialogs) and the locale of numbers and calendar names, "d"
// German, "e" English; whatever the machine's locale is. Any other code leaves Qt's built-in
// English and the machine's locale.
void Sprachumgebung_Setzen(const QString& sprache);

// The date separator of a desktop program whose machine has no locale of its own (the C or
// POSIX locale names no order): its language decides, "." day first for German, "/" month first
// for English. Nothing when the machine's locale has an order of its own.
QChar Datumstrenner_Ohne_Systemgebietsschema(const QLocale& system, const QString& sprache);
