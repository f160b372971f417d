/*
 * Runs the main window, which builds the menu bar from label keys and creates or shows child
 * windows by name through Fensterfabrik. Each menu and action is stored under its key in menues_
 * and aktionen_, so hauptfensterBeschriften can look up its text in the label file. Open windows
 * are tracked in fenster_ by QPointer, so a deleted window reads as absent and is created anew. A
 * 100 ms timer opens the database choice once Programm's start flag is set. Quitting while an
 * update runs only records the request.
 */
#include "shell/TMain.h"

#include "shell/Auffrischbar.h"
#include "shell/Beschriftbar.h"
#include "shell/Dialoge.h"
#include "shell/Eingabefenster.h"
#include "shell/Fensterfabrik.h"
#include "shell/Fensterplatz.h"
#include "shell/Fensterrahmen.h"
#include "shell/Hauptfenstertitel.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"
#include "shell/Menuetexte.h"
#include "shell/OffeneFenster.h"
#include "shell/Programm.h"
#include "shell/Programmsymbol.h"
#include "shell/Sprachumgebung.h"
#include "shell/THilfe.h"
#include "shell/Tastatursteuerung.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

namespace {

// Which windows open, for diagnosis: QT_LOGGING_RULES="quillmark.fenster.debug=true".
Q_LOGGING_CATEGORY(fensterprotokoll, "quillmark.fenster", QtInfoMsg)

// Keeps a window alive when the user closes it: it is only minimised.
class NurMinimieren : public QObject {
public:
    using QObject::QObject;
    // Only Close is caught. Ignoring it and returning true keeps the frame from closing, so
    // WA_DeleteOnClose never deletes it and the input window survives with its contents.
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::Close) return false;
        ereignis->ignore();
        static_cast<QWidget*>(ziel)->showMinimized();
        return true;
    }
};

// Once the input window is open, the database is connected and the portfolio may have a name.
QString fenstertitel(const IniDatei& labels, const QWidget* eingabe) {
    // Before the input window exists, the title names neither a database nor a portfolio.
    if (!eingabe) return Hauptfenstertitel(labels, std::nullopt, {});
    // A missing "Projektname" field leaves the portfolio name empty.
    const auto* projekt = eingabe->findChild<QLineEdit*>("Projektname");
    return Hauptfenstertitel(
        labels, offeneDatenbank(Datenbank::verbindung(), Programm::instanz().datenbankdatei),
        projekt ? projekt->text() : QString());
}

// The title names the portfolio as the input window shows it: typed, opened, saved or imported.
void titelFolgtDemPortfolio(QWidget& haupt, QWidget& eingabe) {
    const auto titelSetzen = [&haupt, &eingabe] {
        haupt.setWindowTitle(fenstertitel(IniDatei(Programm::instanz().labeldatei), &eingabe));
    };
    // With the field as sender and the main window as context, the connection ends when either of
    // them is destroyed.
    if (auto* projekt = eingabe.findChild<QLineEdit*>("Projektname"))
        QObject::connect(projekt, &QLineEdit::textChanged, &haupt, titelSetzen);
    // Sets the title once now, because textChanged fires only on later changes.
    titelSetzen();
}

// Brought into the part of the work area the user sees; while the work area is hidden its
// size means nothing yet, and it places its windows itself when shown.
void sichtbarPlatzieren(const QMdiArea& flaeche, QWidget& rahmen) {
    // A maximised or minimised frame gets its geometry from the work area, so it is left alone.
    if (!flaeche.isVisible() || rahmen.isMaximized() || rahmen.isMinimized()) return;
    // Each dimension takes the larger of the set minimum and the hint; e.g. a minimum of 200×0 and
    // a hint of 150×120 give 200×120.
    const QSize kleinste = rahmen.minimumSize().expandedTo(rahmen.minimumSizeHint());
    rahmen.setGeometry(
        imSichtbarenBereich(rahmen.geometry(), kleinste, flaeche.viewport()->rect()));
}

} // namespace

TMain::TMain(const QString& programmverzeichnis, Dialoge& dialoge, QWidget* parent)
    : QMainWindow(parent)
    , dialoge_(dialoge)
    , mdi_(new QMdiArea(this)) {
    setObjectName("Main");
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWindowTitle("Sorvant Quillmark 2");
    setWindowIcon(programmsymbol());

    Programm& p = Programm::instanz();
    // Programm must be initialised before the date separator, the language checkmarks and the
    // labelling below read its language.
    p.initialisieren(programmverzeichnis, Programm::systemDatumstrenner());
    if (const QChar trenner = Datumstrenner_Ohne_Systemgebietsschema(QLocale::system(), p.sprache);
        !trenner.isNull())
        p.datumsformatSetzen(trenner);
    menuesAnlegen();
    // Polls Programm's start flag; the first tick that sees it clears it, so the database choice
    // opens once for each time the flag is set.
    auto* zeitgeber = new QTimer(this);
    zeitgeber->setInterval(100);
    connect(zeitgeber, &QTimer::timeout, this, &TMain::zeitgeberTick);
    zeitgeber->start();
    aktion("L_2_9_1")->setChecked(Programm::instanz().sprache == "d");
    aktion("L_2_9_2")->setChecked(Programm::instanz().sprache == "e");
    hilfefilmSichtbarkeit();
    hauptfensterBeschriften();
}

TMain::~TMain() {
    if (hilfe_) hilfe_->close();
}

// Stores each entry under its label key for relabelling and for aktion(). With a window name, the
// entry is enabled only when the factory knows that window. Triggering it first lets the input
// window post a pending edit, then shows or creates the window. A repeated key replaces the
// earlier action in aktionen_.
QAction* TMain::eintrag(QMenu* menue, const QString& schluessel, const QString& fenstername) {
    QAction* a = menue->addAction(eingebauterMenuetext(schluessel));
    a->setObjectName(schluessel);
    aktionen_.insert(schluessel, a);
    if (!fenstername.isEmpty()) {
        a->setEnabled(Fensterfabrik::art(fenstername) != nullptr);
        connect(a, &QAction::triggered, this, [this, fenstername] {
            emit offeneEingabeBuchen();
            zeigen(fenstername);
        });
    }
    return a;
}

void TMain::menuesAnlegen() {
    // Every top-level menu lets the input window post a pending edit before the menu opens.
    auto neuesMenue = [this](const QString& schluessel) {
        QMenu* m = menuBar()->addMenu(eingebauterMenuetext(schluessel));
        m->setObjectName(schluessel);
        menues_.insert(schluessel, m);
        connect(m, &QMenu::aboutToShow, this, &TMain::offeneEingabeBuchen);
        return m;
    };

    QMenu* datei = neuesMenue("L_1");
    eintrag(datei, "L_1_1")->setShortcut(QKeySequence("Ctrl+N"));
    // Opening replaces the portfolio: the input window asks first whether it may go, each
    // time, as the positions may have changed since the open window was shown. Refusing
    // takes the open window away, so that nothing replaces what the user keeps.
    QAction* oeffnen = eintrag(datei, "L_1_2");
    oeffnen->setShortcut(QKeySequence("Ctrl+O"));
    // The entry is created without a window name so that it can ask first, which is why its
    // enabled state is set here by hand.
    oeffnen->setEnabled(Fensterfabrik::art("Oeffnen") != nullptr);
    connect(oeffnen, &QAction::triggered, this, [this] {
        emit offeneEingabeBuchen();
        auto* eingabe = dynamic_cast<Eingabefenster*>(fenster("Eingabe"));
        // Without an input window there is nothing to ask, and the open window is shown directly.
        if (eingabe && !eingabe->PortfolioErsetzenFragen()) {
            if (QWidget* offen = fenster("Oeffnen")) fensterSchliessen(offen);
            return;
        }
        zeigen("Oeffnen");
    });
    eintrag(datei, "L_1_3", "Speichern")->setShortcut(QKeySequence("Ctrl+S"));
    datei->addSeparator();
    eintrag(datei, "L_1_5");
    eintrag(datei, "L_1_6");
    connect(aktion("L_1_5"), &QAction::triggered, this, [this] {
        auto* eingabe = dynamic_cast<Eingabefenster*>(fenster("Eingabe"));
        // The import runs only when the user agrees to replace the portfolio; without an input
        // window nothing happens.
        if (eingabe && eingabe->PortfolioErsetzenFragen()) eingabe->Excel_Import();
    });
    connect(aktion("L_1_6"), &QAction::triggered, this, [this] {
        if (auto* eingabe = dynamic_cast<Eingabefenster*>(fenster("Eingabe")))
            eingabe->Excel_Export();
    });
    datei->addSeparator();
    rechenEintraegeAnlegen(datei);
    datei->addSeparator();
    eintrag(datei, "L_1_11");
    connect(aktion("L_1_1"), &QAction::triggered, this, &TMain::neu);
    // Queued, so beenden runs from the event loop after the menu's trigger has been handled.
    connect(aktion("L_1_11"), &QAction::triggered, this, &TMain::beenden, Qt::QueuedConnection);

    QMenu* einstellungen = neuesMenue("L_2");
    eintrag(einstellungen, "L_2_1", "Einstellungen_Produkte");
    eintrag(einstellungen, "L_2_2", "Einstellungen_MarginKlasse");
    eintrag(einstellungen, "L_2_3", "Einstellungen_MarginGruppe");
    einstellungen->addSeparator();
    eintrag(einstellungen, "L_2_12", "Update");
    einstellungen->addSeparator();
    eintrag(einstellungen, "L_2_5", "Zins");
    eintrag(einstellungen, "L_2_6", "Waehrung");
    eintrag(einstellungen, "L_2_7", "Einstellungen_Feiertage");
    eintrag(einstellungen, "L_2_13", "Referenzdaten_Historie");
    einstellungen->addSeparator();
    // The language submenu is recorded in menues_ so that its title is relabelled, but it is not
    // tied to offeneEingabeBuchen like the top-level menus.
    QMenu* sprache = einstellungen->addMenu(eingebauterMenuetext("L_2_9"));
    sprache->setObjectName("L_2_9");
    menues_.insert("L_2_9", sprache);
    for (const auto& [schluessel, code] :
         {std::pair<QString, QString>{"L_2_9_1", "d"}, {"L_2_9_2", "e"}}) {
        QAction* a = eintrag(sprache, schluessel);
        a->setCheckable(true);
        // A checkable action toggles on click, so clicking the active language would uncheck it
        // while SwitchLanguage returns early; this restores the check from the actual language.
        connect(a, &QAction::triggered, this, [this, a, code = code] {
            SwitchLanguage(code);
            a->setChecked(Programm::instanz().sprache == code);
        });
    }
    eintrag(einstellungen, "L_2_11");
    connect(aktion("L_2_11"), &QAction::triggered, this, &TMain::gitterlayoutSpeichern);
    einstellungen->addSeparator();
    eintrag(einstellungen, "Export1", "Pemby_Export");
    // The export entry is visible only in maintenance mode; checking again on every opening shows
    // a change of the flag the next time the menu opens.
    connect(einstellungen, &QMenu::aboutToShow, this,
            [this] { aktion("Export1")->setVisible(Programm::instanz().wartung); });
    aktion("Export1")->setVisible(Programm::instanz().wartung);

    fenstermenueAnlegen(neuesMenue("L_4"));

    QMenu* hilfe = neuesMenue("L_3");
    eintrag(hilfe, "L_3_1")->setShortcut(QKeySequence(Qt::Key_F1));
    eintrag(hilfe, "L_3_3", "Info");
    // The separator is kept so it can be hidden together with the film entry.
    filmTrenner_ = hilfe->addSeparator();
    eintrag(hilfe, "L_3_4");
    connect(aktion("L_3_1"), &QAction::triggered, this, &TMain::hilfeZeigen);
    connect(aktion("L_3_4"), &QAction::triggered, this, &TMain::hilfefilmStarten);
    connect(hilfe, &QMenu::aboutToShow, this, &TMain::hilfefilmSichtbarkeit);
}

// The input window's two main buttons, for the keyboard.
void TMain::rechenEintraegeAnlegen(QMenu* datei) {
    // Looks the input window up on each trigger, because it may be opened or closed after the menu
    // is built.
    const auto eingabe = [this] { return dynamic_cast<Eingabefenster*>(fenster("Eingabe")); };
    eintrag(datei, "L_1_7")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    eintrag(datei, "L_1_8")->setShortcut(QKeySequence(Qt::Key_F9));
    connect(aktion("L_1_7"), &QAction::triggered, this, [eingabe] {
        if (Eingabefenster* e = eingabe()) e->eingabenUeberpruefen();
    });
    connect(aktion("L_1_8"), &QAction::triggered, this, [eingabe] {
        if (Eingabefenster* e = eingabe()) e->berechnungStarten();
    });
}

// Arranging and stepping through the child windows, and the list of them. Each child frame
// closes itself with Ctrl+F4; the entry only shows the key, so that the two do not compete.
void TMain::fenstermenueAnlegen(QMenu* menue) {
    connect(eintrag(menue, "L_4_1"), &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(eintrag(menue, "L_4_2"), &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
    menue->addSeparator();
    QAction* naechstes = eintrag(menue, "L_4_3");
    naechstes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    connect(naechstes, &QAction::triggered, mdi_, &QMdiArea::activateNextSubWindow);
    QAction* vorheriges = eintrag(menue, "L_4_4");
    vorheriges->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
    connect(vorheriges, &QAction::triggered, mdi_, &QMdiArea::activatePreviousSubWindow);
    QAction* schliessen = eintrag(menue, "L_4_5");
    schliessen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    schliessen->setShortcutContext(Qt::WidgetShortcut);
    connect(schliessen, &QAction::triggered, mdi_, &QMdiArea::closeActiveSubWindow);
    new OffeneFenster(menue, mdi_);
}

QAction* TMain::aktion(const QString& schluessel) const {
    // An unknown key gives nullptr.
    return aktionen_.value(schluessel);
}

QMenu* TMain::menue(const QString& schluessel) const {
    return menues_.value(schluessel);
}

void TMain::hauptfensterBeschriften() {
    const Programm& p = Programm::instanz();
    const IniDatei labels(p.labeldatei);
    Sprachumgebung_Setzen(p.sprache);
    setWindowTitle(fenstertitel(labels, fenster("Eingabe")));
    for (auto it = menues_.cbegin(); it != menues_.cend(); ++it)
        it.value()->setTitle(labels.text("Menue", it.key(), eingebauterMenuetext(it.key())));
    for (auto it = aktionen_.cbegin(); it != aktionen_.cend(); ++it)
        it.value()->setText(labels.text("Menue", it.key(), eingebauterMenuetext(it.key())));
}

void TMain::hilfefilmSichtbarkeit() {
    // Checked at start, on every opening of the Help menu and after a language switch; the entry
    // and its separator appear only when the film file exists.
    const bool vorhanden = QFileInfo::exists(Programm::instanz().hilfefilm);
    aktion("L_3_4")->setVisible(vorhanden);
    filmTrenner_->setVisible(vorhanden);
}

void TMain::zeitgeberTick() {
    Programm& p = Programm::instanz();
    if (!p.startflag) return;
    p.startflag = false;
    zeigen("DBWahl");
}

void TMain::menuesFreigeben(bool frei) {
    // Disabling a menu's own action greys its title so the menu cannot be opened.
    for (const char* schluessel : {"L_1", "L_2", "L_3", "L_4"})
        menue(schluessel)->menuAction()->setEnabled(frei);
}

void TMain::SwitchLanguage(const QString& code) {
    Programm& p = Programm::instanz();
    // Choosing the current language does nothing, so no configuration is written and no window is
    // relabelled.
    if (code == p.sprache) return;
    p.spracheSetzen(code);
    aktion("L_2_9_1")->setChecked(code == "d");
    aktion("L_2_9_2")->setChecked(code == "e");
    hilfefilmSichtbarkeit();
    Konfiguration(p.konfigurationsdatei).spracheSchreiben(code);
    hauptfensterBeschriften();
    // Open windows are relabelled in the factory's order; a name without an open window, or with a
    // window that is not Beschriftbar, is skipped.
    for (const QString& name : Fensterfabrik::beschriftungsreihenfolge())
        if (auto* b = dynamic_cast<Beschriftbar*>(fenster(name))) b->Beschriften();
}

bool TMain::IsChildOpen(const QString& fenstername) const {
    return fenster(fenstername) != nullptr;
}

QWidget* TMain::fenster(const QString& fenstername) const {
    // A window deleted on close reads as nullptr here, while its key stays in the hash until a new
    // window is inserted under it.
    return fenster_.value(fenstername).data();
}

QWidget* TMain::zeigen(const QString& fenstername) {
    QWidget* offen = fenster(fenstername);
    if (!offen) return erzeugen(fenstername);
    // An open window that can reload its data does so every time it is shown again.
    if (auto* auffrischbar = dynamic_cast<Auffrischbar*>(offen)) auffrischbar->neuLaden();
    QWidget* rahmen = fensterrahmen(offen);
    rahmen->setVisible(true);
    // showNormal restores a minimised or maximised frame, e.g. the input window that NurMinimieren
    // only minimised.
    rahmen->showNormal();
    // Only a separate MDI frame is moved into the visible area; a top-level window keeps its
    // place.
    if (rahmen != offen) sichtbarPlatzieren(*mdi_, *rahmen);
    rahmen->raise();
    // Activating through the work area also sets the active subwindow that hilfeZeigen reads for
    // the help topic.
    if (auto* kind = qobject_cast<QMdiSubWindow*>(rahmen)) mdi_->setActiveSubWindow(kind);
    offen->activateWindow();
    return offen;
}

QWidget* TMain::erzeugen(const QString& fenstername) {
    const Fensterfabrik::Fensterart* art = Fensterfabrik::art(fenstername);
    // A name unknown to the factory gives nullptr without any message.
    if (!art) return nullptr;
    QWidget* neu = nullptr;
    try {
        neu = art->erzeugen(*this);
    } catch (const DatenbankInBenutzung&) {
        dialoge_.Fehlermeldung_Zeigen(97);
        return nullptr;
    } catch (const DatenbankFehler& f) {
        dialoge_.Hinweis_Zeigen(MeldungsArt::Fehler, f.text());
        return nullptr;
    }
    qCDebug(fensterprotokoll) << "opened" << fenstername;
    neu->setObjectName(fenstername);
    // Stored on the window so that hilfeZeigen can read the topic of the active child.
    neu->setProperty("hilfethema", art->hilfethema);
    fenster_.insert(fenstername, neu);
    if (art->mdiKind) {
        // A window that chose its size (the input window restores the saved
        // one) keeps it as the size of its frame, as far as the work area shows it.
        const bool eigeneGroesse = neu->testAttribute(Qt::WA_Resized);
        const QSize groesse = neu->size();
        auto* rahmen = new QMdiSubWindow;
        // Connected before the work area's own handler of the activation, which would
        // otherwise maximise a fixed-size window, frameless, in place of a maximised child.
        connect(rahmen, &QMdiSubWindow::aboutToActivate, mdi_, [this, fest = art->festeGroesse] {
            mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, fest);
        });
        rahmen->setWidget(neu);
        mdi_->addSubWindow(rahmen, art->festeGroesse
                                       ? Qt::SubWindow | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint
                                       : Qt::SubWindow);
        if (eigeneGroesse) rahmen->resize(groesse);
        // The fixed size is taken from the frame's hint after the window is set in it, so the
        // frame fits its content.
        if (art->festeGroesse) rahmen->setFixedSize(rahmen->sizeHint());
        sichtbarPlatzieren(*mdi_, *rahmen);
        rahmen->setObjectName(fenstername);
        // Closing deletes the frame and the window in it, which empties the window's QPointer in
        // fenster_.
        rahmen->setAttribute(Qt::WA_DeleteOnClose);
        if (dynamic_cast<Eingabefenster*>(neu)) {
            // The filter is parented to the frame and dies with it; only the input window's frame
            // minimises instead of closing.
            rahmen->installEventFilter(new NurMinimieren(rahmen));
            titelFolgtDemPortfolio(*this, *neu);
        }
        rahmen->show();
    } else {
        // A top-level window also deletes itself when closed, so it is created anew the next time.
        neu->setAttribute(Qt::WA_DeleteOnClose);
        neu->show();
    }
    // Every new window gets keyboard control; the second argument is false only for the input
    // window.
    Tastatursteuerung::einrichten(neu, !dynamic_cast<Eingabefenster*>(neu));
    return neu;
}

void TMain::neu() {
    auto* eingabe = dynamic_cast<Eingabefenster*>(fenster("Eingabe"));
    // The open portfolio is discarded before the calculation date is set to today; without an
    // input window, zeigen creates one.
    if (eingabe) eingabe->PortfolioVerwerfen();
    Programm::instanz().Berechnungsdatum = QDate::currentDate();
    zeigen("Eingabe");
}

void TMain::beenden() {
    Programm& p = Programm::instanz();
    // During an update only beendenAngefordert is set; otherwise the application quits at once.
    if (p.updateLaeuft)
        p.beendenAngefordert = true;
    else
        QApplication::quit();
}

void TMain::closeEvent(QCloseEvent* ereignis) {
    Programm& p = Programm::instanz();
    if (!p.updateLaeuft) return QMainWindow::closeEvent(ereignis);
    p.beendenAngefordert = true;
    ereignis->ignore();
}

void TMain::ergebnisseBerechnen() {
    // Looked up before zeigen, so only a window that was already open gets the explicit berechnen
    // call.
    auto* offen = dynamic_cast<Ergebnisfenster*>(fenster("Ausgabe1"));
    zeigen("Ausgabe1");
    if (offen) offen->berechnen();
}

void TMain::gitterlayoutSpeichern() {
    if (auto* eingabe = dynamic_cast<Eingabefenster*>(fenster("Eingabe")))
        eingabe->gitterlayoutSpeichern();
}

void TMain::hilfeZeigen() {
    Programm& p = Programm::instanz();
    // The help file is read again on every call before the page is chosen.
    p.hilfedateiLesen();
    int thema = 0;
    // The topic is the active child's hilfethema property; with no active child, or no such
    // property, it is 0, the start page.
    if (QMdiSubWindow* aktiv = mdi_->activeSubWindow(); aktiv && aktiv->widget())
        thema = aktiv->widget()->property("hilfethema").toInt();
    // Created on first use and then reused; closing it only hides it, so the same window opens
    // again.
    if (!hilfe_) hilfe_ = new THilfe(this);
    if (!hilfe_->oeffnen(p.hilfedatei, thema)) {
        dialoge_.Hinweis_Zeigen(MeldungsArt::Warnung, hilfe_->fehlertext());
        return;
    }
    hilfe_->show();
    hilfe_->raise();
}

void TMain::hilfefilmStarten() {
    const QString film = Programm::instanz().hilfefilm;
    // A missing film file and a failed start both show message 80.
    if (!QFileInfo::exists(film) || !QProcess::startDetached(film, {}))
        dialoge_.Fehlermeldung_Zeigen(80);
}
