/*
 * Entry point of the command-line tool. It chooses the Qt application type and registers each
 * subcommand on one CLI11 parser, all sharing one exit code variable. It then parses, which runs
 * the chosen command's callback, and returns the code that callback set. Help, version and parse
 * errors go through CLI11's exit and are mapped to 0 or 2.
 */
#include "Befehle.h"

#include "shell/Programmversion.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

// Writing a chart needs fonts, which a graphical application brings; it needs no display.
std::unique_ptr<QCoreApplication> anwendungFuer(int& argc, char** argv) {
    // Scans the raw arguments before parsing, matching both "--chart" and "--chart=value".
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--chart") == 0 || std::strncmp(argv[i], "--chart=", 8) == 0) {
            // Only set when the user chose no platform, so a chart renders without a display.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // argc is passed by reference because the Qt application keeps using it; it is main's
            // own and outlives the application.
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

namespace {

const char* const kBeispiele = R"(
Examples:
  quillmark-cli init-db --date 2026-11-18 Quilm.abs
  quillmark-cli expiry --rule 1 --year 2027 --month 3
  quillmark-cli maturities --db Quilm.abs --date 2026-11-18 --product OSXA
  quillmark-cli update --db Quilm.abs --local UpdateFiles --kind all
  quillmark-cli price BS call --days 90 --rate 3 --vol 20 --strike 100 --spot 105
  quillmark-cli implvol BS put --days 90 --rate 3 --price 4.2 --strike 100 --spot 105
  quillmark-cli margin --db Quilm.abs positions.xlsx
  quillmark-cli margin --db Quilm.abs --path 2026-11-18..2027-03-19 --every 5 positions.xlsx
  quillmark-cli portfolio save --db Quilm.abs --name HEDGE positions.xlsx
  quillmark-cli history diff --db Quilm.abs 2027-01-14 2027-01-15
  quillmark-cli margin --db Quilm.abs --as-of 2027-01-14 positions.xlsx
  quillmark-cli margin-change --db Quilm.abs --from positions.xlsx@2027-01-14 --to positions.xlsx
  quillmark-cli products export --db Quilm.abs update_produkte12.txt
  quillmark-cli serve --db Quilm.abs --listen 127.0.0.1:8471

quillmark-cli COMMAND --help describes a command; man quillmark-cli describes them all.)";

} // namespace

int main(int argc, char** argv) {
    // Must exist before the callbacks run during parsing and lives until main returns.
    const auto anwendung = anwendungFuer(argc, argv);
    CLI::App app{"quillmark-cli: margin requirements and reference data without a window"};
    app.set_version_flag("--version", "quillmark-cli " + Programmversion().toStdString());
    // Exactly one command is required; none, or more than one, is a parse error.
    app.require_subcommand(1);
    int exitcode = 0;
    initDbEinrichten(app, exitcode);
    kalenderEinrichten(app, exitcode);
    updateEinrichten(app, exitcode);
    preisEinrichten(app, exitcode);
    marginEinrichten(app, exitcode);
    margenwechselEinrichten(app, exitcode);
    portfolioEinrichten(app, exitcode);
    produkteEinrichten(app, exitcode);
    serveEinrichten(app, exitcode);
    historieEinrichten(app, exitcode);
    app.footer(kBeispiele); // after the commands, which would take it over otherwise
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help, version or error text; help and version return 0, and every other parse
        // failure becomes 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Stays 0 unless the chosen command's callback set another code.
    return exitcode;
}
