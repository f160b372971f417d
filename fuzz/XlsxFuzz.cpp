// The workbook reader on any bytes: the zip layer, the relations, shared strings, styles and
// the sheet XML.
#include "shell/ArbeitsmappeDateien.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    QString fehler;
    ArbeitsmappeDateien::xlsxAusDaten(
        QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)), &fehler);
    return 0;
}
