// The configuration and label file reader, and the keys the program reads from them.
#include "shell/IniDatei.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const IniDatei ini(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)));
    ini.text("Sprache", "Sprache");
    ini.zahl("Grid", "Breite_1", 0);
    ini.vorhanden("Pemby", "Pemby_Export");
    ini.text("Fehlermeldung_Spezial", "F1_1");
    return 0;
}
