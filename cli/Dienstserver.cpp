/*
 * Serves the Margindienst through cpp-httplib. The constructor sets the limits, the connection
 * pool, the JSON logger, the token check, the error and exception handlers, and then the routes.
 * binden must succeed before laufen, because laufen only starts listening on the bound socket. For
 * each request, the pre-routing handler stamps the thread-local state, the route lambda maps the
 * operation to a Margindienst call, and the logger writes one line and clears that state.
 */
#include "Dienstserver.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <regex>
#include <sys/socket.h>
#include <thread>

namespace {

using Uhr = std::chrono::steady_clock;

// The connections served at once: each on a thread of its own while it lasts (a kept-alive
// connection too). When all are busy and as many wait, the server accepts no more until one
// ends; further clients wait in the system's queue of the listening socket.
class Verbindungsbecken : public httplib::TaskQueue {
public:
    // At least one thread is started even for n of 0 or less, and all n threads start at once,
    // each running arbeiten.
    explicit Verbindungsbecken(int n)
        : n_(size_t(std::max(1, n))) {
        for (size_t i = 0; i < n_; ++i) threads_.emplace_back([this] { arbeiten(); });
    }

    // This blocks the accepting thread while n connections already wait. With n of 64, for
    // example, 64 run, 64 wait, and the next accept stalls.
    void enqueue(std::function<void()> verbindung) override {
        std::unique_lock<std::mutex> warten(sperre_);
        platz_.wait(warten, [this] { return wartend_.size() < n_; });
        wartend_.push_back(std::move(verbindung));
        arbeit_.notify_one();
    }

    // ende_ is set under the lock, so a worker checking its wait condition cannot miss it. join
    // waits until every thread has returned.
    void shutdown() override {
        {
            const std::lock_guard<std::mutex> halten(sperre_);
            ende_ = true;
        }
        arbeit_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void arbeiten() {
        while (true) {
            std::function<void()> verbindung;
            {
                std::unique_lock<std::mutex> warten(sperre_);
                arbeit_.wait(warten, [this] { return ende_ || !wartend_.empty(); });
                // The loop returns only once the queue is empty, so connections queued before
                // shutdown are still served.
                if (wartend_.empty()) return;
                verbindung = std::move(wartend_.front());
                wartend_.pop_front();
            }
            // Freeing a place in the queue wakes an enqueue that is blocked on a full queue.
            platz_.notify_one();
            // This runs outside the lock, so the other workers keep taking connections.
            verbindung();
        }
    }

    size_t n_;
    std::mutex sperre_;
    std::condition_variable arbeit_, platz_;
    std::deque<std::function<void()>> wartend_;
    bool ende_ = false;
    std::vector<std::thread> threads_;
};

// What the log line of a request needs beyond request and answer; a request is read, answered
// and logged on one thread.
struct Anfragezustand {
    // Empty when the pre-routing handler did not run for this request. The logged duration is then
    // 0.
    std::optional<Uhr::time_point> beginn;
    // Empty for open access or a rejected token, and logged as null.
    std::optional<std::string> token;
};
// Each worker has its own copy. The pre-routing handler sets it and protokollieren clears it.
thread_local Anfragezustand anfragezustand;

std::mutex protokollSperre;

// The duration is rounded to a tenth of a millisecond: 12.345 ms becomes round(123.45) / 10, which
// is 12.3.
void protokollieren(const httplib::Request& req, const httplib::Response& res) {
    Anfragezustand& z = anfragezustand;
    const auto dauer =
        z.beginn ? std::chrono::duration<double, std::milli>(Uhr::now() - *z.beginn).count() : 0.0;
    const nlohmann::ordered_json zeile = {
        {"Zeit", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"Methode", req.method},
        {"Pfad", req.path},
        {"Status", res.status},
        {"Millisekunden", std::round(dauer * 10) / 10},
        {"Token", z.token ? nlohmann::ordered_json(*z.token) : nlohmann::ordered_json(nullptr)}};
    // The replace handler turns invalid UTF-8, such as in a path, into U+FFFD instead of throwing.
    const std::string text = zeile.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Cleared so that a later request on the same kept-alive connection cannot inherit this
    // request's start or token.
    z = {};
    // Only the write is locked, so lines from different threads do not interleave while the JSON
    // is built without the lock.
    const std::lock_guard<std::mutex> halten(protokollSperre);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void senden(httplib::Response& res, const Dienstantwort& a) {
    res.status = a.status;
    // An answer can be megabytes: written into the body without a copy.
    res.body = a.text();
    // Erased first so that the answer carries only one Content-Type header.
    res.headers.erase("Content-Type");
    res.set_header("Content-Type", "application/json");
}

// "Application/JSON; charset=utf-8" becomes "application/json".
std::string medientyp(const httplib::Request& req) {
    std::string t = req.get_header_value("Content-Type");
    t = t.substr(0, t.find(';'));
    t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }),
            t.end());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t;
}

// Only the exact value "1" turns a switch on; "true" or "yes" do not.
bool schalter(const httplib::Request& req, const char* name) {
    return req.has_param(name) && req.get_param_value(name) == "1";
}

// An absent currency parameter gives an empty text.
Dienstanfrage anfrage(const httplib::Request& req) {
    return {req.body, medientyp(req), schalter(req, "explain"), schalter(req, "replace"),
            QString::fromStdString(req.get_param_value("currency"))};
}

// The first capture group of the route pattern, which is the one ([^/]+) segment. It is only valid
// on routes with a {name}.
QString name(const httplib::Request& req) {
    return QString::fromStdString(req.matches[1]);
}

// The OpenAPI document, built into the program.
std::string beschreibung() {
    // A function-local static, filled once on first use. A missing resource gives an empty
    // document.
    static const std::string text = [] {
        QFile datei(":/openapi.json");
        return datei.open(QIODevice::ReadOnly) ? datei.readAll().toStdString() : std::string();
    }();
    return text;
}

// Reasons for errors the library raises before any handler has set a body.
const char* grundVon(int status) {
    switch (status) {
    case 400:
        return "The request cannot be read";
    case 404:
        return "No such route";
    case 413:
        return "The body is larger than the service takes";
    case 414:
        return "The request line is too long";
    default:
        return "The request failed";
    }
}

// Connections beyond those being accepted wait in the listen queue. The library is built with
// a queue of 5, so that clients that connected together beyond that waited a second for their
// retry; listening again on the bound socket sets the queue's length.
class Lauscher : public httplib::Server {
public:
    // svr_sock_ is the library's own listening socket. The call returns false when listen fails.
    bool warteschlangeSetzen(int laenge) { return ::listen(svr_sock_, laenge) == 0; }
};
constexpr int kWarteschlange = 128;

} // namespace

Dienstserver::Dienstserver(Margindienst& dienst, Zugang zugang, Serverschranken schranken)
    : dienst_(dienst)
    , zugang_(std::move(zugang))
    , schranken_(schranken)
    , server_(std::make_unique<Lauscher>()) {
    httplib::Server& s = *server_;
    const int verbindungen = schranken_.verbindungen;
    // The factory captures the count by value, so it does not depend on this object's fields.
    s.new_task_queue = [verbindungen] { return new Verbindungsbecken(verbindungen); };
    s.set_payload_max_length(schranken_.groessterKoerper);
    s.set_read_timeout(schranken_.lesefristSekunden, 0);
    s.set_write_timeout(schranken_.schreibfristSekunden, 0);
    s.set_keep_alive_timeout(schranken_.keepAliveSekunden);
    s.set_keep_alive_max_count(schranken_.anfragenJeVerbindung);
    s.set_logger(protokollieren);
    // Every request gets a fresh start time and no token. A failed check answers 401 with a Bearer
    // challenge and stops routing, and the logger still records it.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        anfragezustand = {Uhr::now(), std::nullopt};
        if (zugang_.offen()) return httplib::Server::HandlerResponse::Unhandled;
        anfragezustand.token = zugang_.pruefen(req.get_header_value("Authorization"));
        if (anfragezustand.token) return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("WWW-Authenticate", "Bearer");
        senden(res, Margindienst::fehler(401, "A valid bearer token is required"));
        return httplib::Server::HandlerResponse::Handled;
    });
    // A body that is already set, such as the 401 above, is left as it is.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) senden(res, Margindienst::fehler(res.status, grundVon(res.status)));
    });
    s.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr fehler) {
            // An exception not derived from std::exception keeps only the generic reason.
            std::string grund = "The service failed";
            try {
                std::rethrow_exception(fehler);
            } catch (const std::exception& f) {
                grund += std::string(": ") + f.what();
            } catch (...) {
            }
            senden(res, Margindienst::fehler(500, grund));
        });
    // The routes are added last, after the handlers they rely on.
    routenEinrichten();
}

Dienstserver::~Dienstserver() = default;

// Any operation not answered in the switch, including Beschreibung, which the route lambda serves
// itself, ends in 404.
Dienstantwort Dienstserver::beantworten(Dienstoperation operation, const httplib::Request& req) {
    switch (operation) {
    case Dienstoperation::Status:
        return dienst_.status();
    case Dienstoperation::Margin:
        return dienst_.margin(anfrage(req));
    case Dienstoperation::Liste:
        return dienst_.liste();
    case Dienstoperation::Halten:
        return dienst_.halten(name(req), anfrage(req));
    case Dienstoperation::Holen:
        return dienst_.holen(name(req));
    case Dienstoperation::Loeschen:
        return dienst_.loeschen(name(req));
    case Dienstoperation::WasWaere:
        return dienst_.wasWaere(name(req), anfrage(req));
    case Dienstoperation::Beschreibung:
        break;
    }
    return Margindienst::fehler(404, grundVon(404));
}

void Dienstserver::routenEinrichten() {
    httplib::Server& s = *server_;
    // Each route's pattern, method and operation come from Dienstrouten. A method other than the
    // four below registers nothing.
    for (const Dienstroute& r : Dienstrouten()) {
        // "{name}" of the document: one path segment.
        const std::string muster =
            std::regex_replace(r.pfad, std::regex("\\{[a-z]+\\}"), "([^/]+)");
        const Dienstoperation operation = r.operation;
        const auto behandeln = [this, operation](const httplib::Request& req,
                                                 httplib::Response& res) {
            // The document is sent as stored, not wrapped by senden.
            if (operation == Dienstoperation::Beschreibung)
                res.set_content(beschreibung(), "application/json");
            else
                senden(res, beantworten(operation, req));
        };
        if (r.methode == "GET") s.Get(muster, behandeln);
        if (r.methode == "POST") s.Post(muster, behandeln);
        if (r.methode == "PUT") s.Put(muster, behandeln);
        if (r.methode == "DELETE") s.Delete(muster, behandeln);
    }
}

bool Dienstserver::binden(const std::string& adresse, int port) {
    // Either way of binding gives -1 on failure. bind_to_any_port returns the port the system
    // chose.
    port_ = port == 0 ? server_->bind_to_any_port(adresse)
                      : (server_->bind_to_port(adresse, port) ? port : -1);
    // The queue is only set when binding worked. The cast holds because the constructor always
    // creates a Lauscher.
    return port_ > 0 && static_cast<Lauscher&>(*server_).warteschlangeSetzen(kWarteschlange);
}

void Dienstserver::laufen() {
    // Blocks until anhalten, and needs a successful binden first.
    server_->listen_after_bind();
}

void Dienstserver::anhalten() {
    server_->stop();
}
