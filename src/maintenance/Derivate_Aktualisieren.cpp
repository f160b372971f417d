/*
 * Rebuilds the derivative products from the exchange file of the business day before today, found
 * in the download folder. A file that cannot be read, or is not whole, stops the rebuild before
 * any product changes. For each line, success in applying it clears the product's deletion mark,
 * and failure inserts a new type N product and logs it. Afterwards, products of types A, I, X and
 * Z that the file did not name are marked as no longer used.
 */
#include "maintenance/Produktabgleich.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "maintenance/Abgleichschritte.h"
#include "shell/Dialoge.h"
#include "store/Sql.h"
#include "update/Derivatedatei.h"
#include "update/Derivatezeile_Anwenden.h"
#include "update/Importschritte.h"
#include "update/Updateart.h"
#include "update/Updatedatei.h"
#include "update/Updateumgebung.h"

#include <QDir>

using namespace Abgleichschritte;

namespace {

void neuesProdukt(Updateumgebung& u, const Derivatezeile& d) {
    Sql::ausfuehren(u.db,
                    "INSERT INTO Produkt (Produkt, MarginKlasse, Underlying, SOPA_Faktor, "
                    "MATURITY_SWITCH, Geloescht, Art) VALUES (?, ?, ?, ?, ?, '', 'N')",
                    {d.Produkt, d.MarginKlasse, d.Produkt, d.SOPA_Faktor, d.MATURITY_SWITCH});
    Neues_Produkt_Melden(u, d.Produkt);
}

QString zeileAnwenden(Updateumgebung& u, const Derivatezeile& d) {
    if (Derivatezeile_Anwenden(u.db, d))
        Sql::ausfuehren(u.db, "UPDATE Produkt SET Geloescht = '' WHERE Produkt = ?", {d.Produkt});
    else
        neuesProdukt(u, d);
    return d.Produkt;
}

} // namespace

QString Boersendateidatum(const QSqlDatabase& db, const QDate& heute) {
    const Datum tag = Geschaeftstag_Vor(ausQDate(heute), FeiertageLesen(db));
    // The stamp is eight digits: year, month, day.
    return alsQDate(tag).toString("yyyyMMdd");
}

std::optional<QStringList> Derivate_Aktualisieren(Updateumgebung& u) {
    if (!Ordner_Anlegen(u)) return std::nullopt;
    const QString pfad =
        QDir(u.downloadordner)
            .filePath(Updatedateiname(Updateart::Derivate, Boersendateidatum(u.db, u.heute), {}));
    const auto zeilen = Importschritte::Datei_Lesen(u, pfad);
    if (!zeilen) {
        u.dialoge.Fehlermeldung_Zeigen(92);
        return std::nullopt;
    }
    const Dateiinhalt<Derivatezeile> inhalt = Derivatedatei_Lesen(*zeilen);
    // An incomplete file has already logged its lines and told the user, so nothing is returned.
    if (!Vollstaendig(u, pfad, *zeilen, inhalt.fehler)) return std::nullopt;

    return Abgleichen(u, static_cast<qint64>(inhalt.zeilen.size()),
                      {"Derivate aus der Datei:", {"A", "I", "X", "Z"}, {"Produkt"}},
                      [&](qint64 i) { return zeileAnwenden(u, inhalt.zeilen[size_t(i)]); });
}
