// A batch of 100 portfolios of 100 positions each (index, interest rate, commodity, power and
// equity options and futures, equities and bonds of the demo data) through one call of
// quillmark-cli margin, against 100 single calls on the same sheets. The batch pays the program
// start, the working copy of the database and the reference data once.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPortfolios = 100;
constexpr int kPositionen = 100;

// Positions valid on 18 November 2026 in a database built for that day; the quantity varies.
const char* const kZeilen[] = {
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
constexpr int kVorlagen = sizeof(kZeilen) / sizeof(kZeilen[0]);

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
                text += QString(kZeilen[(p + i) % kVorlagen]).arg(1 + (p * 7 + i * 3) % 20) + "\n";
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
    static int argc = 1;
    static char name[] = "bench_stapel";
    static char* argv[] = {name, nullptr};
    static QCoreApplication anwendung(argc, argv);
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
