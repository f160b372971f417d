// Date texts in both orders and with every separator: a date read back from what was written
// is the same date.
#include "calendar/Datumstext.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse == 0) return 0;
    const Datumstext::Stil stil{daten[0] & 1 ? "e" : "d", daten[0] & 2 ? '/' : '.'};
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(daten + 1), qsizetype(groesse - 1));
    Datumstext::istLeer(text);
    Datumstext::lesenNachTrenner(text, stil);
    if (const auto d = Datumstext::lesen(text, stil)) {
        const auto wieder = Datumstext::lesen(Datumstext::schreiben(*d, stil), stil);
        if (!wieder || *wieder != *d) __builtin_trap();
    }
    return 0;
}
