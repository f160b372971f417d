// The margin service (quillmark-cli serve, one worker per core) over HTTP on 127.0.0.1, asked by
// clients of plain sockets, one connection a request: POST /v1/margin with a sheet of 100
// positions, and the what-if of one added option position against a held portfolio of 1 000
// positions, four in ten on dividend classes (binomial trees), asked by 1 and by 8 clients at
// once; the added option is a put on a dividend class (binomial trees) or on the index (closed
// form). Counters: median and 99th percentile of the answer times, answers per second, and the
// service's CPU time per answer (which other load on the machine does not stretch).
#include "Befehlsblaetter.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

// One request on a connection of its own; the HTTP status, 0 when there was no answer.
int anfragen(int port, const std::string& methode, const std::string& pfad, const std::string& art,
             const std::string& koerper) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(uint16_t(port));
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel) != 0) {
        ::close(s);
        return 0;
    }
    const std::string anfrage = methode + " " + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                "Content-Type: " + art +
                                "\r\nContent-Length: " + std::to_string(koerper.size()) +
                                "\r\nConnection: close\r\n\r\n" + koerper;
    for (size_t gesendet = 0; gesendet < anfrage.size();) {
        const ssize_t n = ::send(s, anfrage.data() + gesendet, anfrage.size() - gesendet, 0);
        if (n <= 0) break;
        gesendet += size_t(n);
    }
    std::string antwort;
    char puffer[65536];
    for (ssize_t n; (n = ::recv(s, puffer, sizeof puffer, 0)) > 0;) antwort.append(puffer, n);
    ::close(s);
    return antwort.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(antwort.c_str() + 9) : 0;
}

struct Dienst {
    QTemporaryDir ordner;
    QProcess prozess;
    int port = 0;

    Dienst() {
        const QString db = ordner.filePath("Quilm.abs");
        QProcess::execute(QUILLMARK_CLI,
                          {"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", db});
        prozess.start(QUILLMARK_CLI, {"serve", "--db", db, "--date-style", "d", "--state",
                                      ordner.filePath("service.db"), "--listen", "127.0.0.1:0"});
        static const QRegularExpression zeile("Listening on (http://\\S+)");
        QByteArray ausgabe;
        for (QDeadlineTimer frist(60000); !frist.hasExpired() && port == 0;) {
            if (prozess.state() == QProcess::NotRunning) break;
            prozess.waitForReadyRead(100);
            ausgabe += prozess.readAllStandardOutput();
            const auto t = zeile.match(QString::fromUtf8(ausgabe));
            if (t.hasMatch()) port = QUrl(t.captured(1)).port();
        }
    }
    ~Dienst() {
        prozess.terminate();
        prozess.waitForFinished(30000);
    }
};

Dienst& dienst() {
    anwendungStarten();
    static const auto d = std::make_unique<Dienst>();
    return *d;
}

// The CPU time the service's process has used, in seconds (Linux: /proc).
double dienstCpu() {
    std::ifstream stat("/proc/" + std::to_string(dienst().prozess.processId()) + "/stat");
    std::string feld;
    // After the name in parentheses: fields 3 to 13, then utime and stime.
    std::getline(stat, feld, ')');
    for (int i = 3; i <= 13; ++i) stat >> feld;
    double user = 0, system = 0;
    stat >> user >> system;
    return (user + system) / double(::sysconf(_SC_CLK_TCK));
}

double perzentil(std::vector<double> werte, double anteil) {
    std::sort(werte.begin(), werte.end());
    return werte[std::min(werte.size() - 1, size_t(anteil * double(werte.size())))];
}

// Every client asks `runden` times at once with the others; the answer times in milliseconds,
// the wall time in seconds, whether every answer was 200.
struct Messung {
    std::vector<double> ms;
    double sekunden = 0;
    double cpuSekunden = 0; // of the service
    bool alleGut = true;
};
// The body of the request `nummer`.
using Koerper = std::function<std::string(int nummer)>;

Messung messen(int klienten, int runden, const std::string& methode, const std::string& pfad,
               const std::string& art, const Koerper& koerper) {
    const int port = dienst().port;
    std::vector<std::vector<double>> zeiten(static_cast<size_t>(klienten));
    std::atomic<bool> gut = true;
    const double cpu = dienstCpu();
    const auto anfang = Uhr::now();
    std::vector<std::thread> faeden;
    for (int k = 0; k < klienten; ++k)
        faeden.emplace_back([&, k] {
            for (int r = 0; r < runden; ++r) {
                const std::string inhalt = koerper(k * runden + r);
                const auto t0 = Uhr::now();
                if (anfragen(port, methode, pfad, art, inhalt) != 200) gut = false;
                zeiten[size_t(k)].push_back(
                    std::chrono::duration<double, std::milli>(Uhr::now() - t0).count());
            }
        });
    for (auto& f : faeden) f.join();
    Messung m;
    m.sekunden = std::chrono::duration<double>(Uhr::now() - anfang).count();
    m.cpuSekunden = dienstCpu() - cpu;
    for (const auto& z : zeiten) m.ms.insert(m.ms.end(), z.begin(), z.end());
    m.alleGut = gut;
    return m;
}

void berichten(benchmark::State& state, const Messung& m) {
    if (!m.alleGut) state.SkipWithError("a request was not answered with 200");
    state.SetIterationTime(m.sekunden);
    state.counters["Median_ms"] = perzentil(m.ms, 0.5);
    state.counters["P99_ms"] = perzentil(m.ms, 0.99);
    state.counters["Antworten_s"] = double(m.ms.size()) / m.sekunden;
    state.counters["Anfragen"] = double(m.ms.size());
    state.counters["CPU_s_je_Antwort"] = m.cpuSekunden / double(m.ms.size());
}

void BM_DienstMargin100(benchmark::State& state) {
    if (dienst().port == 0) return state.SkipWithError("the service did not start");
    const std::string blatt = Positionsblatt(100).toStdString();
    const Koerper immerDasBlatt = [&](int) { return blatt; };
    // The service has valued nothing of the sheet yet.
    const Messung erste = messen(1, 1, "POST", "/v1/margin", "text/csv", immerDasBlatt);
    for (auto _ : state)
        berichten(state,
                  messen(1, int(state.range(0)), "POST", "/v1/margin", "text/csv", immerDasBlatt));
    state.counters["Erste_ms"] = erste.ms.front();
}

// A put on a dividend class the portfolio has, of another strike each time: the service knows
// the valuations of the held positions, never those of the added one.
std::string wasWaere(int) {
    static std::atomic<int> naechste{0};
    const int nummer = naechste++;
    char basis[16];
    std::snprintf(basis, sizeof basis, "%.2f", 36 + 0.02 * (nummer % 400));
    return R"({"positions": [{"Prod_Neu": "OQBE", "Laufzeit": "Sep27", "Anzahl": 7,)"
           R"( "Basispreis": )" +
           std::string(basis) + R"(, "TradePrice": 2.9, "LS": "S", "ProduktArt": "P"}]})";
}

// A put on the index class, of another strike each time: valued in closed form, so that the
// answer's time is the service's own work around the added row.
std::string wasWaereIndex(int) {
    static std::atomic<int> naechste{0};
    const int nummer = naechste++;
    return R"({"positions": [{"Prod_Neu": "OSXA", "Laufzeit": "Mar27", "Anzahl": 3,)"
           R"( "Basispreis": )" +
           std::to_string(4000 + 5 * (nummer % 300)) +
           R"(, "TradePrice": 150, "LS": "S", "ProduktArt": "P"}]})";
}

template <std::string (*koerper)(int)> void BM_DienstWasWaere1000(benchmark::State& state) {
    if (dienst().port == 0) return state.SkipWithError("the service did not start");
    static double halten = 0; // seconds of the put that holds the portfolio
    static const bool gehalten = [] {
        const auto t0 = Uhr::now();
        const bool gut = anfragen(dienst().port, "PUT", "/v1/portfolios/GROSS?replace=1",
                                  "text/csv", Positionsblatt(1000).toStdString()) < 300;
        halten = std::chrono::duration<double>(Uhr::now() - t0).count();
        return gut;
    }();
    if (!gehalten) return state.SkipWithError("the portfolio of 1 000 positions was not held");
    const int klienten = int(state.range(0));
    for (auto _ : state)
        berichten(state, messen(klienten, int(state.range(1)), "POST",
                                "/v1/portfolios/GROSS/what-if", "application/json", koerper));
    state.counters["Klienten"] = klienten;
    state.counters["Halten_s"] = halten;
}

} // namespace

// The argument: requests asked one after another.
BENCHMARK(BM_DienstMargin100)->Arg(30)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
// The arguments: clients at once, requests of each client.
BENCHMARK_TEMPLATE(BM_DienstWasWaere1000, wasWaere)
    ->Args({1, 20})
    ->Args({8, 4})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_DienstWasWaere1000, wasWaereIndex)
    ->Args({1, 20})
    ->Args({8, 4})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
