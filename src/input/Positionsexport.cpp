/*
 * Writes the input rows into a workbook in the layout the import reads back: the name in B1, the
 * calculation date in B2, 27 column titles (A to AA) in row 4, and one position per row from row
 * 5. Excel_Export can first put a results sheet from table Ausgabe1 in front of the positions
 * sheet. The product filter is set to "*" before the rows are written; Positionen_Als_Blatt puts
 * the previous filter back afterwards. Fixed texts are English only when the program language is
 * "e".
 */
#include "calendar/Datumstext.h"
#include "input/Eingabelogik.h"
#include "input/Produkttypen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "store/Sql.h"

namespace {

// Any language value other than "e" gives German.
bool englisch() {
    return Programm::instanz().sprache == "e";
}

QString sprachtext(const char* deutsch, const char* english) {
    return englisch() ? english : deutsch;
}

// Products whose maturity price the sheet carries in column M.
bool hatLaufzeitpreis(const Produktsatz& p) {
    // The size check is needed because QString::contains looks for substrings: without it, type
    // "ZK" would match "ZKNVR" too.
    return (p.Art.size() == 1 && QString("ZKNVR").contains(p.Art.toUpper())) ||
           p.Produkt.compare(QLatin1StringView("JLU"), Qt::CaseInsensitive) == 0 ||
           p.Produkt.compare(QLatin1StringView("HMAV"), Qt::CaseInsensitive) == 0 ||
           p.MATURITY_SWITCH.compare(QLatin1StringView("Y"), Qt::CaseInsensitive) == 0;
}

// A text that datumLesen accepts becomes a real date cell; any other text, empty included, is
// written as an empty text.
void datumSchreiben(Arbeitsmappe& m, const QString& zelle, const QString& text) {
    if (const auto d = Eingabelogik::datumLesen(text))
        m.schreibenDatum(zelle, *d);
    else
        m.schreiben(zelle, QString());
}

// Row 1 (A1:H1) holds the bold titles. Each Ausgabe1 record in LfdNr order then fills one row from
// row 2: group and classes as text, and the five margin amounts as numbers.
void ergebnisblatt(Arbeitsmappe& m, const QSqlDatabase& db) {
    m.blattBenennen(sprachtext("Margin-Anforderungen", "Margin Requirement"));
    const QStringList titel = {sprachtext("Margin-Gruppe", "Margin Group"),
                               sprachtext("Margin-Klasse", "Margin Class"),
                               sprachtext("Margin-Klasse Laufzeit", "Margin Class by Maturity"),
                               "Premium Margin",
                               "Current-Liquidating-Margin",
                               "Futures-Spread-Margin",
                               "Additional Margin",
                               "Total Margin"};
    // Zellbezug counts rows and columns from 0, so {0, 7} names H1.
    for (int s = 0; s < titel.size(); ++s) m.schreiben(Zellbezug{0, s}.name(), titel[s]);
    m.fett("A1:H1");
    QSqlQuery q = Sql::ausfuehren(
        db, "SELECT MarginGruppe, MarginKlasse, MK_neu, PremiumMargin, "
            "CurrentLiquidatingMargin, FutureSpreadMargin, "
            "AdditionalMargin_Gruppe, TotalMargin_Gruppe FROM Ausgabe1 ORDER BY LfdNr");
    for (int zeile = 1; q.next(); ++zeile) {
        for (int s = 0; s < 3; ++s) m.schreiben(Zellbezug{zeile, s}.name(), q.value(s).toString());
        for (int s = 3; s < 8; ++s) m.schreiben(Zellbezug{zeile, s}.name(), q.value(s).toDouble());
    }
    m.spaltenAnpassen("A1:Z1");
}

} // namespace

// The filter is saved first because Excel_Export resets it to "*".
Arbeitsmappe Eingabelogik::Positionen_Als_Blatt(const QString& name) {
    const QString filter = zustand_.Typfilter;
    Arbeitsmappe m = Excel_Export(false, name);
    Produktliste_Filtern(filter);
    return m;
}

// With results, the results sheet is named first and blattHinzufuegen starts the sheet that the
// following blattBenennen names; without results, the positions sheet is the only sheet.
Arbeitsmappe Eingabelogik::Excel_Export(bool mitErgebnissen, const QString& fenstertitel) {
    Produktliste_Filtern("*");
    Arbeitsmappe m;
    if (mitErgebnissen) {
        ergebnisblatt(m, db_);
        m.blattHinzufuegen();
    }
    m.blattBenennen(fenstertitel);
    m.schreiben("A1", QString("Name"));
    m.schreiben("B1", zustand_.Projektname);
    m.schreiben("A2", sprachtext("Datum", "Date"));
    // B2 is written as the text from datumText, not as a date cell.
    m.schreiben("B2", datumText(zustand_.Berechnungsdatum));
    m.fett("A1:B2");
    m.fett("A4:AA4");

    const IniDatei labels(Programm::instanz().labeldatei);
    // Grid titles come from section "Eingabe-Tabelle", key "TAB_" plus the field, with the field
    // name as the fallback. The other titles are fixed texts in the program's language.
    const auto gitter = [&](const QString& feld) {
        return labels.text("Eingabe-Tabelle", "TAB_" + feld, feld);
    };
    const QStringList titel = {gitter("Typ"),
                               gitter("Prod_Neu"),
                               gitter("Laufzeit"),
                               gitter("Handelstag"),
                               gitter("SettlementDays"),
                               gitter("Anzahl"),
                               gitter("Basispreis"),
                               sprachtext("Handelspreis / Täglicher Abrechnungspreis",
                                          "Trade Price / Daily Settlement Price"),
                               gitter("LS"),
                               gitter("ProduktArt"),
                               gitter("BruttoNetto"),
                               gitter("Akt_Preis_Neu"),
                               sprachtext("Zweiter aktueller Preis", "UnderlyingPrice"),
                               gitter("Betrag"),
                               gitter("ImplVola"),
                               gitter("Stueckzinsen"),
                               gitter("MarginKlasse"),
                               gitter("MarginGruppe"),
                               sprachtext("Dividende", "Dividend"),
                               sprachtext("Dividendentermin", "Dividend Date"),
                               sprachtext("Coupontermin", "Coupon Date"),
                               "Coupon",
                               sprachtext("Fälligkeit", "Maturity Date"),
                               "Tick Size",
                               sprachtext("Multiplikator", "Multiplier"),
                               "Tick Value",
                               gitter("Prod_Bezeichnung")};
    // Row index 3 is sheet row 4, the bold title row A4:AA4.
    for (int s = 0; s < titel.size(); ++s) m.schreiben(Zellbezug{3, s}.name(), titel[s]);

    // Table row i goes to sheet row i + 5, so row 0 lands on row 5, where the import starts
    // reading.
    for (int i = 0; i < tabelle_.anzahl(); ++i) exportzeile(m, i, QString::number(i + 5));
    m.spaltenAnpassen("A1:AA1");
    return m;
}

// The row's own fields go to A to K, N to R and AA. The product's columns L, M and S to Z are
// written only when produktVon finds the product, and column B then holds the product's code
// instead of the row's Produkte text.
void Eingabelogik::exportzeile(Arbeitsmappe& m, int i, const QString& r) {
    Kontraktgroesse_Setzen(i);
    const Position& z = tabelle_.zeile(i);
    const Produktsatz* p = produktVon(z);
    const auto zelle = [&r](const char* spalte) { return spalte + r; };
    m.schreiben(zelle("A"), z.Typ);
    m.schreiben(zelle("B"), p ? p->Produkt : z.Produkte);
    // Text format "@" is set before the value so the maturity stays text in the sheet.
    m.zahlenformat(zelle("C"), "@");
    m.schreiben(zelle("C"), z.Laufzeit);
    datumSchreiben(m, zelle("D"), z.Handelstag);
    datumSchreiben(m, zelle("E"), z.SettlementDays);
    m.schreiben(zelle("F"), z.Anzahl);
    m.schreiben(zelle("G"), z.Basispreis);
    m.schreiben(zelle("H"), z.TradePrice);
    // Only L/S and C/P are written; any other value leaves the cell empty.
    if (z.LS == "L" || z.LS == "S") m.schreiben(zelle("I"), z.LS);
    if (z.ProduktArt == "C" || z.ProduktArt == "P") m.schreiben(zelle("J"), z.ProduktArt);
    m.schreiben(zelle("K"), z.BruttoNetto);
    for (const auto& [spalte, wert] :
         {std::pair{"N", z.Betrag}, {"O", z.ImplVola}, {"P", z.Stueckzinsen}})
        m.schreiben(zelle(spalte), wert);
    m.schreiben(zelle("Q"), z.MarginKlasse);
    m.schreiben(zelle("R"), z.MarginGruppe);
    m.schreiben(zelle("AA"), z.Prod_Bezeichnung);
    if (!p) return;
    m.schreiben(zelle("L"), p->AktPreis);
    // M is written only for products with a maturity price whose row has a maturity index of 1 or
    // more.
    if (hatLaufzeitpreis(*p) && z.LaufzeitIndex >= 1) m.schreiben(zelle("M"), laufzeitpreis(i, *p));
    m.schreiben(zelle("S"), p->Dividende);
    datumSchreiben(m, zelle("T"), p->DividendenTage);
    // The coupon date text follows the program language, as the titles do.
    m.schreiben(zelle("U"), Programm::instanz().sprache == "e" ? p->Kupontermin_e : p->Kupontermin);
    m.schreiben(zelle("V"), p->Kuponhoehe);
    m.schreiben(zelle("W"), p->Faelligkeit);
    for (const auto& [spalte, wert] :
         {std::pair{"X", p->TickSize}, {"Y", p->Multiplikator}, {"Z", p->TickValue}})
        m.schreiben(zelle(spalte), wert);
}
