#pragma once

#include "shell/Arbeitsmappe.h"

#include <QStringList>
#include <vector>

// The sheet every list export writes: the title in A1 and as the sheet's name, the area
// `fett` bold, the column titles in row 3, one row per entry from row 4, columns A to Z
// fitted. It is written into the active sheet.
struct Tabellenblatt {
    QString titel;
    QString fett = "A1:Z3";
    QStringList spaltentitel;
    std::vector<std::vector<Arbeitsmappe::Zelle>> zeilen;

    void schreiben(Arbeitsmappe& mappe) const;
};
