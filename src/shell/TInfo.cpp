/*
 * Shows a small info window with the program title, the program version, the reference data
 * version and a close button. Beschriften sets every text from the label file. Calling it again
 * therefore relabels the window in the current language.
 */
#include "shell/TInfo.h"

#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "shell/Programmversion.h"
#include "shell/Ueberschrift.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TInfo::TInfo()
    : titel_(new QLabel(this))
    , version_(new QLabel(this))
    , referenzdaten_(new QLabel(this))
    , schliessen_(new QPushButton(this)) {
    alsUeberschrift(titel_, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(titel_, 0, Qt::AlignHCenter);
    layout->addWidget(version_, 0, Qt::AlignHCenter);
    layout->addWidget(referenzdaten_, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(schliessen_, 0, Qt::AlignHCenter);
    schliessen_->setDefault(true);
    // The button closes the window through fensterSchliessen, passing the window itself, as TMain
    // also does for child windows.
    connect(schliessen_, &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    Beschriften();
}

void TInfo::Beschriften() {
    const Programm& p = Programm::instanz();
    const IniDatei l(p.labeldatei);
    setWindowTitle(l.text("Info", "L0", "Info"));
    titel_->setText(l.text("Info", "L30", "Sorvant-Quillmark"));
    // The "Version " prefix is fixed text that does not come from the label file, so it reads the
    // same in every language.
    version_->setText("Version " + Programmversion());
    // The reference data version is read from the configuration file each time the window is
    // labelled.
    referenzdaten_->setText(l.text("Info", "L_Referenzdaten", "Version der Referenzdaten") + ": " +
                            Konfiguration(p.konfigurationsdatei).dbVersion());
    schliessen_->setText(l.text("Allgemein", "L_Schliessen", "Schließen"));
}
