/*
 * Collects, from the running program and its configuration file, what an update needs: source
 * flags, proxy, one page per kind and the download folder.
 */
#include "update/Updateumgebung.h"

#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "store/Datenbankart.h"

#include <QDir>

QString Updateumgebung::downloadordnerDesProgramms() {
    // The data folder path and "UpdateFiles" are joined without adding a separator; mkpath also
    // creates missing parent folders.
    const QString ordner = Programm::instanz().orte.daten + "UpdateFiles";
    QDir().mkpath(ordner);
    return ordner;
}

Updateumgebung Updateumgebung::desProgramms(QSqlDatabase db, Dialoge& dialoge,
                                            Updatebegleitung& begleitung) {
    const Programm& p = Programm::instanz();
    const Konfiguration k(p.konfigurationsdatei);
    const auto datenbankart = Datenbankarten::Ermitteln(db);
    // The values are given in the order the struct declares its members: database, dialogs,
    // companion, local update directory, database kind, configuration file, language.
    Updateumgebung u{std::move(db),         dialoge,  begleitung, k.updatepfadLokal(), datenbankart,
                     p.konfigurationsdatei, p.sprache};
    u.lokal = k.updateLokal();
    u.proxy = k.ifProxy();
    u.proxyServer = k.proxyServer(Konfiguration::Vorgabe::Download);
    const auto vorgabe = Konfiguration::Vorgabe::Download;
    // Derivatives, equities and the product file take their paths with the download default; the
    // volatility shift and risk factor paths are read without it.
    u.seiten = {{Updateart::Derivate, k.updatepfadDerivate(vorgabe)},
                {Updateart::Aktien, k.updatepfadAktien(vorgabe)},
                {Updateart::Database, k.updatepfadDatabase(vorgabe)},
                {Updateart::VolaShifts, k.updatepfadVolaShifts()},
                {Updateart::FPPARA, k.updatepfadFPPARA()}};
    u.downloadordner = downloadordnerDesProgramms();
    return u;
}
