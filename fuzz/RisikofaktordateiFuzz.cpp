/*
 * Fuzz input goes through updatedateiPruefen's line splitting into Risikofaktordatei_Lesen.
 */
#include "Updatedatei.h"
#include "update/Risikofaktordatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    return updatedateiPruefen(daten, groesse, Risikofaktordatei_Lesen);
}
