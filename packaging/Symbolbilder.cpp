// Writes the program's symbol as PNG files in the sizes of the hicolor icon theme:
// DIR/NxN/apps/quillmark.png.
#include "shell/Programmsymbol.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quillmark_symbolbilder DIR\n", stderr);
        return 2;
    }
    for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString ordner =
            QDir(QString::fromLocal8Bit(argv[1])).filePath(QString("%1x%1/apps").arg(groesse));
        if (!QDir().mkpath(ordner) ||
            !programmsymbolBild(groesse).save(ordner + "/quillmark.png", "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ordner));
            return 1;
        }
    }
    return 0;
}
