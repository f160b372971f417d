/*
 * Fuzz input goes through updatedateiPruefen's line splitting into Produktdatei_Lesen.
 */
#include "Updatedatei.h"
#include "update/Produktdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    return updatedateiPruefen(daten, groesse, Produktdatei_Lesen);
}
