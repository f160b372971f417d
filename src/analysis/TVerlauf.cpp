/*
 * Works out the margin path from the calculation date to a chosen end date, over business days,
 * and shows it as a chart and a table. aktualisieren gathers the positions, the run basis and the
 * days on the GUI thread, copies the database into a temporary folder, and starts a worker thread.
 * The worker posts progress and its result back through queued calls. rechnenFertig joins the
 * worker and shows either the path or the error. abbruch_ is shared with the worker and is read by
 * the calculation to stop early.
 */
#include "analysis/TVerlauf.h"

#include "calendar/DatumQt.h"
#include "calendar/KalenderdatenLesen.h"
#include "input/Eingabelogik.h"
#include "input/TEingabe.h"
#include "margin/Berechnungslauf.h"
#include "margin/TAusgabe1.h"
#include "shell/Datumsfeld.h"
#include "shell/Dialoge.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

Pfadflaeche::Pfadflaeche(QWidget* eltern)
    : QWidget(eltern) {
    setMinimumSize(420, 300);
}

void Pfadflaeche::zeigen(Pfaddiagramm d) {
    diagramm_ = std::move(d);
    update();
}

void Pfadflaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Until a path with curves is given, the surface stays white.
    if (!diagramm_.kurven.empty()) PfadbildZeichnen(p, rect(), diagramm_);
}

namespace {

QString text(const char* schluessel, const char* vorgabe) {
    // Reads the label file anew on each call, so texts follow a changed language.
    return IniDatei(Programm::instanz().labeldatei).text("Verlauf", schluessel, vorgabe);
}

// The last trading day of the latest contract month among the calculated positions, or none.
QDate letzterVerfall(TMain& haupt) {
    QDate letzter;
    // Keeps the latest valid last trading day over all rows of the results window's last result;
    // it stays invalid when there is no window, no result or no valid date.
    if (auto* ergebnisse = qobject_cast<TAusgabe1*>(haupt.fenster("Ausgabe1")))
        if (const auto e = ergebnisse->letztesErgebnis())
            for (const auto& z : e->Berechnung)
                if (z.letzterHandelstag.gueltig() &&
                    (!letzter.isValid() || alsQDate(z.letzterHandelstag) > letzter))
                    letzter = alsQDate(z.letzterHandelstag);
    return letzter;
}

} // namespace

TVerlauf::TVerlauf(TMain& haupt)
    : haupt_(haupt)
    , von_(Programm::instanz().Berechnungsdatum)
    , bisText_(new QLabel(this))
    , ende_(new Datumsfeld(Programm::instanz().datumstextStil(), this))
    , aktualisieren_(new QPushButton(this))
    , flaeche_(new Pfadflaeche(this))
    , tabelle_(new QTableWidget(this))
    , fortschritt_(new QProgressBar(this))
    , abbrechen_(new QPushButton(this))
    , schliessen_(new QPushButton(this)) {
    setObjectName("Verlauf");
    ende_->setObjectName("Ende");
    ende_->setMinimumDate(von_);
    // The end date can range from the calculation date to kPfadHoechstJahre years after it.
    ende_->setMaximumDate(von_.addYears(kPfadHoechstJahre));
    const QDate verfall = letzterVerfall(haupt_);
    // An expiry before the calculation date, or none at all, falls back to three months after it.
    ende_->setDate(verfall.isValid() && verfall >= von_ ? verfall : von_.addMonths(3));
    bisText_->setBuddy(ende_);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->verticalHeader()->hide();
    tabelle_->setMinimumWidth(340);
    // The progress bar and cancel button show only while a path is calculated.
    fortschritt_->setVisible(false);
    abbrechen_->setVisible(false);

    auto* oben = new QHBoxLayout;
    oben->addWidget(bisText_);
    oben->addWidget(ende_);
    oben->addWidget(aktualisieren_);
    oben->addStretch();
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(flaeche_, 1);
    mitte->addWidget(tabelle_);
    auto* unten = new QHBoxLayout;
    unten->addWidget(fortschritt_, 1);
    unten->addWidget(abbrechen_);
    unten->addStretch();
    unten->addWidget(schliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten);

    aktualisieren_->setDefault(true);
    connect(aktualisieren_, &QPushButton::clicked, this, &TVerlauf::aktualisieren);
    connect(abbrechen_, &QPushButton::clicked, this, &TVerlauf::abbrechen);
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    resize(1060, 520);
    Beschriften();
    // Once the window is in place: a failure closes it, which the factory must not see.
    QTimer::singleShot(0, this, &TVerlauf::aktualisieren);
}

// A path still being calculated when the window goes is cancelled; its days are dropped.
TVerlauf::~TVerlauf() {
    // The flag lets the calculation stop early, and the join waits for the thread before the
    // members it uses go.
    abbruch_ = true;
    if (arbeiter_.joinable()) arbeiter_.join();
}

void TVerlauf::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    setWindowTitle(text("L0", "Margin-Verlauf bis zum Verfall"));
    bisText_->setText(text("L_Bis", "&bis"));
    aktualisieren_->setText(text("BT_Aktualisieren", "A&ktualisieren"));
    abbrechen_->setText(text("BT_Abbrechen", "&Abbrechen"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
    fortschritt_->setFormat(text("L_Tag", "Tag %v von %m"));
    // Refilled so the table headers and the reasons of days without values follow the language.
    tabelleFuellen();
}

void TVerlauf::aktualisieren() {
    // A run under way is left alone; a second thread is never started.
    if (laeuft()) return;
    const QDate bis = ende_->date();
    std::shared_ptr<const Laufgrundlage> grundlage;
    std::shared_ptr<const Arbeitsmappe> mappe;
    std::vector<QDate> tage;
    QString eingabeName;
    // Held by a shared pointer that the worker copies, so the folder and its copy of the database
    // last until the worker's function is done.
    auto kopie = std::make_shared<QTemporaryDir>();
    const QString datei = kopie->filePath("Verlauf.abs");
    try {
        auto* eingabe = qobject_cast<TEingabe*>(haupt_.fenster("Eingabe"));
        if (!eingabe)
            throw std::runtime_error(text("L_KeinePositionen", "Keine Positionen").toStdString());
        eingabeName = eingabe->logik().zustand().Projektname;
        mappe = std::make_shared<const Arbeitsmappe>(
            eingabe->logik().Positionen_Als_Blatt(eingabe->windowTitle()));
        const QSqlDatabase db = Datenbank::verbindung();
        grundlage = std::make_shared<const Laufgrundlage>(Laufgrundlage::laden(db));
        const Feiertage feiertage = FeiertageLesen(db);
        const size_t alle = Pfadtage({von_, bis, 1}, feiertage).size();
        // The business days are counted at step 1 first; that count chooses the step used for the
        // days actually calculated.
        jeder_ = Pfad_Schrittweite(alle);
        tage = Pfadtage_Bis_Ende({von_, bis, jeder_}, feiertage);
        if (tage.empty())
            throw std::runtime_error(
                text("L_KeinGeschaeftstag", "Kein Geschäftstag bis zu diesem Datum").toStdString());
        // The days read a snapshot: the program goes on writing its own file meanwhile.
        if (!kopie->isValid()) throw std::runtime_error("Cannot create a temporary folder");
        Datenbank::kopieren(Programm::instanz().datenbankpfad(), datei);
    } catch (const std::exception& f) {
        // Failures before the worker are reported on the same path as worker failures, so the rule
        // for closing the window holds for both.
        rechnenFertig(nullptr, QString::fromUtf8(f.what()));
        return;
    }
    Portfolioquelle quelle;
    quelle.blatt = eingabeName;
    quelle.mappe = mappe;
    // Reset before each run; the calculation gets the flag's address through its options.
    abbruch_ = false;
    Stapeloptionen o;
    o.lauf.waehrung = Programm::instanz().Ausgabewaehrung;
    o.lauf.abbruch = &abbruch_;
    // One step per day, shown in the "Tag %v von %m" format.
    fortschritt_->setRange(0, static_cast<int>(tage.size()));
    fortschritt_->setValue(0);
    fortschritt_->setVisible(true);
    abbrechen_->setVisible(true);
    aktualisieren_->setEnabled(false);
    // Everything the worker uses is captured by value, apart from this window.
    arbeiter_ = std::thread([this, kopie, datei, grundlage, quelle, tage, o] {
        auto pfad = std::make_shared<std::vector<Pfadtag>>();
        QString fehler;
        try {
            *pfad = Pfad_Rechnen(datei, *grundlage, quelle, tage, o, 0, [this](size_t i) {
                QMetaObject::invokeMethod(this, [this, i] {
                    // Progress is posted to the GUI thread; taking the maximum keeps the bar from
                    // moving back if posts arrive out of order. At 5, a post for i = 3 leaves it
                    // at 5.
                    fortschritt_->setValue(std::max(fortschritt_->value(), int(i) + 1));
                });
            });
        } catch (const std::exception& f) {
            fehler = QString::fromUtf8(f.what());
        }
        // A cancelled run drops its path even when every day finished, so nothing is shown.
        if (abbruch_) pfad.reset();
        // The posted call is the worker's last step, so the join in rechnenFertig only waits for
        // the thread to end.
        QMetaObject::invokeMethod(this, [this, pfad, fehler] { rechnenFertig(pfad, fehler); });
    });
}

void TVerlauf::abbrechen() {
    abbruch_ = true;
}

void TVerlauf::rechnenFertig(std::shared_ptr<std::vector<Pfadtag>> tage, QString fehler) {
    if (arbeiter_.joinable()) arbeiter_.join();
    fortschritt_->setVisible(false);
    abbrechen_->setVisible(false);
    aktualisieren_->setEnabled(true);
    // A cancel arrives as a null path with no error: no dialog, fertig(false), and the old path
    // stays shown.
    if (!tage || !fehler.isEmpty()) {
        if (!fehler.isEmpty()) haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, fehler);
        emit fertig(false);
        // A failure before any path was shown leaves no empty window; a cancelled run keeps
        // it, for a nearer end date.
        if (!fehler.isEmpty() && tage_.empty())
            QTimer::singleShot(0, this, [this] { fensterSchliessen(this); });
        return;
    }
    tage_ = std::move(*tage);
    const QString titel =
        text("L0", "Margin-Verlauf bis zum Verfall") + " (" + Programm::instanz().Ausgabewaehrung +
        (jeder_ == 1 ? QString() : ", " + text("L_Jeder", "jeder %1. Geschäftstag").arg(jeder_)) +
        ")";
    flaeche_->zeigen(Pfad_Diagramm(tage_, titel));
    tabelleFuellen();
    emit fertig(true);
}

// Date, total and the months that left; a day without figures shows its reason.
void TVerlauf::tabelleFuellen() {
    // Rebuilt from tage_ alone; one row per day, a star beside the date of a day on which contract
    // months left.
    tabelle_->clear();
    tabelle_->setColumnCount(3);
    tabelle_->setHorizontalHeaderLabels(
        {text("TAB_Datum", "Datum"), "Total Margin", text("TAB_Verfallen", "Verfallen")});
    tabelle_->setRowCount(static_cast<int>(tage_.size()));
    const QLocale ort;
    for (int i = 0; i < int(tage_.size()); ++i) {
        const Pfadtag& t = tage_[size_t(i)];
        const auto w = Pfadwerte_Von(t);
        auto* datum = new QTableWidgetItem(ort.toString(t.datum, QLocale::ShortFormat) +
                                           (t.verlassen.isEmpty() ? "" : " *"));
        auto* total = new QTableWidgetItem(w ? ort.toString(w->total, 'f', 2)
                                             : QString::fromStdString(Pfadtag_Grund(t)));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabelle_->setItem(i, 0, datum);
        tabelle_->setItem(i, 1, total);
        tabelle_->setItem(i, 2, new QTableWidgetItem(t.verlassen.join(", ")));
    }
    tabelle_->resizeColumnsToContents();
}
