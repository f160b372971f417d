/*
 * Fuzz input goes through updatedateiPruefen's line splitting into VolaShiftdatei_Lesen.
 */
#include "Updatedatei.h"
#include "update/VolaShiftdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    return updatedateiPruefen(daten, groesse, VolaShiftdatei_Lesen);
}
