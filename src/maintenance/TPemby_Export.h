#pragma once

#include "maintenance/Produktdatei_Schreiben.h"
#include "maintenance/Produktlisten.h"
#include "maintenance/Tabellenimporte.h"
#include "maintenance/Wartungsprodukte.h"
#include "refdata/Stammdatenfenster.h"

#include <QMap>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// The maintenance window of the people who prepare the reference data updates: it rebuilds
// products, margin classes and groups from the exchange's margin parameter files and from
// spreadsheets, lists new and no longer used products and deletes them, and writes the
// product update file. Every rule lives in the logic it calls; the window shows the lists and
// the report and keeps the other windows up to date.
class TPemby_Export : public Stammdatenfenster {
    Q_OBJECT
public:
    explicit TPemby_Export(TMain& haupt);

    Wartungsprodukte& produkte() const { return static_cast<Wartungsprodukte&>(daten()); }
    // The buttons by their names ("Derivate", "Neue", "Txt", …).
    QPushButton* knopf(const QString& name) const { return knoepfe_.value(name); }
    QLineEdit* version() const { return version_; }
    QLineEdit* produktsuche() const { return suche_; }
    QPlainTextEdit* bericht() const { return bericht_; }

protected:
    void eigeneTexte(const IniDatei& labels) override;
    void nachLoeschen() override;

private:
    QPushButton* neuerKnopf(const QString& name, std::function<void()> aktion);
    void zeigen(Produktlisten::Liste liste);
    void boersendateiLesen(bool derivate);
    void loeschen(Produktlisten::Loeschung loeschung, const char* frage);
    void produktdateiSchreiben(const QString& name, Produktauswahl auswahl);
    void tabelleExportieren();
    void tabelleEinlesen(const std::function<Tabellenimporte::Tabellenimport>& import);
    // Runs a change of the reference data: nothing else starts meanwhile, a failure is shown,
    // and afterwards the list shows all products and the other windows read them again. A
    // change that writes the error log opens it when it holds rows.
    void aendern(const std::function<void()>& aenderung, bool protokolliert);
    void berichtZeigen(const QStringList& zeilen);

    QMap<QString, QPushButton*> knoepfe_;
    QLineEdit* version_;
    QLineEdit* suche_;
    QPlainTextEdit* bericht_;
    QProgressBar* fortschritt_;
};
