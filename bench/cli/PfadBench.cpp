// quillmark-cli margin --path over 60 business days of a generated sheet of 1 000 positions
// (the sheet of bench_margenbefehl; its December months leave on the way) against one
// calculation of the same sheet at its first day. The days run side by side, one per core;
// the counters give both times and their ratio, the goal being at most ten.
#include "Befehlsblaetter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPositionen = 1000;
// 60 business days from Wednesday 18 November 2026, with the holidays of the demo data.
const char* const kBereich = "2026-11-18..2027-02-15";

struct Pfad {
    QTemporaryDir ordner;
    QString datenbank, blatt;

    Pfad() {
        datenbank = ordner.filePath("Quilm.abs");
        blatt = ordner.filePath("p.csv");
        QProcess::execute(QUILLMARK_CLI, {"init-db", "--data", QUILLMARK_DATEN, "--date",
                                          "2026-11-18", datenbank});
        QFile f(blatt);
        f.open(QIODevice::WriteOnly);
        f.write(Positionsblatt(kPositionen).toUtf8());
    }

    // Seconds for the whole command and its output; negative when it failed.
    double rechnen(const QStringList& argumente, QByteArray* ausgabe = nullptr) const {
        QProcess cli;
        QElapsedTimer uhr;
        uhr.start();
        cli.start(QUILLMARK_CLI,
                  QStringList{"margin", "--db", datenbank, "--date-style", "d", "--keep-going"} +
                      argumente + QStringList{blatt});
        cli.waitForFinished(-1);
        const double sekunden = uhr.elapsed() / 1000.0;
        if (ausgabe) *ausgabe = cli.readAllStandardOutput();
        return cli.exitCode() == 0 || cli.exitCode() == 3 ? sekunden : -1;
    }
};

void BM_Pfad60Tage(benchmark::State& state) {
    anwendungStarten();
    static const auto p = std::make_unique<Pfad>();
    for (auto _ : state) {
        const double einmal = p->rechnen({"--date", "2026-11-18"});
        QByteArray json;
        const double pfad = p->rechnen({"--json", "--path", kBereich}, &json);
        const qsizetype tage = QJsonDocument::fromJson(json).array().size();
        if (einmal < 0 || pfad < 0 || tage != 60) state.SkipWithError("the path did not calculate");
        state.SetIterationTime(pfad);
        state.counters["Einmal_s"] = einmal;
        state.counters["Pfad_s"] = pfad;
        state.counters["Tage"] = double(tage);
        state.counters["Verhaeltnis"] = einmal > 0 ? pfad / einmal : 0;
    }
    state.counters["Positionen"] = kPositionen;
}

} // namespace

BENCHMARK(BM_Pfad60Tage)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
