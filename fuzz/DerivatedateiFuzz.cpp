/*
 * Fuzz input goes through updatedateiPruefen's line splitting into Derivatedatei_Lesen.
 */
#include "Updatedatei.h"
#include "update/Derivatedatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    return updatedateiPruefen(daten, groesse, Derivatedatei_Lesen);
}
