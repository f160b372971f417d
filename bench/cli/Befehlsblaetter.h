#pragma once

// What the benchmarks of the command-line tool share: the application object their processes
// need, and position rows valid on 18 November 2026 in a database built for that day.
#include <QCoreApplication>

inline void anwendungStarten() {
    static int argc = 1;
    static char name[] = "bench_befehl";
    static char* argv[] = {name, nullptr};
    static QCoreApplication anwendung(argc, argv);
}

// Index, interest rate, commodity, power and equity options and futures, an equity and a bond;
// %1 is the quantity.
inline const char* const kPositionszeilen[] = {
    ";OSXA;Dec26;;;%1;4900;150;S;C",
    ";OSXA;Mar27;;;%1;4600;120;L;P",
    ";FSXA;Dec26;;;%1;;4860;L",
    ";FSXA;Mar27;;;%1;;4875;S",
    ";FBND;Dec26;;;%1;;130.45;L",
    ";OBND;Jan27;;;%1;131;0.9;S;C",
    ";FM3E;Mar27;;;%1;;97.95;S",
    ";OM3E;Mar27;;;%1;98;0.12;L;P",
    ";OQBE;Dec26;;;%1;44;1.2;S;C",
    ";FQBE;Dec26;;;%1;;42.3;L",
    ";FGLD;Feb27;;;%1;;2345;S",
    ";FPWM;Jan27;;;%1;;84.6;L",
    ";OPWM;Feb27;;;%1;85;3.2;S;C",
    ";QS0010001012;;12.11.2026;16.11.2026;%1;;42;L;;NETTO",
    ";QS0020002018;;12.11.2026;17.11.2026;%1;;104.35;L",
};
inline constexpr int kVorlagen = sizeof(kPositionszeilen) / sizeof(kPositionszeilen[0]);
