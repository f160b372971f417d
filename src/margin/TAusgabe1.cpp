/*
 * Builds the margin results window and runs the calculation behind it. berechnen loads a
 * Berechnungslauf from the database on the GUI thread and passes it to the worker thread
 * arbeiter_. That thread reports progress and its outcome back through queued calls on this
 * object. rechnenFertig joins the thread, writes the result tables, reloads the table model, fills
 * the class buttons and keeps the result in letztes_; nichtFertig shows the reason and closes the
 * window instead. A second thread, vergleicher_, splits the margin difference against a saved
 * portfolio and hands it to the comparison window through vergleichFertig. Both threads share
 * abbruch_, which the destructor sets before it joins them.
 */
#include "margin/TAusgabe1.h"

#include "batch/Margenzerlegung.h"
#include "history/Standinhalt.h"
#include "input/Eingabelogik.h"
#include "input/Portfolioablage.h"
#include "input/TEingabe.h"
#include "margin/Berechnungsfehler.h"
#include "margin/Berechnungslauf.h"
#include "margin/Ergebnismodell.h"
#include "margin/Rechenumgebung.h"
#include "margin/TBerechnungsInfo.h"
#include "margin/TVergleich.h"
#include "shell/Auffrischbar.h"
#include "shell/Dialoge.h"
#include "shell/Eingabefenster.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Spaltenbreiten.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Builds the layout and starts the first run at once. If that run cannot be loaded, berechnen
// closes the window through a zero-delay timer, so construction still completes first.
TAusgabe1::TAusgabe1(TMain& haupt)
    : haupt_(haupt)
    , titel_(new QLabel(this))
    , dateiname_(new QLabel(this))
    , hinweis_(new QLabel(this))
    , rechts_(new QWidget(this))
    , rolle_(new QScrollArea(rechts_))
    , klassen_(new QGroupBox(this))
    , klassenLayout_(new QVBoxLayout(klassen_))
    , klassenWahl_(new QButtonGroup(this))
    , gitter_(new QTableView(this))
    , modell_(new Ergebnismodell(this))
    , fortschritt_(new QProgressBar(this))
    , export_(new QPushButton("&Pemby-Excel-Export", this))
    , vergleichen_(new QPushButton(this))
    , verlauf_(new QPushButton(this))
    , eingabemaske_(new QPushButton(this))
    , schliessen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 3, Auszeichnung::Unterstrichen);
    hinweis_->setWordWrap(true);
    klassenLayout_->setSpacing(0);
    klassenLayout_->setAlignment(Qt::AlignTop);
    rolle_->setWidget(klassen_);
    rolle_->setWidgetResizable(true);
    rolle_->setMinimumHeight(100);
    auto* rechtsLayout = new QVBoxLayout(rechts_);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    rechtsLayout->addWidget(hinweis_);
    rechtsLayout->addWidget(rolle_, 1);
    rechts_->setFixedWidth(126 + 40);

    gitter_->setModel(modell_);
    gitter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter_->verticalHeader()->hide();
    Spaltenbreiten* breiten = Spaltenbreiten::anbringen(gitter_);
    for (const auto& [spalte, breite] : {std::pair{0, 90}, {1, 80}, {2, 72}, {6, 90}, {7, 90}})
        breiten->mindestbreite(spalte, breite);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(gitter_, 1);
    mitte->addWidget(rechts_);
    auto* unten = new QHBoxLayout;
    unten->addWidget(export_);
    unten->addWidget(fortschritt_, 1);
    unten->addStretch();
    unten->addWidget(vergleichen_);
    unten->addWidget(verlauf_);
    unten->addWidget(eingabemaske_);
    unten->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel_);
    layout->addWidget(dateiname_);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten);

    // The export button appears only when Programm::instanz().wartung is set.
    export_->setVisible(Programm::instanz().wartung);
    eingabemaske_->setDefault(true);
    // The bar stays hidden outside a run or comparison; "%v / %m" shows finished units out of the
    // total once a report has set the range.
    fortschritt_->setVisible(false);
    fortschritt_->setFormat("%v / %m");
    connect(export_, &QPushButton::clicked, this, &TAusgabe1::excelExport);
    connect(vergleichen_, &QPushButton::clicked, this, &TAusgabe1::portfolioWaehlen);
    // Only rechnenFertig enables this button, after a run that finished and was written; berechnen
    // disables it again.
    verlauf_->setEnabled(false);
    connect(verlauf_, &QPushButton::clicked, this, [this] { haupt_.zeigen("Verlauf"); });
    connect(eingabemaske_, &QPushButton::clicked, this, [this] { haupt_.zeigen("Eingabe"); });
    // Closing also closes an open Ausgabe2 details window before this one.
    connect(schliessen_, &QPushButton::clicked, this, [this] {
        if (QWidget* details = haupt_.fenster("Ausgabe2")) fensterSchliessen(details);
        fensterSchliessen(this);
    });
    // The button's own text is the class name passed on, so the button texts must stay exactly the
    // names in KlassenListe.
    connect(klassenWahl_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* knopf) { klasseGewaehlt(knopf->text()); });
    resize(826 + 60, 503);
    // Labels are set before berechnen, which may show an error and close the window straight away.
    Beschriften();
    berechnen();
}

// A run still going when the window is closed is cancelled between two
// classes; it writes nothing.
TAusgabe1::~TAusgabe1() {
    // Setting abbruch_ before the joins lets both threads end early, since each holds a pointer to
    // it. Joining keeps either lambda from outliving the members it uses. Queued calls posted to
    // this object are dropped once it is destroyed.
    abbruch_ = true;
    if (arbeiter_.joinable()) arbeiter_.join();
    if (vergleicher_.joinable()) vergleicher_.join();
    infoSchliessen();
}

void TAusgabe1::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString titel = l.text("Ausgabe1", "L0", "Margin-Anforderungen");
    // The title names the reference date only when the results come from a recorded reference
    // state; otherwise referenzstand_ is an invalid QDate.
    setWindowTitle(referenzstand_.isValid()
                       ? titel + " – " +
                             l.text("Ausgabe1", "L_Referenzstand", "Referenzdaten vom %1")
                                 .arg(QLocale().toString(referenzstand_, QLocale::ShortFormat))
                       : titel);
    titel_->setText(l.text("Ausgabe1", "Label3", "Margin-Anforderungen"));
    hinweis_->setText(
        l.text("Ausgabe1", "Label1",
               "Bitte klicken Sie die Margin-Klasse an, für die Sie eine detaillierte Darstellung "
               "sehen möchten."));
    klassen_->setTitle(l.text("Allgemein", "L_MarginKlasse", "Margin-Klasse"));
    eingabemaske_->setText(l.text("Ausgabe1", "BitBtn1", "Eingabemaske"));
    vergleichen_->setText(l.text("Ausgabe1", "BT_Vergleichen", "&Vergleichen…"));
    verlauf_->setText(l.text("Ausgabe1", "BT_Verlauf", "Ver&lauf"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
    // Each column header is looked up under "TAB_" plus the field name, with the field name itself
    // as the default.
    for (int i = 0; i < Ergebnismodell::felder().size(); ++i) {
        const QString& feld = Ergebnismodell::felder()[i];
        modell_->setHeaderData(i, Qt::Horizontal, l.text("Ausgabe1", "TAB_" + feld, feld));
    }
}

// At most one run at a time. Only laeuft() is checked here, so a comparison may still be running
// while a new calculation starts.
void TAusgabe1::berechnen() {
    if (laeuft()) return; // one calculation at a time
    // The window shows the results of this run or nothing: the figures of an earlier one,
    // and the details drawn from them, go while it is made.
    // So does a path drawn from the positions of an earlier run.
    for (const char* name : {"Ausgabe2", "Verlauf"})
        if (QWidget* fenster = haupt_.fenster(name)) fensterSchliessen(fenster);
    verlauf_->setEnabled(false);
    modell_->clear();
    letztes_.reset();
    klassenFuellen({});
    const Programm& p = Programm::instanz();
    const QSqlDatabase db = Datenbank::verbindung();
    std::shared_ptr<const Margin::Berechnungslauf> lauf;
    // referenzstand_ is set before the run so that the Beschriften in rechnenFertig shows the date
    // of the data actually read.
    const auto stand = haupt_.referenzstand();
    referenzstand_ = stand ? stand->datum : QDate();
    try {
        // A recorded state is read in place of the current data and undone at once: the run
        // holds what it read, the file keeps the current data.
        Transaktion lesen(db);
        if (stand) Referenzhistorie::einspielen(db, stand->nr);
        // The run is loaded inside the transaction's scope, so it sees the recorded state. A load
        // error ends here through nichtFertig, and no thread is started.
        lauf = std::make_shared<const Margin::Berechnungslauf>(
            Margin::Berechnungslauf::laden(db, p.Berechnungsdatum, p.Ausgabewaehrung));
    } catch (const std::exception& f) {
        nichtFertig(QString::fromUtf8(f.what()));
        return;
    }
    // The calculation info window opens only when at least one Eingabe row has O_F equal to 'O',
    // in any letter case.
    if (Sql::wert(db, "SELECT count(*) FROM Eingabe WHERE upper(O_F) = 'O'").toInt() > 0)
        info_ = haupt_.zeigen("BerechnungsInfo");
    // The label takes the Projektname field of the input window. It keeps its old text when that
    // window or field is absent.
    if (auto* eingabe = haupt_.fenster("Eingabe"))
        if (auto* name = eingabe->findChild<QLineEdit*>("Projektname"))
            dateiname_->setText(name->text());
    // A range of 0 to 0 shows a busy indicator until the first progress report sets a real range.
    fortschritt_->setRange(0, 0);
    fortschritt_->setVisible(true);
    // Cleared before the thread starts, because rechnen reads it through &abbruch_.
    abbruch_ = false;
    // The lambda holds its own shared_ptr to lauf, so the loaded data stays alive for the whole
    // calculation.
    arbeiter_ = std::thread([this, lauf] {
        std::shared_ptr<Margin::Ergebnis> ergebnis;
        QString fehler;
        // Progress reports are queued onto this object's thread, because widgets may only be
        // touched there.
        const auto melden = [this](int erledigt, int gesamt) {
            QMetaObject::invokeMethod(this, [this, erledigt, gesamt] {
                fortschritt_->setRange(0, gesamt);
                fortschritt_->setValue(erledigt);
            });
        };
        try {
            // A Berechnungsabbruch leaves ergebnis null and fehler empty, so nichtFertig then
            // closes the window without a message.
            ergebnis = std::make_shared<Margin::Ergebnis>(lauf->rechnen(melden, &abbruch_));
        } catch (const Margin::Berechnungsabbruch&) {
        } catch (const std::exception& f) {
            fehler = QString::fromUtf8(f.what());
        }
        // The outcome goes to the GUI thread. The thread ends right after posting it, so the join
        // in rechnenFertig does not wait long.
        QMetaObject::invokeMethod(this,
                                  [this, ergebnis, fehler] { rechnenFertig(ergebnis, fehler); });
    });
}

void TAusgabe1::rechnenFertig(std::shared_ptr<Margin::Ergebnis> ergebnis, QString fehler) {
    // After this join laeuft() is false, so a later berechnen or comparison is allowed again.
    if (arbeiter_.joinable()) arbeiter_.join();
    fortschritt_->setVisible(false);
    infoSchliessen();
    if (ergebnis) {
        try {
            // A write error turns into the reported reason and drops the result, so letztes_ only
            // ever holds a result that was written.
            Margin::Berechnungslauf::schreiben(Datenbank::verbindung(), *ergebnis);
        } catch (const std::exception& f) {
            fehler = QString::fromUtf8(f.what());
            ergebnis.reset();
        }
    }
    if (!ergebnis) return nichtFertig(fehler);
    // The model reads the tables just written. Beschriften runs again so that the title shows
    // referenzstand_.
    modell_->laden();
    Beschriften();
    letztes_ = ergebnis;
    klassenFuellen(ergebnis->KlassenListe);
    verlauf_->setEnabled(true);
    // In front of the input window that started it, also when that one is maximised.
    haupt_.zeigen("Ausgabe1");
    emit berechnet(true);
}

// A run that did not finish leaves no window with figures: the reason is shown and the window
// goes, once the event that started the run is over (it may still be being created).
void TAusgabe1::nichtFertig(const QString& fehler) {
    // An empty reason, as after a cancel, shows no message.
    if (!fehler.isEmpty()) haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, fehler);
    emit berechnet(false);
    // Deferred to the event loop, because this may run while the window is still inside its
    // constructor.
    QTimer::singleShot(0, this, [this] { fensterSchliessen(this); });
}

// Buttons are removed from the group before deletion. Each new radio button is 20 px high, so the
// minimum height is 20 per class plus 24; for example, 5 classes need 124 px.
void TAusgabe1::klassenFuellen(const QStringList& liste) {
    for (QAbstractButton* knopf : klassenWahl_->buttons()) {
        klassenWahl_->removeButton(knopf);
        delete knopf;
    }
    for (const QString& klasse : liste) {
        auto* knopf = new QRadioButton(klasse, klassen_);
        knopf->setFixedHeight(20);
        klassenWahl_->addButton(knopf);
        klassenLayout_->addWidget(knopf);
    }
    // This title depends on Programm::instanz().sprache and replaces the label-file text that
    // Beschriften set.
    klassen_->setTitle(Programm::instanz().sprache == "d" ? "Margin-Klassen" : "Margin Classes");
    klassen_->setMinimumHeight(20 * static_cast<int>(liste.size()) + 24);
    // The right panel is hidden for an empty list, as after berechnen's klassenFuellen({}).
    rechts_->setVisible(!liste.isEmpty());
}

// Recreating the buttons leaves none checked. Without a finished run, nothing changes.
void TAusgabe1::klassenwahlAufheben() {
    if (letztes_) klassenFuellen(letztes_->KlassenListe);
}

// The chosen class and the change flag go into Programm. A details window that is already open
// reloads before it is brought to the front.
void TAusgabe1::klasseGewaehlt(const QString& klasse) {
    Programm& p = Programm::instanz();
    p.AusgewaehlteKlasse = klasse;
    p.KlasseGewechselt = true;
    if (auto* details = dynamic_cast<Auffrischbar*>(haupt_.fenster("Ausgabe2")))
        details->neuLaden();
    haupt_.zeigen("Ausgabe2");
}

void TAusgabe1::infoSchliessen() {
    // info_ is a QPointer, so an info window already destroyed yields null here and nothing is
    // closed. The destructor and rechnenFertig both rely on this.
    if (auto* info = qobject_cast<TBerechnungsInfo*>(info_.data())) {
        info->freigeben();
        fensterSchliessen(info);
    }
}

// The saved portfolios to compare with, in a small choice of their names.
void TAusgabe1::portfolioWaehlen() {
    // A comparison needs a finished result and neither thread running.
    if (vergleichLaeuft() || laeuft() || !letztes_) return;
    const IniDatei l(Programm::instanz().labeldatei);
    QStringList namen;
    try {
        // If the portfolio list cannot be read, the error is shown and no dialog opens.
        for (const auto& e : Portfolioablage::liste(Datenbank::verbindung())) namen << e.Name;
    } catch (const std::exception& f) {
        return haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, QString::fromUtf8(f.what()));
    }
    if (namen.isEmpty())
        return haupt_.dialoge().Hinweis_Zeigen(
            MeldungsArt::Information,
            l.text("Ausgabe1", "L_KeinPortfolio", "Es ist kein Portfolio gespeichert."));
    // The dialog deletes itself on close. open() shows it window-modal without blocking this call.
    auto* wahl = new QDialog(this);
    wahl->setObjectName("Portfoliowahl");
    wahl->setAttribute(Qt::WA_DeleteOnClose);
    wahl->setWindowTitle(l.text("Ausgabe1", "L_Vergleichswahl", "Vergleichen mit"));
    auto* liste = new QComboBox(wahl);
    liste->addItems(namen);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, wahl);
    auto* layout = new QVBoxLayout(wahl);
    layout->addWidget(liste);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, wahl, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, wahl, &QDialog::reject);
    // liste is a child of wahl, which still exists when accepted is emitted.
    connect(wahl, &QDialog::accepted, this, [this, liste] { vergleichen(liste->currentText()); });
    wahl->open();
}

// The input goes to the worker as the sheet it would export: the worker reads it into a copy
// of the database, never into the input the user sees.
void TAusgabe1::vergleichen(const QString& portfolio) {
    if (vergleichLaeuft() || laeuft()) return;
    auto* eingabe = dynamic_cast<TEingabe*>(haupt_.fenster("Eingabe"));
    // Without an input window there is nothing to compare against.
    if (!eingabe) return;
    Zerlegungsseite von, nach;
    von.quelle.gespeichert = portfolio;
    nach.quelle.mappe =
        std::make_shared<const Arbeitsmappe>(eingabe->logik().Positionen_Als_Blatt("Eingabe"));
    // The sheet is named after the project name, or after the input window's title when no project
    // name is shown.
    nach.quelle.blatt = dateiname_->text().isEmpty() ? eingabe->windowTitle() : dateiname_->text();
    // When a recorded reference state is chosen, its number goes with the "to" side, as in
    // berechnen.
    if (const auto stand = haupt_.referenzstand()) nach.stand = stand->nr;
    Laufoptionen o;
    o.waehrung = Programm::instanz().Ausgabewaehrung;
    o.abbruch = &abbruch_;
    // Only the file name crosses to the thread: a QSqlDatabase connection may only be used on the
    // thread that created it.
    const QString datei = Datenbank::verbindung().databaseName();
    // The button, busy bar and cursor stay in this state until vergleichFertig undoes them.
    vergleichen_->setEnabled(false);
    fortschritt_->setRange(0, 0);
    fortschritt_->setVisible(true);
    setCursor(Qt::BusyCursor);
    // Everything is captured by value, so the thread uses no data of this window except abbruch_
    // through o.
    vergleicher_ = std::thread([this, datei, von, nach, o] {
        std::shared_ptr<Margenzerlegung> z;
        QString fehler;
        try {
            z = std::make_shared<Margenzerlegung>(Marge_Zerlegen(datei, von, nach, o));
            // A non-empty text from Zerlegung_Fehlschlag makes vergleichFertig treat the result as
            // a failure.
            fehler = Zerlegung_Fehlschlag(*z);
        } catch (const std::exception& f) {
            fehler = QString::fromUtf8(f.what());
        }
        const QString a = von.quelle.name(), b = nach.quelle.name();
        QMetaObject::invokeMethod(this,
                                  [this, z, fehler, a, b] { vergleichFertig(z, fehler, a, b); });
    });
}

void TAusgabe1::vergleichFertig(std::shared_ptr<Margenzerlegung> zerlegung, QString fehler,
                                QString von, QString nach) {
    // The thread has already posted this call, so joining here only collects it.
    if (vergleicher_.joinable()) vergleicher_.join();
    unsetCursor();
    fortschritt_->setVisible(false);
    vergleichen_->setEnabled(true);
    if (!zerlegung || !fehler.isEmpty()) {
        // After abbruch_ is set, a failure is passed over without a message.
        if (!abbruch_) haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, fehler);
        return;
    }
    // The report JSON is built in the current output currency, then shown only if the Vergleich
    // window is a TVergleich.
    const Berichtsjson z = Zerlegung_Json(*zerlegung, Programm::instanz().Ausgabewaehrung);
    if (auto* fenster = dynamic_cast<TVergleich*>(haupt_.zeigen("Vergleich")))
        fenster->zeigen(z, von, nach);
}
