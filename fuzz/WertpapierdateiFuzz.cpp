/*
 * Fuzz input goes through updatedateiPruefen's line splitting into Wertpapierdatei_Lesen.
 */
#include "Updatedatei.h"
#include "update/Wertpapierdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    return updatedateiPruefen(daten, groesse, Wertpapierdatei_Lesen);
}
