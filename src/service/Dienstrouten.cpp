/*
 * Holds the service's fixed route table, pairing each HTTP method and path pattern with its
 * operation. The same path with different methods leads to different operations, and {name} marks
 * a variable segment.
 */
#include "service/Dienstrouten.h"

const std::vector<Dienstroute>& Dienstrouten() {
    static const std::vector<Dienstroute> routen = {
        {"GET", "/v1/status", Dienstoperation::Status},
        {"POST", "/v1/margin", Dienstoperation::Margin},
        {"GET", "/v1/portfolios", Dienstoperation::Liste},
        {"PUT", "/v1/portfolios/{name}", Dienstoperation::Halten},
        {"GET", "/v1/portfolios/{name}", Dienstoperation::Holen},
        {"DELETE", "/v1/portfolios/{name}", Dienstoperation::Loeschen},
        {"POST", "/v1/portfolios/{name}/what-if", Dienstoperation::WasWaere},
        {"GET", "/openapi.json", Dienstoperation::Beschreibung},
    };
    return routen;
}
