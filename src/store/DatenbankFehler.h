#pragma once

#include <QString>
#include <stdexcept>

// A database failure that ends the current operation; the window or command
// that started the operation shows the text.
class DatenbankFehler : public std::runtime_error {
public:
    explicit DatenbankFehler(const QString& text)
        : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The file is held by another program or command working on it (the desktop program, an
// update, a save). Nothing was done.
class DatenbankInBenutzung : public DatenbankFehler {
public:
    explicit DatenbankInBenutzung(const QString& pfad)
        : DatenbankFehler("The database " + pfad +
                          " is in use by another Quillmark program or command. Close it there "
                          "or wait until it has finished, then try again.") {}
};
