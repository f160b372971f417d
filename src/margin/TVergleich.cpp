/*
 * Shows a margin comparison as a table and a waterfall chart built from a Berichtsjson report.
 * zeigen stores the report and both side names, then creates one row of empty cells for each
 * class, each group and the account. Beschriften then fills in the texts, figures and picture.
 * Because Beschriften rebuilds every text from the label file and redraws, it also carries a
 * language change into the window. Texts go only into cells that zeigen created, so before the
 * first zeigen the table stays empty.
 */
#include "margin/TVergleich.h"

#include "analysis/Wasserfall.h"
#include "batch/Zerlegungsbild.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/Ueberschrift.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The column heads after the row names: From, the four steps, To.
QStringList spaltentitel(const IniDatei& l) {
    // Six titles; together with the unnamed first column for the row names they match the seven
    // columns set in the constructor.
    return {l.text("Vergleich", "TAB_From", "Von"),
            l.text("Vergleich", "TAB_ReferenceData", "Referenzdaten"),
            l.text("Vergleich", "TAB_Time", "Zeit"),
            l.text("Vergleich", "TAB_Prices", "Preise"),
            l.text("Vergleich", "TAB_Positions", "Positionen"),
            l.text("Vergleich", "TAB_To", "Nach")};
}

// The rows of the table, named in the current language: the classes, the groups, the account.
// A class and a group may share a name: each row says which it is.
std::vector<std::pair<QString, const Berichtsjson*>> zeilenVon(const Berichtsjson& zerlegung) {
    // A report without "Account" gives no rows, and the table stays empty.
    std::vector<std::pair<QString, const Berichtsjson*>> zeilen;
    if (!zerlegung.contains("Account")) return zeilen;
    const IniDatei l(Programm::instanz().labeldatei);
    // Reads a string field; the row pointers point into the report passed in, so they are valid
    // only while it lives.
    const auto text = [](const Berichtsjson& zeile, const char* feld) {
        return QString::fromStdString(zeile[feld].get<std::string>());
    };
    for (const Berichtsjson& k : zerlegung["Classes"])
        zeilen.emplace_back(
            l.text("Vergleich", "L_Klasse", "Klasse %1").arg(text(k, "MarginClassByMaturity")), &k);
    for (const Berichtsjson& g : zerlegung["Groups"])
        zeilen.emplace_back(
            l.text("Vergleich", "L_Gruppe", "Gruppe %1").arg(text(g, "MarginGroup")), &g);
    // Unlike the class and group rows, the account row's label is not taken from the label file.
    zeilen.emplace_back("Account Total", &zerlegung["Account"]);
    return zeilen;
}

} // namespace

TVergleich::TVergleich(QWidget* eltern)
    : QWidget(eltern)
    , titel_(new QLabel(this))
    , seiten_(new QLabel(this))
    , tabelle_(new QTableWidget(this))
    , diagramm_(new QLabel(this))
    , schliessen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 3, Auszeichnung::Unterstrichen);
    seiten_->setWordWrap(true);
    tabelle_->setObjectName("Zerlegung");
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->verticalHeader()->hide();
    // Seven columns: row names plus the six titles from spaltentitel.
    tabelle_->setColumnCount(7);
    Spaltenbreiten::anbringen(tabelle_);
    // The chart is drawn into a pixmap of exactly this fixed size.
    diagramm_->setFixedSize(620, 420);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(tabelle_, 1);
    mitte->addWidget(diagramm_, 0, Qt::AlignTop);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addWidget(seiten_);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten);
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    resize(1340, 520);
    Beschriften();
}

void TVergleich::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    setWindowTitle(l.text("Vergleich", "L0", "Margin-Vergleich"));
    titel_->setText(l.text("Vergleich", "Label1", "Warum sich die Margin unterscheidet"));
    seiten_->setText(l.text("Vergleich", "Label2", "Von: %1 – Nach: %2").arg(von_, nach_));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
    tabelle_->setHorizontalHeaderLabels(QStringList{QString()} + spaltentitel(l));
    // The row names and the figures in the current language and its number notation.
    const auto zeilen = zeilenVon(zerlegung_);
    // Bounded by both the row count and the rows found, so a call before zeigen fills nothing.
    for (int r = 0; r < tabelle_->rowCount() && r < int(zeilen.size()); ++r) {
        tabelle_->item(r, 0)->setText(zeilen[size_t(r)].first);
        // The values fill the columns after the name, shifted by one; they are shown with two
        // decimals in the locale's number notation.
        const std::vector<double> werte = Zerlegung_Gesamtwerte(*zeilen[size_t(r)].second);
        for (int s = 0; s < int(werte.size()); ++s)
            tabelle_->item(r, s + 1)->setText(QLocale().toString(werte[size_t(s)], 'f', 2));
    }
    // Column widths are fitted after the texts change, so a language switch resizes them too.
    Spaltenbreiten::anbringen(tabelle_)->anpassen();
    diagrammZeichnen();
}

void TVergleich::zeigen(const Berichtsjson& zerlegung, const QString& von, const QString& nach) {
    zerlegung_ = zerlegung;
    von_ = von;
    nach_ = nach;
    // Rows are counted from the same zeilenVon that Beschriften uses, so the two stay in step.
    tabelle_->setRowCount(int(zeilenVon(zerlegung_).size()));
    for (int r = 0; r < tabelle_->rowCount(); ++r) {
        // Every cell is created anew on each zeigen; QTableWidget deletes an item it replaces.
        tabelle_->setItem(r, 0, new QTableWidgetItem);
        for (int s = 1; s < tabelle_->columnCount(); ++s) {
            auto* zelle = new QTableWidgetItem;
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabelle_->setItem(r, s, zelle);
        }
    }
    Beschriften();
}

// The waterfalls of the account and of the classes that changed most, labelled in the
// window's language.
void TVergleich::diagrammZeichnen() {
    const IniDatei l(Programm::instanz().labeldatei);
    // A white pixmap the size of the label. The painter is ended before the pixmap is handed to
    // the label.
    QPixmap bild(diagramm_->size());
    bild.fill(Qt::white);
    QPainter p(&bild);
    // The same column titles as the table, so the chart's steps carry the same names.
    WasserfaelleZeichnen(p, bild.rect(), Zerlegung_Wasserfaelle(zerlegung_, spaltentitel(l)));
    p.end();
    diagramm_->setPixmap(bild);
}
