/*
 * Posts one sheet row about a security in a fixed order: first its margin group, then its margin
 * class, then the product. Each is updated when present and appended otherwise, and the appended
 * ones are logged through the Tabellenlauf.
 */
#include "maintenance/Wertpapierzeile_Uebernehmen.h"

#include "maintenance/Tabellenlauf.h"
#include "store/Sql.h"
#include "update/Referenzzeilen.h"

namespace {

using Referenzzeilen::Tabelle;

constexpr int kNichtGefunden = 21;

// Appended rows are named in the error log; a row without a name is never appended.
void anlegenOderAendern(const QSqlDatabase& db, Tabellenlauf& lauf, Tabelle tabelle,
                        const QString& name, const Referenzzeilen::Werte& aenderungen,
                        const Referenzzeilen::Werte& neu) {
    if (name.isEmpty()) return;
    // Existence is checked before setzen, because afterwards every named row exists and nothing
    // would be logged.
    if (!Referenzzeilen::vorhanden(db, tabelle, name)) lauf.melden(kNichtGefunden, name, name);
    Referenzzeilen::setzen(db, tabelle, name, aenderungen, neu);
}

// An absent parameter becomes a null value, not 0.
QVariant wert(const std::optional<double>& x) {
    return x ? QVariant(*x) : QVariant();
}

void produktSetzen(const QSqlDatabase& db, Tabellenlauf& lauf, const Wertpapierangaben& w) {
    // The order fits the UPDATE's placeholders, with the code last for the WHERE. The INSERT takes
    // the same list with the code once more, as the ISIN.
    const QVariantList felder = {w.bezeichnung, w.klasse, w.waehrung, w.art, w.code};
    if (Sql::wert(db, "SELECT count(*) FROM Produkt WHERE Produkt = ?", {w.code}).toInt() > 0) {
        Sql::ausfuehren(db,
                        "UPDATE Produkt SET Produktbezeichnung = ?, MarginKlasse = ?, "
                        "Waehrung = ?, Geloescht = '', Art = ? WHERE Produkt = ?",
                        felder);
        return;
    }
    Sql::ausfuehren(db,
                    "INSERT INTO Produkt (Produktbezeichnung, MarginKlasse, Waehrung, Art, "
                    "Produkt, ISIN, Geloescht) VALUES (?, ?, ?, ?, ?, ?, '')",
                    felder + QVariantList{w.code});
    lauf.melden(kNichtGefunden, w.code, w.code);
}

} // namespace

void Wertpapierzeile_Uebernehmen(const QSqlDatabase& db, Tabellenlauf& lauf,
                                 const Wertpapierangaben& w) {
    // With empty change lists, an existing group is left as it is and a missing one is appended
    // with its name alone.
    anlegenOderAendern(db, lauf, Tabelle::MarginGruppe, w.gruppe, {}, {});
    Referenzzeilen::Werte klasse = {{"MarginGruppe", w.gruppe},
                                    {"MarginParameter", wert(w.parameter)}};
    // The copy is made before the kind is added. With parameterArt empty, klasse leaves an
    // existing class's kind alone, while neueKlasse still gives a new class "%".
    Referenzzeilen::Werte neueKlasse = klasse;
    if (!w.parameterArt.isEmpty()) klasse.push_back({"ParameterArt", w.parameterArt});
    neueKlasse.push_back({"ParameterArt", w.parameterArt.isEmpty() ? "%" : w.parameterArt});
    anlegenOderAendern(db, lauf, Tabelle::MarginKlasse, w.klasse, klasse, neueKlasse);
    produktSetzen(db, lauf, w);
}
