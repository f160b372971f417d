#pragma once

#include <string>
#include <vector>

// Every route of the margin service; the server serves exactly these, and the service's
// OpenAPI document (openapi.json beside this file) describes each of them.
enum class Dienstoperation {
    Status,
    Margin,
    Liste,
    Halten,
    Holen,
    Loeschen,
    WasWaere,
    Beschreibung
};

struct Dienstroute {
    std::string methode; // GET, POST, PUT, DELETE
    std::string pfad;    // as the OpenAPI document writes it: "/v1/portfolios/{name}"
    Dienstoperation operation;
};

const std::vector<Dienstroute>& Dienstrouten();
