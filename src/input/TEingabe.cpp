/*
 * Builds the position input window: a header with project name, date and product details of the
 * current row, the position grid, a navigator bar and three buttons. The constructor opens a
 * database connection, creates the input logic on it, builds the widgets, sets their texts and
 * selects row 0. The destructor undoes this in reverse order. Grid model and delegate both work on
 * the same Eingabelogik, and each change of the current cell or each accepted field redraws the
 * header through zeileAnzeigen. Column widths and window size are read from the configuration
 * file, and gitterlayoutSpeichern writes them back.
 */
#include "input/TEingabe.h"

#include "input/Eingabedelegate.h"
#include "input/Eingabelogik.h"
#include "input/Eingabemodell.h"
#include "shell/Datengitter.h"
#include "shell/Fensterrahmen.h"
#include "shell/Gitterlayout.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"

#include "shell/Datumsfeld.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The configured fields of the grid columns; a missing key keeps the
// designed field of that column.
QStringList gitterfelder() {
    const Konfiguration k(Programm::instanz().konfigurationsdatei);
    QStringList felder;
    const QStringList& standard = Eingabemodell::standardfelder();
    for (int n = 0; n < standard.size(); ++n) {
        const QString feld = k.gridFeld(n);
        // "ERROR" from gridFeld marks a missing key. The list always has as many fields as
        // standardfelder, one per column.
        felder << (feld == "ERROR" ? standard[n] : feld);
    }
    return felder;
}

} // namespace

TEingabe::TEingabe(TMain& haupt)
    : haupt_(haupt) {
    const QSqlDatabase db = Datenbank::oeffnenAllein(Programm::instanz().datenbankpfad());
    // The logic must exist before aufbauen, because kopfAufbauen reads its date and
    // gitterEinrichten builds the model on it.
    logik_ = std::make_unique<Eingabelogik>(db, haupt_.dialoge());
    // Keeps the program-wide calculation date equal to the logic's date from the start.
    Programm::instanz().Berechnungsdatum = logik_->zustand().Berechnungsdatum;
    aufbauen();
    // Lets the main window commit a pending grid edit before it acts on the portfolio.
    connect(&haupt_, &TMain::offeneEingabeBuchen, this, &TEingabe::offeneBearbeitungBuchen);
    // Runs after aufbauen because it fills the labels, buttons and column titles that aufbauen
    // created.
    Beschriften();
    zeileWaehlen(0);
}

// The window owns the connection: it goes when the window goes.
TEingabe::~TEingabe() {
    // The view is detached first, so it no longer points at the model that is about to be deleted.
    gitter_->setModel(nullptr);
    // The model has this window as parent but is deleted here explicitly, so it goes before the
    // logic it refers to.
    delete modell_;
    logik_.reset();
    // The logic is released before the connection it was created on is closed.
    Datenbank::schliessen();
}

void TEingabe::aufbauen() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(kopfAufbauen());
    // The grid must exist before gitterEinrichten sets its model and delegate.
    gitter_ = new Datengitter(this);
    gitterEinrichten();
    layout->addWidget(gitter_, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(navigatorAufbauen());
    unten->addStretch();
    // The buttons are keyed by object name; Beschriften looks up their texts under the same keys.
    // The list order is also the display order.
    for (const char* name : {"BitBtn1", "BitBtn3", "BitBtn2"}) {
        auto* knopf = new QPushButton(this);
        knopf->setObjectName(name);
        knoepfe_.insert(name, knopf);
        unten->addWidget(knopf);
    }
    layout->addLayout(unten);
    connect(knoepfe_["BitBtn1"], &QPushButton::clicked, this, &TEingabe::alleLoeschen);
    connect(knoepfe_["BitBtn2"], &QPushButton::clicked, this, &TEingabe::berechnungStarten);
    connect(knoepfe_["BitBtn3"], &QPushButton::clicked, this, &TEingabe::eingabenUeberpruefen);
    const Gitterlayout::Layout l =
        Gitterlayout::laden(Konfiguration(Programm::instanz().konfigurationsdatei), 0);
    // The saved window size is raised to at least 900×480. For example, a saved 800×600 becomes
    // 900×600.
    resize(l.fenster.expandedTo(QSize(900, 480)));
}

QWidget* TEingabe::kopfAufbauen() {
    auto* kopf = new QWidget(this);
    auto* raster = new QGridLayout(kopf);
    raster->setContentsMargins(0, 0, 0, 0);
    // Each label is registered under its key, so Beschriften can set its text from the label file
    // and layoutAnwenden can show or hide it.
    const auto label = [&](const QString& schluessel) {
        auto* l = new QLabel(kopf);
        labels_.insert(schluessel, l);
        return l;
    };
    projekt_ = new QLineEdit(kopf);
    projekt_->setObjectName("Projektname");
    datum_ = new Datumsfeld(Programm::instanz().datumstextStil(), kopf);
    datum_->setObjectName("Datum");
    // datumGewaehlt compares the field against this date to tell whether the user changed it.
    datum_->setDate(logik_->zustand().Berechnungsdatum);
    raster->addWidget(label("Label1"), 0, 0);
    raster->addWidget(projekt_, 0, 1, 1, 3);
    raster->addWidget(label("Label2"), 0, 4);
    raster->addWidget(datum_, 0, 5);
    labels_["Label1"]->setBuddy(projekt_);
    labels_["Label2"]->setBuddy(datum_);
    // textEdited fires only for user input, so setText in zeilenNeuLaden does not write back into
    // the state.
    connect(projekt_, &QLineEdit::textEdited, this,
            [this](const QString& t) { logik_->zustand().Projektname = t; });
    // The date is acted on only when editing finishes, not on each change of a date part.
    connect(datum_, &QDateEdit::editingFinished, this, &TEingabe::datumGewaehlt);

    produktdaten_ = new QWidget(kopf);
    auto* daten = new QGridLayout(produktdaten_);
    daten->setContentsMargins(0, 4, 0, 4);
    const std::pair<const char*, const char*> felder[] = {
        {"Label3", "Produktbezeichnung"}, {"Label4", "Waehrung"},        {"Label5", "MarginKlasse"},
        {"Label6", "MarginGruppe"},       {"Label7", "MarginParameter"}, {"Label8", "ParameterArt"},
        {"Label9", "Multiplikator"},      {"Label10", "TickSize"},       {"Label11", "TickValue"}};
    int n = 0;
    // The nine fields go three per row: n / 3 is the row, (n % 3) * 2 is the label column and the
    // value sits one column to its right. For example, Label7 (n = 4) lands in row 1, label column
    // 2, value column 3.
    for (const auto& [schluessel, feld] : felder) {
        auto* wert = new QLabel(produktdaten_);
        wert->setObjectName(QString("Wert_") + feld);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Keyed by product field name, which kopfFuellen and layoutAnwenden use to address the
        // values.
        werte_.insert(feld, wert);
        daten->addWidget(label(schluessel), n / 3, (n % 3) * 2);
        daten->addWidget(wert, n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    preisLabel_ = label("Label12");
    preis_ = new QLineEdit(produktdaten_);
    preis_->setObjectName("AktPreis");
    kursUebernehmen_ = new QPushButton(produktdaten_);
    kursUebernehmen_->setObjectName("KursUebernehmen");
    laufzeitpreisLabel_ = label("Label13");
    laufzeitpreis_ = new QLineEdit(produktdaten_);
    laufzeitpreis_->setObjectName("Laufzeitpreis");
    // The price row goes to row 3, below the three rows of the nine fields.
    daten->addWidget(preisLabel_, 3, 0);
    daten->addWidget(preis_, 3, 1);
    daten->addWidget(kursUebernehmen_, 3, 2);
    daten->addWidget(laufzeitpreisLabel_, 3, 3);
    daten->addWidget(laufzeitpreis_, 3, 4);
    raster->addWidget(produktdaten_, 1, 0, 1, 6);
    // The filter records the old prices when either price field gains focus.
    for (QLineEdit* e : {preis_, laufzeitpreis_}) e->installEventFilter(this);
    // These flags mark which price the user typed; preisUebernehmen stores only the flagged ones.
    connect(preis_, &QLineEdit::textEdited, this,
            [this] { logik_->zustand().AktPreisGeaendert = true; });
    connect(laufzeitpreis_, &QLineEdit::textEdited, this,
            [this] { logik_->zustand().UnderlyingPriceGeaendert = true; });
    // Finishing either field, or pressing the button, all lead to the same store.
    for (QLineEdit* e : {preis_, laufzeitpreis_})
        connect(e, &QLineEdit::editingFinished, this, &TEingabe::preisUebernehmen);
    connect(kursUebernehmen_, &QPushButton::clicked, this, &TEingabe::preisUebernehmen);
    // Stays hidden until a layout for a row with a known product shows it.
    produktdaten_->setVisible(false);
    return kopf;
}

void TEingabe::gitterEinrichten() {
    // The column order comes from the configuration through gitterfelder.
    modell_ = new Eingabemodell(*logik_, gitterfelder(), this);
    gitter_->setModel(modell_);
    gitter_->setItemDelegate(new Eingabedelegate(*logik_, gitter_));
    gitter_->setObjectName("DBGrid_Eingabe");
    gitter_->horizontalHeader()->setSectionsMovable(true);
    gitter_->setSelectionBehavior(QAbstractItemView::SelectItems);
    gitter_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The row height is the font height plus 8 pixels; for example, 15 gives 23.
    gitter_->verticalHeader()->setDefaultSectionSize(gitter_->fontMetrics().height() + 8);
    // Lets eventFilter catch the Down key on the last row.
    gitter_->installEventFilter(this);
    // Without a saved layout a column gets the width a new grid has, or more where its title or
    // cells need it; a width the user saved applies as saved.
    Spaltenbreiten* breiten = Spaltenbreiten::anbringen(gitter_);
    const Konfiguration k(Programm::instanz().konfigurationsdatei);
    breiten->mindestbreite(Konfiguration::kGridbreite);
    for (int n = 0; n < modell_->columnCount(); ++n)
        if (k.gridBreiteGespeichert(n)) breiten->vonHand(n, k.gridBreite(n));
    // The layout depends on both the row and the field of the current column, so any move of the
    // current cell redraws it.
    connect(gitter_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { zeileAnzeigen(); });
    connect(modell_, &Eingabemodell::feldUebernommen, this, [this] { zeileAnzeigen(); });
}

QToolBar* TEingabe::navigatorAufbauen() {
    auto* leiste = new QToolBar(this);
    leiste->setObjectName("Navigator");
    const auto aktion = [&](const QString& text, auto&& handlung) {
        QAction* a = leiste->addAction(text);
        // Right after addAction, the count minus one is the new action's index. The actions are
        // named Navigator_0 for "|<" through Navigator_9 for "⟳", and Beschriften reads their
        // tooltips under these names.
        a->setObjectName("Navigator_" + QString::number(leiste->actions().size() - 1));
        connect(a, &QAction::triggered, this, handlung);
    };
    aktion("|<", [this] { zeileWaehlen(0); });
    // zeileWaehlen clamps its argument, so "<" on row 0, or with no current cell (-1 - 1 = -2),
    // goes to row 0.
    aktion("<", [this] { zeileWaehlen(aktuelleZeile() - 1); });
    aktion(">", [this] { zeileWaehlen(aktuelleZeile() + 1); });
    aktion(">|", [this] { zeileWaehlen(modell_->rowCount() - 1); });
    aktion("+", [this] {
        // The pending edit is committed into its row before the logic adds a new one and the rows
        // are reloaded.
        offeneBearbeitungBuchen();
        const int neu = logik_->neueZeile();
        zeilenNeuLaden();
        zeileWaehlen(neu);
    });
    aktion("−", [this] {
        // An open edit is discarded before deleting. When the logic refuses the delete, nothing is
        // reloaded.
        static_cast<Datengitter*>(gitter_)->bearbeitungVerwerfen();
        if (!logik_->zeileLoeschen(aktuelleZeile())) return;
        // Deleting the last row leaves one empty row in its place.
        if (logik_->tabelle().anzahl() == 0) logik_->neueZeile();
        zeilenNeuLaden();
    });
    aktion("✎", [this] { gitter_->edit(gitter_->currentIndex()); });
    aktion("✓", [this] { offeneBearbeitungBuchen(); });
    aktion("✗", [this] { static_cast<Datengitter*>(gitter_)->bearbeitungVerwerfen(); });
    aktion("⟳", [this] { zeilenNeuLaden(); });
    return leiste;
}

void TEingabe::offeneBearbeitungBuchen() {
    static_cast<Datengitter*>(gitter_)->bearbeitungBuchen();
}

void TEingabe::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    // When the logic reports a change, the rows are reloaded before any text is set.
    if (logik_->Typtexte_Uebersetzen()) modell_->neuLaden();
    setWindowTitle(l.text("Eingabe", "L0", "x"));
    for (auto it = labels_.begin(); it != labels_.end(); ++it)
        it.value()->setText(l.text("Eingabe", it.key(), it.key()));
    for (auto it = knoepfe_.begin(); it != knoepfe_.end(); ++it)
        it.value()->setText(l.text("Eingabe", it.key(), it.key()));
    kursUebernehmen_->setText(l.text("Eingabe", "BitBtn4H", "Kurs übernehmen"));
    for (const QString& feld : modell_->felder())
        modell_->titelSetzen(feld, l.text("Eingabe-Tabelle", "TAB_" + feld, feld));
    if (auto* navigator = findChild<QToolBar*>("Navigator"))
        for (QAction* a : navigator->actions())
            a->setToolTip(l.text("Allgemein", a->objectName(), QString()));
    // Runs last, because layoutAnwenden replaces the price label texts and the TradePrice title
    // just set from the file with the ones that fit the current row.
    zeileAnzeigen();
}

bool TEingabe::PortfolioVerwerfen() {
    return alleLoeschen();
}

bool TEingabe::PortfolioErsetzenFragen() {
    // A pending edit is committed first, so the question is asked about the rows as the user sees
    // them.
    offeneBearbeitungBuchen();
    return logik_->Verwerfen_Bestaetigen();
}

void TEingabe::gitterlayoutSpeichern() {
    offeneBearbeitungBuchen();
    const QHeaderView* kopf = gitter_->horizontalHeader();
    Gitterlayout::Layout layout;
    // Walks visual positions, so the saved order follows the columns as the user moved them.
    for (int sichtbar = 0; sichtbar < kopf->count(); ++sichtbar) {
        const int spalte = kopf->logicalIndex(sichtbar);
        // A column hidden for the current row keeps its width only while shown.
        const bool versteckt = gitter_->isColumnHidden(spalte);
        gitter_->setColumnHidden(spalte, false);
        layout.spalten.push_back({modell_->feld(spalte), kopf->sectionSize(spalte)});
        gitter_->setColumnHidden(spalte, versteckt);
    }
    // The window size saved is that of the frame around this widget.
    layout.fenster = fensterrahmen(this)->size();
    Gitterlayout::speichern(Konfiguration(Programm::instanz().konfigurationsdatei), layout);
}
