#pragma once

#include <QChar>
#include <QString>

// The "&" marks of the label texts: the letter after a single "&" opens a menu or presses a
// button with Alt; "&&" stands for an ampersand.

// The marked letter in lower case, or a null character when the text has none.
QChar kuerzel(const QString& text);

// `text` (plain) marked at the first occurrence of the letter that `vorlage` marks, so that a
// caption the program rewrites keeps the key the label file gave it.
QString kuerzelUebertragen(const QString& vorlage, const QString& text);
