/*
 * Every settings window over a reference table builds on this shared behaviour. The constructor
 * lays out the title, the top area, the grid with a model over the table of `Stammdaten`, the
 * navigator, the read-only box, and optionally the search and export buttons, then the close
 * button. `buchen()` is the gate for most actions: inserting, reading again, searching, exporting,
 * closing, leaving a row and switching to read-only all post the row in edit first. A refused post
 * leaves that row in edit and stops the action. `zurueck_` keeps `zeileGewechselt` from posting
 * while the cursor is moved by the code itself.
 */
#include "refdata/Stammdatenfenster.h"

#include "refdata/Datensatzdelegate.h"
#include "refdata/Stammdaten.h"
#include "shell/Arbeitsmappe.h"
#include "shell/Arbeitsmappenausgabe.h"
#include "shell/Datengitter.h"
#include "shell/Dialoge.h"
#include "shell/Eingabefenster.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Navigator.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "shell/Tastatursteuerung.h"
#include "shell/Ueberschrift.h"
#include "store/DatenbankFehler.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The members are built in the order they are declared, not in the order written here, so `daten_`
// must stay declared before `modell_` and `gitter_` before `navigator_`; otherwise they would be
// used before they exist.
Stammdatenfenster::Stammdatenfenster(TMain& haupt, std::unique_ptr<Stammdaten> daten,
                                     std::vector<Gitterspalte> spalten, Ausstattung ausstattung)
    : haupt_(haupt)
    , daten_(std::move(daten))
    , ausstattung_(std::move(ausstattung))
    , titel_(new QLabel(this))
    , oben_(new QVBoxLayout)
    , gitter_(new Datengitter(this))
    , modell_(new Datensatzmodell(daten_->tabelle(), std::move(spalten), this))
    , navigator_(new Navigator(gitter_,
                               {Navigator::Erster, Navigator::Vorheriger, Navigator::Naechster,
                                Navigator::Letzter, Navigator::Einfuegen, Navigator::Loeschen,
                                Navigator::Bearbeiten, Navigator::Buchen, Navigator::Verwerfen,
                                Navigator::Aktualisieren},
                               this))
    , schreibschutz_(new QCheckBox(this))
    , schliessen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 3);
    gitter_->setModel(modell_);
    gitter_->setItemDelegate(new Datensatzdelegate(gitter_));
    gitter_->setSelectionBehavior(QAbstractItemView::SelectItems);
    gitter_->setSelectionMode(QAbstractItemView::SingleSelection);
    gitter_->verticalHeader()->setDefaultSectionSize(gitter_->fontMetrics().height() + 6);
    // Without this filter, Enter and Escape pressed in the grid would never reach `eventFilter`.
    gitter_->installEventFilter(this);
    Spaltenbreiten::anbringen(gitter_);
    schreibschutz_->setObjectName("Schreibschutz");
    schliessen_->setObjectName("Schliessen");
    schliessen_->setDefault(true);

    auto* unten = new QHBoxLayout;
    unten->addWidget(navigator_);
    unten->addWidget(schreibschutz_);
    unten->addStretch();
    if (ausstattung_.suche) {
        suchtext_ = new QLineEdit(this);
        suchtext_->setObjectName("Suchtext");
        suchen_ = new QPushButton(this);
        suchen_->setObjectName("Suchen");
        unten->addWidget(suchtext_);
        unten->addWidget(suchen_);
        connect(suchen_, &QPushButton::clicked, this, &Stammdatenfenster::sucheStarten);
        Tastatursteuerung::eingabetaste(suchtext_, suchen_);
    }
    if (ausstattung_.ausgabe) {
        ausgabe_ = new QPushButton(this);
        ausgabe_->setObjectName("Ausgabe");
        unten->addWidget(ausgabe_);
        connect(ausgabe_, &QPushButton::clicked, this, &Stammdatenfenster::exportStarten);
    }
    unten->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addLayout(oben_);
    layout->addWidget(gitter_, 1);
    layout->addLayout(unten);

    connect(schreibschutz_, &QCheckBox::toggled, this, &Stammdatenfenster::schreibschutzSetzen);
    connect(navigator_, &Navigator::gedrueckt, this,
            [this](Navigator::Knopf k) { navigatorGedrueckt(k); });
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    connect(gitter_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Stammdatenfenster::zeileGewechselt);
    // A new check box starts unchecked, so checking it here runs `schreibschutzSetzen` through the
    // signal, and the call after it sets the same state once more. Every window opens read-only.
    schreibschutz_->setChecked(true);
    schreibschutzSetzen(true);
    resize(860, 460);
}

Eingabefenster* Stammdatenfenster::eingabe() const {
    return dynamic_cast<Eingabefenster*>(haupt_.fenster("Eingabe"));
}

void Stammdatenfenster::neuLaden() {
    // Reading the table again now would throw away the values the user is typing.
    if (daten_->tabelle().bearbeiteteZeile() >= 0) return;
    daten_->tabelle().neuLaden();
    // With no current row, `aktuelleZeile` gives -1, so the window shows row 0.
    neuAnzeigen(std::max(0, aktuelleZeile()));
}

int Stammdatenfenster::aktuelleZeile() const {
    return gitter_->currentIndex().row();
}

void Stammdatenfenster::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString titel =
        l.text(ausstattung_.sektion, ausstattung_.titelschluessel, ausstattung_.sektion);
    setWindowTitle(titel);
    titel_->setText(titel);
    for (Gitterspalte& s : modell_->spalten())
        s.titel = l.text(ausstattung_.sektion, "TAB_" + s.feld, s.feld);
    eigeneTexte(l);
    modell_->titelGeaendert();
    schreibschutz_->setText(l.text("Allgemein", "L_Schreibschutz", "Schreibgeschützt"));
    if (suchen_) suchen_->setText(l.text("Allgemein", "L_Suchen", "Suchen"));
    if (ausgabe_) ausgabe_->setText(l.text("Allgemein", "L_Ausgabe", "Ausgabe in Excel"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
    navigator_->Beschriften();
}

// Read-only: four move buttons in 96 pixels; editable: all ten in 240.
void Stammdatenfenster::schreibschutzSetzen(bool an) {
    // Before the grid turns read-only, the row in edit is posted so the user's values are not left
    // behind.
    if (an) buchen();
    modell_->schreibgeschuetzt(an);
    gitter_->setEditTriggers(an ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed);
    for (QAction* a : navigator_->actions())
        a->setVisible(!an || a->objectName().mid(10).toInt() <= Navigator::Letzter);
    navigator_->setFixedWidth(an ? 96 : 240);
}

void Stammdatenfenster::neuAnzeigen(int zeile) {
    modell_->neuLaden();
    if (modell_->rowCount() == 0) return;
    // Moving the cursor here is not the user leaving a row, so `zeileGewechselt` must not post or
    // bounce back.
    zurueck_ = true;
    // The row is clamped to what is left, for example 4 after deleting the last of five rows
    // (index 4). The column is kept, or 0 when there is none.
    gitter_->setCurrentIndex(modell_->index(std::clamp(zeile, 0, modell_->rowCount() - 1),
                                            std::max(0, gitter_->currentIndex().column())));
    zurueck_ = false;
}

bool Stammdatenfenster::buchen() {
    const int zeile = daten_->tabelle().bearbeiteteZeile();
    // With no row in edit there is nothing to refuse, so it counts as posted.
    if (zeile < 0) return true;
    bool gebucht = false;
    try {
        gebucht = daten_->tabelle().buchen();
    } catch (const DatenbankFehler& f) {
        // The row stays in edit with the user's values; the database says why.
        haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, f.text());
    }
    // The row is repainted whether or not it was posted, so the grid shows what the table now
    // holds for it, such as a key stored in upper case.
    emit modell_->dataChanged(modell_->index(zeile, 0),
                              modell_->index(zeile, modell_->columnCount() - 1));
    return gebucht;
}

void Stammdatenfenster::verwerfen() {
    const int zeile = daten_->tabelle().bearbeiteteZeile();
    if (zeile < 0) return;
    daten_->tabelle().verwerfen();
    neuAnzeigen(zeile);
}

// Leaving a row in edit posts it; a refused post brings the cursor back to it.
void Stammdatenfenster::zeileGewechselt(const QModelIndex& neu, const QModelIndex& alt) {
    // The guard skips moves made by the code, the first current index and moves within the same
    // row.
    if (zurueck_ || !alt.isValid() || neu.row() == alt.row()) return;
    // A move only matters when it leaves the row in edit and the post of that row is refused.
    if (daten_->tabelle().bearbeiteteZeile() != alt.row() || buchen()) return;
    zurueck_ = true;
    // This puts the cursor back on the refused row, which is still in edit with the user's values.
    gitter_->setCurrentIndex(alt);
    zurueck_ = false;
}

int Stammdatenfenster::einfuegen() {
    return daten_->tabelle().einfuegen();
}

Arbeitsmappe Stammdatenfenster::exportieren() const {
    return Arbeitsmappe();
}

void Stammdatenfenster::navigatorGedrueckt(int knopf) {
    switch (knopf) {
    case Navigator::Einfuegen: {
        // A row only opens for insertion after the pending edit has been posted; a negative row
        // from `einfuegen` means none was added.
        if (!buchen()) return;
        const int neu = einfuegen();
        if (neu < 0) return;
        // The model has to know the new row before the cursor and the editor can be placed on it.
        neuAnzeigen(neu);
        gitter_->setCurrentIndex(modell_->index(neu, 0));
        gitter_->edit(gitter_->currentIndex());
        return;
    }
    case Navigator::Loeschen:
        // `loeschen` returns nothing, so returning it simply ends this case.
        return loeschen();
    case Navigator::Bearbeiten:
        gitter_->edit(gitter_->currentIndex());
        return;
    case Navigator::Buchen:
        buchen();
        return;
    case Navigator::Verwerfen:
        return verwerfen();
    case Navigator::Aktualisieren:
        if (!buchen()) return;
        // The table is read again only after a successful post, so no typed values are lost.
        daten_->tabelle().neuLaden();
        neuAnzeigen(aktuelleZeile());
        return;
    default:
        return;
    }
}

void Stammdatenfenster::loeschen() {
    const int zeile = aktuelleZeile();
    // False means the user refused or the database failed, and nothing changed.
    if (!daten_->loeschen(zeile)) return;
    // The same index, clamped by `neuAnzeigen`, lands on the row that moved into the deleted row's
    // place.
    neuAnzeigen(zeile);
    nachLoeschen();
}

void Stammdatenfenster::sucheStarten() {
    if (!buchen()) return;
    QString text = suchtext_->text();
    // `suchen` normalises the text (upper case, no "*"), and the field shows that normalised form.
    const int zeile = daten_->suchen(text);
    suchtext_->setText(text);
    if (zeile >= 0)
        gitter_->setCurrentIndex(
            modell_->index(zeile, std::max(0, gitter_->currentIndex().column())));
}

void Stammdatenfenster::exportStarten() {
    if (!buchen()) return;
    // The wait cursor covers only the building of the workbook and is gone before the output
    // dialogs appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Arbeitsmappe m = exportieren();
    QApplication::restoreOverrideCursor();
    arbeitsmappeAusgeben(m, haupt_.dialoge());
}

// Enter posts the row, Escape cancels its edit; an open cell editor takes both keys itself.
// Escape with nothing to cancel closes the window.
bool Stammdatenfenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    // While a cell editor is open, these keys belong to it and pass through untouched.
    if (objekt == gitter_ && ereignis->type() == QEvent::KeyPress && !gitter_->bearbeitet()) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            buchen();
            return true;
        }
        // When no row is in edit, Escape falls through to the default handling.
        if (taste == Qt::Key_Escape && daten_->tabelle().bearbeiteteZeile() >= 0) {
            verwerfen();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// The button and the window's frame alike: a pending edit is posted first; a refused post
// keeps the window open.
void Stammdatenfenster::closeEvent(QCloseEvent* ereignis) {
    // An open cell editor's value is handed to the row first so the post below includes it.
    gitter_->bearbeitungBuchen();
    if (!buchen()) {
        ereignis->ignore();
        return;
    }
    // `beimSchliessen` runs only when the window really closes.
    beimSchliessen();
    ereignis->accept();
}
