/*
 * Replaces the product, margin class and margin group tables with the content of the product file,
 * within one transaction. Before the tables are emptied, each product's user-entered columns are
 * saved. After the inserts they are written back by product name, so a product the file names
 * again keeps them and a product the file drops loses them. A margin class or group is created
 * only if it does not exist yet. Line errors are logged, and the file's version is returned for
 * the caller to store.
 */
#include "update/Updateimport.h"

#include "shell/Dialoge.h"
#include "store/Produktarten.h"
#include "store/Sql.h"
#include "update/Importschritte.h"
#include "update/Produktdatei.h"
#include "update/Referenzzeilen.h"
#include "update/Statustext.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

using namespace Importschritte;
using Referenzzeilen::Tabelle;

// What the user entered for a product and the product file does not bring: the dividend and its
// date, the current price, the underlying price and the prices per contract month. A product the
// file names again keeps them; without its prices every position in it would fail the check.
QStringList eigeneSpalten() {
    QStringList spalten = {"Dividende", "DividendenTage", "AktPreis", "UnderlyingPrice"};
    // Twenty-four columns in all: the four above, then Preis_Faelligkeit_1 to
    // Preis_Faelligkeit_20.
    for (int i = 1; i <= 20; ++i) spalten << QString("Preis_Faelligkeit_%1").arg(i);
    return spalten;
}

struct EigeneWerte {
    QString produkt;
    QVariantList werte; // in the order of eigeneSpalten()
};

std::vector<EigeneWerte> eigeneWerteMerken(const QSqlDatabase& db) {
    const QStringList spalten = eigeneSpalten();
    std::vector<EigeneWerte> alle;
    // Column 0 is the product; the saved values follow in the order of eigeneSpalten().
    QSqlQuery q = Sql::ausfuehren(db, "SELECT Produkt, " + spalten.join(", ") + " FROM Produkt");
    while (q.next()) {
        EigeneWerte e{q.value(0).toString(), {}};
        for (int i = 0; i < spalten.size(); ++i) e.werte << q.value(i + 1);
        e.werte[0] = e.werte[0].toDouble(); // an empty dividend counts as 0
        alle.push_back(std::move(e));
    }
    return alle;
}

void eigeneWerteZurueckschreiben(Updateumgebung& u, const std::vector<EigeneWerte>& alle) {
    u.begleitung.Statustext_Zeigen(Statustext(8, u.sprache));
    // The statement reads "UPDATE Produkt SET Dividende = ?, …, Preis_Faelligkeit_20 = ? WHERE
    // Produkt = ?". The bound list is therefore the 24 saved values followed by the product name.
    Sql::Anweisung schreiben(u.db, "UPDATE Produkt SET " + eigeneSpalten().join(" = ?, ") +
                                       " = ? WHERE Produkt = ?");
    const qint64 n = static_cast<qint64>(alle.size());
    for (qint64 i = 0; i < n; ++i) {
        // No status is passed, so only the progress bar moves.
        Schritt_Melden(u, i, n);
        schreiben.ausfuehren(alle[i].werte + QVariantList{alle[i].produkt});
    }
}

void produktEinfuegen(const QSqlDatabase& db, const Produktzeile& z) {
    // Cash products have no tick value; the options of maturity scheme "4" quote it per unit.
    QVariant tickValue;
    if (Produktarten::IstDerivatTyp(z.Art))
        tickValue = z.LZB == "4" ? z.TickSize : z.TickSize * z.Multiplikator;
    Sql::ausfuehren(db,
                    "INSERT INTO Produkt (Produkt, ISIN, Produktbezeichnung, MarginKlasse, Art, "
                    "O_F, TickSize, TickValue, OPM, LZB, DaysUntilSettelment, Kupontermin, "
                    "Kupontermin_e, Kuponhoehe, Waehrung, SOPA_Faktor, Underlying, Dividende, "
                    "DividendenTage, Sonderfall, Laufzeit, Multiplikator) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {z.Produkt,
                     z.ISIN,
                     z.Produktbezeichnung,
                     z.MarginKlasse,
                     z.Art,
                     z.O_F,
                     z.TickSize,
                     tickValue,
                     z.OPM,
                     z.LZB,
                     z.DaysUntilSettelment,
                     z.Kupontermin,
                     z.Kupontermin_e(),
                     z.Kuponhoehe,
                     z.Waehrung,
                     z.SOPA_Faktor,
                     z.Underlying,
                     z.Dividende,
                     z.DividendenTage,
                     z.Sonderfall ? 1 : 0,
                     static_cast<qint64>(z.Laufzeit),
                     z.Multiplikator});
}

// A class or group that exists already keeps its settings.
void klasseUndGruppeAnlegen(const QSqlDatabase& db, const Produktzeile& z) {
    // Returning here also skips the group, so a group is only looked at for a class that was new.
    if (Referenzzeilen::vorhanden(db, Tabelle::MarginKlasse, z.MarginKlasse)) return;
    Referenzzeilen::setzen(db, Tabelle::MarginKlasse, z.Klasse, {},
                           {{"MarginGruppe", z.KlasseGruppe},
                            {"MarginParameter", z.MarginParameter},
                            {"ParameterArt", z.ParameterArt},
                            {"SpotMonthSpread", z.SpotMonthSpread},
                            {"BackMonthSpread", z.BackMonthSpread},
                            {"Basispreisabstand", z.Basispreisabstand}});
    if (Referenzzeilen::vorhanden(db, Tabelle::MarginGruppe, z.KlasseGruppe)) return;
    Referenzzeilen::setzen(db, Tabelle::MarginGruppe, z.Gruppe, {},
                           {{"OffsetFaktor", z.OffsetFaktor}});
}

} // namespace

std::optional<QString> Produktdatei_Importieren(Updateumgebung& u, const QString& pfad) {
    u.begleitung.Statustext_Zeigen(Statustext(7, u.sprache));
    if (!QFileInfo::exists(pfad)) {
        u.dialoge.Spezialfehler_Zeigen(33, pfad);
        return std::nullopt;
    }
    const auto zeilen = Datei_Lesen(u, pfad);
    if (!zeilen) {
        Datei_Abweisen(u, pfad);
        return std::nullopt;
    }
    const Produktdatei datei = Produktdatei_Lesen(*zeilen);
    // A file without a readable version, or without a single good line, is rejected with its line
    // errors before any table is touched.
    if (!datei.versionGelesen || datei.inhalt.zeilen.empty()) {
        Datei_Abweisen(u, pfad, datei.inhalt.fehler);
        return std::nullopt;
    }

    Transaktion transaktion(u.db);
    Protokoll_Beginnen(u);
    // Saved inside the transaction, before the deletes remove the rows.
    const std::vector<EigeneWerte> eigene = eigeneWerteMerken(u.db);
    for (const char* tabelle : {"Produkt", "MarginKlasse", "MarginGruppe"})
        Sql::ausfuehren(u.db, QString("DELETE FROM \"%1\"").arg(tabelle));
    // n counts the raw lines of the file, while progress uses each product's own line number. Bad
    // lines therefore leave gaps but keep the bar on the file's scale.
    const qint64 n = zeilen->size();
    for (const Produktzeile& z : datei.inhalt.zeilen) {
        Schritt_Melden(u, z.zeile, n);
        produktEinfuegen(u.db, z);
        klasseUndGruppeAnlegen(u.db, z);
    }
    // Written back only after every insert, so each product that is inserted again is there to
    // match.
    eigeneWerteZurueckschreiben(u, eigene);
    // The line errors are committed together with the new tables.
    Zeilenfehler_Protokollieren(u, pfad, datei.inhalt.fehler);
    transaktion.bestaetigen();
    return datei.version;
}
