#include "service/Standwaechter.h"

#include "store/DatenbankFehler.h"

#include <algorithm>

Standwaechter::Standwaechter(QString quelle, QString konfigurationsdatei)
    : quelle_(std::move(quelle))
    , konfigurationsdatei_(std::move(konfigurationsdatei))
    , stand_(Dienststand::laden(quelle_, konfigurationsdatei_, 1))
    , gesehen_(stand_->signatur()) {}

Standwaechter::~Standwaechter() {
    beobachter_.request_stop();
    if (beobachter_.joinable()) beobachter_.join();
}

std::shared_ptr<const Dienststand> Standwaechter::aktuell() const {
    const std::lock_guard<std::mutex> halten(sperre_);
    return stand_;
}

bool Standwaechter::pruefen() {
    // Only the watcher reads: the stand in use is kept meanwhile for every request.
    const Dateisignatur jetzt = Dateisignatur::lesen(quelle_);
    if (jetzt == gesehen_) return false;
    auto neu = Dienststand::laden(quelle_, konfigurationsdatei_, aktuell()->nummer() + 1);
    gesehen_ = neu->signatur();
    const std::lock_guard<std::mutex> halten(sperre_);
    if (neu->fingerabdruck() == stand_->fingerabdruck()) return false;
    stand_ = std::move(neu);
    return true;
}

void Standwaechter::beobachten(std::chrono::milliseconds takt,
                               std::function<void(const QString&)> melden) {
    beobachter_ = std::jthread([this, takt, melden = std::move(melden)](std::stop_token halt) {
        // Naps rather than a wait for a point in time, which a clock set otherwise (faketime in
        // the tests) would move; the end is seen within a nap.
        const auto nickerchen = std::min(takt, std::chrono::milliseconds(50));
        QString letzterFehler;
        while (true) {
            for (auto geschlafen = std::chrono::milliseconds(0); geschlafen < takt;
                 geschlafen += nickerchen) {
                std::this_thread::sleep_for(nickerchen);
                if (halt.stop_requested()) return;
            }
            try {
                pruefen();
                letzterFehler.clear();
            } catch (const DatenbankFehler& f) {
                if (melden && f.text() != letzterFehler) melden(f.text());
                letzterFehler = f.text();
            }
        }
    });
}
