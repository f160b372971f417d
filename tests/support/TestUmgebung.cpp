/*
 * Implements the helpers declared in TestUmgebung.h. TestOrdner lives in a QTemporaryDir, and
 * TestDatenbank opens the program's database through Datenbank inside such a folder and closes it
 * again in its destructor. cli starts the built command-line tool and collects its output.
 * datenbankstand opens the file under a connection of its own, runs SQLite's integrity check and
 * folds every table's rows into one SHA-256 value, so two states compare with a single equality
 * test.
 */
#include "TestUmgebung.h"

#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

TestOrdner::TestOrdner() = default;

QString TestOrdner::pfad() const {
    return ordner_.path() + "/";
}

void TestOrdner::schreiben(const QString& name, const QString& inhalt) const {
    // Creates the parent folders first, so names such as "vorlage/Quilm.abs" work; if the file
    // cannot be opened, nothing is written and nothing is reported.
    QDir().mkpath(QFileInfo(datei(name)).path());
    QFile f(datei(name));
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt.toUtf8());
}

QString TestOrdner::lesen(const QString& name) const {
    QFile f(datei(name));
    // An unreadable or missing file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TestDatenbank::TestDatenbank() {
    Datenbank::oeffnen(pfad());
}

TestDatenbank::~TestDatenbank() {
    Datenbank::schliessen();
}

QSqlDatabase TestDatenbank::db() const {
    return Datenbank::verbindung();
}

void TestDatenbank::ausfuehren(const QString& statements) const {
    // Splitting on every ';' means fixture statements must not contain a semicolon inside a
    // literal; pieces that are only whitespace, such as the one after a trailing ';', are skipped.
    for (const QString& s : statements.split(';', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) Sql::ausfuehren(db(), s);
}

QString cliProgramm() {
    return QUILLMARK_CLI;
}

CliLauf cli(const QStringList& argumente) {
    QProcess p;
    p.start(cliProgramm(), argumente);
    // Waits at most two minutes; the exit code and output are read whatever the wait returned.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

Datenbankstand datenbankstand(const QString& pfad) {
    Datenbankstand s;
    {
        // A separate connection name keeps this read apart from the program's own connection. The
        // enclosing block makes sure no QSqlDatabase or QSqlQuery still refers to it when
        // removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "Datenbankstand");
        db.setDatabaseName(pfad);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec("PRAGMA integrity_check");
            // A check that returns no row is reported as "kein Ergebnis"; if the file does not
            // open at all, both fields stay empty.
            s.integritaet = q.next() ? q.value(0).toString() : "kein Ergebnis";
            QStringList tabellen;
            q.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
            while (q.next()) tabellen << q.value(0).toString();
            QCryptographicHash h(QCryptographicHash::Sha256);
            for (const QString& t : tabellen) {
                // The table name goes into the hash as well, so an empty table still counts, and
                // rows cannot look as if they belonged to a neighbouring table.
                h.addData(t.toUtf8());
                QSqlQuery zeilen(db);
                // A table without rowid reads in the order of its key.
                if (!zeilen.exec(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t)))
                    zeilen.exec(QString("SELECT * FROM \"%1\"").arg(t));
                while (zeilen.next())
                    for (int i = 0; i < zeilen.record().count(); ++i)
                        h.addData((zeilen.value(i).toString() + '\x1f').toUtf8());
            }
            s.inhalt = h.result();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("Datenbankstand");
    return s;
}
