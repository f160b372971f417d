// The margin service's request bodies: a JSON portfolio and a what-if's positions, prices and
// date, read as the service reads them. Whatever comes, the reader either gives a sheet or
// refuses with Anfragefehler; anything else escaping is a fault.
#include "service/Positionsanfrage.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string koerper(reinterpret_cast<const char*>(daten), groesse);
    try {
        const nlohmann::json anfrage = Json_Lesen(koerper);
        try {
            Portfolioblatt(anfrage);
        } catch (const Anfragefehler&) {
        }
        WasWaere_Lesen(anfrage);
    } catch (const Anfragefehler&) {
    }
    return 0;
}
