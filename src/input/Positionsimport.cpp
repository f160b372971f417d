/*
 * Reads a positions sheet back into the input table. Importmappe_Oeffnen checks and loads the
 * file, and istPositionsblatt recognises the layout from A1 and A2. Excel_Import replaces all rows
 * inside one transaction: B2 gives the calculation date, B1 the project name, and from row 5 on
 * each code in column B that the reference knows becomes a row read by Importzeile, whose L and M
 * prices are written to the product. Then the first product of each derivative margin class gives
 * its price to the whole class, and the date is taken over. Problems go to the error log, which is
 * emptied under phase "Import".
 */
#include "calendar/Datumstext.h"
#include "input/Dateisperre.h"
#include "input/Eingabelogik.h"
#include "input/Produkttypen.h"
#include "input/Zeilenupdate.h"
#include "pricing/Modellgedaechtnis.h"
#include "shell/Dialoge.h"
#include "shell/Tabellenzellen.h"
#include "store/Produktarten.h"
#include "store/Sql.h"

#include <QFileInfo>

namespace {

// One sheet row read into a new position row; problems go to the error log
// with the row's record number and the code of column B, and the row stays
// with the field empty or 0.
class Importzeile {
public:
    // r is the sheet row (5 for the first position) kept as text for cell names. zeile is the
    // table index the row will get, and it is logged as zeile + 1.
    Importzeile(Eingabelogik& e, const Arbeitsmappe& blatt, int r, const Produktsatz& p, int zeile)
        : e_(e)
        , blatt_(blatt)
        , r_(QString::number(r))
        , p_(p)
        , zeile_(zeile) {}

    // Product, type code, margin class and O_F come from the product record; the other fields come
    // from the row's cells. Typ is set only when Produkttypen gives a positive entry.
    Position lesen() {
        Position z;
        z.Produkte = p_.Produkt;
        z.EAIBXZ = p_.Art;
        const int eintrag = Produkttypen::eintrag(p_.Art);
        if (eintrag > 0) z.Typ = Produkttypen::texte().value(eintrag);
        z.MarginKlasse = p_.MarginKlasse;
        z.Laufzeit = zelle("C").text;
        // Only one leading space is removed.
        if (z.Laufzeit.startsWith(' ')) z.Laufzeit.remove(0, 1);
        daten(z);
        z.Anzahl = zahl("F", 10);
        z.Basispreis = zahl("G", 11);
        z.TradePrice = zahl("H", 12);
        // The value is upper-cased before the check, so "l" is taken as "L". A blank value is
        // accepted as it is. Any other value, such as "x", logs its number (65 here) and leaves
        // the field empty.
        z.LS = auswahl("I", {"L", "S", " ", ""}, 65);
        z.ProduktArt = auswahl("J", {"C", "P", " ", ""}, 66);
        z.BruttoNetto = auswahl("K", {"GROSS", "NET", "BRUTTO", "NETTO", " ", ""}, 15);
        const QString t = p_.Art.toUpper();
        // For types E and B the type letter itself is used; for all others, the product's O_F.
        z.O_F = t == "E" || t == "B" ? t : p_.O_F;
        return z;
    }

    // The prices of columns L and M belong to the product.
    void preiseUebernehmen(const Position& z) {
        // A number in L becomes the product's AktPreis only when the cell is not empty; an
        // unreadable L is error 13.
        const Arbeitsmappe::Zelle l = zelle("L");
        if (const auto preis = Tabellenzellen::zahl(l); !preis)
            fehler(13);
        else if (l.art != Arbeitsmappe::Zelle::Art::Leer)
            e_.produktfeldSetzen(p_.Produkt, "AktPreis", *preis);
        const auto zweiter = Tabellenzellen::zahl(zelle("M"));
        if (!zweiter) {
            fehler(14);
            return;
        }
        // Rounding to four decimals: 101.23456 becomes 1012345.6, rounds to 1012346 and gives
        // 101.2346. A zero or negative value leaves the product unchanged.
        const double wert = std::round(*zweiter * 10000) / 10000;
        if (wert <= 0) return;
        e_.produktfeldSetzen(p_.Produkt, "UnderlyingPrice", wert);
        e_.maturitaetenAufbauen(p_);
        // maturitaetenAufbauen runs before laufzeitAuswahl is read. Only indexes 1 to 20 pick a
        // Preis_Faelligkeit field; 0, -1 (not found) or higher write no maturity price.
        const int i = static_cast<int>(e_.laufzeitAuswahl().indexOf(z.Laufzeit));
        if (i >= 1 && i <= 20)
            e_.produktfeldSetzen(p_.Produkt, QString("Preis_Faelligkeit_%1").arg(i), wert);
    }

private:
    Arbeitsmappe::Zelle zelle(const char* spalte) const { return blatt_.lesen(spalte + r_); }

    // Each problem is logged under the row's number and product code, as kind 'F' unless a kind is
    // given.
    void fehler(int nummer, QChar art = 'F', const QString& zusatz = {}) {
        e_.protokoll().Fehlerzeile_Anhaengen(zeile_ + 1, p_.Produkt, nummer, art, zusatz);
    }

    // An unreadable number is logged and gives 0.
    double zahl(const char* spalte, int fehlernummer) {
        const auto wert = Tabellenzellen::zahl(zelle(spalte));
        if (!wert) fehler(fehlernummer);
        return wert.value_or(0);
    }

    QString auswahl(const char* spalte, const QStringList& erlaubt, int fehlernummer) {
        const QString wert = zelle(spalte).text.toUpper();
        if (erlaubt.contains(wert)) return wert;
        fehler(fehlernummer);
        return {};
    }

    void daten(Position& z) {
        const Arbeitsmappe::Zelle d = zelle("D");
        // An empty trade date ends here without an error, and the settlement date is then not
        // read. The comparison uses the calculation date already taken from B2, so an earlier
        // trade date passes and a later one is error 9 with the field left empty.
        if (Datumstext::istLeer(Tabellenzellen::text(d))) return;
        const auto handelstag = Tabellenzellen::datum(d);
        if (!handelstag) return fehler(17, 'S', Tabellenzellen::text(d));
        if (*handelstag > e_.zustand().Berechnungsdatum) return fehler(9);
        // The grid keeps date texts in the local order, whatever order the
        // sheet was written in.
        z.Handelstag = Eingabelogik::datumText(*handelstag);
        const Arbeitsmappe::Zelle v = zelle("E");
        if (Datumstext::istLeer(Tabellenzellen::text(v))) return;
        const auto valuta = Tabellenzellen::datum(v);
        if (!valuta) return fehler(17, 'S', Tabellenzellen::text(v));
        z.SettlementDays = Eingabelogik::datumText(*valuta);
    }

    Eingabelogik& e_;
    const Arbeitsmappe& blatt_;
    QString r_;
    const Produktsatz& p_;
    int zeile_;
};

} // namespace

// The checks run in this order: not a file (76), file in use (75), load failure (74). Each one
// shows its message and returns no workbook.
std::optional<Arbeitsmappe> Eingabelogik::Importmappe_Oeffnen(const QString& pfad) {
    if (!QFileInfo(pfad).isFile()) {
        dialoge_.Fehlermeldung_Zeigen(76);
        return std::nullopt;
    }
    if (Dateisperre::inBenutzung(pfad)) {
        dialoge_.Fehlermeldung_Zeigen(75);
        return std::nullopt;
    }
    auto mappe = Arbeitsmappe::laden(pfad);
    if (!mappe) dialoge_.Fehlermeldung_Zeigen(74);
    return mappe;
}

// The sheet is recognised when A1 is "Name" and A2 is "Datum" or "Date", trimmed and in any case,
// which is what Excel_Export writes. A workbook without sheets is not a positions sheet.
bool Eingabelogik::istPositionsblatt(const Arbeitsmappe& mappe) {
    if (mappe.blaetter().empty()) return false;
    const auto& zellen = mappe.blaetter().front().zellen;
    const auto text = [&](int zeile) {
        const auto it = zellen.find(Zellbezug{zeile, 0});
        return it == zellen.end() ? QString() : it->second.text.trimmed();
    };
    const auto ist = [](const QString& t, const char* wort) {
        return t.compare(wort, Qt::CaseInsensitive) == 0;
    };
    return ist(text(0), "Name") && (ist(text(1), "Datum") || ist(text(1), "Date"));
}

// Returns false only when the file cannot be opened; problems in the rows go to the error log.
bool Eingabelogik::Excel_Import(const QString& pfad) {
    const auto mappe = Importmappe_Oeffnen(pfad);
    if (!mappe) return false;
    Excel_Import(*mappe);
    return true;
}

void Eingabelogik::Excel_Import(Arbeitsmappe mappe) {
    const Modellgedaechtnis gedaechtnis;
    const Fehlerprotokoll::Phase phase(protokoll_, "Import");
    mappe.aktivieren(0);
    protokoll_.Fehlerprotokoll_Leeren();
    try {
        const Zeilenupdate guard(zustand_.ZeilenUpdate);
        Transaktion transaktion(db_);
        // All rows are removed inside the transaction; if anything throws before bestaetigen, the
        // handler below reloads the rows and the reference.
        tabelle_.alleLoeschen();
        // Without a readable date in B2, error 63 is logged under row 0 and the old calculation
        // date stays; the rows are still read.
        if (const auto datum = Tabellenzellen::datum(mappe.lesen("B2")))
            zustand_.Berechnungsdatum = *datum;
        else
            protokoll_.Fehlerzeile_Anhaengen(0, QString(), 63, 'F');
        zustand_.Projektname = Tabellenzellen::text(mappe.lesen("B1"));
        QStringList klassen;
        QStringList vertreter;
        // Reading stops at the first empty code in column B. An unknown code is logged as special
        // error 16 and skipped, so later rows move up: with B5 known, B6 unknown and B7 known, B7
        // becomes table row 1 and is logged as row 2.
        for (int r = 5;; ++r) {
            const QString code = mappe.lesen(QString("B%1").arg(r)).text.trimmed().toUpper();
            if (code.isEmpty()) break;
            const Produktsatz* p = referenz_.produkt(code);
            if (!p) {
                protokoll_.Fehlerzeile_Anhaengen(0, code, 16, 'S', code);
                continue;
            }
            Importzeile zeile(*this, mappe, r, *p, tabelle_.anzahl());
            const int i = tabelle_.anhaengen(zeile.lesen());
            // The prices are taken after the row is appended, so the stored row's maturity is used
            // for the maturity price.
            zeile.preiseUebernehmen(tabelle_.zeile(i));
            // Only the first derivative product of each margin class, compared in any case, is
            // recorded, and its code sits at the same index in vertreter.
            if (Produktarten::IstDerivatTyp(p->Art) &&
                !klassen.contains(p->MarginKlasse, Qt::CaseInsensitive)) {
                klassen << p->MarginKlasse;
                vertreter << p->Produkt;
            }
        }
        Klassenpreise_Angleichen(klassen, vertreter);
        transaktion.bestaetigen();
    } catch (...) {
        // The table was rolled back: the rows and prices in memory follow it.
        tabelle_.laden();
        referenzLaden();
        throw;
    }
    // This runs only after the commit; a thrown exception skips it.
    Datum_Uebernehmen(false, zustand_.Berechnungsdatum);
}

// Products of one margin class share one underlying and so one current
// price: the first product of each class in the sheet gives it.
void Eingabelogik::Klassenpreise_Angleichen(const QStringList& klassen, const QStringList& codes) {
    // klassen[i] is paired with codes[i], up to the shorter list. The representative's AktPreis,
    // possibly just set from column L, is copied to every product of that class in the reference,
    // including products not in the sheet.
    for (int i = 0; i < klassen.size() && i < codes.size(); ++i) {
        const Produktsatz* vertreter = referenz_.produkt(codes[i]);
        if (!vertreter) continue;
        const double preis = vertreter->AktPreis;
        QStringList mitglieder;
        for (const Produktsatz& p : referenz_.produkte())
            if (p.MarginKlasse.compare(klassen[i], Qt::CaseInsensitive) == 0)
                mitglieder << p.Produkt;
        for (const QString& code : mitglieder) produktfeldSetzen(code, "AktPreis", preis);
    }
    Produktliste_Filtern("*");
}
