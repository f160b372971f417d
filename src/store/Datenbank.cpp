#include "store/Datenbank.h"

#include "store/DatenbankFehler.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace Datenbank {
namespace {

// Another program waiting to write gets this long before it fails.
constexpr int kWartezeitMs = 5000;

// The files this program holds for itself, by connection: a lock on the file that other
// processes see (flock; independent of SQLite's own locks), closed with the connection.
// Connections of other threads (the margin service's) open and close meanwhile.
std::mutex gehaltenSperre;
QHash<QString, int>& gehalten() {
    static QHash<QString, int> dateien;
    return dateien;
}

void halten(const QString& name, int fd) {
    const std::lock_guard<std::mutex> sperre(gehaltenSperre);
    gehalten().insert(name, fd);
}

void freigeben(const QString& name) {
    const std::lock_guard<std::mutex> sperre(gehaltenSperre);
    if (const int fd = gehalten().take(name); fd > 0) ::close(fd);
}

} // namespace

QSqlDatabase oeffnenAllein(const QString& pfad, const QString& name) {
    schliessen(name);
    // A new file is created first; an existing one is held before anything is written to it.
    QSqlDatabase db;
    if (!QFile::exists(pfad)) db = oeffnen(pfad, name);
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0) ::close(fd);
        db = QSqlDatabase();
        schliessen(name);
        throw DatenbankInBenutzung(pfad);
    }
    try {
        if (!db.isValid()) db = oeffnen(pfad, name);
    } catch (...) {
        ::close(fd);
        throw;
    }
    halten(name, fd);
    return db;
}

void leerAnlegen(const QString& pfad, Datenbankart art) {
    const QString name = "QuilM_Anlegen";
    try {
        Datenbankarten::Markieren(oeffnen(pfad, name), art);
    } catch (...) {
        schliessen(name);
        throw;
    }
    schliessen(name);
}

void kopieren(const QString& quelle, const QString& ziel) {
    // A name of its own for each copy: threads (a comparison beside the window's own copy, the
    // service's look at its file) copy at once.
    static std::atomic<quint64> kopien{0};
    const QString name = QString("QuilM_Kopie_%1").arg(++kopien);
    {
        // A read transaction keeps writers from changing the file while it is copied.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(quelle);
        db.setConnectOptions(
            QString("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kWartezeitMs));
        if (!db.open()) {
            const QString fehler = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DatenbankFehler(QString("%1\n%2").arg(quelle, fehler));
        }
        try {
            Sql::ausfuehren(db, "BEGIN");
            Sql::wert(db, "SELECT count(*) FROM sqlite_master");
            QFile::remove(ziel);
            const bool kopiert = QFile::copy(quelle, ziel);
            Sql::ausfuehren(db, "COMMIT");
            if (!kopiert) throw DatenbankFehler("Cannot copy " + quelle + " to " + ziel);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase oeffnen(const QString& pfad, const QString& name) {
    schliessen(name);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(pfad);
    db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(kWartezeitMs));
    if (!db.open()) {
        const QString fehler = db.lastError().text();
        db = QSqlDatabase();
        schliessen(name);
        throw DatenbankFehler(QString("%1\n%2").arg(pfad, fehler));
    }
    try {
        // Fails here (not at open) when the file is not a database.
        Sql::ausfuehren(db, "PRAGMA synchronous = NORMAL");
        Schema::anlegen(db);
    } catch (const DatenbankFehler&) {
        db.close();
        db = QSqlDatabase();
        schliessen(name);
        throw;
    }
    return db;
}

QSqlDatabase verbindung(const QString& name) {
    return QSqlDatabase::database(name, false);
}

void schliessen(const QString& name) {
    freigeben(name);
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace Datenbank
