/*
 * Sets up the margin class and margin group windows on the shared Stammdaten grid. Each class
 * names its table, fields and key, checks the key on every post, removes or detaches dependent
 * rows on delete, and exports its whole table as a one-sheet workbook. Both exports go through
 * tabelleExportieren, which reads the table in rowid order rather than the order in which the grid
 * loads it.
 */
#include "refdata/Klasseneinstellungen.h"

#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Tabellenblatt.h"
#include "store/Sql.h"

#include <QSqlQuery>

namespace {

using Zelle = Arbeitsmappe::Zelle;

// One sheet of a whole table: texts as texts, numbers as numbers, titles from the window's
// label section.
Arbeitsmappe tabelleExportieren(const QSqlDatabase& db, const QString& tabelle,
                                const QStringList& felder, const QStringList& titelschluessel,
                                const QString& sektion, const char* deutsch, const char* englisch) {
    const IniDatei labels(Programm::instanz().labeldatei);
    Tabellenblatt blatt;
    // Only the language "d" gets the German sheet title; any other language gets the English one.
    blatt.titel = Programm::instanz().sprache == "d" ? deutsch : englisch;
    for (const QString& f : titelschluessel)
        blatt.spaltentitel << labels.text(sektion, "TAB_" + f, f);
    QSqlQuery q =
        Sql::ausfuehren(db, "SELECT " + felder.join(", ") + " FROM " + tabelle + " ORDER BY rowid");
    while (q.next()) {
        std::vector<Zelle> zeile;
        for (int i = 0; i < felder.size(); ++i) {
            const QVariant w = q.value(i);
            // Only integer and floating values become number cells. Texts, dates stored as text
            // and nulls become text cells, a null as an empty text.
            const bool zahl = w.typeId() == QMetaType::Double ||
                              w.typeId() == QMetaType::LongLong || w.typeId() == QMetaType::Int;
            zeile.push_back(zahl ? Zelle::alsZahl(w.toDouble()) : Zelle::alsText(w.toString()));
        }
        blatt.zeilen.push_back(std::move(zeile));
    }
    Arbeitsmappe m;
    blatt.schreiben(m);
    return m;
}

} // namespace

Klasseneinstellungen::Klasseneinstellungen(QSqlDatabase db, Dialoge& dialoge)
    : Stammdaten(std::move(db), dialoge, "MarginKlasse", spalten(), "MarginKlasse") {
    t_.vorDemBuchen = [this](int zeile) { return schluesselPruefen(zeile, 18, 19); };
}

const QStringList& Klasseneinstellungen::spalten() {
    static const QStringList s = {"MarginKlasse",     "MarginGruppe",    "MarginParameter",
                                  "ParameterArt",     "SpotMonthSpread", "BackMonthSpread",
                                  "Basispreisabstand"};
    return s;
}

QStringList Klasseneinstellungen::marginGruppen() const {
    QStringList g;
    QSqlQuery q =
        Sql::ausfuehren(t_.db(), "SELECT MarginGruppe FROM MarginGruppe ORDER BY MarginGruppe");
    while (q.next()) g << q.value(0).toString();
    return g;
}

// The class's products go, and with them the positions in those products.
void Klasseneinstellungen::kaskade(const QString& klasse) {
    // Positions go first, because the subquery finds them through the class's Produkt rows, which
    // the next statement deletes. Product names match ignoring case on both sides.
    Sql::ausfuehren(t_.db(),
                    "DELETE FROM Eingabe WHERE upper(Produkte) IN (SELECT upper(Produkt) FROM "
                    "Produkt WHERE MarginKlasse = ? COLLATE NOCASE)",
                    {klasse});
    Sql::ausfuehren(t_.db(), "DELETE FROM Produkt WHERE MarginKlasse = ? COLLATE NOCASE", {klasse});
}

Arbeitsmappe Klasseneinstellungen::exportieren() const {
    // Only the title key of the second column differs; the field read stays MarginGruppe.
    QStringList titel = spalten();
    titel[1] = "MarginGruppe_Neu"; // the grid's drop-down column
    return tabelleExportieren(t_.db(), "MarginKlasse", spalten(), titel,
                              "Einstellungen_MarginKlasse", "Margin-Klassen", "Margin Class");
}

Gruppeneinstellungen::Gruppeneinstellungen(QSqlDatabase db, Dialoge& dialoge)
    : Stammdaten(std::move(db), dialoge, "MarginGruppe", spalten(), "MarginGruppe") {
    t_.vorDemBuchen = [this](int zeile) { return schluesselPruefen(zeile, 17, 18); };
}

const QStringList& Gruppeneinstellungen::spalten() {
    static const QStringList s = {"MarginGruppe", "OffsetFaktor"};
    return s;
}

// The group's classes stay without group, and so do the positions in their products.
void Gruppeneinstellungen::kaskade(const QString& gruppe) {
    // Positions go first, because they are found through the classes' current group, which the
    // next statement clears.
    Sql::ausfuehren(t_.db(),
                    "UPDATE Eingabe SET MarginGruppe = '' WHERE upper(Produkte) IN (SELECT "
                    "upper(p.Produkt) FROM Produkt p JOIN MarginKlasse k ON upper(p.MarginKlasse) "
                    "= upper(k.MarginKlasse) WHERE k.MarginGruppe = ? COLLATE NOCASE)",
                    {gruppe});
    Sql::ausfuehren(t_.db(),
                    "UPDATE MarginKlasse SET MarginGruppe = '' WHERE MarginGruppe = ? COLLATE "
                    "NOCASE",
                    {gruppe});
}

Arbeitsmappe Gruppeneinstellungen::exportieren() const {
    return tabelleExportieren(t_.db(), "MarginGruppe", spalten(), spalten(),
                              "Einstellungen_MarginGruppe", "Margin-Gruppen", "Margin Group");
}
