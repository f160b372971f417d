/*
 * Appends error rows to table FehlerP, each with its message text composed from the labels at the
 * moment of writing, and hands every row with the current phase name to the listener if one is
 * set. Counting, clearing and the user message read or change the same table. The phase reaches
 * only the listener; the table has no column for it.
 */
#include "shell/Fehlerprotokoll.h"

#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Meldungstexte.h"
#include "shell/Programm.h"
#include "store/Sql.h"

Fehlerprotokoll::Fehlerprotokoll(QSqlDatabase db)
    : db_(std::move(db)) {}

QString Fehlerprotokoll::zeilentext(int nummer, QChar art, const QString& zusatz) {
    const IniDatei labels(Programm::instanz().labeldatei);
    // Any kind other than 'S' or 's' takes the plain error text.
    if (art.toUpper() != 'S') return Meldungstexte::fehlertext(labels, nummer);
    // Unlike the special message box, any arrangement up to 1 puts the
    // extra text first, so the row never loses the value it reports.
    const QString sektion = "Fehlermeldung_Spezial";
    const QString teil1 = labels.text(sektion, QString("F%1_1").arg(nummer));
    // A missing arrangement key reads as 0, so the extra text comes first; with A5=2 the row reads
    // part 1, extra text, part 2.
    if (labels.zahl(sektion, QString("A%1").arg(nummer), 0) <= 1) return zusatz + " " + teil1;
    return teil1 + " " + zusatz + " " + labels.text(sektion, QString("F%1_2").arg(nummer));
}

void Fehlerprotokoll::Fehlerzeile_Anhaengen(int zeilenNr, const QString& produkt, int nummer,
                                            QChar art, const QString& zusatz) {
    // The product is cut to 20 characters, the description to 500, and the kind is upper-cased
    // before storing.
    const Fehlerzeile z{zeilenNr,      produkt.left(20), nummer,
                        art.toUpper(), zusatz,           zeilentext(nummer, art, zusatz).left(500),
                        phase_};
    Sql::ausfuehren(db_,
                    "INSERT INTO FehlerP (ZeilenNr, ProdName, Beschreibung, Nummer, Art, Zusatz) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {z.ZeilenNr, z.ProdName, z.Beschreibung, z.Nummer, QString(z.Art), z.Zusatz});
    if (hoerer_) hoerer_(z);
}

void Fehlerprotokoll::Fehlerprotokoll_Leeren() {
    Sql::ausfuehren(db_, "DELETE FROM FehlerP");
}

int Fehlerprotokoll::anzahl() const {
    return Sql::wert(db_, "SELECT count(*) FROM FehlerP").toInt();
}

bool Fehlerprotokoll::Fehleranzahl_Melden(Dialoge& dialoge) const {
    // One row gives message 40, two or more give special message 2 with the count, e.g. "3".
    const int n = anzahl();
    if (n == 0) return false;
    if (n == 1)
        dialoge.Fehlermeldung_Zeigen(40);
    else
        dialoge.Spezialfehler_Zeigen(2, QString::number(n));
    return true;
}
