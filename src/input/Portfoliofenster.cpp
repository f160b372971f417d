/*
 * Builds what the save and open windows share: a title, a place for the window's own fields, a
 * read-only grid of saved portfolio names with a navigator, and the window's button beside the
 * close button. The grid is filled from Portfolioablage::liste on the input window's database, and
 * each row keeps its saved date in Qt::UserRole for aktuellesDatum. Row changes, clicks and
 * navigator presses all end in the window's zeileGewechselt. The navigator's delete goes through
 * the storage first and then reloads the list. The texts come from the label file section
 * sektion_, and the window's own texts are set last.
 */
#include "input/Portfoliofenster.h"

#include "input/Eingabelogik.h"
#include "input/TEingabe.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Navigator.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/DatenbankFehler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Without the input window there is no Eingabelogik to reach the database, so construction stops
// here before the storage or any child widget exists.
TEingabe* eingabefenster(TMain& haupt) {
    auto* e = dynamic_cast<TEingabe*>(haupt.fenster("Eingabe"));
    if (!e) throw DatenbankFehler("No database is open.");
    return e;
}

} // namespace

// Members are built in declaration order, which this list follows: eingabe_ comes before ablage_,
// which is built on its logic, and gitter_ comes before navigator_, which is given the grid.
Portfoliofenster::Portfoliofenster(TMain& haupt, const QString& sektion)
    : sektion_(sektion)
    , haupt_(haupt)
    , eingabe_(eingabefenster(haupt))
    , ablage_(eingabe_->logik())
    , titel_(new QLabel(this))
    , name_(new QLineEdit(this))
    , gitter_(new QTableView(this))
    , modell_(new QStandardItemModel(this))
    , navigator_(new Navigator(gitter_,
                               {Navigator::Erster, Navigator::Vorheriger, Navigator::Naechster,
                                Navigator::Letzter, Navigator::Loeschen},
                               this))
    , eigeneFelder_(new QVBoxLayout)
    , ausfuehren_(new QPushButton(this))
    , schliessen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 3);
    name_->setObjectName("Name");
    gitter_->setModel(modell_);
    // Names are edited only in name_; whole rows are selected, one at a time, so the current
    // index's row always names one portfolio.
    gitter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gitter_->setSelectionMode(QAbstractItemView::SingleSelection);
    gitter_->horizontalHeader()->setStretchLastSection(true);
    gitter_->verticalHeader()->hide();
    Spaltenbreiten::anbringen(gitter_);
    ausfuehren_->setObjectName("Ausfuehren");
    schliessen_->setObjectName("Schliessen");
    ausfuehren_->setDefault(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ausfuehren_);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addLayout(eigeneFelder_);
    // Stretch factor 1 gives the grid all extra height, while the window's own fields sit between
    // the title and the grid.
    layout->addWidget(gitter_, 1);
    layout->addWidget(navigator_);
    layout->addLayout(knoepfe);

    // A click takes the row's name even on the current row (the save window's field may
    // hold a typed name).
    connect(gitter_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { zeileGewechselt(); });
    connect(gitter_, &QTableView::clicked, this, [this] { zeileGewechselt(); });
    // zeileGewechselt follows every navigator button, delete included, so the name field is
    // updated after the list changes.
    connect(navigator_, &Navigator::gedrueckt, this, [this](Navigator::Knopf k) {
        if (k == Navigator::Loeschen) loeschen();
        zeileGewechselt();
    });
    connect(ausfuehren_, &QPushButton::clicked, this, [this] { ausfuehrenGeklickt(); });
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    resize(420, 420);
}

// The current name is read before the rows are cleared so it can be selected again. For example,
// with A, B, C and B current, B is appended when rowCount is 1, so row 1 becomes current. A name
// that is gone leaves row 0 current, and an empty list leaves no current row.
void Portfoliofenster::listeLaden() {
    const QString vorher = aktuellerName();
    modell_->removeRows(0, modell_->rowCount());
    int auswahl = 0;
    for (const Portfolioablage::Eintrag& e : Portfolioablage::liste(eingabe_->logik().db())) {
        auto* zelle = new QStandardItem(e.Name);
        zelle->setData(e.Datum, Qt::UserRole);
        if (e.Name == vorher) auswahl = modell_->rowCount();
        modell_->appendRow(zelle);
    }
    if (modell_->rowCount() > 0) gitter_->setCurrentIndex(modell_->index(auswahl, 0));
}

QString Portfoliofenster::aktuellerName() const {
    const QModelIndex i = gitter_->currentIndex();
    return i.isValid() ? modell_->index(i.row(), 0).data().toString() : QString();
}

QDate Portfoliofenster::aktuellesDatum() const {
    const QModelIndex i = gitter_->currentIndex();
    return i.isValid() ? modell_->index(i.row(), 0).data(Qt::UserRole).toDate() : QDate();
}

// The storage asks for confirmation itself; the list is reloaded only when it reports that the
// portfolio was deleted.
void Portfoliofenster::loeschen() {
    if (ablage_.Loeschen(aktuellerName())) listeLaden();
}

// The window title and the heading share Label1, with the section name as the fallback.
void Portfoliofenster::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString titel = l.text(sektion_, "Label1", sektion_);
    setWindowTitle(titel);
    titel_->setText(titel);
    modell_->setHorizontalHeaderLabels({l.text(sektion_, "TAB_Name", "Name")});
    ausfuehren_->setText(l.text(sektion_, "L_" + sektion_, sektion_));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
    navigator_->Beschriften();
    eigeneTexteSetzen();
}
