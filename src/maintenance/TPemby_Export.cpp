/*
 * The maintenance window: a grid of buttons, each bound to one action, plus a version field, a
 * read-only report pane and a hidden progress bar above the product list. Actions that change
 * reference data (reading an exchange file, deleting, reading a sheet) go through aendern. aendern
 * sets the program's updateLaeuft flag, disables the menus and the window, and shows any exception
 * as "nothing changed". Afterwards it lists all products and refreshes the reference windows.
 * Every action first calls buchen and does nothing when it returns false.
 */
#include "maintenance/TPemby_Export.h"

#include "maintenance/Produktabgleich.h"
#include "maintenance/Tabellenimporte.h"
#include "refdata/TEinstellungen_MarginKlasse.h"
#include "shell/Arbeitsmappenausgabe.h"
#include "shell/Datengitter.h"
#include "shell/Dialoge.h"
#include "shell/Fehlerprotokoll.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "shell/Tastatursteuerung.h"
#include "store/Datenbank.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The label keys of the buttons, by button name.
const QMap<QString, QString> kKnopftexte = {
    {"Derivate", "B_Derivate"},
    {"Wertpapiere", "B_Wertpapiere"},
    {"Neue", "B_Neue"},
    {"AlteDerivate", "B_AlteDerivate"},
    {"AlteWertpapiere", "B_AlteWertpapiere"},
    {"OhneKupons", "B_OhneKupons"},
    {"OhneKuponsLoeschen", "B_OhneKuponsLoeschen"},
    {"NeueLoeschen", "B_NeueLoeschen"},
    {"AlteLoeschen", "B_AlteLoeschen"},
    {"Suchen", "B_Suchen"},
    {"Txt", "B_Txt"},
    {"Quilm2", "B_Quilm2"},
    {"Excel", "B_Excel"},
    {"Felder", "B_Felder"},
    {"Aktien", "B_Aktien"},
    {"Anleihen", "B_Anleihen"},
    {"Ampero", "B_Ampero"},
};

// The program stays painting. While the equities file downloads (nothing is changed yet) it
// also takes clicks, so closing the program ends the download; while a file is applied it
// takes none, so no other window writes into the open transaction.
class Wartungsbegleitung : public Updatebegleitung {
public:
    explicit Wartungsbegleitung(QProgressBar& balken)
        : balken_(balken) {}
    void Fortschritt_Zeigen(qint64 stand, qint64 ende) override {
        // QProgressBar takes int, so both the end and the position are capped at INT_MAX before
        // they are set.
        balken_.setRange(0, int(std::min<qint64>(ende, INT_MAX)));
        balken_.setValue(int(std::min<qint64>(stand, INT_MAX)));
        // Input is excluded here, so no click reaches another window while a file is being
        // applied; each call spends at most 50 ms on events.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
    void Warten() override {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Thrown only when closing was requested during the wait; aendern catches it and then
        // closes the main window.
        if (Programm::instanz().beendenAngefordert) throw Updateabbruch();
    }

private:
    QProgressBar& balken_;
};

QString labeltext(const char* schluessel, const char* vorgabe) {
    // The label file is read again on each call; the text comes from section "Pemby_Export", with
    // the given default when the key is missing.
    return IniDatei(Programm::instanz().labeldatei).text("Pemby_Export", schluessel, vorgabe);
}

} // namespace

TPemby_Export::TPemby_Export(TMain& haupt)
    : Stammdatenfenster(
          haupt, std::make_unique<Wartungsprodukte>(Datenbank::verbindung(), haupt.dialoge()), {},
          {"Pemby_Export", "Titel", false, false})
    , version_(new QLineEdit(this))
    , suche_(new QLineEdit(this))
    , bericht_(new QPlainTextEdit(this))
    , fortschritt_(new QProgressBar(this)) {
    std::vector<Gitterspalte> spalten;
    // One grid column per field that Wartungsprodukte lists, in that order; the first column is
    // marked gross.
    for (const QString& feld : Wartungsprodukte::spalten()) spalten.push_back({feld});
    spalten[0].gross = true;
    modell()->spalten() = spalten;

    using Produktlisten::Liste;
    using Produktlisten::Loeschung;
    auto* raster = new QGridLayout;
    const auto setzen = [&](int zeile, int spalte, QWidget* w) {
        raster->addWidget(w, zeile, spalte);
    };
    // Column 0 holds the exchange files and the lists, column 1 the deletions and the search,
    // column 2 the files and sheets.
    setzen(0, 0, neuerKnopf("Derivate", [this] { boersendateiLesen(true); }));
    setzen(1, 0, neuerKnopf("Wertpapiere", [this] { boersendateiLesen(false); }));
    setzen(2, 0, neuerKnopf("Neue", [this] { zeigen(Liste::Neue); }));
    setzen(3, 0, neuerKnopf("AlteDerivate", [this] { zeigen(Liste::AlteDerivate); }));
    setzen(4, 0, neuerKnopf("AlteWertpapiere", [this] { zeigen(Liste::AlteWertpapiere); }));
    setzen(0, 1, neuerKnopf("OhneKupons", [this] { zeigen(Liste::AnleihenOhneKupons); }));
    setzen(1, 1, neuerKnopf("OhneKuponsLoeschen", [this] {
               loeschen(Loeschung::AnleihenOhneKupons, "F_OhneKuponsLoeschen");
           }));
    setzen(2, 1, neuerKnopf("NeueLoeschen", [this] {
               loeschen(Loeschung::NeueProdukte, "F_NeueLoeschen");
           }));
    setzen(3, 1, neuerKnopf("AlteLoeschen", [this] {
               loeschen(Loeschung::NichtMehrVerwendete, "F_AlteLoeschen");
           }));
    auto* suche = new QHBoxLayout;
    suche_->setObjectName("E_Prod");
    suche->addWidget(suche_);
    suche->addWidget(neuerKnopf("Suchen", [this] {
        if (!buchen()) return;
        produkte().zeigen(Produktlisten::suche(suche_->text()));
        neuAnzeigen(0);
    }));
    raster->addLayout(suche, 4, 1);
    // Pressing Enter in the search field clicks Suchen.
    Tastatursteuerung::eingabetaste(suche_, knoepfe_["Suchen"]);
    setzen(0, 2, neuerKnopf("Txt", [this] {
               produktdateiSchreiben("update_produkte10.txt", Produktauswahl::Alle);
           }));
    setzen(6, 2, neuerKnopf("Quilm2", [this] {
               produktdateiSchreiben("update_produkte.txt", Produktauswahl::Quilm2);
           }));
    setzen(1, 2, neuerKnopf("Excel", [this] { tabelleExportieren(); }));
    setzen(2, 2,
           neuerKnopf("Felder", [this] { tabelleEinlesen(Tabellenimporte::Felder_Aus_Tabelle); }));
    setzen(3, 2,
           neuerKnopf("Aktien", [this] { tabelleEinlesen(Tabellenimporte::Aktien_Aus_Tabelle); }));
    setzen(4, 2, neuerKnopf("Anleihen", [this] {
               tabelleEinlesen([this](const QSqlDatabase& db, Dialoge& d, const Arbeitsmappe& m) {
                   berichtZeigen(Tabellenimporte::Anleihen_Aus_Tabelle(db, d, m));
               });
           }));
    setzen(5, 2,
           neuerKnopf("Ampero", [this] { tabelleEinlesen(Tabellenimporte::Ampero_Aus_Tabelle); }));
    // The file for installations of the second product line is written only on request.
    knoepfe_["Quilm2"]->setVisible(false);

    auto* versionszeile = new QHBoxLayout;
    auto* versionstitel = new QLabel(this);
    versionstitel->setObjectName("L_Version");
    version_->setObjectName("Edit1");
    version_->setMaximumWidth(100);
    // The version field starts as the configuration's database version number, written with three
    // decimals and ".".
    version_->setText(Versionstext(
        Konfiguration(Programm::instanz().konfigurationsdatei).datenbankVersionsnummer()));
    versionszeile->addWidget(versionstitel);
    versionszeile->addWidget(version_);
    versionszeile->addStretch();
    raster->addLayout(versionszeile, 5, 0, 1, 2);

    bericht_->setObjectName("Memo1");
    bericht_->setReadOnly(true);
    bericht_->setMaximumHeight(190);
    fortschritt_->setVisible(false);
    auto* kopf = new QHBoxLayout;
    kopf->addLayout(raster, 3);
    kopf->addWidget(bericht_, 1);
    oben()->addLayout(kopf);
    oben()->addWidget(fortschritt_);

    // The grid opens with the read-only box cleared.
    schreibschutz()->setChecked(false);
    zeigen(Liste::Anfang);
    resize(1100, 680);
    // Every key of kKnopftexte must have a button by now: eigeneTexte calls setText on
    // knoepfe_[key] without checking it.
    Beschriften();
}

QPushButton* TPemby_Export::neuerKnopf(const QString& name, std::function<void()> aktion) {
    auto* k = new QPushButton(this);
    k->setObjectName(name);
    // knopf() and eigeneTexte find the button under this name; a second button with the same name
    // replaces the first one in the map.
    knoepfe_.insert(name, k);
    connect(k, &QPushButton::clicked, this, std::move(aktion));
    return k;
}

void TPemby_Export::eigeneTexte(const IniDatei& labels) {
    for (auto it = kKnopftexte.begin(); it != kKnopftexte.end(); ++it)
        knoepfe_[it.key()]->setText(labels.text("Pemby_Export", it.value(), it.key()));
    // Found by the object name given to the label in the constructor.
    findChild<QLabel*>("L_Version")
        ->setText(labels.text("Pemby_Export", "L_Version", "Versionsnummer:"));
}

void TPemby_Export::zeigen(Produktlisten::Liste liste) {
    if (!buchen()) return;
    produkte().zeigen(Produktlisten::abfrage(liste));
    neuAnzeigen(0);
}

void TPemby_Export::berichtZeigen(const QStringList& zeilen) {
    bericht_->setPlainText(zeilen.join('\n'));
}

void TPemby_Export::aendern(const std::function<void()>& aenderung, bool protokolliert) {
    Programm& p = Programm::instanz();
    // One change of the reference data at a time: an update under way goes first.
    if (p.updateLaeuft || !buchen()) return;
    // The flag is set before any work, so a second change, or an update elsewhere, returns at the
    // check above until it is cleared.
    p.updateLaeuft = true;
    haupt().menuesFreigeben(false);
    setEnabled(false);
    try {
        aenderung();
    } catch (const Updateabbruch&) {
        // The program ends: what was under way was rolled back.
    } catch (const std::exception& f) {
        // Any other failure is shown under "nothing changed" with the exception's text; the window
        // then continues as after a success.
        haupt().dialoge().Hinweis_Zeigen(
            MeldungsArt::Fehler, labeltext("L_NichtsGeaendert", "Es wurde nichts geändert.") +
                                     "\n\n" + QString::fromUtf8(f.what()));
    }
    // These steps run after success, cancellation and failure alike, so the window and the menus
    // are never left disabled.
    fortschritt_->setVisible(false);
    setEnabled(true);
    haupt().menuesFreigeben(true);
    p.updateLaeuft = false;
    if (p.beendenAngefordert) {
        // Deferred with a zero-delay timer, so the main window closes only after this handler has
        // returned.
        QTimer::singleShot(0, &haupt(), &TMain::close);
        return;
    }
    produkte().zeigen(Produktlisten::abfrage(Produktlisten::Liste::Alle));
    neuAnzeigen(0);
    nachLoeschen();
    // The error log is opened only for changes that write it, and only when it holds at least one
    // row.
    if (protokolliert && Fehlerprotokoll(daten().tabelle().db()).anzahl() > 0)
        haupt().zeigen("Fehlerprotokoll");
}

void TPemby_Export::boersendateiLesen(bool derivate) {
    aendern(
        [&] {
            // The companion exists only for this one file; it drives the progress bar and may
            // throw Updateabbruch.
            Wartungsbegleitung begleitung(*fortschritt_);
            fortschritt_->setVisible(true);
            Updateumgebung u =
                Updateumgebung::desProgramms(daten().tabelle().db(), haupt().dialoge(), begleitung);
            const auto bericht =
                derivate ? Derivate_Aktualisieren(u) : Wertpapiere_Aktualisieren(u);
            // A refused file leaves the report and the buttons as they were.
            if (!bericht) return;
            berichtZeigen(*bericht);
            // One file at a time: the other kind's buttons wait until the window opens again.
            const QStringList andere = derivate ? QStringList{"Wertpapiere", "AlteWertpapiere"}
                                                : QStringList{"Derivate", "AlteDerivate"};
            for (const QString& name : andere) knoepfe_[name]->setEnabled(false);
        },
        true);
}

void TPemby_Export::loeschen(Produktlisten::Loeschung loeschung, const char* frage) {
    if (!buchen()) return;
    // The question text is looked up under the key frage, with the key itself as the fallback.
    if (!haupt().dialoge().Frage_Stellen(labeltext(frage, frage))) return;
    // The error log is not opened afterwards, because a deletion writes no rows to it.
    aendern(
        [&] {
            const int n = Produktlisten::loeschen(daten().tabelle().db(), loeschung);
            berichtZeigen(
                {labeltext("L_Geloescht", "Gelöschte Produkte:") + " " + QString::number(n)});
        },
        false);
}

void TPemby_Export::produktdateiSchreiben(const QString& name, Produktauswahl auswahl) {
    if (!buchen()) return;
    const QString ordner = Updateumgebung::downloadordnerDesProgramms();
    // The download folder is created if it is missing, so the save file has a folder to write
    // into.
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(name);
    const auto n = Produktdatei_Schreiben(daten().tabelle().db(), haupt().dialoge(),
                                          version_->text(), pfad, auswahl);
    if (!n) return;
    berichtZeigen({pfad, labeltext("L_Produkte", "Produkte:") + " " + QString::number(*n)});
    // Special message 41 with the path confirms the written file.
    haupt().dialoge().Spezialfehler_Zeigen(41, pfad);
}

void TPemby_Export::tabelleExportieren() {
    if (!buchen()) return;
    QStringList titel;
    // The column titles are taken in the grid's current order and passed along to the export.
    for (int i = 0; i < modell()->columnCount(); ++i) titel << modell()->spalte(i).titel;
    arbeitsmappeAusgeben(produkte().exportieren(titel), haupt().dialoge());
}

void TPemby_Export::tabelleEinlesen(const std::function<Tabellenimporte::Tabellenimport>& import) {
    if (!buchen()) return;
    // The workbook is chosen before aendern, so cancelling the file choice never sets the update
    // flag or disables the window.
    const auto mappe = Tabellenimporte::Tabelle_Oeffnen(haupt().dialoge());
    if (!mappe) return;
    aendern([&] { import(daten().tabelle().db(), haupt().dialoge(), *mappe); }, true);
}

void TPemby_Export::nachLoeschen() {
    // Called by aendern after every change, so these three reference windows read the changed
    // tables again.
    Referenzfenster_Auffrischen(haupt(), {"Einstellungen_Produkte", "Einstellungen_MarginKlasse",
                                          "Einstellungen_MarginGruppe"});
}
