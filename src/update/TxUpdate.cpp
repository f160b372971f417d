/*
 * Builds the update window and runs one update from it. Labels and buttons are kept in two hashes
 * under their keys, and Beschriften fills their texts from the label file by those keys. A start
 * button calls starten, which asks for confirmation and opens the progress window. It then locks
 * the menus and the input window and runs Update_Ausfuehren with an Updatefortschritt, which sends
 * progress to the progress window and keeps the event loop turning. Afterwards it unlocks
 * everything and closes the progress window. While that progress window is open, a second start
 * and closing this window only bring it to the front.
 */
#include "update/TxUpdate.h"

#include "shell/Dialoge.h"
#include "shell/Eingabefenster.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Datenbankart.h"
#include "update/Statustext.h"
#include "update/TFehler_Updatepfad.h"
#include "update/TUpdate_Database.h"
#include "update/Updatebegleitung.h"
#include "update/Updatelauf.h"
#include "update/Updateumgebung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// What an update shows and asks of the windows while it runs: the progress window, the status
// bar, the input; the window keeps repainting and taking clicks, and a request to end the
// program stops the update.
class Updatefortschritt : public Updatebegleitung {
public:
    // Keeps only references: the window and the progress window must outlive it, as they do around
    // the local object in starten.
    Updatefortschritt(TxUpdate& fenster, TUpdate_Database& fortschritt)
        : f_(fenster)
        , p_(fortschritt) {}

    void Statustext_Zeigen(const QString& text) override {
        p_.status()->setText(text);
        weiter();
    }
    void Fortschritt_Zeigen(qint64 stand, qint64 ende) override {
        // QProgressBar takes int, so both values are capped at INT_MAX; for example ende 3 000 000
        // 000 gives the range 0 to INT_MAX.
        p_.balken()->setRange(0, int(std::min<qint64>(ende, INT_MAX)));
        p_.balken()->setValue(int(std::min<qint64>(stand, INT_MAX)));
        weiter();
    }
    void Warten() override { weiter(); }
    void Statusleiste_Zeigen(const QString& text) override { f_.statusleiste_->showMessage(text); }
    void Abhaengige_Fenster_Schliessen() override { f_.Abhaengige_Fenster_Schliessen(); }
    void Produkte_Neu_Laden() override { eingabeNeuLaden(); }
    void MarginKlassen_Neu_Laden() override { eingabeNeuLaden(); }
    void VolaShifts_Neu_Laden() override { eingabeNeuLaden(); }
    // The update path window is opened through the main window; only when it is a
    // TFehler_Updatepfad is it told that the file was not found.
    void Updatepfade_Zeigen() override {
        if (auto* pfade = dynamic_cast<TFehler_Updatepfad*>(f_.haupt_.zeigen("Fehler_Updatepfad")))
            pfade->nichtGefunden();
    }

private:
    // The update runs on the GUI thread, so this lets repaints and clicks through for at most 50
    // ms per call. A close request made during those events then ends the update by throwing
    // Updateabbruch, which starten catches.
    void weiter() {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (Programm::instanz().beendenAngefordert) throw Updateabbruch();
    }
    // The three reload hooks all reload the input window's whole reference data; without an open
    // input window they do nothing.
    void eingabeNeuLaden() {
        if (auto* e = dynamic_cast<Eingabefenster*>(f_.haupt_.fenster("Eingabe")))
            e->Referenzdaten_Neu_Laden();
    }

    TxUpdate& f_;
    TUpdate_Database& p_;
};

TxUpdate::TxUpdate(TMain& haupt)
    : haupt_(haupt)
    , statusleiste_(new QStatusBar(this)) {
    // Each label is stored under its key, which Beschriften later uses as its label-file key and
    // as its fallback text.
    const auto label = [&](const QString& schluessel, bool umbrechen = true) {
        auto* l = new QLabel(this);
        l->setWordWrap(umbrechen);
        labels_.insert(schluessel, l);
        return l;
    };
    // The button's key doubles as its object name and its entry in knoepfe_.
    const auto knopf = [&](const QString& name) {
        auto* k = new QPushButton(this);
        k->setObjectName(name);
        knoepfe_.insert(name, k);
        return k;
    };
    // The kind is captured by value; std::nullopt starts the full update.
    const auto startknopf = [&](const QString& name, std::optional<Updateart> art) {
        QPushButton* k = knopf(name);
        connect(k, &QPushButton::clicked, this, [this, art] { starten(art); });
        return k;
    };
    // The group's title key is its object name, which is how Beschriften finds it through
    // findChildren.
    const auto gruppe = [&](const QString& titel, std::initializer_list<QWidget*> inhalt) {
        auto* g = new QGroupBox(this);
        g->setObjectName(titel);
        auto* l = new QVBoxLayout(g);
        for (QWidget* w : inhalt) l->addWidget(w);
        return g;
    };
    auto* derivate = new QWidget(this);
    auto* raster = new QGridLayout(derivate);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->addWidget(label("L_Derivate", false), 0, 0);
    raster->addWidget(startknopf("BitBtn2", Updateart::Derivate), 0, 1);
    raster->addWidget(label("L_Aktien", false), 1, 0);
    raster->addWidget(startknopf("BitBtn3", Updateart::Aktien), 1, 1);
    // The empty third column takes all spare width, so the labels and buttons stay packed on the
    // left.
    raster->setColumnStretch(2, 1);
    auto* vola = new QWidget(this);
    auto* zeile = new QHBoxLayout(vola);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(startknopf("BitBtn6", Updateart::VolaShifts));
    zeile->addWidget(startknopf("BitBtn7", Updateart::FPPARA));
    zeile->addStretch();

    QLabel* titel = label("L0", false);
    alsUeberschrift(titel, 3);
    // The explanations wrap; where the window is lower than they need, its content scrolls.
    auto* inhalt = new QWidget(this);
    auto* layout = new QVBoxLayout(inhalt);
    layout->addWidget(titel);
    layout->addWidget(gruppe("L2", {label("L3"), derivate}));
    layout->addWidget(
        gruppe("L5", {label("L6"), label("L7"), startknopf("BitBtn4", std::nullopt)}));
    layout->addWidget(gruppe("L8", {label("L9"), vola}));
    auto* unten = new QHBoxLayout;
    unten->addWidget(label("L_Pfade", false));
    unten->addWidget(knopf("Button1"));
    unten->addStretch();
    unten->addWidget(knopf("BitBtn1"));
    layout->addLayout(unten);
    auto* rolle = new QScrollArea(this);
    rolle->setWidget(inhalt);
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    aussen->addWidget(rolle, 1);
    aussen->addWidget(statusleiste_);
    knoepfe_["BitBtn4"]->setMaximumWidth(160);
    knoepfe_["BitBtn1"]->setDefault(true);
    // The start buttons all read "Start": their labels carry the keys.
    labels_["L_Derivate"]->setBuddy(knoepfe_["BitBtn2"]);
    labels_["L_Aktien"]->setBuddy(knoepfe_["BitBtn3"]);
    labels_["L_Pfade"]->setBuddy(knoepfe_["Button1"]);
    connect(knoepfe_["BitBtn1"], &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    connect(knoepfe_["Button1"], &QPushButton::clicked, this,
            [this] { haupt_.zeigen("Fehler_Updatepfad"); });

    // Only called so the download folder exists; the returned path is not used here.
    Updateumgebung::downloadordnerDesProgramms(); // created for the user to find
    einstellungenLesen();
    // Windows that hold reference data are closed when the window opens, not only when an update
    // starts.
    Abhaengige_Fenster_Schliessen();
    Beschriften();
    // As tall as the texts need at its width (its frame takes the title bar off that size),
    // unless the work area is lower.
    constexpr int breite = 640;
    // The scroll bar width plus 40 pixels of margin is taken off the width for the text layout;
    // with a 16-pixel scroll bar the texts are laid out 584 wide.
    const int rand = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 40;
    resize(breite, std::max(560, layout->totalHeightForWidth(breite - rand) +
                                      statusleiste_->sizeHint().height() + rand));
}

void TxUpdate::einstellungenLesen() {
    const Konfiguration k(Programm::instanz().konfigurationsdatei);
    lokal_ = k.updateLokal();
    proxy_ = k.ifProxy();
}

void TxUpdate::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    setWindowTitle(l.text("Update", "L0", "Update"));
    for (auto it = labels_.begin(); it != labels_.end(); ++it)
        it.value()->setText(l.text("Update", it.key(), it.key()));
    for (QGroupBox* g : findChildren<QGroupBox*>())
        g->setTitle(l.text("Update", g->objectName(), g->objectName()));
    const std::pair<const char*, const char*> texte[] = {{"BitBtn2", "BT2"}, {"BitBtn3", "BT3"},
                                                         {"BitBtn4", "BT4"}, {"BitBtn6", "BT6"},
                                                         {"BitBtn7", "BT7"}, {"Button1", "BT5"}};
    for (const auto& [name, schluessel] : texte)
        knoepfe_[name]->setText(l.text("Update", schluessel, "start"));
    knoepfe_["BitBtn1"]->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
}

void TxUpdate::Abhaengige_Fenster_Schliessen() {
    for (const char* name : {"Ausgabe1", "Ausgabe2", "Verlauf", "Einstellungen_Produkte",
                             "Einstellungen_MarginKlasse", "Einstellungen_MarginGruppe"})
        if (QWidget* offen = haupt_.fenster(name)) fensterSchliessen(offen);
}

void TxUpdate::starten(std::optional<Updateart> art) {
    Dialoge& d = haupt_.dialoge();
    // Decides which confirmation the equities button asks for: 14 for an all-products database, 15
    // otherwise.
    const bool alleProdukte =
        Datenbankarten::Ermitteln(Datenbank::verbindung()) == Datenbankart::AlleProdukte;
    // Only derivatives and equities ask for confirmation; an empty optional never equals a kind,
    // so the full update and the other kinds start without asking.
    if (art == Updateart::Derivate && !d.Bestaetigung_Fragen(15)) return;
    if (art == Updateart::Aktien && !d.Bestaetigung_Fragen(alleProdukte ? 14 : 15)) return;
    // An update is already running: it is only brought to the front.
    if (haupt_.IsChildOpen("Update_Database")) {
        haupt_.zeigen("Update_Database");
        return;
    }
    // If the main window does not give back a progress window, nothing starts and importGelaufen_
    // stays unchanged.
    auto* fortschritt = dynamic_cast<TUpdate_Database*>(haupt_.zeigen("Update_Database"));
    if (!fortschritt) return;
    // Set before the run, so even an update that fails or is interrupted makes closing reload the
    // input.
    importGelaufen_ = true;
    fortschritt->zeile()->setText(Statustext(1, Programm::instanz().sprache));
    fortschritt->status()->setText(Statustext(0, Programm::instanz().sprache));

    Programm& p = Programm::instanz();
    p.updateLaeuft = true;
    haupt_.menuesFreigeben(false);
    QWidget* eingabe = haupt_.fenster("Eingabe");
    if (eingabe) eingabe->setEnabled(false);
    Updatefortschritt begleitung(*this, *fortschritt);
    Updateumgebung u = Updateumgebung::desProgramms(Datenbank::verbindung(), d, begleitung);
    // The flags read by this window override the ones desProgramms took from the configuration.
    u.lokal = lokal_;
    u.proxy = proxy_;
    // Updateabbruch derives from std::runtime_error, so it must be caught before std::exception,
    // or an ending program would show an error message.
    try {
        Update_Ausfuehren(u, art);
    } catch (const Updateabbruch&) {
        // The program ends: the file being imported was rolled back.
    } catch (const std::exception& f) {
        d.Hinweis_Zeigen(MeldungsArt::Fehler, QString::fromUtf8(f.what()));
    }
    p.updateLaeuft = false;
    if (eingabe) eingabe->setEnabled(true);
    haupt_.menuesFreigeben(true);
    // Must come before fensterSchliessen, or the progress window would refuse to close.
    fortschritt->freigeben();
    fensterSchliessen(fortschritt);
    // The main window is closed from the event loop only after starten has returned, not from
    // inside this call.
    if (p.beendenAngefordert) QTimer::singleShot(0, &haupt_, &TMain::close);
}

// While an update runs the window only gives way to the progress window.
void TxUpdate::closeEvent(QCloseEvent* ereignis) {
    // A running update: only the progress window comes forward, this window's frame is minimized,
    // and the close is refused.
    if (haupt_.IsChildOpen("Update_Database")) {
        haupt_.zeigen("Update_Database");
        if (QWidget* rahmen = fensterrahmen(this)) rahmen->showMinimized();
        ereignis->ignore();
        return;
    }
    // Only after an import has started in this window does the input read its reference data again
    // and update its dates.
    if (importGelaufen_)
        if (auto* e = dynamic_cast<Eingabefenster*>(haupt_.fenster("Eingabe"))) {
            e->Referenzdaten_Neu_Laden();
            e->Datum_Nachziehen();
        }
    ereignis->accept();
}
