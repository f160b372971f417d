/*
 * Builds the start dialog that asks for a database and labels it from the label file. A database
 * button stores the file name in Programm and asks the main window to show the input window. Only
 * when that succeeds does it set gewaehlt_ and close. closeEvent refuses every close before that,
 * and afterwards enables the main window's menus again; they were disabled in the constructor. The
 * language button switches the main window's language, which also relabels this dialog through
 * Beschriften.
 */
#include "shell/TDBWahl.h"

#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDBWahl::TDBWahl(TMain& haupt)
    : QDialog(&haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , haupt_(haupt)
    , willkommen_(new QLabel(this))
    , erklaerung1_(new QLabel(this))
    , erklaerung2_(new QLabel(this))
    , derivate_(new QPushButton(this))
    , alles_(new QPushButton(this))
    , sprache_(new QPushButton(this)) {
    // Application-modal, so the main window cannot be used behind it while no database is chosen.
    setWindowModality(Qt::ApplicationModal);
    alsUeberschrift(willkommen_, 6);
    for (QLabel* l : {erklaerung1_, erklaerung2_}) l->setWordWrap(true);
    derivate_->setObjectName("BT_Derivate");
    alles_->setObjectName("BT_Alles");
    sprache_->setObjectName("BT_Sprache");

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(derivate_);
    knoepfe->addWidget(alles_);
    knoepfe->addStretch();
    knoepfe->addWidget(sprache_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    for (QLabel* l : {willkommen_, erklaerung1_, erklaerung2_}) layout->addWidget(l);
    layout->addLayout(knoepfe);
    setFixedWidth(520);

    connect(derivate_, &QPushButton::clicked, this,
            [this] { datenbankWaehlen("Quilm_Derivate.abs"); });
    connect(alles_, &QPushButton::clicked, this, [this] { datenbankWaehlen("Quilm.abs"); });
    // Toggles: any language other than German switches to German, and German switches to English;
    // e.g. "e" gives "d", "d" gives "e".
    connect(sprache_, &QPushButton::clicked, this,
            [this] { haupt_.SwitchLanguage(Programm::instanz().sprache != "d" ? "d" : "e"); });
    alles_->setDefault(true);
    alles_->setFocus();
    // The menus go off here and come on again only in closeEvent, after a successful choice.
    haupt_.menuesFreigeben(false);
    Beschriften();
}

void TDBWahl::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString s = "DBWahl";
    setWindowTitle(l.text(s, "L0", "Datenbankauswahl"));
    willkommen_->setText(l.text(s, "Label1", "Herzlich willkommen!"));
    erklaerung1_->setText(
        l.text(s, "Label2",
               "Quillmark Derivate: nur die Derivate; die kleinere Datenbank rechnet schneller."));
    erklaerung2_->setText(
        l.text(s, "Label3", "Quillmark Alle Produkte: Derivate, Aktien und Anleihen."));
    derivate_->setText(l.text(s, "BT_Derivate", "Quillmark Derivate"));
    alles_->setText(l.text(s, "BT_Alles", "Quillmark Alle Produkte"));
    sprache_->setText(l.text(s, "BT_Sprache", "English"));
    // The label texts differ in length between languages, so the height is refitted after every
    // relabelling; the width stays fixed at 520.
    adjustSize();
}

void TDBWahl::datenbankWaehlen(const QString& datei) {
    // The choice is stored before the input window is asked for; if showing fails, the stored name
    // stays until the user picks again.
    Programm::instanz().datenbankdatei = datei;
    if (!haupt_.zeigen("Eingabe")) return; // the reason was shown; the user may choose again
    gewaehlt_ = true;
    close();
}

void TDBWahl::closeEvent(QCloseEvent* ereignis) {
    // Until a choice succeeds, every close request is ignored, including one from the title bar.
    if (!gewaehlt_) {
        ereignis->ignore();
        return;
    }
    haupt_.menuesFreigeben(true);
    ereignis->accept();
}
