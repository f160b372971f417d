#pragma once

#include <QRect>

// Where a child window goes in the main window's work area: wholly inside the part the user
// sees. A window larger than that part is made smaller, down to its least size; one that cannot
// shrink so far starts at the top left corner, from where the work area scrolls to the rest.
QRect imSichtbarenBereich(const QRect& rahmen, const QSize& kleinsteGroesse, const QRect& sichtbar);
