#include "shell/Fensterplatz.h"

#include <algorithm>

namespace {

// The start of a length placed as near to `wunsch` as the visible span from `anfang` allows.
int eingepasst(int wunsch, int laenge, int anfang, int spanne) {
    return std::clamp(wunsch, anfang, std::max(anfang, anfang + spanne - laenge));
}

} // namespace

QRect imSichtbarenBereich(const QRect& rahmen, const QSize& kleinsteGroesse,
                          const QRect& sichtbar) {
    const QSize groesse = rahmen.size().boundedTo(sichtbar.size()).expandedTo(kleinsteGroesse);
    return {eingepasst(rahmen.x(), groesse.width(), sichtbar.x(), sichtbar.width()),
            eingepasst(rahmen.y(), groesse.height(), sichtbar.y(), sichtbar.height()),
            groesse.width(), groesse.height()};
}
