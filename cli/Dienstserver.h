#pragma once

#include "service/Dienstrouten.h"
#include "service/Margindienst.h"
#include "service/Zugang.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
} // namespace httplib

// The bounds of the service's HTTP side.
struct Serverschranken {
    size_t groessterKoerper = 64u * 1024 * 1024; // the file limit of the sheets: 413 beyond
    int verbindungen = 64;                       // served at once; more wait to be accepted
    int lesefristSekunden = 5;                   // a request that stalls this long is cut off
    int schreibfristSekunden = 5;
    // An idle kept-alive connection is closed after this long; it also delays the end of the
    // service by at most this long.
    int keepAliveSekunden = 2;
    size_t anfragenJeVerbindung = 100;
};

// The margin service over HTTP/1.1: routes, bearer tokens, limits, one JSON line per request
// on standard error. The logic is the Margindienst's.
class Dienstserver {
public:
    Dienstserver(Margindienst& dienst, Zugang zugang, Serverschranken schranken = {});
    ~Dienstserver();
    Dienstserver(const Dienstserver&) = delete;
    Dienstserver& operator=(const Dienstserver&) = delete;

    // Binds the address; port 0 takes a free one. False when it cannot.
    bool binden(const std::string& adresse, int port);
    int port() const { return port_; }
    // Serves until anhalten; the requests in flight are answered first.
    void laufen();
    // From any thread.
    void anhalten();

private:
    void routenEinrichten();
    Dienstantwort beantworten(Dienstoperation operation, const httplib::Request& req);

    Margindienst& dienst_;
    Zugang zugang_;
    Serverschranken schranken_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};
