/*
 * Applies one parsed derivatives line in three steps: its margin group gets the offset factor, its
 * margin class gets the parameters and spreads, and the product it names gets its class fields.
 * The product's type and currency are read once and decide whether the spreads are converted,
 * whether the product is updated at all, and whether its tick value is recomputed.
 */
#include "update/Derivatezeile_Anwenden.h"

#include "store/Produktarten.h"
#include "store/Sql.h"
#include "update/Derivatedatei.h"
#include "update/Referenzzeilen.h"

#include <QSqlQuery>

namespace {

using Referenzzeilen::Tabelle;

struct Produktangaben {
    bool vorhanden = false;
    QString Art, Waehrung;
};

// An empty result, with vorhanden false, means the table does not hold the product.
Produktangaben produktangaben(const QSqlDatabase& db, const QString& produkt) {
    QSqlQuery q =
        Sql::ausfuehren(db, "SELECT Art, Waehrung FROM Produkt WHERE Produkt = ?", {produkt});
    if (!q.next()) return {};
    return {true, q.value(0).toString(), q.value(1).toString()};
}

void klasseSetzen(const QSqlDatabase& db, const Derivatezeile& d, const Produktangaben& p) {
    // The parameters are the same for both sets, which Referenzzeilen::setzen takes as changes
    // first and then as the values for a new row.
    const Referenzzeilen::Werte gemeinsam = {{"MarginGruppe", d.MarginGruppe},
                                             {"MarginParameter", d.MarginParameter},
                                             {"ParameterArt", d.punkte ? "Points" : "%"}};
    Referenzzeilen::Werte neu = gemeinsam;
    neu.push_back({"BackMonthSpread", d.BackMonthSpread});
    neu.push_back({"SpotMonthSpread", d.SpotMonthSpread});
    // Pound sterling spreads come in pence; only a class that exists already converts them.
    const double teiler = p.vorhanden && p.Waehrung.toUpper() == "GBP" ? 100.0 : 1.0;
    Referenzzeilen::Werte aenderungen = gemeinsam;
    aenderungen.push_back({"BackMonthSpread", d.BackMonthSpread / teiler});
    aenderungen.push_back({"SpotMonthSpread", d.SpotMonthSpread / teiler});
    Referenzzeilen::setzen(db, Tabelle::MarginKlasse, d.MarginKlasse, aenderungen, neu);
}

void produktSetzen(const QSqlDatabase& db, const Derivatezeile& d, const Produktangaben& p) {
    // The product becomes its own underlying.
    Sql::ausfuehren(db,
                    "UPDATE Produkt SET MarginKlasse = ?, Underlying = ?, SOPA_Faktor = ?, "
                    "MATURITY_SWITCH = ? WHERE Produkt = ?",
                    {d.MarginKlasse, d.Produkt, d.SOPA_Faktor, d.MATURITY_SWITCH, d.Produkt});
    // TickValue is recomputed from the stored TickSize and Multiplikator, only for the types that
    // Produktarten counts as derivatives.
    if (Produktarten::IstDerivatTyp(p.Art))
        Sql::ausfuehren(db,
                        "UPDATE Produkt SET TickValue = TickSize * Multiplikator WHERE Produkt = ?",
                        {d.Produkt});
}

} // namespace

bool Derivatezeile_Anwenden(const QSqlDatabase& db, const Derivatezeile& d) {
    const Referenzzeilen::Werte offset = {{"OffsetFaktor", d.OffsetFaktor}};
    // The offset factor is the same whether the group exists or is appended.
    Referenzzeilen::setzen(db, Tabelle::MarginGruppe, d.MarginGruppe, offset, offset);
    const Produktangaben p = produktangaben(db, d.Produkt);
    klasseSetzen(db, d, p);
    if (p.vorhanden) produktSetzen(db, d, p);
    return p.vorhanden;
}
