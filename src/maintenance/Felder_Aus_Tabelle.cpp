#include "maintenance/Tabellenimporte.h"

#include "maintenance/Tabellenlauf.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Tabellenzellen.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <cmath>

namespace {

constexpr int kNichtGefunden = 21;

// The column of the product table a header names, ignoring case; the code column is the key
// of the rows and not set from a sheet.
std::optional<Schema::Spalte> produktspalte(const QString& name) {
    for (const Schema::Tabelle& t : Schema::tabellen())
        if (t.name == "Produkt")
            for (const Schema::Spalte& s : t.spalten)
                if (s.name.compare(name, Qt::CaseInsensitive) == 0 && s.name != "Produkt") return s;
    return std::nullopt;
}

// The fields of B1, C1 and D1 up to the first empty header; nothing (and the header shown)
// when one names no field.
std::optional<std::vector<Schema::Spalte>> felderLesen(const Arbeitsmappe& mappe,
                                                       Dialoge& dialoge) {
    std::vector<Schema::Spalte> felder;
    for (const char* kopf : {"B1", "C1", "D1"}) {
        const QString name = Tabellenzellen::text(mappe.lesen(kopf)).trimmed().toUpper();
        if (name.isEmpty()) break;
        const auto spalte = produktspalte(name);
        if (!spalte) {
            dialoge.Spezialfehler_Zeigen(kNichtGefunden, name);
            return std::nullopt;
        }
        felder.push_back(*spalte);
    }
    if (felder.empty()) {
        const IniDatei labels(Programm::instanz().labeldatei);
        dialoge.Hinweis_Zeigen(
            MeldungsArt::Fehler,
            labels.text("Pemby_Export", "L_KeinFeld", "In B1 steht kein Feld der Produkttabelle."));
        return std::nullopt;
    }
    return felder;
}

// The value of a field from its cell, in the column's type; false when a number is not one.
bool feldwert(Tabellenlauf& lauf, char spalte, const Schema::Spalte& feld, QVariant& wert) {
    if (feld.typ != Schema::Typ::Zahl && feld.typ != Schema::Typ::Ganzzahl) {
        wert = lauf.text(spalte);
        return true;
    }
    std::optional<double> x;
    if (!lauf.zahl(spalte, x)) return false;
    if (!x)
        wert = QVariant();
    else if (feld.typ == Schema::Typ::Ganzzahl)
        wert = static_cast<qint64>(std::llround(*x));
    else
        wert = *x;
    return true;
}

void zeileUebernehmen(const QSqlDatabase& db, Tabellenlauf& lauf,
                      const std::vector<Schema::Spalte>& felder) {
    const QString code = lauf.text('A');
    if (Sql::wert(db, "SELECT count(*) FROM Produkt WHERE Produkt = ?", {code}).toInt() == 0) {
        lauf.melden(kNichtGefunden, code, code);
        return;
    }
    QStringList zuweisungen;
    QVariantList werte;
    for (size_t i = 0; i < felder.size(); ++i) {
        QVariant wert;
        if (!feldwert(lauf, char('B' + i), felder[i], wert)) return;
        zuweisungen << QString("\"%1\" = ?").arg(felder[i].name);
        werte << wert;
    }
    werte << code;
    Sql::ausfuehren(db, "UPDATE Produkt SET " + zuweisungen.join(", ") + " WHERE Produkt = ?",
                    werte);
}

} // namespace

namespace Tabellenimporte {

void Felder_Aus_Tabelle(const QSqlDatabase& db, Dialoge& dialoge, const Arbeitsmappe& mappe) {
    const auto felder = felderLesen(mappe, dialoge);
    if (!felder) return;
    Tabellenimport_Ausfuehren(db, dialoge, [&] {
        Tabellenlauf lauf(mappe, db, 'A');
        while (lauf.weiter()) zeileUebernehmen(db, lauf, *felder);
    });
}

} // namespace Tabellenimporte
