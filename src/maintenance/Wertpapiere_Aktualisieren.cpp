/*
 * Updates the products from the downloaded equities file. Wertpapiere_Aktualisieren creates the
 * folder, downloads and reads the file, parses it into rows and stops unless they are complete,
 * then hands each row to Abgleichen through zeileAnwenden. Per row, the margin group gets its
 * offset factor, the margin class its group, parameter and kind, and the product found by ISIN
 * gets its class and currency, or a new product is appended. The ISIN each row returns is what
 * Abgleichen counts as in use.
 */
#include "maintenance/Produktabgleich.h"

#include "maintenance/Abgleichschritte.h"
#include "shell/Dialoge.h"
#include "store/Sql.h"
#include "update/Herunterladen.h"
#include "update/Importschritte.h"
#include "update/Referenzzeilen.h"
#include "update/Updateumgebung.h"
#include "update/Wertpapierdatei.h"

using namespace Abgleichschritte;

namespace {

// The special message of an equities file that cannot be opened.
constexpr int kNichtLesbar = 30;

void gruppeUndKlasseSetzen(const QSqlDatabase& db, const Wertpapierzeile& w) {
    using Referenzzeilen::Tabelle;
    const Referenzzeilen::Werte offset = {{"OffsetFaktor", w.OffSetFaktor}};
    Referenzzeilen::setzen(db, Tabelle::MarginGruppe, w.MarginGruppe, offset, offset);
    // Kind "A" in either case becomes "Points" and any other text "%". The same values serve both
    // an existing class and a new one.
    const Referenzzeilen::Werte parameter = {
        {"MarginGruppe", w.MarginGruppe},
        {"MarginParameter", w.Parameter},
        {"ParameterArt", w.ParameterArt.toUpper() == "A" ? "Points" : "%"}};
    Referenzzeilen::setzen(db, Tabelle::MarginKlasse, w.MarginKlasse, parameter, parameter);
}

void produktSetzen(Updateumgebung& u, const Wertpapierzeile& w) {
    // The ISIN is matched ignoring case. Every product with that ISIN is updated and has its
    // Geloescht cleared, which marks it as in use again.
    const bool bekannt =
        Sql::wert(u.db, "SELECT count(*) FROM Produkt WHERE upper(ISIN) = upper(?)", {w.ISIN})
            .toInt() > 0;
    if (bekannt) {
        Sql::ausfuehren(u.db,
                        "UPDATE Produkt SET MarginKlasse = ?, Waehrung = ?, Geloescht = '' "
                        "WHERE upper(ISIN) = upper(?)",
                        {w.MarginKlasse, w.Waehrung, w.ISIN});
        return;
    }
    // A new security gets its ISIN as its product code too, and type 'N'. It is then reported
    // through Neues_Produkt_Melden.
    Sql::ausfuehren(u.db,
                    "INSERT INTO Produkt (Produkt, ISIN, MarginKlasse, Waehrung, Geloescht, Art) "
                    "VALUES (?, ?, ?, ?, '', 'N')",
                    {w.ISIN, w.ISIN, w.MarginKlasse, w.Waehrung});
    Neues_Produkt_Melden(u, w.ISIN);
}

QString zeileAnwenden(Updateumgebung& u, const Wertpapierzeile& w) {
    gruppeUndKlasseSetzen(u.db, w);
    produktSetzen(u, w);
    return w.ISIN;
}

} // namespace

std::optional<QStringList> Wertpapiere_Aktualisieren(Updateumgebung& u) {
    if (!Ordner_Anlegen(u)) return std::nullopt;
    const Download download = UpdateDatei_Laden(u, Updateart::Aktien);
    // Each failure returns nothing. A failed download shows message 95, an unreadable file is
    // named by its path, and an incomplete file is left to Vollstaendig.
    if (!download.erfolgreich) {
        u.dialoge.Fehlermeldung_Zeigen(95);
        return std::nullopt;
    }
    const auto zeilen = Importschritte::Datei_Lesen(u, download.pfad);
    if (!zeilen) {
        u.dialoge.Spezialfehler_Zeigen(kNichtLesbar, download.pfad);
        return std::nullopt;
    }
    const Dateiinhalt<Wertpapierzeile> inhalt = Wertpapierdatei_Lesen(*zeilen);
    if (!Vollstaendig(u, download.pfad, *zeilen, inhalt.fehler)) return std::nullopt;

    return Abgleichen(u, static_cast<qint64>(inhalt.zeilen.size()),
                      // A security the file names by its ISIN is in use whatever its code.
                      {"Aktien und Anleihen aus der Datei:", {"E", "B"}, {"Produkt", "ISIN"}},
                      [&](qint64 i) { return zeileAnwenden(u, inhalt.zeilen[size_t(i)]); });
}
