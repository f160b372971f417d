#pragma once

// The parsers of the exchange's update files, as the imports meet them: the bytes decoded into
// lines first, then the lines parsed.
#include "update/Updatedatei.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

template <class Parser> int updatedateiPruefen(const uint8_t* daten, size_t groesse, Parser lesen) {
    const auto zeilen =
        Updatedatei_Zerlegen(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)));
    if (zeilen) lesen(*zeilen);
    return 0;
}
