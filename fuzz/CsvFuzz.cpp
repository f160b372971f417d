/*
 * Hands any input bytes, as one QByteArray, to ArbeitsmappeDateien::csvAusDaten and ignores what
 * it returns.
 */
#include "shell/ArbeitsmappeDateien.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    ArbeitsmappeDateien::csvAusDaten(
        QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)));
    return 0;
}
