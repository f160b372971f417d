/*
 * Shows the product settings in a grid with one tab per product type. The column list is built
 * once from Produkteinstellungen::spalten(), with choices, masks and formats. Each tab switch
 * first posts pending edits, then chooses the type and hides or shows columns as that type needs.
 * Tab captions and the maturity column title come from the label file. Deleting reloads the
 * input's reference data; closing also rechecks positions when products changed.
 */
#include "refdata/TEinstellungen_Produkte.h"

#include "shell/Datengitter.h"
#include "shell/Eingabefenster.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"

#include <QBoxLayout>
#include <QTabBar>

namespace {

std::vector<Gitterspalte> spalten(const Produkteinstellungen& p) {
    const IniDatei labels(Programm::instanz().labeldatei);
    QStringList lzb;
    // Keys TAB_LZB_1, TAB_LZB_2 and so on are read until the first empty value, so a gap ends the
    // list. With 1 and 2 set and 3 empty, LZB offers two entries.
    for (int n = 1;; ++n) {
        const QString wert = labels.text("Einstellungen_Produkte", QString("TAB_LZB_%1").arg(n));
        if (wert.isEmpty()) break;
        lzb << wert;
    }
    const QString t = QString(Programm::instanz().datumstrenner);
    std::vector<Gitterspalte> s;
    for (const QString& feld : Produkteinstellungen::spalten()) s.push_back({feld});
    // Columns are found by field name, so every name used below must appear in
    // Produkteinstellungen::spalten().
    const auto spalte = [&](const char* feld) -> Gitterspalte& {
        return s[size_t(Produkteinstellungen::spalten().indexOf(feld))];
    };
    spalte("Produkt").gross = true;
    // The lookup keeps a reference to p, so the product settings must outlive the columns. The
    // classes are read again on each call.
    spalte("MarginKlasse").nachschlagen = [&p] { return p.marginKlassen(); };
    spalte("MarginKlasse").nurAuswahl = true;
    spalte("MarginKlasse").zeilen = 15;
    // The leading blank leaves the field empty; O and F are used when the label file lacks the
    // keys.
    spalte("O_F").auswahl = {" ", labels.text("Einstellungen_Produkte", "TAB_OF_1", "O"),
                             labels.text("Einstellungen_Produkte", "TAB_OF_2", "F")};
    spalte("O_F").gross = true;
    spalte("O_F").laenge = 1;
    spalte("OPM").auswahl = {" ", "CRA", "CRF", "BS", "TB76"};
    spalte("LZB").auswahl = lzb;
    spalte("LZB").zeilen = 30;
    spalte("Waehrung").auswahl = {"EUR", "AUD", "CHF", "DEM", "DKK", "GBP",
                                  "HKG", "JPY", "NOK", "SEK", "SGD", "USD"};
    spalte("Waehrung").zeilen = 15;
    // With the separator '.', the coupon mask is 99.99. and the dividend mask is 99.99.99.
    spalte("Kupontermin").maske = "99" + t + "99" + t;
    spalte("DividendenTage").maske = "99" + t + "99" + t + "99";
    spalte("TickSize").format = ",#0.0000";
    for (const char* f : {"Multiplikator", "Kuponhoehe", "Dividende"}) spalte(f).format = ",#0.000";
    for (const char* f : {"Laufzeit", "DaysUntilSettelment"}) spalte(f).format = "#0";
    return s;
}

} // namespace

TEinstellungen_Produkte::TEinstellungen_Produkte(TMain& haupt)
    : Stammdatenfenster(
          haupt, std::make_unique<Produkteinstellungen>(Datenbank::verbindung(), haupt.dialoge()),
          {}, {"Einstellungen_Produkte", "Label1", true, true})
    , reiter_(new QTabBar(this)) {
    modell()->spalten() = spalten(produkte());
    reiter_->setObjectName("Reiter");
    for (int i = 0; i < Produkteinstellungen::arten().size(); ++i) reiter_->addTab(QString());
    oben()->addWidget(reiter_);
    // A switch to the tab already shown is ignored. If posting fails, the bar returns to the
    // current type's tab; the signal this re-emits stops at the first check.
    connect(reiter_, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab == produkte().tab()) return;
        if (!buchen()) {
            reiter_->setCurrentIndex(produkte().tab());
            return;
        }
        artZeigen(tab);
    });
    artZeigen(0);
    Beschriften();
}

void TEinstellungen_Produkte::artZeigen(int tab) {
    produkte().artWaehlen(tab);
    neuAnzeigen(0);
    const Programm& p = Programm::instanz();
    // Hidden fields are applied before shown ones, so a field in both sets ends up visible. Fields
    // in neither set keep the visibility left by the previous tab.
    const QSet<QString> aus = produkte().versteckt(p.datumsstil);
    const QSet<QString> an = produkte().gezeigt(p.datumsstil);
    for (int i = 0; i < modell()->columnCount(); ++i) {
        const QString feld = modell()->spalte(i).feld;
        if (aus.contains(feld)) gitter()->setColumnHidden(i, true);
        if (an.contains(feld)) gitter()->setColumnHidden(i, false);
    }
    // The maturity column's title depends on the chosen type and the language, so it is set again
    // on every switch.
    modell()->spalten()[size_t(modell()->spalteVon("Laufzeit"))].titel =
        produkte().laufzeitTitel(p.sprache);
    modell()->titelGeaendert();
}

void TEinstellungen_Produkte::eigeneTexte(const IniDatei& labels) {
    // A tab caption falls back to its type name from arten() when the label file has no
    // L_Produktgruppe_n key.
    for (int i = 0; i < reiter_->count(); ++i)
        reiter_->setTabText(i, labels.text("Allgemein", QString("L_Produktgruppe_%1").arg(i + 1),
                                           Produkteinstellungen::arten()[i]));
    modell()->spalten()[size_t(modell()->spalteVon("Laufzeit"))].titel =
        produkte().laufzeitTitel(Programm::instanz().sprache);
}

int TEinstellungen_Produkte::einfuegen() {
    return produkte().einfuegen();
}

Arbeitsmappe TEinstellungen_Produkte::exportieren() const {
    return produkte().exportieren();
}

void TEinstellungen_Produkte::nachLoeschen() {
    if (Eingabefenster* e = eingabe()) e->Referenzdaten_Neu_Laden();
}

// Nothing happens without an open input window. Positions are rechecked only when produkte()
// reports a change.
void TEinstellungen_Produkte::beimSchliessen() {
    Eingabefenster* e = eingabe();
    if (!e) return;
    e->Referenzdaten_Neu_Laden();
    if (produkte().geaendert()) e->Positionen_Nachpruefen();
}
