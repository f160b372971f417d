// The whole `quillmark-cli margin` command on generated sheets of 1 000 and 10 000 positions:
// index, rate, commodity, power and equity derivatives, equities and bonds, and equity options
// whose underlying pays a dividend during the option's life (priced on binomial trees). Each size
// runs once with one thread (--threads 1) and once with one per core; the counters give both
// times and their ratio.
#include "Befehlsblaetter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Equity options with a dividend before their expiry: code and current price of the underlying.
const std::pair<const char*, double> kDividendenklassen[] = {
    {"OQBE", 42.3}, {"OOMB", 18.75}, {"OGWP", 96.2}, {"OTTC", 12.8}, {"OETF", 48.55}};

// An option row on a dividend class: strikes around the price, June and September 2027, calls
// and puts, a price above the intrinsic value so that its implied volatility exists.
QString dividendenzeile(int i) {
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

struct Blaetter {
    QTemporaryDir ordner;
    QString datenbank;

    Blaetter() {
        datenbank = ordner.filePath("Quilm.abs");
        QProcess::execute(QUILLMARK_CLI, {"init-db", "--data", QUILLMARK_DATEN, "--date",
                                          "2026-11-18", datenbank});
    }

    // A sheet of n positions, four in ten on the dividend classes.
    QString blatt(int n) const {
        const QString datei = ordner.filePath(QString("p%1.csv").arg(n));
        if (QFile::exists(datei)) return datei;
        QString text = "Name;P\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;"
                       "Basis;Preis;LS;CP;BN;Akt;Zweit\n";
        for (int i = 0; i < n; ++i)
            text += (i % 10 < 4 ? dividendenzeile(i)
                                : QString(kPositionszeilen[i % kVorlagen]).arg(1 + (i * 3) % 20)) +
                    "\n";
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return datei;
    }

    // Seconds for the whole command; negative when it did not calculate.
    double rechnen(const QString& blatt, int threads) const {
        QProcess cli;
        QElapsedTimer uhr;
        uhr.start();
        cli.start(QUILLMARK_CLI, {"margin", "--db", datenbank, "--date-style", "d", "--keep-going",
                                  "--threads", QString::number(threads), blatt});
        cli.waitForFinished(-1);
        const double sekunden = uhr.elapsed() / 1000.0;
        return cli.exitCode() == 0 || cli.exitCode() == 3 ? sekunden : -1;
    }
};

const Blaetter& blaetter() {
    anwendungStarten();
    static const auto b = std::make_unique<Blaetter>();
    return *b;
}

void BM_MarginBefehl(benchmark::State& state) {
    const Blaetter& b = blaetter();
    const QString blatt = b.blatt(int(state.range(0)));
    for (auto _ : state) {
        const double einer = b.rechnen(blatt, 1);
        const double alle = b.rechnen(blatt, 0);
        if (einer < 0 || alle < 0) state.SkipWithError("the sheet did not calculate");
        state.SetIterationTime(alle);
        state.counters["EinThread_s"] = einer;
        state.counters["AlleThreads_s"] = alle;
        state.counters["Verhaeltnis"] = alle > 0 ? einer / alle : 0;
    }
    state.counters["Positionen"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_MarginBefehl)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
