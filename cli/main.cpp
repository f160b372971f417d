#include "Befehle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

// Writing a chart needs fonts, which a graphical application brings; it needs no display.
std::unique_ptr<QCoreApplication> anwendungFuer(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--chart") == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int main(int argc, char** argv) {
    const auto anwendung = anwendungFuer(argc, argv);
    CLI::App app{"quillmark-cli: margin requirements and reference data without a window"};
    app.require_subcommand(1);
    int exitcode = 0;
    initDbEinrichten(app, exitcode);
    kalenderEinrichten(app, exitcode);
    updateEinrichten(app, exitcode);
    preisEinrichten(app, exitcode);
    marginEinrichten(app, exitcode);
    portfolioEinrichten(app, exitcode);
    produkteEinrichten(app, exitcode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return exitcode;
}
