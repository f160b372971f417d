#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// Who may ask the service: the tokens of a token file, each with a name for the log. A request
// shows its token as "Authorization: Bearer <token>".
class Zugang {
public:
    // No token file: every request is let in (the service then listens on loopback only).
    Zugang() = default;
    // Reads a token file: one token a line, "NAME TOKEN", blank lines and lines starting with
    // "#" left out. Throws std::runtime_error with the reason when it cannot be read, holds no
    // token, a line is not "NAME TOKEN", a name is given twice or a token is shorter than 16
    // characters.
    static Zugang ausDatei(const QString& pfad);

    bool offen() const { return schluessel_.empty(); }
    // The name of the token the Authorization header shows, or nothing. Every token is
    // compared, in time independent of where they differ.
    std::optional<std::string> pruefen(const std::string& authorization) const;

private:
    struct Schluessel {
        std::string name;
        QByteArray hash; // SHA-256 of the token: equal lengths to compare
    };
    std::vector<Schluessel> schluessel_;
};
