/*
 * Writes the sheet into the workbook in a fixed layout: the title names the sheet and fills A1,
 * column titles go in row 3, entries follow from row 4, and then the bold area and column widths
 * are set.
 */
#include "shell/Tabellenblatt.h"

#include "shell/Zellbezug.h"

void Tabellenblatt::schreiben(Arbeitsmappe& m) const {
    m.blattBenennen(titel);
    m.schreiben("A1", titel);
    for (int s = 0; s < spaltentitel.size(); ++s)
        m.schreiben(Zellbezug{2, s}.name(), spaltentitel[s]);
    for (size_t z = 0; z < zeilen.size(); ++z)
        for (size_t s = 0; s < zeilen[z].size(); ++s) {
            const Arbeitsmappe::Zelle& c = zeilen[z][s];
            // Zellbezug rows count from zero, so {2, s} is row 3 and entry z lands in row z + 4.
            const QString name = Zellbezug{int(z) + 3, int(s)}.name();
            if (!c.zahlenformat.isEmpty()) m.zahlenformat(name, c.zahlenformat);
            if (c.art == Arbeitsmappe::Zelle::Art::Zahl)
                m.schreiben(name, c.zahl);
            else if (c.art == Arbeitsmappe::Zelle::Art::Datum)
                m.schreibenDatum(name, c.datum);
            else
                m.schreiben(name, c.text);
        }
    m.fett(fett);
    m.spaltenAnpassen("A1:Z1");
}
