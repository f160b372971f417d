/*
 * Starts the desktop program. It answers help and version requests on the console, then runs the
 * start dialog, registers the windows and shows the maximised main window until the event loop
 * ends.
 */
#include "Anwendung.h"
#include "Fensterliste.h"
#include "MeldungsDialoge.h"
#include "shell/Programmsymbol.h"
#include "shell/Programmversion.h"
#include "shell/TMain.h"
#include "shell/TStart.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const kHilfe =
    R"(Usage: quillmark [--help] [--version]

Quillmark computes the margin requirement a clearing house demands for a portfolio of
exchange-traded futures and options, equities, bonds and repos. It starts with the choice of
the database; Qt's own options (-platform, -style, ...) are understood as well.

Files: run from its build folder, the program keeps everything beside itself. Installed, it
reads its label files, help pages and demo data from PREFIX/share/quillmark, keeps the
databases and update folders in $XDG_DATA_HOME/quillmark (~/.local/share/quillmark) and
margin.INI in $XDG_CONFIG_HOME/quillmark (~/.config/quillmark).

The same calculations without a window: quillmark-cli --help. More: man quillmark.
)";

// --help and --version answer before anything needs a display.
bool frageBeantwortet(int argc, char** argv) {
    // The first matching option wins; any other argument is passed on to the application object
    // for Qt to read.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHilfe, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts(qPrintable("quillmark " + Programmversion()));
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (frageBeantwortet(argc, argv)) return 0;
    Anwendung anwendung(argc, argv);
    QApplication::setApplicationName("Quillmark");
    QApplication::setApplicationVersion(Programmversion());
    QApplication::setWindowIcon(programmsymbol());

    // The start dialog runs modally to its end before any window is registered; its result is not
    // examined.
    TStart start;
    start.exec();

    Fenster_Eintragen();
    // Created without a parent, because TMain takes it by reference in its constructor. The parent
    // is set once haupt exists, so messages shown during that construction have no parent.
    MeldungsDialoge dialoge;
    TMain haupt(QApplication::applicationDirPath(), dialoge);
    dialoge.elternfensterSetzen(&haupt);
    haupt.showMaximized();
    return anwendung.exec();
}
