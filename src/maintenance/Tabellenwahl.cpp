#include "maintenance/Tabellenimporte.h"

#include "shell/Arbeitsmappe.h"
#include "shell/Dialoge.h"

namespace Tabellenimporte {

std::optional<Arbeitsmappe> Tabelle_Oeffnen(Dialoge& dialoge) {
    // The text grid comes first: it is what the maintenance sheets are usually saved as.
    const QString pfad =
        dialoge.Datei_Waehlen(false, "txt (*.txt);;Quillmark Datei (*.xlsx *.csv);;Alle (*)");
    if (pfad.isEmpty()) return std::nullopt;
    auto mappe = Arbeitsmappe::laden(pfad);
    if (!mappe) dialoge.Fehlermeldung_Zeigen(74);
    return mappe;
}

} // namespace Tabellenimporte
