/*
 * Starts the HTTP margin service and keeps it running until SIGINT or SIGTERM. serve checks the
 * database file and the listen address, sets up the program, and picks a state file that must
 * differ from the reference database. It reads tokens and refuses an address other than loopback
 * when access is open. It then chains Standwaechter, Rechenwerk, Margindienst and Dienstserver,
 * binds, watches the reference data every 500 ms and blocks in laufen. Haltsignal turns a signal
 * into a call of anhalten from its own thread. Exit code 0 follows a normal stop, and 2 follows
 * any failure to start.
 */
#include "Befehle.h"

#include "Datenbankbefehl.h"
#include "Dienstserver.h"

#include "service/Margindienst.h"
#include "service/Rechenwerk.h"
#include "service/Standwaechter.h"
#include "service/Verwahrung.h"
#include "service/Zugang.h"
#include "shell/Programm.h"
#include "store/DatenbankFehler.h"

#include <QFileInfo>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

struct ServeOptionen {
    std::string datenbank;
    std::string adresse = "127.0.0.1:8471";
    std::string tokendatei;
    int threads = 0;
    // Converted to milliseconds when the service is built: 60 gives 60000 ms, and the smallest
    // allowed 0.001 gives 1 ms.
    double zeitlimit = 60; // seconds
    std::string zustand;
    std::string datumsstil;
};

struct Adresse {
    std::string host;
    int port = 0;
};

// "HOST:PORT", an IPv6 address in brackets: "[::1]:8471".
std::optional<Adresse> adresseLesen(const std::string& text) {
    // Splits at the last colon, so "[::1]:8471" gives the host "[::1]" and the port "8471". A text
    // starting with ":" has its colon at 0 and is refused.
    const size_t doppelpunkt = text.rfind(':');
    if (doppelpunkt == std::string::npos || doppelpunkt == 0) return std::nullopt;
    std::string host = text.substr(0, doppelpunkt);
    // Brackets are removed only around a host longer than two characters, so "[::1]" becomes "::1"
    // while "[]" stays as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    bool zahl = false;
    // An empty or non-numeric port fails toInt and is refused; 0 is accepted and lets the server
    // pick a free port.
    const int port = QString::fromStdString(text.substr(doppelpunkt + 1)).toInt(&zahl);
    if (!zahl || port < 0 || port > 65535) return std::nullopt;
    return Adresse{host, port};
}

bool loopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    // Any IPv4 address whose first byte is 127 counts, for example 127.0.0.2. Other host names are
    // not resolved, so they count as not loopback.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// SIGINT and SIGTERM end the service: the handler only writes to a pipe, a thread of its own
// stops the server, which answers the requests in flight before it returns.
class Haltsignal {
public:
    // Creates the pipe and installs one handler for both signals. A thread blocks on the pipe's
    // read end and calls anhalten once a byte or an end arrives.
    explicit Haltsignal(Dienstserver& server) {
        if (::pipe2(rohr_, O_CLOEXEC) != 0) throw std::runtime_error("Cannot create a pipe");
        schreibende_ = rohr_[1];
        struct sigaction a {};
        // The handler must be captureless to become a plain function pointer, which is why it
        // reaches the pipe through the static schreibende_.
        a.sa_handler = [](int) {
            const char c = 1;
            [[maybe_unused]] const ssize_t n = ::write(schreibende_, &c, 1);
        };
        sigemptyset(&a.sa_mask);
        sigaction(SIGINT, &a, nullptr);
        sigaction(SIGTERM, &a, nullptr);
        waechter_ = std::thread([this, &server] {
            char c = 0;
            // Retries only a read interrupted by a signal; a byte, end of file or any other error
            // falls through to anhalten.
            while (::read(rohr_[0], &c, 1) < 0 && errno == EINTR) {
            }
            server.anhalten();
        });
    }
    // Writes a byte itself so the thread wakes and joins even when no signal came, then restores
    // the default signal actions before closing both pipe ends.
    ~Haltsignal() {
        const char c = 0;
        [[maybe_unused]] const ssize_t n = ::write(rohr_[1], &c, 1);
        waechter_.join();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        ::close(rohr_[0]);
        ::close(rohr_[1]);
    }
    // Not copyable: the thread captures this and the handler uses the static write end.
    Haltsignal(const Haltsignal&) = delete;
    Haltsignal& operator=(const Haltsignal&) = delete;

private:
    // Static and shared by all instances, so the handler writes to the pipe of the instance
    // constructed last.
    static inline int schreibende_ = -1;
    int rohr_[2] = {-1, -1};
    std::thread waechter_;
};

// A request builds and frees megabytes (a held portfolio's rows and chart rows). The allocator
// would map such blocks afresh and hand freed memory back to the system each time, and taking
// fresh pages from the system cost a what-if a third of its time; the service keeps them
// instead, up to its largest request. Set before any thread has its own heap.
void speicherBehalten() {
    // 32 << 20 is 32 MiB, the size from which blocks are mapped separately; 256 << 20 is 256 MiB
    // of free memory kept before it is trimmed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

int serve(const ServeOptionen& o) {
    // Called first, before any object that could start threads.
    speicherBehalten();
    const QString quelle = QString::fromStdString(o.datenbank);
    if (!QFileInfo(quelle).isFile()) {
        std::cerr << "File not found: " << o.datenbank << "\n";
        return 2;
    }
    const auto adresse = adresseLesen(o.adresse);
    if (!adresse) {
        std::cerr << "--listen takes ADDRESS:PORT, e.g. 127.0.0.1:8471: " << o.adresse << "\n";
        return 2;
    }
    programmEinrichten(o.datumsstil);
    const QString zustand = o.zustand.empty() ? Programm::instanz().orte.daten + "service.db"
                                              : QString::fromStdString(o.zustand);
    // Compared only when the state file exists, so a state file that will be created later passes
    // this check.
    if (QFileInfo(zustand).exists() &&
        QFileInfo(zustand).canonicalFilePath() == QFileInfo(quelle).canonicalFilePath()) {
        std::cerr << "The state file must not be the reference database\n";
        return 2;
    }
    try {
        const Zugang zugang = o.tokendatei.empty()
                                  ? Zugang()
                                  : Zugang::ausDatei(QString::fromStdString(o.tokendatei));
        // Open access is accepted only on loopback hosts; any other address needs a token file.
        if (zugang.offen() && !loopback(adresse->host)) {
            std::cerr << "Listening on " << adresse->host
                      << " needs --token-file: without tokens the service listens on loopback "
                         "addresses only\n";
            return 2;
        }
        // Each later object takes earlier ones, so the declaration order is also the build order,
        // and destruction runs in reverse.
        Standwaechter waechter(quelle, Programm::instanz().konfigurationsdatei);
        Verwahrung verwahrung(zustand);
        Rechenwerk werk(waechter, o.threads);
        Margindienst dienst(
            waechter, werk, verwahrung,
            {std::chrono::milliseconds(static_cast<long long>(o.zeitlimit * 1000))});
        Dienstserver server(dienst, zugang);
        // Binding comes before the watch and the signal handling, so a failed bind returns 2
        // without starting either.
        if (!server.binden(adresse->host, adresse->port)) {
            std::cerr << "Cannot listen on " << o.adresse << "\n";
            return 2;
        }
        waechter.beobachten(std::chrono::milliseconds(500), [](const QString& grund) {
            std::cerr << "The reference data cannot be read again (the service goes on with what "
                         "it has): "
                      << grund.toStdString() << "\n";
        });
        // Declared after the server, so it is destroyed first: its destructor stops and joins its
        // thread once laufen has returned.
        const Haltsignal halt(server);
        // An IPv6 host is put back in brackets for the URL. server.port() shows the port actually
        // bound, which matters when 0 was requested.
        std::cout << "Listening on http://"
                  << (adresse->host.find(':') != std::string::npos ? "[" + adresse->host + "]"
                                                                   : adresse->host)
                  << ":" << server.port() << "\n"
                  << std::flush;
        server.laufen();
    } catch (const std::exception& f) {
        // Any exception during setup or while running ends with exit code 2.
        std::cerr << f.what() << "\n";
        return 2;
    }
    return 0;
}

} // namespace

void serveEinrichten(CLI::App& app, int& exitcode) {
    auto o = std::make_shared<ServeOptionen>();
    CLI::App* befehl = app.add_subcommand(
        "serve", "Answer margin requests over HTTP/JSON until SIGINT or SIGTERM");
    befehl->add_option("--db", o->datenbank, "Database file with the reference data (only read)")
        ->required();
    befehl->add_option("--listen", o->adresse,
                       "ADDRESS:PORT to listen on (default 127.0.0.1:8471; port 0: a free one); "
                       "an address other than loopback needs --token-file");
    befehl->add_option("--token-file", o->tokendatei,
                       "Bearer tokens a request must show, one \"NAME TOKEN\" a line");
    befehl
        ->add_option("--threads", o->threads,
                     "Requests calculated at once (default 0: one per core)")
        ->check(CLI::Range(0, 256));
    befehl
        ->add_option("--time-limit", o->zeitlimit,
                     "Seconds a request may take (default 60); one that takes longer is stopped "
                     "and answered with 503")
        ->check(CLI::Range(0.001, 86400.0));
    befehl->add_option("--state", o->zustand,
                       "The service's own file of held portfolios (default service.db in the "
                       "user's data folder)");
    befehl
        ->add_option("--date-style", o->datumsstil,
                     "Order of date texts: d (day first) or e (month first)")
        ->check(CLI::IsMember({"d", "e"}));
    befehl->footer(R"(
Routes (JSON in and out; GET /openapi.json describes them all):
  GET    /v1/status                        the reference data in use, held portfolios, version
  POST   /v1/margin[?explain=1&currency=C]  a portfolio calculated: margin --json's object
  GET    /v1/portfolios                    the held portfolios
  PUT    /v1/portfolios/NAME[?replace=1]   a portfolio calculated and held (state file)
  GET    /v1/portfolios/NAME               a held portfolio with its answer
  DELETE /v1/portfolios/NAME
  POST   /v1/portfolios/NAME/what-if       positions added, price and/or date: as --compare
A portfolio is {"name", "date": "YYYY-MM-DD", "positions": [{"Prod_Neu", "Laufzeit",
"Anzahl", ...}]}, or a whole sheet sent as text/csv or .xlsx. The reference data is read from
a copy of --db and read again when the file changes. Each request writes one JSON line to
standard error. Exit code 0 after SIGINT or SIGTERM, 2 when it cannot start.

Example:
  quillmark-cli serve --db Quilm.abs &
  curl -H 'Content-Type: text/csv' --data-binary @positions.csv http://127.0.0.1:8471/v1/margin)");
    // The captured options object outlives this function; exitcode is written once parsing runs
    // the callback.
    befehl->callback([o, &exitcode] { exitcode = serve(*o); });
}
