/*
 * Adds "products export", which writes the product update file from a read copy of the database.
 * exportieren sets up the command, chooses the version text from --version or from the
 * configuration beside the program, and writes either all products or only the second product
 * line. It prints every recorded message to standard error and returns 0 when written, 1 when
 * writing reported failure, and 2 when setup or reading the database failed.
 */
#include "Befehle.h"
#include "Datenbankbefehl.h"
#include "store/Lesekopie.h"

#include "maintenance/Produktdatei_Schreiben.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "store/DatenbankFehler.h"

#include <iostream>
#include <optional>

namespace {

struct ExportOptionen {
    std::string datenbank, datei, version;
    bool quilm2 = false;
};

int exportieren(const ExportOptionen& o) {
    // Message texts and the version of the configuration come from the program's own folder.
    if (!datenbankbefehlEinrichten(o.datenbank)) return 2;
    const Programm& programm = Programm::instanz();
    // A non-empty --version is used as given; otherwise the text is built from the configuration's
    // database version number.
    const QString version =
        o.version.empty()
            ? Versionstext(Konfiguration(programm.konfigurationsdatei).datenbankVersionsnummer())
            : QString::fromStdString(o.version);
    // Stays empty when Produktdatei_Schreiben returns no count, which leads to exit code 1 below.
    std::optional<int> n;
    AufzeichnendeDialoge dialoge(true);
    try {
        const Lesekopie kopie(QString::fromStdString(o.datenbank));
        n = Produktdatei_Schreiben(kopie.db(), dialoge, version, QString::fromStdString(o.datei),
                                   o.quilm2 ? Produktauswahl::Quilm2 : Produktauswahl::Alle);
    } catch (const DatenbankFehler& f) {
        std::cerr << "Cannot read the database: " << f.what() << "\n";
        return 2;
    }
    // Every recorded message is printed on success and on failure alike, before the result is
    // decided.
    for (const Meldung& m : dialoge.meldungen()) std::cerr << m.text.toStdString() << "\n";
    if (!n) return 1;
    std::cout << "Wrote " << *n << " products, version " << version.toStdString() << ", to "
              << o.datei << "\n";
    return 0;
}

} // namespace

void produkteEinrichten(CLI::App& app, int& exitcode) {
    CLI::App* produkte = app.add_subcommand("products", "The product table");
    produkte->require_subcommand(1);
    // Shared so the callback keeps the options alive after this function returns.
    auto o = std::make_shared<ExportOptionen>();
    CLI::App* befehl = produkte->add_subcommand(
        "export", "Write the product update file that the update import reads");
    befehl->add_option("--db", o->datenbank, "Database file")->required();
    befehl->add_option("OUT", o->datei, "The file to write")->required();
    befehl->add_option("--version", o->version,
                       "The version number of the first line (default: DB_Version of the "
                       "configuration beside the tool)");
    befehl->add_flag("--quilm2", o->quilm2,
                     "Only the products of the second product line (no volatility products, "
                     "maturity schemes 1 to 5 and A to F)");
    befehl->callback([o, &exitcode] { exitcode = exportieren(*o); });
}
