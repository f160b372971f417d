#include "shell/Programmversion.h"

// QUILLMARK_VERSION must expand to a string literal.
QString Programmversion() {
    return QStringLiteral(QUILLMARK_VERSION);
}

QString Programmtitel() {
    return "Quillmark " + Programmversion();
}
