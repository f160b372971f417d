#pragma once

// What the benchmarks of the command-line tool share: the application object their processes
// need, and position rows valid on 18 November 2026 in a database built for that day.
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cmath>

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

// Equity options with a dividend before their expiry: code and current price of the underlying.
inline const std::pair<const char*, double> kDividendenklassen[] = {
    {"OQBE", 42.3}, {"OOMB", 18.75}, {"OGWP", 96.2}, {"OTTC", 12.8}, {"OETF", 48.55}};

// An option row on a dividend class: strikes around the price, June and September 2027, calls
// and puts, a price above the intrinsic value so that its implied volatility exists.
inline QString dividendenzeile(int i) {
    const auto& [code, kurs] = kDividendenklassen[i % 5];
    const double basis = std::round(kurs * (0.85 + 0.05 * ((i / 5) % 7)) * 10) / 10;
    const bool call = (i / 35) % 2 == 0;
    const double innerer = std::max(0.0, call ? kurs - basis : basis - kurs);
    const double preis = std::round((innerer + kurs * 0.06) * 100) / 100;
    return QString(";%1;%2;;;%3;%4;%5;%6;%7")
        .arg(code, (i / 70) % 2 ? "Sep27" : "Jun27")
        .arg(1 + i % 17)
        .arg(basis)
        .arg(preis)
        .arg(i % 3 ? "L" : "S", call ? "C" : "P");
}

// A positions sheet "P" of n positions as CSV text, four in ten on the dividend classes.
inline QString positionsblatt(int n) {
    QString text = "Name;P\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;"
                   "Basis;Preis;LS;CP;BN;Akt;Zweit\n";
    for (int i = 0; i < n; ++i)
        text += (i % 10 < 4 ? dividendenzeile(i)
                            : QString(kPositionszeilen[i % kVorlagen]).arg(1 + (i * 3) % 20)) +
                "\n";
    return text;
}
