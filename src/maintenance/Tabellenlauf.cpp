/*
 * Walks a reference data sheet row by row for the imports and records cells that cannot be
 * converted. It also wraps a whole import in one transaction. zeile_ starts at 1, so the first
 * weiter() reads row 2 below the headers. Cells are named by column letter and row number: column
 * 'C' at row 7 is read as "C7". zahl and datum treat an empty cell as a success without a value.
 */
#include "maintenance/Tabellenlauf.h"

#include "history/Referenzhistorie.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Tabellenzellen.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

namespace {

constexpr int kKeinDatum = 17;
constexpr int kKeineZahl = 36;

} // namespace

Tabellenlauf::Tabellenlauf(const Arbeitsmappe& mappe, QSqlDatabase db, char schluesselspalte)
    : mappe_(mappe)
    , protokoll_(std::move(db))
    , schluessel_(schluesselspalte) {}

bool Tabellenlauf::weiter() {
    ++zeile_;
    // The run stops at the first row whose key cell is empty after trimming, even when rows
    // further down hold data.
    return !text(schluessel_).isEmpty();
}

QString Tabellenlauf::name(char spalte) const {
    return QString(QChar(spalte)) + QString::number(zeile_);
}

Arbeitsmappe::Zelle Tabellenlauf::zelle(char spalte) const {
    return mappe_.lesen(name(spalte));
}

QString Tabellenlauf::text(char spalte) const {
    return Tabellenzellen::text(zelle(spalte)).trimmed();
}

bool Tabellenlauf::zahl(char spalte, std::optional<double>& wert) {
    // Reset first, so the caller never keeps a value from an earlier row or cell.
    wert.reset();
    if (text(spalte).isEmpty()) return true;
    wert = Tabellenzellen::zahl(zelle(spalte));
    if (wert) return true;
    // The row's key text is logged as the product, with the cell and its text, for example "F5:
    // abc"; the caller then leaves the row out.
    melden(kKeineZahl, text(schluessel_), name(spalte) + ": " + text(spalte));
    return false;
}

bool Tabellenlauf::datum(char spalte, std::optional<QDate>& wert) {
    wert.reset();
    if (text(spalte).isEmpty()) return true;
    wert = Tabellenzellen::datum(zelle(spalte));
    if (wert) return true;
    melden(kKeinDatum, text(schluessel_), name(spalte) + ": " + text(spalte));
    return false;
}

void Tabellenlauf::melden(int nummer, const QString& produkt, const QString& zusatz) {
    protokoll_.Fehlerzeile_Anhaengen(zeile_, produkt, nummer, 'S', zusatz);
}

bool Tabellenimport_Ausfuehren(const QSqlDatabase& db, Dialoge& dialoge,
                               const std::function<void()>& import) {
    // Only DatenbankFehler is caught here; any other exception passes to the caller.
    try {
        Transaktion transaktion(db);
        Fehlerprotokoll(db).Fehlerprotokoll_Leeren();
        import();
        Referenzhistorie::aufzeichnen(db, QDate::currentDate(), Standquelle::Wartung, true);
        transaktion.bestaetigen();
    } catch (const DatenbankFehler& f) {
        const IniDatei labels(Programm::instanz().labeldatei);
        dialoge.Hinweis_Zeigen(MeldungsArt::Fehler, labels.text("Pemby_Export", "L_NichtsGeaendert",
                                                                "Es wurde nichts geändert.") +
                                                        "\n\n" + f.text());
        return false;
    }
    // The error count is reported only after the commit.
    Fehlerprotokoll(db).Fehleranzahl_Melden(dialoge);
    return true;
}
