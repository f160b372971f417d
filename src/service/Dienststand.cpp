/*
 * Builds one stand of the reference data: the database file is copied into a folder of the stand's
 * own, the copy is opened on a connection named for this load alone, and the run basis, a
 * fingerprint of the reference tables and the last update day are read from it before the
 * connection is closed. The fingerprint is a SHA-256 over every table except the work tables and
 * the history's own, in name order and row by rowid, so two copies with equal reference content
 * hash alike. Dateisignatur::lesen gives the file's size, change time and inode from stat, which a
 * caller can compare without opening the file.
 */
#include "service/Dienststand.h"

#include "history/Historienspeicher.h"
#include "history/Referenzhistorie.h"
#include "shell/Konfiguration.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlRecord>
#include <QStringList>
#include <atomic>
#include <sys/stat.h>

namespace {

// What a portfolio's input and calculation write: not reference data.
const QStringList kArbeitstabellen = {"Eingabe",
                                      "Speichern_1",
                                      "Speichern_2",
                                      "FehlerP",
                                      "Berechnung",
                                      "Long",
                                      "Short",
                                      "A_MKlasse",
                                      "Ausgabe1",
                                      "Ausgabe2",
                                      "vola_shifts_tmp",
                                      "vola_shifts_berechnung",
                                      "vola_shifts_berechnung2",
                                      "Laufzeiten"};

// Each value goes in as its type id and its text, and a byte after each value and another after
// each row keep the boundaries, so that moving text between neighbouring cells or rows changes the
// hash.
QByteArray referenzinhalt(const QSqlDatabase& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery tabellen = Sql::ausfuehren(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
            "ORDER BY name");
    while (tabellen.next()) {
        const QString name = tabellen.value(0).toString();
        // The history changes with the reference data it records; reading it would only cost.
        if (kArbeitstabellen.contains(name, Qt::CaseInsensitive) ||
            Historienspeicher::eigeneTabelle(name))
            continue;
        // The table's name goes in too, so an empty table still counts and rows moved between two
        // tables change the hash.
        hash.addData(name.toUtf8());
        // Double quotes inside the name are doubled to quote it as an SQL identifier; ordering by
        // rowid makes the row order, and so the hash, repeatable.
        QSqlQuery q = Sql::ausfuehren(db, "SELECT * FROM \"" + QString(name).replace('"', "\"\"") +
                                              "\" ORDER BY rowid");
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                // A null goes in as -1 instead of a type id, so a NULL and an empty text, or a
                // number and its text, hash apart.
                hash.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                hash.addData(v.toString().toUtf8());
                hash.addData(QByteArrayView("\x1f", 1));
            }
            hash.addData(QByteArrayView("\x1e", 1));
        }
    }
    return hash.result();
}

// Walks the history backwards and returns the day of the last entry, in the list's order, whose
// source is an update; nullopt when no entry was recorded by an update.
std::optional<QDate> letzterUpdatetag(const QSqlDatabase& db) {
    const std::vector<Historienstand> staende = Referenzhistorie::staende(db);
    for (auto it = staende.rbegin(); it != staende.rend(); ++it)
        if (it->quelle == Standquelle::Update) return it->datum;
    return std::nullopt;
}

// Each loading thread reads through a connection of its own.
QString verbindungsname() {
    // Atomic, so concurrent loads each get a distinct number; the first name ends in 1.
    static std::atomic<quint64> zaehler{0};
    return QString("QuilM_Stand_%1").arg(++zaehler);
}

} // namespace

// When stat fails the default signature is returned (size -1); since any file stat reads has a
// size of 0 or more, a missing file never equals a signature read from an existing one. The change
// time is in nanoseconds, seconds times 10^9 plus the fraction.
Dateisignatur Dateisignatur::lesen(const QString& pfad) {
    struct stat s {};
    if (::stat(QFile::encodeName(pfad).constData(), &s) != 0) return {};
    return {static_cast<qint64>(s.st_size),
            static_cast<qint64>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
            static_cast<quint64>(s.st_ino)};
}

std::shared_ptr<const Dienststand>
Dienststand::laden(const QString& quelle, const QString& konfigurationsdatei, quint64 nummer) {
    // The constructor is private, so the stand is made with new instead of make_shared.
    std::shared_ptr<Dienststand> s(new Dienststand);
    // ordner_ is created with the stand; an invalid folder leaves nowhere to copy to.
    if (!s->ordner_.isValid())
        throw DatenbankFehler("Cannot create a folder for a copy of " + quelle);
    // Taken before the copy: a change during the copy is seen as a change afterwards.
    s->signatur_ = Dateisignatur::lesen(quelle);
    s->geaendert_ = QFileInfo(quelle).lastModified();
    Datenbank::kopieren(quelle, s->datei());
    const QString name = verbindungsname();
    // On any failure while reading, the named connection is closed before the exception goes on,
    // so a failed load leaves no connection registered under its name.
    try {
        const QSqlDatabase db = Datenbank::oeffnen(s->datei(), name);
        s->grundlage_ = Laufgrundlage::laden(db);
        s->fingerabdruck_ = referenzinhalt(db);
        s->letztesUpdate_ = letzterUpdatetag(db);
    } catch (...) {
        Datenbank::schliessen(name);
        throw;
    }
    Datenbank::schliessen(name);
    s->nummer_ = nummer;
    // The product data's version comes from the configuration file, not from the copied database.
    s->dbVersion_ = Konfiguration(konfigurationsdatei).dbVersion();
    s->gelesen_ = QDateTime::currentDateTimeUtc();
    return s;
}
