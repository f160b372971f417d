/*
 * Builds the settings window that says where the update takes its files. It holds fields for the
 * three web pages, the proxy server and the local directory, a box for reading always locally and
 * one for using the proxy. Fields, labels and buttons are kept in hashes by name, which the texts,
 * the slots and the accessors use. The constructor lays them out, fills them from the
 * configuration, locks the page fields to match the local box and connects the buttons. Übernehmen
 * writes all settings at once and hands back to an open update window.
 */
#include "update/TFehler_Updatepfad.h"

#include "shell/Datumsanzeige.h"
#include "shell/Dialoge.h"
#include "shell/Fensterrahmen.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Ueberschrift.h"
#include "store/Datenbank.h"
#include "update/Demodaten.h"
#include "update/TxUpdate.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The local update directory the window proposes.
QString standardordner() {
    // The folder name is appended to orte.daten without a separator.
    return Programm::instanz().orte.daten + "Update_local";
}

QString demoordner() {
    // Whether this folder exists also decides whether the demo button is shown.
    return Demodaten::ordner(Programm::instanz().orte.mitgeliefert);
}

// Where the demo data go as update files: a folder of their own, so that they never replace
// files the user keeps in the local update directory.
QString demoupdateordner() {
    return Programm::instanz().orte.daten + "Update_Demo";
}

} // namespace

TFehler_Updatepfad::TFehler_Updatepfad(TMain& haupt)
    : haupt_(haupt)
    , lokal_(new QCheckBox(this))
    , proxy_(new QCheckBox(this))
    , datum_(new QLabel(this)) {
    // Each helper registers its widget under its key as it creates it. Later lookups by the same
    // name find it there, and a repeated key would replace the earlier entry.
    const auto label = [&](const QString& schluessel) {
        auto* l = new QLabel(this);
        l->setWordWrap(true);
        labels_.insert(schluessel, l);
        return l;
    };
    const auto feld = [&](const QString& name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(name);
        f->setMinimumWidth(420);
        felder_.insert(name, f);
        return f;
    };
    const auto knopf = [&](const QString& name) {
        auto* k = new QPushButton(this);
        k->setObjectName(name);
        knoepfe_.insert(name, k);
        return k;
    };
    lokal_->setObjectName("CheckBox1");
    proxy_->setObjectName("CheckBox2");
    datum_->setObjectName("Label_5");

    QLabel* titel = label("L0");
    alsUeberschrift(titel, 3);
    auto* raster = new QGridLayout;
    // Rows 0 to 3 hold the derivatives page, the equities page, the product-file page and the
    // proxy server. Each row has its label on the left and a field spanning columns 1 and 2.
    const std::pair<const char*, const char*> zeilen[] = {
        {"L3", "Edit1"}, {"L4", "Edit2"}, {"L5", "Edit3"}, {"L12", "Edit5"}};
    int r = 0;
    for (const auto& [l, f] : zeilen) {
        raster->addWidget(label(l), r, 0);
        raster->addWidget(feld(f), r++, 1, 1, 2);
        labels_[l]->setBuddy(felder_[f]);
    }
    // Next come the proxy box, then the local directory with its browse button in column 2, then
    // the local box with the demo button.
    raster->addWidget(proxy_, r++, 1);
    raster->addWidget(label("L9"), r, 0);
    raster->addWidget(feld("Edit4"), r, 1);
    labels_["L9"]->setBuddy(felder_["Edit4"]);
    raster->addWidget(knopf("BitBtn4"), r++, 2);
    auto* lokalzeile = new QHBoxLayout;
    lokalzeile->addWidget(lokal_);
    lokalzeile->addStretch();
    lokalzeile->addWidget(knopf("BT_Demo"));
    raster->addLayout(lokalzeile, r++, 1, 1, 2);
    auto* datumszeile = new QHBoxLayout;
    datumszeile->addWidget(label("L7"));
    datumszeile->addWidget(datum_);
    datumszeile->addStretch();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(knopf("BitBtn3"));
    knoepfe->addStretch();
    knoepfe->addWidget(knopf("BitBtn1"));
    knoepfe->addWidget(knopf("BitBtn2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel);
    layout->addWidget(label("L2"));
    layout->addLayout(raster);
    layout->addWidget(label("L6"));
    layout->addLayout(datumszeile);
    layout->addLayout(knoepfe);
    knoepfe_["BitBtn4"]->setText("…");
    // The demo button is shown only when the shipped demo folder exists.
    knoepfe_["BT_Demo"]->setVisible(QDir(demoordner()).exists());
    // Übernehmen is the default button, so Enter accepts the entries.
    knoepfe_["BitBtn2"]->setDefault(true);

    const Konfiguration k(Programm::instanz().konfigurationsdatei);
    using V = Konfiguration::Vorgabe;
    felder_["Edit1"]->setText(k.updatepfadDerivate(V::Pfadfenster));
    felder_["Edit2"]->setText(k.updatepfadAktien(V::Pfadfenster));
    felder_["Edit3"]->setText(k.updatepfadDatabase(V::Pfadfenster));
    felder_["Edit5"]->setText(k.proxyServer(V::Pfadfenster));
    felder_["Edit4"]->setText(k.updatepfadLokal());
    lokal_->setChecked(k.updateLokal());
    proxy_->setChecked(k.ifProxy());
    // Run once the box is set, so the fields match the stored flag before the user does anything.
    sperren();

    // clicked fires only on user clicks, not on setChecked. That is why standardwerte and
    // demoSchreiben call sperren themselves after changing the box.
    connect(lokal_, &QCheckBox::clicked, this, &TFehler_Updatepfad::sperren);
    connect(proxy_, &QCheckBox::clicked, this, &TFehler_Updatepfad::sperren);
    connect(knoepfe_["BitBtn2"], &QPushButton::clicked, this, &TFehler_Updatepfad::uebernehmen);
    connect(knoepfe_["BitBtn3"], &QPushButton::clicked, this, &TFehler_Updatepfad::standardwerte);
    connect(knoepfe_["BitBtn4"], &QPushButton::clicked, this, &TFehler_Updatepfad::durchsuchen);
    connect(knoepfe_["BT_Demo"], &QPushButton::clicked, this, &TFehler_Updatepfad::demoSchreiben);
    connect(knoepfe_["BitBtn1"], &QPushButton::clicked, this, [this] { fensterSchliessen(this); });
    // Called last, once every label is in labels_.
    Beschriften();
}

void TFehler_Updatepfad::Beschriften() {
    const IniDatei l(Programm::instanz().labeldatei);
    const QString s = "UpdateFehler";
    setWindowTitle(l.text(s, "L0", "Update"));
    // Each label's text is read from section "UpdateFehler" under its own key, with "Text" as the
    // fallback.
    for (auto it = labels_.begin(); it != labels_.end(); ++it)
        it.value()->setText(l.text(s, it.key(), "Text"));
    // Opened on purpose, the window says what it sets rather than what went wrong.
    if (!nichtGefunden_)
        labels_["L2"]->setText(l.text(s, "L_Einstellen",
                                      "Hier legen Sie fest, woher das Update seine Dateien nimmt: "
                                      "von den Internetseiten der Börse, über einen Proxy-Server "
                                      "oder aus einem lokalen Verzeichnis."));
    lokal_->setText(l.text(s, "L8", "Text"));
    proxy_->setText(l.text(s, "L14", "Text"));
    knoepfe_["BitBtn3"]->setText(l.text(s, "BT3", "Standardwerte setzen"));
    knoepfe_["BT_Demo"]->setText(l.text(s, "BT_Demo", "Demo-Dateien bereitstellen"));
    knoepfe_["BitBtn1"]->setText(l.text("Allgemein", "L_Abbrechen", "Abbrechen"));
    knoepfe_["BitBtn2"]->setText(l.text("Allgemein", "L_Uebernehmen", "Übernehmen"));
    // Shows today's date as of the last time the texts were set.
    datum_->setText(datumMitMonat(QDate::currentDate(), Programm::instanz().sprache));
}

void TFehler_Updatepfad::nichtGefunden() {
    // The flag is set first so that relabelling keeps the loop's text for L2.
    nichtGefunden_ = true;
    Beschriften();
}

// Reading always locally locks the three pages.
void TFehler_Updatepfad::sperren() {
    // The proxy server and local directory fields stay editable.
    for (const char* name : {"Edit1", "Edit2", "Edit3"})
        felder_[name]->setEnabled(!lokal_->isChecked());
}

void TFehler_Updatepfad::uebernehmen() {
    Konfiguration::Updateeinstellungen e;
    e.lokal = lokal_->isChecked();
    e.proxy = proxy_->isChecked();
    e.pfadDerivate = felder_["Edit1"]->text().trimmed();
    e.pfadAktien = felder_["Edit2"]->text().trimmed();
    e.pfadDatabase = felder_["Edit3"]->text().trimmed();
    e.proxyServer = felder_["Edit5"]->text().trimmed();
    e.pfadLokal = felder_["Edit4"]->text().trimmed();
    // If the write fails, the window stays open with the entries as they are.
    if (!Konfiguration(Programm::instanz().konfigurationsdatei).updateeinstellungenSchreiben(e)) {
        haupt_.dialoge().Hinweis_Zeigen(
            MeldungsArt::Fehler, Programm::instanz().konfigurationsdatei + ": " +
                                     IniDatei(Programm::instanz().labeldatei)
                                         .text("Allgemein", "L_NichtGeschrieben",
                                               "Die Datei konnte nicht geschrieben werden."));
        return;
    }
    // The cast is null when there is no window "Update" or it is of another type; then this window
    // simply closes.
    auto* update = dynamic_cast<TxUpdate*>(haupt_.fenster("Update"));
    // The update window rereads its settings before this window closes, so it uses the new ones
    // when it is shown again.
    if (update) update->einstellungenLesen();
    fensterSchliessen(this);
    if (update) haupt_.zeigen("Update");
}

void TFehler_Updatepfad::standardwerte() {
    const Konfiguration k(Programm::instanz().konfigurationsdatei);
    // Only the three pages, the local directory and the local box are reset; the proxy box and
    // proxy server are left alone.
    felder_["Edit1"]->setText(k.updatepfadDerivateSav());
    felder_["Edit2"]->setText(k.updatepfadAktienSav());
    felder_["Edit3"]->setText(k.updatepfadDatabaseSav());
    felder_["Edit4"]->setText(standardordner());
    lokal_->setChecked(false);
    sperren();
}

// A file of the update directory chosen: the directory with its trailing "/".
void TFehler_Updatepfad::durchsuchen() {
    const QString jetzt = felder_["Edit4"]->text();
    const QString start = jetzt.isEmpty() ? standardordner() : jetzt;
    const QString datei = haupt_.dialoge().Datei_Waehlen(false, "*", start);
    // For example, "/data/Update_local/a.txt" gives "/data/Update_local/". A result without '/',
    // such as an empty one, leaves the field as it is.
    const qsizetype schnitt = datei.lastIndexOf('/');
    if (schnitt >= 0) felder_["Edit4"]->setText(datei.left(schnitt + 1));
}

// The demo data as the update files of today in a folder of their own, which the window then
// proposes as the local update directory, reading always locally; "Übernehmen" keeps it.
void TFehler_Updatepfad::demoSchreiben() {
    QStringList namen;
    try {
        // If writing throws, the error is shown and the fields stay unchanged.
        namen = Demodaten::alsUpdateSchreiben(Datenbank::verbindung(), demoordner(),
                                              demoupdateordner());
    } catch (const std::exception& f) {
        haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Fehler, QString::fromUtf8(f.what()));
        return;
    }
    // Given the trailing '/' that durchsuchen also leaves.
    felder_["Edit4"]->setText(Konfiguration::mitSchlusszeichen(demoupdateordner(), '/'));
    // Set only in the window; nothing is stored until Übernehmen.
    lokal_->setChecked(true);
    sperren();
    const QString text =
        IniDatei(Programm::instanz().labeldatei)
            .text("UpdateFehler", "L_DemoGeschrieben",
                  "Die Demo-Daten liegen als Update-Dateien von heute in diesem Verzeichnis. "
                  "Mit „Übernehmen“ liest das Update sie von dort:");
    haupt_.dialoge().Hinweis_Zeigen(MeldungsArt::Information,
                                    text + "\n" + demoupdateordner() + "\n" + namen.join("\n"));
}
