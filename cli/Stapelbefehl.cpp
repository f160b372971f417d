/*
 * Turns command-line arguments into a list of sheet paths and shows a one-line progress counter on
 * standard error; the counter's timer starts in the constructor and the destructor ends its line.
 */
#include "Stapelbefehl.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <unistd.h>

QStringList Blaetter_Sammeln(const std::vector<std::string>& argumente) {
    QStringList blaetter;
    for (const std::string& a : argumente) {
        const QString pfad = QString::fromStdString(a);
        // Anything that is not a directory, including a path that does not exist, is passed on
        // unchanged.
        if (!QFileInfo(pfad).isDir()) {
            blaetter << pfad;
            continue;
        }
        QDir ordner(pfad);
        const QStringList namen = ordner.entryList({"*.xlsx", "*.csv"}, QDir::Files, QDir::Name);
        for (const QString& n : namen) blaetter << ordner.filePath(n);
    }
    return blaetter;
}

Fortschrittszeile::Fortschrittszeile(size_t n, const char* was)
    : n_(n)
    , was_(was)
    , an_(n > 1 && isatty(STDERR_FILENO)) {
    uhr_.start();
}

Fortschrittszeile::~Fortschrittszeile() {
    if (an_) std::cerr << "\n";
}

void Fortschrittszeile::melden(size_t i) const {
    if (!an_) return;
    std::fprintf(stderr, "\r%s %zu of %zu, %.1f s", was_, i + 1, n_,
                 static_cast<double>(uhr_.elapsed()) / 1000.0);
    std::fflush(stderr);
}
