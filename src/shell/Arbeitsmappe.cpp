/*
 * Holds a workbook as a list of sheets, each a map from cell reference to cell. Writing, reading,
 * formatting and widths all act on the sheet at aktiv_. The three alsText, alsZahl and alsDatum
 * builders also fill the cell's text, which spaltenAnpassen measures. Reading from and saving to
 * files is passed to ArbeitsmappeDateien, chosen by the file's suffix.
 */
#include "shell/Arbeitsmappe.h"

#include "shell/ArbeitsmappeDateien.h"

#include <QFileInfo>

Arbeitsmappe::Zelle Arbeitsmappe::Zelle::alsText(const QString& text) {
    Zelle z;
    // An empty text becomes a Leer cell, so an empty string counts as no content for widths and
    // for Verwahrung::blattJson.
    z.art = text.isEmpty() ? Art::Leer : Art::Text;
    z.text = text;
    return z;
}

Arbeitsmappe::Zelle Arbeitsmappe::Zelle::alsZahl(double zahl) {
    Zelle z;
    z.art = Art::Zahl;
    z.zahl = zahl;
    // The text keeps 15 significant digits while zahl keeps the full double. For example, 0.1+0.2
    // is stored exactly but shown as "0.3".
    z.text = QString::number(zahl, 'g', 15);
    return z;
}

Arbeitsmappe::Zelle Arbeitsmappe::Zelle::alsDatum(const QDate& datum) {
    // An invalid date gives a default-constructed cell.
    if (!datum.isValid()) return {};
    Zelle z;
    z.art = Art::Datum;
    z.datum = datum;
    z.text = datum.toString(Qt::ISODate);
    return z;
}

Arbeitsmappe::Arbeitsmappe() {
    // A new workbook always has one sheet, so the first sheet can be accessed without a check.
    blaetter_.push_back({"Tabelle1", {}, {}});
}

void Arbeitsmappe::blattHinzufuegen() {
    // The new sheet is inserted at the active index, so it becomes the active sheet without
    // changing aktiv_. Its name counts the sheets, so a second sheet is "Tabelle2".
    blaetter_.insert(blaetter_.begin() + aktiv_,
                     {QString("Tabelle%1").arg(blaetter_.size() + 1), {}, {}});
}

void Arbeitsmappe::blattBenennen(const QString& name) {
    blaetter_[aktiv_].name = name;
}

void Arbeitsmappe::aktivieren(int index) {
    // An index outside the sheets is ignored, and the active sheet stays.
    if (index >= 0 && index < static_cast<int>(blaetter_.size())) aktiv_ = index;
}

// An invalid cell name is a programming error of the caller; it writes into
// a scratch cell rather than anywhere in the sheet.
Arbeitsmappe::Zelle& Arbeitsmappe::zelle(const QString& name) {
    // The scratch cell is reset on each invalid name, so nothing written there is seen again.
    static Zelle verworfen;
    const auto bezug = Zellbezug::aus(name);
    if (!bezug) return verworfen = Zelle{};
    // operator[] creates the cell when it is missing.
    return blaetter_[aktiv_].zellen[*bezug];
}

// Writing keeps the look (format, bold) that was given to the cell before.
void Arbeitsmappe::inhaltSetzen(const QString& name, const Zelle& inhalt) {
    // Only the content is copied, which leaves zahlenformat and fett as they were.
    Zelle& z = zelle(name);
    z.art = inhalt.art;
    z.text = inhalt.text;
    z.zahl = inhalt.zahl;
    z.datum = inhalt.datum;
}

void Arbeitsmappe::schreiben(const QString& name, const QString& text) {
    inhaltSetzen(name, Zelle::alsText(text));
}

void Arbeitsmappe::schreiben(const QString& name, double zahl) {
    inhaltSetzen(name, Zelle::alsZahl(zahl));
}

void Arbeitsmappe::schreibenDatum(const QString& name, const QDate& datum) {
    inhaltSetzen(name, Zelle::alsDatum(datum));
}

Arbeitsmappe::Zelle Arbeitsmappe::lesen(const QString& name) const {
    const auto bezug = Zellbezug::aus(name);
    // Unlike zelle, reading never creates a cell: a missing one gives a default cell.
    if (!bezug) return {};
    const auto& zellen = blaetter_[aktiv_].zellen;
    const auto it = zellen.find(*bezug);
    return it == zellen.end() ? Zelle{} : it->second;
}

template <class F> void Arbeitsmappe::imBereich(const QString& bereich, F&& f) {
    const auto b = Zellbereich::aus(bereich);
    if (!b) return;
    // Each cell of the range gets a map entry, empty ones too. An unreadable range does nothing.
    for (int zeile = b->von.zeile; zeile <= b->bis.zeile; ++zeile)
        for (int spalte = b->von.spalte; spalte <= b->bis.spalte; ++spalte)
            f(blaetter_[aktiv_].zellen[{zeile, spalte}]);
}

void Arbeitsmappe::zahlenformat(const QString& bereich, const QString& format) {
    imBereich(bereich, [&](Zelle& z) { z.zahlenformat = format; });
}

void Arbeitsmappe::fett(const QString& bereich) {
    imBereich(bereich, [](Zelle& z) { z.fett = true; });
}

// Widens each column of the area to its longest content, like a fit in the
// spreadsheet program: it looks at the whole column, not only the area.
void Arbeitsmappe::spaltenAnpassen(const QString& bereich) {
    const auto b = Zellbereich::aus(bereich);
    if (!b) return;
    Blatt& blatt = blaetter_[aktiv_];
    for (int spalte = b->von.spalte; spalte <= b->bis.spalte; ++spalte) {
        // 8.43 is the floor. For example, the text "Portfolio" gives 9 × 1.05 + 1.5 = 10.95, bold
        // text gets 1.15 per character, and no column is set wider than 80.
        double breite = 8.43;
        for (const auto& [bezug, z] : blatt.zellen)
            if (bezug.spalte == spalte && z.art != Zelle::Art::Leer)
                breite = std::max(breite, z.text.size() * (z.fett ? 1.15 : 1.05) + 1.5);
        blatt.spaltenbreiten[spalte] = std::min(breite, 80.0);
    }
}

bool Arbeitsmappe::speichern(const QString& pfad, QString* fehler) const {
    // A .csv file holds only the active sheet, while xlsx gets every sheet.
    if (QFileInfo(pfad).suffix().compare("csv", Qt::CaseInsensitive) == 0)
        return ArbeitsmappeDateien::csvSchreiben(blaetter_[aktiv_], pfad, fehler);
    return ArbeitsmappeDateien::xlsxSchreiben(blaetter_, pfad, fehler);
}

std::optional<Arbeitsmappe> Arbeitsmappe::laden(const QString& pfad, QString* fehler) {
    // A text grid saved as .txt is read like a .csv file.
    const QString endung = QFileInfo(pfad).suffix().toLower();
    std::optional<std::vector<Blatt>> blaetter = endung == "csv" || endung == "txt"
                                                     ? ArbeitsmappeDateien::csvLesen(pfad, fehler)
                                                     : ArbeitsmappeDateien::xlsxLesen(pfad, fehler);
    // A file that fails to load, or that gives no sheets, returns nothing.
    if (!blaetter || blaetter->empty()) return std::nullopt;
    Arbeitsmappe mappe;
    mappe.blaetter_ = std::move(*blaetter);
    return mappe;
}
