#include "refdata/TZins.h"

#include "refdata/Satzfeld.h"
#include "shell/Eingabefenster.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TZins::TZins(TMain& haupt)
    : haupt_(haupt)
    , zinsen_(Datenbank::verbindung(), "Zinsen")
    , derivate_(new QGroupBox(this))
    , kasse_(new QGroupBox(this))
    , schliessen_(new QPushButton(this)) {
    const auto label = [&](const QString& schluessel, QWidget* eltern) {
        auto* l = new QLabel(eltern);
        labels_.insert(schluessel, l);
        return l;
    };
    const auto zeile = [&](QGridLayout* raster, int r, int s, const QString& schluessel,
                           const QString& feld) {
        auto* f = new Satzfeld(zinsen_, feld, ",#0.000", raster->parentWidget());
        felder_.insert(feld, f);
        raster->addWidget(label(schluessel, raster->parentWidget()), r, s);
        raster->addWidget(f, r, s + 1);
        raster->addWidget(new QLabel("%", raster->parentWidget()), r, s + 2);
    };
    // The maturity rates in two columns: 1 to 9, then 10 to 17.
    auto* links = new QGridLayout(derivate_);
    for (int i = 1; i <= 17; ++i)
        zeile(links, (i - 1) % 9, i <= 9 ? 0 : 3, QString("Label%1").arg(i + 2),
              QString("Zinssatz_%1").arg(i));
    auto* rechts = new QGridLayout(kasse_);
    const char* kassa[] = {"EONIA", "RAIRU", "RAIRD"};
    for (int i = 0; i < 3; ++i)
        zeile(rechts, i, 0, QString("Label%1").arg(21 + i), QString("Zinssatz_") + kassa[i]);
    // Leaving the overnight rate sets the two rates that follow it, whether it was changed or
    // not: whatever was typed into them meanwhile gives way.
    connect(felder_["Zinssatz_EONIA"], &Satzfeld::verlassen, this, [this] {
        Zinsen_Angleichen(zinsen_);
        felder_["Zinssatz_RAIRU"]->anzeigen();
        felder_["Zinssatz_RAIRD"]->anzeigen();
    });

    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(derivate_);
    gruppen->addWidget(kasse_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    QLabel* titel = label("Label1", this);
    alsUeberschrift(titel, 3);
    layout->addWidget(titel);
    layout->addWidget(label("Label2", this));
    layout->addLayout(gruppen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen_);
    layout->addLayout(knoepfe);
    schliessen_->setObjectName("Schliessen");
    // Enter confirms a rate and leaves the window open for the next one; Escape closes it.
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    Beschriften();
}

void TZins::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    setWindowTitle(l.text("Zins", "L0", "Einstellungen - Zinssatz"));
    for (auto it = labels_.begin(); it != labels_.end(); ++it)
        it.value()->setText(l.text("Zins", it.key(), it.key()));
    derivate_->setTitle(l.text("Zins", "GroupBox2", "Optionen/Futures"));
    kasse_->setTitle(l.text("Zins", "GroupBox1", "Aktien/Anleihen"));
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
}

// The rate being typed is written first; then the input reads the rates again and checks the
// portfolio with them.
void TZins::closeEvent(QCloseEvent* ereignis) {
    for (Satzfeld* f : felder_)
        if (f->uebernehmen() && f->feld() == "Zinssatz_EONIA") Zinsen_Angleichen(zinsen_);
    if (auto* e = dynamic_cast<Eingabefenster*>(haupt_.fenster("Eingabe"))) {
        e->Referenzdaten_Neu_Laden();
        e->Positionen_Nachpruefen();
    }
    ereignis->accept();
}
