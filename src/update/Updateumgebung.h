#pragma once

#include "update/Updateart.h"

#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Dialoge;
class Updatebegleitung;

// Everything an update works with besides its files: the database, whom it asks and tells,
// where the local update files lie and the settings that choose file names and texts.
struct Updateumgebung {
    QSqlDatabase db;
    Dialoge& dialoge;
    Updatebegleitung& begleitung;
    QString verzeichnis{}; // Updatepfad_Lokal
    // What the database holds: chooses the product file. Unknown, the product file is not read.
    std::optional<Datenbankart> datenbankart{};
    QString konfigurationsdatei{}; // margin.INI: the installed DBVersion
    QString sprache = "d";         // of the progress texts
    QDate heute = QDate::currentDate();
    // Each import starts a fresh error log, except inside a full update, which starts one
    // log for all its files.
    bool protokollLeeren = true;

    // Where the files come from: the local update directory, or (lokal false) the exchange's
    // web pages, one per kind, fetched with the downloader into the download folder, through
    // the proxy when `proxy` is set.
    bool lokal = true;
    bool proxy = false;
    QString proxyServer{};
    QMap<Updateart, QString> seiten{};
    QString downloadordner{};
    QString wget = "wget";

    // While an update runs as one transaction: what may only happen once its changes are in the
    // file (the installed version written, the success message) waits here until then.
    std::vector<std::function<void()>>* nachDemBestaetigen = nullptr;
    // The business day of the newest update file read so far, for the state the update leaves
    // in the reference data history; set by whoever reads a dated file.
    QDate* dateitag = nullptr;
    void dateitagMelden(const QDate& tag) const {
        if (dateitag && (!dateitag->isValid() || tag > *dateitag)) *dateitag = tag;
    }

    // Runs f now, or once the update's transaction is confirmed.
    void nachBestaetigung(std::function<void()> f) const {
        if (nachDemBestaetigen)
            nachDemBestaetigen->push_back(std::move(f));
        else
            f();
    }

    // The settings of the running program and its configuration file, the kind of the database
    // as it tells (Datenbankarten::Ermitteln); downloads go to downloadordnerDesProgramms().
    static Updateumgebung desProgramms(QSqlDatabase db, Dialoge& dialoge,
                                       Updatebegleitung& begleitung);
    // "UpdateFiles" in the program's data folder (see Ablageorte), created when missing.
    static QString downloadordnerDesProgramms();
};
