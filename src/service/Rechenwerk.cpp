/*
 * Runs submitted work on a fixed pool of worker threads, each owning a Platz: a private copy of
 * the current stand's database file in a temporary folder, open under a connection of its own.
 * einreihen queues work under sperre_ and wakes one worker through neueArbeit_. The destructor
 * sets ende_, and workers keep taking work until the queue is empty. A separate watch thread
 * checks the time limits every 10 ms under fristSperre_ and sets the abort flag of each one that
 * has passed. Before each piece of work, vorbereiten asks the Standwaechter for the current stand,
 * and the worker copies the file again only when that stand is a different object.
 */
#include "service/Rechenwerk.h"

#include "pricing/Parallelarbeit.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QFile>

class Rechenwerk::Platz {
public:
    Platz(QString verbindung, QString datei)
        : verbindung_(std::move(verbindung))
        , datei_(std::move(datei)) {}
    ~Platz() { schliessen(); }
    Platz(const Platz&) = delete;
    Platz& operator=(const Platz&) = delete;

    // The stand is compared by pointer, so a worker whose last stand is still current reuses its
    // open copy. Otherwise the old connection is closed and the file removed first, because
    // QFile::copy does not overwrite an existing file.
    const Arbeitsplatz& fuer(std::shared_ptr<const Dienststand> stand) {
        if (platz_.stand == stand) return platz_;
        schliessen();
        if (!QFile::copy(stand->datei(), datei_))
            throw DatenbankFehler("Cannot copy the reference data to " + datei_);
        platz_.db = Datenbank::oeffnen(datei_, verbindung_);
        // The copy is the worker's scratch file, made anew after a restart: its writes need
        // not reach the disk, and waiting for them was most of a request's time.
        Sql::ausfuehren(platz_.db, "PRAGMA synchronous = OFF");
        Sql::ausfuehren(platz_.db, "PRAGMA journal_mode = MEMORY");
        platz_.stand = std::move(stand);
        return platz_;
    }

private:
    // platz_ is reset before removeDatabase so that no QSqlDatabase handle of the connection is
    // still alive when it is removed.
    void schliessen() {
        platz_ = {};
        Datenbank::schliessen(verbindung_);
        QFile::remove(datei_);
    }

    QString verbindung_, datei_;
    Arbeitsplatz platz_;
};

// For example, worker 2 uses the connection "QuilM_Rechenwerk_2" and the file Platz_2.abs in
// ordner_.
Rechenwerk::Rechenwerk(const Standwaechter& waechter, int arbeiter)
    : waechter_(waechter) {
    if (!ordner_.isValid()) throw DatenbankFehler("Cannot create a folder for the workers");
    const size_t n = Arbeitsthreads(arbeiter);
    for (size_t i = 0; i < n; ++i)
        arbeiter_.emplace_back([this, i] {
            Platz platz(QString("QuilM_Rechenwerk_%1").arg(i),
                        ordner_.filePath(QString("Platz_%1.abs").arg(i)));
            arbeiten(platz);
        });
    // A std::jthread requests stop and joins when destroyed, so the watch ends together with the
    // object.
    wache_ = std::jthread([this](std::stop_token halt) { wachen(halt); });
}

Rechenwerk::~Rechenwerk() {
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        ende_ = true;
    }
    neueArbeit_.notify_all();
    // Workers return only once ende_ is set and the queue is empty, so every queued piece of work
    // is finished before the join returns.
    for (std::thread& t : arbeiter_) t.join();
}

void Rechenwerk::einreihen(Auftrag auftrag) {
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        if (ende_) throw std::runtime_error("The service is stopping");
        auftraege_.push_back(std::move(auftrag));
    }
    neueArbeit_.notify_one();
}

void Rechenwerk::arbeiten(Platz& platz) {
    while (true) {
        Auftrag auftrag;
        {
            std::unique_lock<std::mutex> warten(sperre_);
            neueArbeit_.wait(warten, [this] { return ende_ || !auftraege_.empty(); });
            // After the wait, an empty queue can only mean that ende_ is set.
            if (auftraege_.empty()) return;
            auftrag = std::move(auftraege_.front());
            auftraege_.pop_front();
        }
        // The work runs outside the lock, so the other workers can take work meanwhile.
        auftrag(platz);
    }
}

quint64 Rechenwerk::fristSetzen(Uhr::time_point ende, std::atomic<bool>& abbruch) {
    const std::lock_guard<std::mutex> halten(fristSperre_);
    // Numbers start at 1 and only grow, so each limit has its own key.
    fristen_.emplace(++naechsteFrist_, Frist{ende, &abbruch});
    return naechsteFrist_;
}

bool Rechenwerk::fristLoeschen(quint64 nummer) {
    const std::lock_guard<std::mutex> halten(fristSperre_);
    const auto it = fristen_.find(nummer);
    // The flag shows whether the watch had already marked this work as past its limit.
    const bool abgelaufen = it->second.abbruch->load();
    fristen_.erase(it);
    return abgelaufen;
}

void Rechenwerk::wachen(std::stop_token halt) {
    while (!halt.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto jetzt = Uhr::now();
        const std::lock_guard<std::mutex> halten(fristSperre_);
        for (auto& [nummer, f] : fristen_)
            if (jetzt >= f.ende) *f.abbruch = true;
    }
}

const Arbeitsplatz& Rechenwerk::vorbereiten(Platz& platz) {
    return platz.fuer(waechter_.aktuell());
}
