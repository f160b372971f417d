// A batch of 100 portfolios of 100 positions each (index, interest rate, commodity, power and
// equity options and futures, equities and bonds of the demo data) through one call of
// quillmark-cli margin, against 100 single calls on the same sheets. The batch pays the program
// start, the working copy of the database and the reference data once.
#include "Befehlsblaetter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPortfolios = 100;
constexpr int kPositionen = 100;

struct Stapel {
    QTemporaryDir ordner;
    QString datenbank, blaetter;
    QStringList dateien;

    Stapel() {
        datenbank = ordner.filePath("Quilm.abs");
        blaetter = ordner.filePath("blaetter");
        QDir().mkpath(blaetter);
        QProcess::execute(QUILLMARK_CLI, {"init-db", "--data", QUILLMARK_DATEN, "--date",
                                          "2026-11-18", datenbank});
        for (int p = 0; p < kPortfolios; ++p) {
            QString text = QString("Name;P%1\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;"
                                   "Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n")
                               .arg(p);
            for (int i = 0; i < kPositionen; ++i)
                text +=
                    QString(kPositionszeilen[(p + i) % kVorlagen]).arg(1 + (p * 7 + i * 3) % 20) +
                    "\n";
            const QString datei =
                QDir(blaetter).filePath(QString("p%1.csv").arg(p, 3, 10, QChar('0')));
            QFile f(datei);
            f.open(QIODevice::WriteOnly);
            f.write(text.toUtf8());
            dateien << datei;
        }
    }

    int rechnen(const QStringList& quellen) const {
        QProcess cli;
        cli.start(QUILLMARK_CLI,
                  QStringList{"margin", "--db", datenbank, "--date-style", "d"} + quellen);
        cli.waitForFinished(-1);
        return cli.exitCode();
    }
};

const Stapel& stapel() {
    anwendungStarten();
    static const auto s = std::make_unique<Stapel>();
    return *s;
}

void BM_EinAufrufFuerAlle(benchmark::State& state) {
    const Stapel& s = stapel();
    for (auto _ : state)
        if (s.rechnen({s.blaetter}) != 0) state.SkipWithError("the batch did not calculate");
    state.counters["Portfolios"] = kPortfolios;
}

void BM_EinAufrufJePortfolio(benchmark::State& state) {
    const Stapel& s = stapel();
    for (auto _ : state)
        for (const QString& datei : s.dateien)
            if (s.rechnen({datei}) != 0) state.SkipWithError("a portfolio did not calculate");
    state.counters["Portfolios"] = kPortfolios;
}

} // namespace

BENCHMARK(BM_EinAufrufFuerAlle)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_EinAufrufJePortfolio)->Unit(benchmark::kSecond)->Iterations(1);
