/*
 * Lists the recorded reference data states newest first. For the state selected in the list, it
 * shows as text the differences from a second state picked in the combo box. It can also run the
 * input window's calculation with the selected state. The list rows and the combo entries are
 * built together from staende_, so a row or a combo index is a direct index into it. Beschriften
 * rebuilds both with signals blocked and then compares once.
 */
#include "refdata/TReferenzdaten_Historie.h"

#include "history/Standinhalt.h"
#include "history/Standvergleich.h"
#include "shell/Dialoge.h"
#include "shell/Eingabefenster.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Maps a source to its label. Update, and any value outside the listed cases, reaches the Update
// label after the switch.
QString quelle(const IniDatei& l, Standquelle q) {
    switch (q) {
    case Standquelle::Einstellungen:
        return l.text("Referenzdaten_Historie", "L_Einstellungen", "Einstellungen");
    case Standquelle::Wartung:
        return l.text("Referenzdaten_Historie", "L_Wartung", "Wartung");
    case Standquelle::Update:
        break;
    }
    return l.text("Referenzdaten_Historie", "L_Update", "Update");
}

// Formats the date in the default locale's short format.
QString tag(const QDate& d) {
    return QLocale().toString(d, QLocale::ShortFormat);
}

} // namespace

TReferenzdaten_Historie::TReferenzdaten_Historie(TMain& haupt)
    : haupt_(haupt)
    , titel_(new QLabel(this))
    , liste_(new QTableWidget(this))
    , vergleichTitel_(new QLabel(this))
    , vergleich_(new QComboBox(this))
    , unterschiede_(new QPlainTextEdit(this))
    , berechnen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 3);
    liste_->setColumnCount(4);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(true);
    Spaltenbreiten::anbringen(liste_);
    vergleichTitel_->setBuddy(vergleich_);
    unterschiede_->setReadOnly(true);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(vergleichTitel_);
    wahl->addWidget(vergleich_, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(berechnen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addWidget(liste_, 2);
    layout->addLayout(wahl);
    layout->addWidget(unterschiede_, 3);
    layout->addLayout(knoepfe);
    berechnen_->setDefault(true);
    // A new row and a new comparison state both lead to vergleichen, so the text follows the
    // current pair.
    connect(liste_, &QTableWidget::itemSelectionChanged, this,
            &TReferenzdaten_Historie::vergleichen);
    connect(vergleich_, &QComboBox::currentIndexChanged, this,
            &TReferenzdaten_Historie::vergleichen);
    connect(berechnen_, &QPushButton::clicked, this, &TReferenzdaten_Historie::berechnen);
    resize(640, 520);
    laden();
}

// Newest first, the newest chosen and compared with the one before it.
void TReferenzdaten_Historie::laden() {
    staende_ = Referenzhistorie::staende(Datenbank::verbindung());
    // Reversing the order that staende returns puts its last state at index 0.
    std::reverse(staende_.begin(), staende_.end());
    Beschriften();
    if (!staende_.empty()) liste_->selectRow(0);
    // With two or more states, the state below the newest is picked. With one state it is compared
    // with itself. With none, the box is empty and vergleichen clears the text.
    vergleich_->setCurrentIndex(staende_.size() > 1 ? 1 : 0);
}

void TReferenzdaten_Historie::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString titel = l.text("Referenzdaten_Historie", "L0", "Referenzdaten-Historie");
    setWindowTitle(titel);
    titel_->setText(titel);
    liste_->setHorizontalHeaderLabels(
        {l.text("Referenzdaten_Historie", "TAB_Datum", "Geschäftstag"),
         l.text("Referenzdaten_Historie", "TAB_Quelle", "Quelle"),
         l.text("Referenzdaten_Historie", "TAB_Aenderungen", "Geänderte Zeilen"),
         l.text("Referenzdaten_Historie", "TAB_Nr", "Stand")});
    // Blocking signals keeps clearing and refilling from calling vergleichen at every step; it is
    // called once at the end.
    const QSignalBlocker sperre(liste_);
    const QSignalBlocker sperre2(vergleich_);
    // The selected row and comparison index are saved and restored, so relabelling keeps the
    // user's choice. On the first fill both are -1, and laden selects afterwards.
    const int zeile = liste_->currentRow();
    const int wahl = vergleich_->currentIndex();
    liste_->setRowCount(int(staende_.size()));
    vergleich_->clear();
    for (int i = 0; i < int(staende_.size()); ++i) {
        const Historienstand& s = staende_[size_t(i)];
        const QStringList zellen = {tag(s.datum), quelle(l, s.quelle),
                                    QString::number(s.aenderungen), QString::number(s.nr)};
        for (int sp = 0; sp < zellen.size(); ++sp)
            liste_->setItem(i, sp, new QTableWidgetItem(zellen[sp]));
        // Each combo entry is the date followed by the source and state number in parentheses, as
        // in a date then (Wartung, 12).
        vergleich_->addItem(QString("%1 (%2, %3)").arg(zellen[0], zellen[1], zellen[3]));
    }
    liste_->selectRow(zeile);
    vergleich_->setCurrentIndex(wahl);
    vergleichTitel_->setText(l.text("Referenzdaten_Historie", "L_Vergleich", "&Vergleichen mit:"));
    berechnen_->setText(
        l.text("Referenzdaten_Historie", "B_Berechnen", "Mit diesem Stand &berechnen"));
    vergleichen();
}

const Historienstand* TReferenzdaten_Historie::gewaehlt() const {
    const int zeile = liste_->currentRow();
    // Returns null when no row is current or when the row lies past the loaded states.
    return zeile < 0 || zeile >= int(staende_.size()) ? nullptr : &staende_[size_t(zeile)];
}

// From the state compared with to the chosen one.
void TReferenzdaten_Historie::vergleichen() {
    const Historienstand* neu = gewaehlt();
    const int alt = vergleich_->currentIndex();
    berechnen_->setEnabled(neu != nullptr);
    // The button is enabled only while a state is selected. An invalid comparison index clears the
    // text but leaves the button usable.
    if (!neu || alt < 0 || alt >= int(staende_.size())) return unterschiede_->clear();
    const QSqlDatabase db = Datenbank::verbindung();
    // Both states are read from the database again on every call.
    const Standvergleich v =
        Staende_Vergleichen(Referenzhistorie::lesen(db, staende_[size_t(alt)].nr),
                            Referenzhistorie::lesen(db, neu->nr));
    unterschiede_->setPlainText(Vergleichstext(v, Programm::instanz().sprache).join('\n'));
}

// The open portfolio, checked and calculated as "Berechnungen starten" does, with the chosen
// state read in place of the current data.
void TReferenzdaten_Historie::berechnen() {
    const Historienstand* s = gewaehlt();
    auto* eingabe = dynamic_cast<Eingabefenster*>(haupt_.fenster("Eingabe"));
    // Nothing happens without a selected state or an open input window.
    if (!s || !eingabe) return;
    // The chosen state is set on TMain only for the calculation and cleared afterwards, so later
    // calculations use the current data again.
    haupt_.referenzstandWaehlen(TMain::Referenzstandwahl{s->nr, s->datum});
    eingabe->berechnungStarten();
    haupt_.referenzstandWaehlen(std::nullopt);
}
