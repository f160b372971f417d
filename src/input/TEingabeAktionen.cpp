/*
 * Holds TEingabe's row navigation, header display and handlers for buttons and menu actions. Most
 * handlers commit a pending grid edit, call one Eingabelogik operation, reload the rows through
 * zeilenNeuLaden and open the error log when the logic reports a problem. zeileAnzeigen asks the
 * logic for a layout that fits the current row and column, applies it to the columns and header,
 * and then fills in the product fields. A price typed in the header is flagged when edited, stored
 * on its product when editing ends, and then passed on through Preis_Uebernehmen.
 */
#include "input/Eingabelogik.h"
#include "input/Eingabemodell.h"
#include "input/Spaltenlayout.h"
#include "input/TEingabe.h"
#include "shell/Arbeitsmappenausgabe.h"
#include "shell/Dialoge.h"
#include "shell/Fensterrahmen.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Zahlformat.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTimer>

namespace {

QString preisText(double wert) {
    // Uses five decimals in the user's locale with group separators removed. For example, 1234.5
    // in a German locale gives "1.234,50000", which becomes "1234,50000".
    return QLocale().toString(wert, 'f', 5).remove(QLocale().groupSeparator());
}

} // namespace

int TEingabe::aktuelleZeile() const {
    // Gives -1 when the grid has no current cell.
    return gitter_->currentIndex().row();
}

void TEingabe::zeileWaehlen(int zeile) {
    if (modell_->rowCount() == 0) return;
    // For example, 7 with five rows becomes 4, and -1 becomes 0. An empty model has returned
    // above.
    zeile = std::clamp(zeile, 0, modell_->rowCount() - 1);
    // Keeps the current column, or column 0 when there is none.
    const int spalte = std::max(0, gitter_->currentIndex().column());
    gitter_->setCurrentIndex(modell_->index(zeile, spalte));
    zeileAnzeigen();
}

void TEingabe::zeilenNeuLaden() {
    // Remembered before the reload, so the cursor goes back to the same row number, clamped when
    // rows went away.
    const int zeile = aktuelleZeile();
    modell_->neuLaden();
    projekt_->setText(logik_->zustand().Projektname);
    datum_->setDate(logik_->zustand().Berechnungsdatum);
    zeileWaehlen(std::max(0, zeile));
}

void TEingabe::zeileAnzeigen() {
    const int zeile = aktuelleZeile();
    // With no current row, or one outside the logic's table, the details are hidden and the column
    // layout stays as it was.
    if (zeile < 0 || zeile >= logik_->tabelle().anzahl()) {
        produktdaten_->setVisible(false);
        return;
    }
    layoutAnwenden(logik_->Zeile_Anzeigen(zeile, modell_->feld(gitter_->currentIndex().column())));
    kopfFuellen();
}

void TEingabe::layoutAnwenden(const Spaltenlayout& s) {
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte)
        gitter_->setColumnHidden(spalte, s.versteckt.contains(modell_->feld(spalte)));
    modell_->titelSetzen("TradePrice", s.tradePriceTitel);
    produktdaten_->setVisible(s.produktGefunden);
    for (const char* feld : {"Multiplikator", "TickSize", "TickValue"})
        werte_[feld]->setVisible(s.kennzahlenSichtbar);
    for (const char* label : {"Label9", "Label10", "Label11"})
        labels_[label]->setVisible(s.kennzahlenSichtbar);
    preisLabel_->setText(s.preisLabel);
    laufzeitpreisFeld_ = s.laufzeitpreisFeld;
    laufzeitpreisLabel_->setText(s.laufzeitpreisLabel);
    laufzeitpreisLabel_->setVisible(s.laufzeitpreisSichtbar);
    laufzeitpreis_->setVisible(s.laufzeitpreisSichtbar);
    // Moves the cursor within the same row to the column of the named field.
    if (!s.fokusNach.isEmpty())
        gitter_->setCurrentIndex(modell_->index(aktuelleZeile(), modell_->spalteVon(s.fokusNach)));
    // Changed column widths are drawn once the event that changed them is over.
    QTimer::singleShot(50, gitter_->viewport(), qOverload<>(&QWidget::update));
}

void TEingabe::kopfFuellen() {
    const Produktsatz* p = logik_->produktVon(logik_->tabelle().zeile(aktuelleZeile()));
    // With no product for the row, the header values keep their previous text.
    if (!p) return;
    const Klassensatz* k = logik_->klasseVon(p);
    const QLocale l;
    werte_["Produktbezeichnung"]->setText(p->Produktbezeichnung);
    werte_["Waehrung"]->setText(p->Waehrung);
    werte_["MarginKlasse"]->setText(p->MarginKlasse);
    werte_["MarginGruppe"]->setText(k ? k->MarginGruppe : QString());
    werte_["MarginParameter"]->setText(k ? l.toString(k->MarginParameter, 'f', 3) : QString());
    werte_["ParameterArt"]->setText(k ? k->ParameterArt : QString());
    werte_["Multiplikator"]->setText(l.toString(p->Multiplikator, 'f', 3));
    werte_["TickSize"]->setText(l.toString(p->TickSize, 'f', 4));
    werte_["TickValue"]->setText(l.toString(p->TickValue, 'f', 4));
    // A price field that has focus is not overwritten while the user types in it.
    if (!preis_->hasFocus()) preis_->setText(preisText(p->AktPreis));
    if (laufzeitpreis_->hasFocus()) return;
    // "Preis_Faelligkeit_" is 18 characters long. For example, "Preis_Faelligkeit_3" gives k_ = 3
    // and shows Preis_Faelligkeit[2]; any other field, such as the default "UnderlyingPrice",
    // gives 0 and shows UnderlyingPrice.
    const int k_ = laufzeitpreisFeld_.startsWith("Preis_Faelligkeit_")
                       ? laufzeitpreisFeld_.mid(18).toInt()
                       : 0;
    laufzeitpreis_->setText(
        preisText(k_ > 0 ? p->Preis_Faelligkeit[static_cast<size_t>(k_ - 1)] : p->UnderlyingPrice));
}

void TEingabe::datumGewaehlt() {
    const QDate gewaehlt = datum_->date();
    // editingFinished also fires on a mere loss of focus; an unchanged date does nothing.
    if (gewaehlt == logik_->zustand().Berechnungsdatum) return;
    offeneBearbeitungBuchen();
    const bool protokoll = logik_->Datumswahl(gewaehlt);
    // The logic decides which date holds after Datumswahl, so the program date is copied from its
    // state, and zeilenNeuLaden sets the field to that date.
    Programm::instanz().Berechnungsdatum = logik_->zustand().Berechnungsdatum;
    zeilenNeuLaden();
    if (protokoll) fehlerprotokollOeffnen();
}

// A typed price belongs to the product: it is stored first, then the option
// rows of the product's margin class are brought up to date.
void TEingabe::preisUebernehmen() {
    const int zeile = aktuelleZeile();
    if (zeile < 0) return;
    const Position& z = logik_->tabelle().zeile(zeile);
    const Produktsatz* p = logik_->produktVon(z);
    Eingabezustand& st = logik_->zustand();
    // A price is stored only when its field was flagged as edited and its text reads as a number.
    // Preis_Uebernehmen runs in either case.
    if (p && st.AktPreisGeaendert)
        if (const auto wert = zahlLesen(preis_->text()))
            logik_->produktfeldSetzen(p->Produkt, "AktPreis", *wert);
    if (p && st.UnderlyingPriceGeaendert)
        if (const auto wert = zahlLesen(laufzeitpreis_->text()))
            logik_->produktfeldSetzen(p->Produkt, laufzeitpreisFeld_, *wert);
    logik_->Preis_Uebernehmen(true, zeile);
    modell_->neuLaden();
    zeileWaehlen(zeile);
}

// Entering a price edit remembers the price before the change.
bool TEingabe::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusIn && (objekt == preis_ || objekt == laufzeitpreis_)) {
        // The pending grid edit is committed before the old prices are read from the current row's
        // product, or row 0's when there is no current row.
        offeneBearbeitungBuchen();
        if (const Produktsatz* p =
                logik_->produktVon(logik_->tabelle().zeile(std::max(0, aktuelleZeile())))) {
            logik_->zustand().AlterAktPreis = p->AktPreis;
            logik_->zustand().AlterUnderlyingPrice = p->UnderlyingPrice;
        }
    }
    // Moving down from the last row appends a new one, as in a data grid.
    if (objekt == gitter_ && ereignis->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Down &&
        !gitter_->indexWidget(gitter_->currentIndex()) &&
        aktuelleZeile() == modell_->rowCount() - 1 &&
        !logik_->tabelle().zeile(aktuelleZeile()).Produkte.trimmed().isEmpty()) {
        // Only when the last row has a product text; otherwise Down behaves as usual.
        const int neu = logik_->neueZeile();
        modell_->neuLaden();
        zeileWaehlen(neu);
        // Returning true consumes the key, so the view does not also move the cursor.
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

bool TEingabe::alleLoeschen() {
    offeneBearbeitungBuchen();
    // Any result other than 1 leaves portfolio, project name and windows as they were.
    if (logik_->Alle_Loeschen() != 1) return false;
    projekt_->clear();
    // The result windows belong to the discarded portfolio and are closed.
    for (const char* fenster : {"Ausgabe1", "Ausgabe2", "Verlauf"})
        if (QWidget* offen = haupt_.fenster(fenster)) fensterSchliessen(offen);
    zeilenNeuLaden();
    return true;
}

void TEingabe::berechnungStarten() {
    offeneBearbeitungBuchen();
    const bool gueltig = logik_->Berechnung_Starten();
    // The rows are reloaded whether or not the check passed.
    zeilenNeuLaden();
    if (!gueltig) return fehlerprotokollOeffnen();
    // An open detail window is closed before new results are computed.
    if (QWidget* details = haupt_.fenster("Ausgabe2")) fensterSchliessen(details);
    haupt_.ergebnisseBerechnen();
}

void TEingabe::eingabenUeberpruefen() {
    offeneBearbeitungBuchen();
    const bool gueltig = logik_->Eingaben_Ueberpruefen();
    zeilenNeuLaden();
    if (!gueltig) fehlerprotokollOeffnen();
}

void TEingabe::fehlerprotokollOeffnen() {
    haupt_.zeigen("Fehlerprotokoll");
}

void TEingabe::Excel_Import() {
    const QString pfad = haupt_.dialoge().Datei_Waehlen(false, "Excel (*.xlsx *.xls);;CSV (*.csv)");
    if (pfad.isEmpty()) return;
    QWidget* info = haupt_.zeigen("ImportInfo");
    // Lets the info window paint before the import blocks the event loop.
    QApplication::processEvents();
    const bool gelesen = logik_->Excel_Import(pfad);
    // The info window closes whether the import succeeded or not.
    if (info) fensterSchliessen(info);
    if (!gelesen) return;
    for (const char* fenster : {"Verlauf", "Ausgabe2", "Ausgabe1"})
        if (QWidget* offen = haupt_.fenster(fenster)) fensterSchliessen(offen);
    // An import can bring its own date, which is copied to the program-wide date.
    Programm::instanz().Berechnungsdatum = logik_->zustand().Berechnungsdatum;
    zeilenNeuLaden();
    // After an import the cursor goes to the first row, not the row it was on.
    zeileWaehlen(0);
    if (logik_->Fehleranzahl_Melden()) fehlerprotokollOeffnen();
}

void TEingabe::Referenzdaten_Neu_Laden() {
    logik_->Referenzdaten_Neu_Laden();
    zeilenNeuLaden();
}

void TEingabe::Positionen_Nachpruefen() {
    const bool protokoll = logik_->Positionen_Nachpruefen();
    zeilenNeuLaden();
    if (protokoll) fehlerprotokollOeffnen();
}

void TEingabe::Datum_Nachziehen() {
    const bool protokoll = logik_->Datum_Nachziehen();
    zeilenNeuLaden();
    if (protokoll) fehlerprotokollOeffnen();
}

void TEingabe::Excel_Export() {
    offeneBearbeitungBuchen();
    arbeitsmappeAusgeben(logik_->Excel_Export(haupt_.IsChildOpen("Ausgabe1"), windowTitle()),
                         haupt_.dialoge());
    // The header is redrawn for the current row after the export.
    zeileAnzeigen();
}
