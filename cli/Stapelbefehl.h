#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <string>
#include <vector>

// The command line's side of a batch run.

// The sheets named on the command line: files as given, folders by their .xlsx and .csv files
// in name order.
QStringList Blaetter_Sammeln(const std::vector<std::string>& argumente);

// "Portfolio i of n" (or another thing counted) with the elapsed time on standard error, when
// there is more than one and standard error is a terminal.
class Fortschrittszeile {
public:
    explicit Fortschrittszeile(size_t n, const char* was = "Portfolio");
    ~Fortschrittszeile();
    Fortschrittszeile(const Fortschrittszeile&) = delete;
    Fortschrittszeile& operator=(const Fortschrittszeile&) = delete;
    void melden(size_t i) const;

private:
    size_t n_;
    const char* was_;
    bool an_;
    QElapsedTimer uhr_;
};
