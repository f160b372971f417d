#pragma once

#include "service/Dienststand.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Keeps the service's reference data current without holding the database file: a look at the
// file between requests, and when it changed a new copy, which replaces the stand in use only
// when its reference data differs. A request takes the stand once and keeps it, so it is
// calculated wholly on the old reference data or wholly on the new.
class Standwaechter {
public:
    // Reads the first stand. Throws DatenbankFehler.
    Standwaechter(QString quelle, QString konfigurationsdatei);
    ~Standwaechter();
    Standwaechter(const Standwaechter&) = delete;
    Standwaechter& operator=(const Standwaechter&) = delete;

    std::shared_ptr<const Dienststand> aktuell() const;
    const QString& quelle() const { return quelle_; }

    // Reads the file again when it changed since the last look; true when the reference data
    // changed and the new stand is in use. Throws DatenbankFehler when the file cannot be read;
    // the stand in use stays.
    bool pruefen();

    // Looks at the file every `takt` on a thread of its own until destroyed; a failure to read
    // is told to `melden` (once while it stays the same) and tried again at the next look.
    void beobachten(std::chrono::milliseconds takt, std::function<void(const QString&)> melden);

private:
    QString quelle_, konfigurationsdatei_;
    mutable std::mutex sperre_;
    std::shared_ptr<const Dienststand> stand_;
    Dateisignatur gesehen_; // of the last look, whether it brought a new stand or not
    std::jthread beobachter_;
};
