#pragma once

#include "service/Standwaechter.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// What a worker calculates on: its own copy of a stand's database, open under a connection of
// its own, so that workers calculate at once without waiting for each other's writes (a run
// writes the input and the error log and undoes it afterwards).
struct Arbeitsplatz {
    QSqlDatabase db;
    std::shared_ptr<const Dienststand> stand;
};

// A piece of work ran longer than it may.
class Zeitueberschreitung : public std::runtime_error {
public:
    Zeitueberschreitung()
        : std::runtime_error("The request took longer than its time limit") {}
};

// The service's calculating threads. Each piece of work runs wholly on the stand that is
// current when it starts.
class Rechenwerk {
public:
    // arbeiter 0: one per core.
    Rechenwerk(const Standwaechter& waechter, int arbeiter);
    // The work taken is done, then the workers end.
    ~Rechenwerk();
    Rechenwerk(const Rechenwerk&) = delete;
    Rechenwerk& operator=(const Rechenwerk&) = delete;

    int arbeiter() const { return static_cast<int>(arbeiter_.size()); }

    // Runs auftrag(platz, abbruch) on a free worker and gives its result; its exception reaches
    // the caller. When it has not ended after `frist` (counted from now), abbruch is set; the
    // caller gets Zeitueberschreitung once it has ended.
    template <class F> auto ausfuehren(F&& auftrag, std::chrono::milliseconds frist);

private:
    using Uhr = std::chrono::steady_clock;
    class Platz;
    using Auftrag = std::function<void(Platz&)>;
    void einreihen(Auftrag auftrag);
    // The time limits of the work taken: a watch sets abbruch of work past its limit. It naps
    // instead of waiting for a point in time, so that a clock set otherwise (faketime in the
    // tests) does not move the limits.
    quint64 fristSetzen(Uhr::time_point ende, std::atomic<bool>& abbruch);
    // True when the limit had passed.
    bool fristLoeschen(quint64 nummer);
    void wachen(std::stop_token halt);
    void arbeiten(Platz& platz);
    // The worker's copy made ready for the stand in use. Throws DatenbankFehler.
    const Arbeitsplatz& vorbereiten(Platz& platz);

    const Standwaechter& waechter_;
    QTemporaryDir ordner_;
    std::mutex sperre_;
    std::condition_variable neueArbeit_;
    std::deque<Auftrag> auftraege_;
    bool ende_ = false;
    std::vector<std::thread> arbeiter_;

    struct Frist {
        Uhr::time_point ende;
        std::atomic<bool>* abbruch;
    };
    std::mutex fristSperre_;
    std::map<quint64, Frist> fristen_;
    quint64 naechsteFrist_ = 0;
    std::jthread wache_;
};

template <class F> auto Rechenwerk::ausfuehren(F&& auftrag, std::chrono::milliseconds frist) {
    using Ergebnis = std::invoke_result_t<F, const Arbeitsplatz&, const std::atomic<bool>&>;
    std::atomic<bool> abbruch{false};
    std::promise<Ergebnis> versprechen;
    std::future<Ergebnis> zukunft = versprechen.get_future();
    const quint64 nummer = fristSetzen(Uhr::now() + frist, abbruch);
    // The caller waits until the work has ended, so the work may use what the caller holds.
    try {
        einreihen([&](Platz& platz) {
            try {
                versprechen.set_value(auftrag(vorbereiten(platz), abbruch));
            } catch (...) {
                versprechen.set_exception(std::current_exception());
            }
        });
    } catch (...) {
        fristLoeschen(nummer);
        throw;
    }
    zukunft.wait();
    if (fristLoeschen(nummer)) throw Zeitueberschreitung();
    return zukunft.get();
}
