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
        const QString text = positionsblatt(n);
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
