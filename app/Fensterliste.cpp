/*
 * Registers each window of the desktop program under a name with the window factory, pairing it
 * with a function that builds the window for the main window. Before the input window is built,
 * its factory makes sure the chosen database file exists, creating it from the shipped demo data
 * or empty, so that window never meets a missing file.
 */
#include "Fensterliste.h"

#include "analysis/TAusgabe2.h"
#include "analysis/TVerlauf.h"
#include "input/TEingabe.h"
#include "input/TOeffnen.h"
#include "input/TSpeichern.h"
#include "maintenance/TPemby_Export.h"
#include "margin/TAusgabe1.h"
#include "margin/TBerechnungsInfo.h"
#include "margin/TVergleich.h"
#include "refdata/TEinstellungen_Feiertage.h"
#include "refdata/TEinstellungen_MarginKlasse.h"
#include "refdata/TEinstellungen_Produkte.h"
#include "refdata/TFehlerprotokoll.h"
#include "refdata/TImportInfo.h"
#include "refdata/TReferenzdaten_Historie.h"
#include "refdata/TWaehrung.h"
#include "refdata/TZins.h"
#include "shell/Fensterfabrik.h"
#include "shell/Programm.h"
#include "shell/TDBWahl.h"
#include "shell/TInfo.h"
#include "shell/TMain.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "update/Demodaten.h"
#include "update/TFehler_Updatepfad.h"
#include "update/TUpdate_Database.h"
#include "update/TxUpdate.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A database file that is not there yet is built from the demo reference
// data shipped beside the program; without that folder it starts empty. Either
// way it holds what the user chose, and says so itself from then on.
void datenbankBereitstellen() {
    const Programm& p = Programm::instanz();
    const QString pfad = p.datenbankpfad();
    // An existing file is left untouched, so a database the user already has is never rebuilt.
    if (QFileInfo::exists(pfad)) return;
    // Only this exact file name gives a derivatives-only database; any other name gets all
    // products.
    const bool nurDerivate = p.datenbankdatei == "Quilm_Derivate.abs";
    const QString daten = Demodaten::ordner(p.orte.mitgeliefert);
    try {
        if (QDir(daten).exists())
            Demodaten::anlegen(pfad, nurDerivate, daten);
        else
            Datenbank::leerAnlegen(pfad, nurDerivate ? Datenbankart::Derivate
                                                     : Datenbankart::AlleProdukte);
    } catch (const std::exception& f) {
        // Any standard exception while building is rethrown as a DatenbankFehler with the same
        // message text.
        throw DatenbankFehler(QString::fromUtf8(f.what()));
    }
}

// This is the Eingabe factory; unlike the lambdas below, it has a side effect: it may create the
// database file before it returns the new window.
TEingabe* eingabeOeffnen(TMain& haupt) {
    // This runs first, so the file is on disk by the time TEingabe is constructed.
    datenbankBereitstellen();
    return new TEingabe(haupt);
}

} // namespace

void Fenster_Eintragen() {
    using Fensterfabrik::eintragen;
    // Each entry pairs a window name with three settings and a function that builds the window.
    // Lambdas that ignore their TMain argument build windows whose constructors take no main
    // window.
    eintragen("Eingabe", {true, 100, false, eingabeOeffnen});
    eintragen("Info", {true, 0, true, [](TMain&) { return new TInfo; }});
    eintragen("DBWahl", {false, 0, true, [](TMain& h) { return new TDBWahl(h); }});
    eintragen("Fehlerprotokoll",
              {true, 0, false, [](TMain& h) { return new TFehlerprotokoll(h); }});
    eintragen("Ausgabe1", {true, 0, false, [](TMain& h) { return new TAusgabe1(h); }});
    eintragen("Ausgabe2", {true, 0, false, [](TMain& h) { return new TAusgabe2(h); }});
    eintragen("Vergleich", {true, 0, false, [](TMain&) { return new TVergleich; }});
    eintragen("Verlauf", {true, 0, false, [](TMain& h) { return new TVerlauf(h); }});
    eintragen("BerechnungsInfo", {true, 0, true, [](TMain&) { return new TBerechnungsInfo; }});
    eintragen("Speichern", {true, 110, false, [](TMain& h) { return new TSpeichern(h); }});
    eintragen("Oeffnen", {true, 110, false, [](TMain& h) { return new TOeffnen(h); }});
    eintragen("Einstellungen_Produkte",
              {true, 10, false, [](TMain& h) { return new TEinstellungen_Produkte(h); }});
    eintragen("Einstellungen_MarginKlasse",
              {true, 20, false, [](TMain& h) { return new TEinstellungen_MarginKlasse(h); }});
    eintragen("Einstellungen_MarginGruppe",
              {true, 30, false, [](TMain& h) { return new TEinstellungen_MarginGruppe(h); }});
    eintragen("Zins", {true, 0, true, [](TMain& h) { return new TZins(h); }});
    eintragen("Waehrung", {true, 0, true, [](TMain& h) { return new TWaehrung(h); }});
    eintragen("Einstellungen_Feiertage",
              {true, 0, false, [](TMain& h) { return new TEinstellungen_Feiertage(h); }});
    eintragen("Update", {true, 0, false, [](TMain& h) { return new TxUpdate(h); }});
    eintragen("Referenzdaten_Historie",
              {true, 40, false, [](TMain& h) { return new TReferenzdaten_Historie(h); }});
    eintragen("Update_Database", {true, 0, true, [](TMain&) { return new TUpdate_Database; }});
    eintragen("Fehler_Updatepfad",
              {true, 0, true, [](TMain& h) { return new TFehler_Updatepfad(h); }});
    eintragen("ImportInfo", {true, 0, true, [](TMain&) { return new TImportInfo; }});
    eintragen("Pemby_Export", {true, 0, false, [](TMain& h) { return new TPemby_Export(h); }});
}
