/*
 * Decides where the program reads and writes. If ../share/quillmark beside the program's folder
 * holds Label_d.ini, the layout counts as installed and user folders from QStandardPaths are used.
 * Otherwise everything stays in the program's folder. Each folder ends with a separator, so file
 * names are appended directly.
 */
#include "shell/Ablageorte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// cleanPath removes a trailing separator except from the root. For example, "/opt/q/bin/" becomes
// "/opt/q/bin" and then "/opt/q/bin/", while "/" stays "/".
QString mitTrenner(const QString& ordner) {
    const QString sauber = QDir::cleanPath(ordner);
    return sauber.endsWith('/') ? sauber : sauber + '/';
}

QString benutzerordner(QStandardPaths::StandardLocation ort) {
    return mitTrenner(QDir(QStandardPaths::writableLocation(ort)).filePath("quillmark"));
}

} // namespace

Ablageorte Ablageorte::imOrdner(const QString& ordner) {
    const QString o = mitTrenner(ordner);
    return {o, o, o, false};
}

Ablageorte Ablageorte::fuer(const QString& programmordner) {
    // For example, "/usr/bin" gives "/usr/bin/../share/quillmark", which mitTrenner cleans to
    // "/usr/share/quillmark/".
    const QString geteilt = QDir(programmordner).filePath("../share/quillmark");
    if (!QFileInfo::exists(QDir(geteilt).filePath("Label_d.ini"))) return imOrdner(programmordner);
    return {mitTrenner(geteilt), benutzerordner(QStandardPaths::GenericDataLocation),
            benutzerordner(QStandardPaths::GenericConfigLocation), true};
}

void Ablageorte::einrichten() const {
    if (!installiert) return;
    QDir().mkpath(daten);
    QDir().mkpath(konfiguration);
    // An existing margin.INI is never overwritten, so the user's changes survive every later
    // start.
    if (QFileInfo::exists(konfigurationsdatei())) return;
    QFile::copy(mitgeliefert + "margin.INI", konfigurationsdatei());
    // The shipped file may be read-only in the prefix; the user's copy is the user's to change.
    QFile(konfigurationsdatei())
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}
