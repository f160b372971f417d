/*
 * Saves, lists, deletes and opens named portfolios in two tables. Speichern_1 holds a name and a
 * date, and Speichern_2 holds one row per position with the prices of its product. Names are
 * compared without regard to case. Every write runs in a transaction, and a DatenbankFehler is
 * caught and shown, so the stored portfolios stay as they were. Opening replaces the input rows,
 * writes the saved prices back into their products, sets the calculation date and can then run the
 * input check.
 */
#include "input/Portfolioablage.h"

#include "calendar/Datumstext.h"
#include "input/Eingabelogik.h"
#include "shell/Datumsanzeige.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "store/DatenbankFehler.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlRecord>

namespace {

// The position columns a saved portfolio keeps: those of Speichern_2 that are columns of Eingabe.
const QStringList& positionsspalten() {
    // The list is built once, on first use, from the schema, in the column order of Speichern_2.
    static const QStringList namen = [] {
        QStringList n;
        for (const Schema::Tabelle& t : Schema::tabellen())
            if (t.name == "Speichern_2")
                for (const Schema::Spalte& s : t.spalten)
                    if (Position::felder().contains(s.name)) n << s.name;
        return n;
    }();
    return namen;
}

// A date text saved by an installation with another date order, in the local order; its
// separator tells how it was written. A text that is no date stays for the check to report.
QString datumstextOrtsueblich(const QString& text) {
    // A text that cannot be read as a date is returned unchanged.
    const auto d = Datumstext::lesenNachTrenner(text, Programm::instanz().datumstextStil());
    return d ? Eingabelogik::datumText(*d) : text;
}

QString preisspalte(int k) {
    return QString("Preis_Faelligkeit_%1").arg(k);
}

// A failure ended the operation and nothing changed: the user reads what and why.
void fehlschlagMelden(Dialoge& d, const char* schluessel, const char* standard,
                      const DatenbankFehler& f) {
    // The message is the label text, or the given default, followed by the database's error text.
    const IniDatei labels(Programm::instanz().labeldatei);
    d.Hinweis_Zeigen(MeldungsArt::Fehler,
                     labels.text("Speichern", schluessel, standard) + "\n\n" + f.text());
}

} // namespace

Portfolioablage::Portfolioablage(Eingabelogik& eingabe)
    : e_(eingabe) {}

std::vector<Portfolioablage::Eintrag> Portfolioablage::liste(const QSqlDatabase& db) {
    std::vector<Eintrag> alle;
    // Names are sorted without regard to case.
    QSqlQuery q = Sql::ausfuehren(db, "SELECT Name, Datum FROM Speichern_1 "
                                      "ORDER BY Name COLLATE NOCASE");
    while (q.next()) alle.push_back({q.value(0).toString(), Sql::datumAus(q.value(1))});
    return alle;
}

bool Portfolioablage::vorhanden(const QSqlDatabase& db, const QString& name) {
    return Sql::wert(db, "SELECT count(*) FROM Speichern_1 WHERE Name = ? COLLATE NOCASE",
                     {name.trimmed()})
               .toInt() > 0;
}

// Removes the position rows and the header row of a name. The caller runs it inside its own
// transaction.
void Portfolioablage::ersetzen(const QString& name) {
    Sql::ausfuehren(e_.db(), "DELETE FROM Speichern_2 WHERE SpeicherName = ? COLLATE NOCASE",
                    {name});
    Sql::ausfuehren(e_.db(), "DELETE FROM Speichern_1 WHERE Name = ? COLLATE NOCASE", {name});
}

bool Portfolioablage::Speichern(const QString& eingabe) {
    // For example, "  alpha " becomes "ALPHA", and names are cut to 50 characters.
    const QString name = eingabe.trimmed().toUpper().left(50);
    Dialoge& d = e_.dialoge();
    if (name.isEmpty()) {
        d.Fehlermeldung_Zeigen(22);
        return false;
    }
    // Overwriting an existing name needs confirmation; declining changes nothing.
    if (vorhanden(e_.db(), name) && !d.Spezialbestaetigung_Fragen(1, name)) return false;
    QStringList spalten = positionsspalten();
    // After the position columns come the 20 maturity prices, the underlying price and the
    // portfolio name, the same order in which werte is filled below.
    for (int k = 1; k <= 20; ++k) spalten << preisspalte(k);
    spalten << "UnderlyingPrice"
            << "SpeicherName";
    const QString einfuegen = "INSERT INTO Speichern_2 (" + spalten.join(", ") + ") VALUES (" +
                              QStringList(spalten.size(), "?").join(", ") + ")";
    try {
        Transaktion t(e_.db());
        // The old rows are deleted and the new ones inserted in the same transaction, so an
        // overwrite is committed whole or not at all.
        ersetzen(name);
        Sql::ausfuehren(e_.db(), "INSERT INTO Speichern_1 (Name, Datum) VALUES (?, ?)",
                        {name, Sql::datum(e_.zustand().Berechnungsdatum)});
        for (const Position& z : e_.tabelle().zeilen()) {
            QVariantList werte;
            for (const QString& s : positionsspalten()) werte << z.wert(s);
            const Produktsatz* p = e_.produktVon(z);
            // A row without a product saves null prices.
            for (int k = 1; k <= 20; ++k)
                werte << (p ? QVariant(p->Preis_Faelligkeit[size_t(k - 1)]) : QVariant());
            werte << (p ? QVariant(p->UnderlyingPrice) : QVariant()) << name;
            // The product's current price at saving time replaces the row's own.
            if (p) werte[positionsspalten().indexOf("AktuellerPreis")] = p->AktPreis;
            Sql::ausfuehren(e_.db(), einfuegen, werte);
        }
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        fehlschlagMelden(d, "Fehler_Speichern",
                         "Das Portfolio wurde nicht gespeichert; die gespeicherten Portfolios "
                         "sind unverändert.",
                         f);
        return false;
    }
    // The project name changes only after the commit has succeeded.
    e_.zustand().Projektname = name;
    d.Fehlermeldung_Zeigen(23);
    return true;
}

bool Portfolioablage::Loeschen(const QString& name) {
    // An empty name or a declined confirmation returns false and touches nothing.
    if (name.trimmed().isEmpty() || !e_.dialoge().Bestaetigung_Fragen(10)) return false;
    try {
        Transaktion t(e_.db());
        ersetzen(name.trimmed());
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        fehlschlagMelden(e_.dialoge(), "Fehler_Loeschen", "Das Portfolio wurde nicht gelöscht.", f);
        return false;
    }
    return true;
}

// The saved rows in table order: the saved prices go back into their products (contract
// months 1 to 12 only), the positions into the input.
void Portfolioablage::positionenEinlesen(const QString& name,
                                         std::vector<FehlendesProdukt>& fehlend) {
    QSqlQuery q = Sql::ausfuehren(
        e_.db(), "SELECT * FROM Speichern_2 WHERE SpeicherName = ? COLLATE NOCASE ORDER BY rowid",
        {name});
    // Numbering counts the non-empty saved rows, 1-based, including those whose product is
    // unknown. With codes A, empty and an unknown X, A is number 1 and X is number 2.
    for (int nummer = 1; q.next();) {
        const QSqlRecord r = q.record();
        const QString code = r.value("Produkte").toString();
        if (code.trimmed().isEmpty()) continue; // the empty new row: nothing to restore
        const Produktsatz* p = e_.referenz().produkt(code);
        if (!p) {
            fehlend.push_back({nummer++, code});
            continue;
        }
        ++nummer;
        const QString produkt = p->Produkt;
        // The prices are written under the product's own name, which may differ from the saved
        // code.
        e_.produktfeldSetzen(produkt, "AktPreis", r.value("AktuellerPreis").toDouble());
        e_.produktfeldSetzen(produkt, "UnderlyingPrice", r.value("UnderlyingPrice").toDouble());
        for (int k = 1; k <= 12; ++k)
            e_.produktfeldSetzen(produkt, preisspalte(k), r.value(preisspalte(k)).toDouble());
        Position z;
        for (const QString& s : positionsspalten()) z.setzen(s, r.value(s));
        z.Handelstag = datumstextOrtsueblich(z.Handelstag);
        z.SettlementDays = datumstextOrtsueblich(z.SettlementDays);
        // An empty long/short or call/put marker is stored as a single space.
        if (z.LS.isEmpty()) z.LS = " ";
        if (z.ProduktArt.isEmpty()) z.ProduktArt = " ";
        // anhaengen gives the row a new rowid and keeps a saved LfdNr above zero.
        e_.tabelle().anhaengen(z);
    }
}

void Portfolioablage::fehlendeMelden(const std::vector<FehlendesProdukt>& fehlend, bool leise) {
    // In quiet mode each missing code becomes a log row of the "Import" phase; otherwise each one
    // gets its own dialog.
    const Fehlerprotokoll::Phase phase(e_.protokoll(), "Import");
    for (const FehlendesProdukt& f : fehlend)
        if (leise)
            e_.protokoll().Fehlerzeile_Anhaengen(f.zeile, f.code, 21, 'S', f.code);
        else
            e_.dialoge().Spezialfehler_Zeigen(21, f.code);
}

Portfolioablage::Geoeffnet Portfolioablage::Oeffnen(const QString& eingabe, Datumswahl wahl,
                                                    const QDate& heute, Oeffnungsweise weise) {
    Geoeffnet ergebnis;
    const QString name = eingabe.trimmed();
    Dialoge& d = e_.dialoge();
    const QVariant gespeichert =
        Sql::wert(e_.db(), "SELECT Datum FROM Speichern_1 WHERE Name = ? COLLATE NOCASE", {name});
    // An empty or unknown name shows message 21 and returns a result whose ok flag is not set.
    if (name.isEmpty() || !gespeichert.isValid()) {
        d.Fehlermeldung_Zeigen(21);
        return ergebnis;
    }
    try {
        Transaktion t(e_.db());
        // The input rows are cleared and refilled in one transaction.
        e_.tabelle().alleLoeschen();
        positionenEinlesen(name, ergebnis.fehlendeProdukte);
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        // Rolled back: what the input holds in memory follows the file again.
        e_.tabelle().laden();
        // The products are reloaded as well, since positionenEinlesen may already have changed
        // their prices in memory before the failure.
        e_.Produkte_Neu_Laden();
        fehlschlagMelden(d, "Fehler_Oeffnen",
                         "Das Portfolio wurde nicht geöffnet; die Positionen sind unverändert.", f);
        return ergebnis;
    }
    fehlendeMelden(ergebnis.fehlendeProdukte, weise.leise);
    // The calculation date is either the saved date or the given day.
    const QDate datum = wahl == Datumswahl::Gespeichert ? Sql::datumAus(gespeichert) : heute;
    e_.zustand().Berechnungsdatum = datum;
    e_.Datum_Uebernehmen(false, datum);
    if (weise.pruefen) {
        e_.protokoll().Fehlerprotokoll_Leeren();
        // The check's own result is not used; the result records whether Fehleranzahl_Melden
        // returned true.
        e_.Eingaben_Pruefen("EINGABEN_UEBERPRUEFEN");
        ergebnis.fehlerprotokoll = e_.Fehleranzahl_Melden();
    }
    // The project name is the name as typed, trimmed and upper-cased, not the stored spelling.
    e_.zustand().Projektname = name.toUpper();
    ergebnis.ok = true;
    return ergebnis;
}

QString Portfolioablage::gespeichertesDatumText(const QDate& datum, const QString& sprache) {
    if (!datum.isValid()) return {};
    // "e" selects the English text; any other language gets the German one. An invalid date gives
    // empty text.
    return (sprache == "e" ? "Saved Date - " : "gespeichertes Datum - ") +
           datumMitMonat(datum, sprache == "e" ? "e" : "d");
}
