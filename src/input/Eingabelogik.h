#pragma once

#include "calendar/Kalender.h"
#include "calendar/Laufzeiten.h"
#include "input/Eingabetabelle.h"
#include "input/Eingabezustand.h"
#include "input/Meldungsanbindung.h"
#include "input/Referenzstand.h"
#include "input/Spaltenlayout.h"
#include "pricing/Preisdienste.h"
#include "pricing/Preiskontext.h"
#include "shell/Arbeitsmappe.h"
#include "shell/Fehlerprotokoll.h"
#include "store/Referenzdaten.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Dialoge;

// The rules of the position input: every row completion, check and update
// the input window, the import and the command-line tool run. It decides;
// the window only shows and forwards. Questions and messages go through
// Dialoge; quiet operations write error log rows.
class Eingabelogik {
public:
    // Starts the input on the open database: reference data and calendar
    // read once (or taken from `stand`, read before), table Eingabe and the
    // maturity table emptied, one new row, the holiday texts rewritten in the
    // local date order.
    Eingabelogik(QSqlDatabase db, Dialoge& dialoge, const Referenzstand* stand = nullptr);

    Eingabezustand& zustand() { return zustand_; }
    const Eingabezustand& zustand() const { return zustand_; }
    Eingabetabelle& tabelle() { return tabelle_; }
    const Referenzdaten& referenz() const { return referenz_; }
    Kalender& kalender() { return *kalender_; }
    Fehlerprotokoll& protokoll() { return protokoll_; }
    Dialoge& dialoge() { return dialoge_; }
    QSqlDatabase db() const { return db_; }

    // --- reference data ---
    // The product of a row (by its code, ignoring case), or nullptr.
    const Produktsatz* produktVon(const Position& p) const;
    const Klassensatz* klasseVon(const Produktsatz* produkt) const;
    // Prices and power contract sizes typed or imported for a product; written to Produkt at
    // once. Fields: "AktPreis", "UnderlyingPrice", "Preis_Faelligkeit_<k>", "Multiplikator",
    // "TickValue".
    void produktfeldSetzen(const QString& produkt, const QString& feld, double wert);
    void Produkte_Neu_Laden();
    // A settings window changed reference data: products, classes, groups, rates, currencies
    // and holidays are read again, and the rows (a deletion may have removed some).
    void Referenzdaten_Neu_Laden();
    // After a change of reference data: the rows brought up to date quietly, checked, and the
    // error log reported; true when the error log window should open.
    bool Positionen_Nachpruefen();
    // After an update of the reference data: the error log emptied, the rows brought up to
    // date quietly and what that found reported; true when the error log window should open.
    bool Datum_Nachziehen();
    void MarginKlassen_Neu_Laden();
    void VolaShifts_Neu_Laden();

    // --- product list ---
    // Restricts the product drop-down; recomputed only when the filter changes.
    void Produktliste_Filtern(const QString& filter);
    const QStringList& produktliste() const { return produktliste_; }
    // Is the product on the list of every type at the calculation date? Weather products only
    // in their listing years, KZR2 and WQT7 only while KZR2 is tradable.
    bool produktGelistet(const Produktsatz& p) const;
    bool kzr2Handelbar() const;

    // --- rows ---
    int neueZeile();
    // Asks confirmation 1; false when the user keeps the row.
    bool zeileLoeschen(int zeile);
    // Confirmation 2 when the rows hold something to lose; true when they may go. Nothing is
    // discarded here.
    bool Verwerfen_Bestaetigen();
    // 1 when the table was emptied (after confirmation 2 where there was something to lose).
    int Alle_Loeschen();

    // --- row display and column setup ---
    Spaltenlayout Zeile_Anzeigen(int zeile, const QString& spalte);
    Spaltenlayout Spalten_Einrichten(int zeile, const QString& art, const QString& o_f);

    // --- change dispatch ---
    // The user set field `feld` of row `zeile` to `wert`. Applies the value (a wrong LS or
    // ProduktArt is refused with message 65/66 and false) and completes the row; the caller
    // then shows the row again (Zeile_Anzeigen). The product column is "Prod_Neu".
    bool feldGeaendert(int zeile, const QString& feld, const QVariant& wert);
    // The type cell is about to be edited: remembers the row's type.
    void typBearbeitungBeginnt(int zeile);
    void Typ_Uebernehmen(int zeile);
    // After a language switch every row names its product type in the new language. True when
    // a row changed.
    bool Typtexte_Uebersetzen();
    void Produkt_Uebernehmen(int zeile);
    bool Laufzeit_Uebernehmen(int zeile, bool interaktiv);
    // Builds the maturity list of a product into LaufzeitenEingabe and loads it.
    int maturitaetenAufbauen(const Produktsatz& produkt);
    int Laufzeiten_Fuellen(const Laufzeiten& l);
    const QStringList& laufzeitAuswahl() const { return laufzeitAuswahl_; }

    // Implied volatility and amount of an option row; true when the pricing failed.
    bool ImplVola_Berechnen(int zeile, bool interaktiv);
    // The rows' implied volatilities computed ahead on the threads, as a following pass over
    // the rows at the calculation date will ask for them (after bringing each row's maturity
    // to that date); the pass takes them from the open model memory and writes, reports and
    // logs in row order as without. A row the pass treats otherwise merely finds nothing.
    void Volatilitaeten_Vorausberechnen();
    // Threads for the work spread over the cores: 0 one per core.
    void Threads_Setzen(int threads) { threads_ = threads; }
    void Kontraktgroesse_Setzen(int zeile);
    void Valuta_Setzen(int zeile, int geschaeftstage);
    int Anleihe_Laufzeit_Tage() const;
    // Quietly, a bond without coupon date gets an error log row instead of message 69.
    void Anleihe_Zinstage(int zeile, bool interaktiv);
    int Kuponjahr_Tage(const Position& p) const;
    void Stueckzinsen_Berechnen(int zeile);

    // --- whole-table checks (input validation) ---
    bool Eingaben_Pruefen(const QString& modus);
    // The check button: message 72 or the error log report; true when all rows are correct.
    bool Eingaben_Ueberpruefen();
    // True when the calculation may start; otherwise the error log has been reported.
    bool Berechnung_Starten();
    // The error log by count (message 40 or 2); true when the error log window should open.
    bool Fehleranzahl_Melden();

    // --- calculation date and prices ---
    void Datum_Uebernehmen(bool interaktiv, const QDate& neuesDatum);
    // The quiet update, except that the rows of contract months that have expired by the new
    // date (no longer listed, or with no day left) leave the table as the date change dialog
    // removes them, unlogged. Returns those
    // months ("FSXA Dec26"), each once, in row order.
    QStringList Datum_Uebernehmen_Ohne_Verfallene(const QDate& neuesDatum);
    // The date picker was closed on a date: the error log is emptied before and reported
    // after the update; true when the error log window should open.
    bool Datumswahl(const QDate& neuesDatum);
    void Preis_Uebernehmen(bool interaktiv, int zeile);
    // A new current price of a product, applied as the input window's price field applies
    // it: stored, given to the products of its class and the class's option rows valued
    // again (the price change dialog chooses how). False for an unknown product.
    bool Preis_Setzen(const QString& code, double preis);

    // --- spreadsheets ---
    // Replaces the rows by the positions of a workbook or CSV grid and completes them
    // quietly; the caller reports the error log afterwards. False (message 76, 75 or 74) when
    // the file cannot be read: the rows stay as they were.
    bool Excel_Import(const QString& pfad);
    // The same for a workbook already read.
    void Excel_Import(Arbeitsmappe mappe);
    // Reads a workbook to import; nothing (message 76, 75 or 74) when the file is missing,
    // in use by another program or no workbook.
    std::optional<Arbeitsmappe> Importmappe_Oeffnen(const QString& pfad);
    // Does the workbook's first sheet have the header of a positions sheet ("Name" in A1,
    // "Datum" or "Date" in A2)?
    static bool istPositionsblatt(const Arbeitsmappe& mappe);
    void Klassenpreise_Angleichen(const QStringList& klassen, const QStringList& codes);
    // The workbook of the export: the positions sheet first, the margin results sheet after
    // it when results are to be included.
    Arbeitsmappe Excel_Export(bool mitErgebnissen, const QString& fenstertitel);
    // The positions as the export writes them, for a calculation on another copy of the
    // database; unlike the export, the type filter the user chose stays.
    Arbeitsmappe Positionen_Als_Blatt(const QString& name);

    // The underlying price of row i: the price of its maturity for products priced by
    // maturity, else the product's current price.
    double basiswertpreis(int zeile, const Produktsatz& produkt);
    // The price of the row's maturity (the maturity price lookup of the input).
    double laufzeitpreis(int zeile, const Produktsatz& produkt);
    // What the pricing services read of row i.
    Preiskontext preiskontext(int zeile, const Produktsatz& produkt);
    // Half to even to four decimals, the rounding of volatilities and option prices.
    static double aufVierStellen(double wert);
    // Date texts of the rows, in the program's date style.
    static std::optional<QDate> datumLesen(const QString& text);
    static QString datumText(const QDate& datum);
    // Is the date a holiday of the exchange, or a Saturday or Sunday?
    bool istFeiertag(const QDate& d) const;
    bool istWochenende(const QDate& d) const;

    // The shared maturity lists of the input.
    Laufzeiten& laufzeitenEingabe();
    Laufzeiten& laufzeitenAktuell();

private:
    void exportzeile(Arbeitsmappe& m, int i, const QString& r);
    int preisModus(bool interaktiv, const Produktsatz& p, bool klasseMitOptionen);
    void optionszeileNeuBewerten(int i, int modus, bool interaktiv);
    // The option price of row i from its implied volatility at its days to expiry, with its
    // amount; `kurs` is the underlying price.
    void optionspreisBerechnen(int i, double kurs);
    void klasseNeuBewerten(bool interaktiv, const Produktsatz& p);
    void produktpreisUebernehmen(bool interaktiv, const QString& code);
    enum class Zeilenausgang { Behalten, Loeschen };
    // What a date change gives the option rows: new implied volatilities from their traded
    // prices (quietly, or with messages as the user chose them), or new prices from their
    // volatilities.
    enum class Optionsneuwert { VolatilitaetenStill, Volatilitaeten, Preise };
    // verfallen, when given, takes the expired contract months whose rows go.
    void datumUebernehmen(bool interaktiv, const QDate& neuesDatum, QStringList* verfallen);
    Zeilenausgang zeileAufDatum(int i, bool interaktiv, Optionsneuwert neuwert,
                                QStringList* verfallen);
    Zeilenausgang derivatAufDatum(int i, const Produktsatz& p, bool interaktiv,
                                  Optionsneuwert neuwert, QStringList* verfallen);
    void optionspreisAufDatum(int i);
    Zeilenausgang kasseAufDatum(int i, const Produktsatz& p, bool interaktiv);
    void Feiertagstexte_Setzen();
    void referenzLaden();
    void zeileLeeren(Position& p);
    void datumsfeldGeaendert(int zeile, const QString& feld);
    void betraegeBerechnen(int zeile);
    void laufzeitpreisEinrichten(Spaltenlayout& s, const Produktsatz& p, const Position& z);
    double basiswertpreis(const Position& z, int zeile, const Produktsatz& produkt);
    double laufzeitpreis(const Position& z, int zeile, const Produktsatz& produkt);
    Preiskontext preiskontext(const Position& z, int zeile, const Produktsatz& produkt);
    // What the row's implied volatility asks of its model; nothing for a row neither call nor
    // put.
    std::optional<Volaanfrage> volaanfrage(const Position& z, int zeile, const Produktsatz& p);
    // The maturity of the row's Laufzeit at the calculation date: its index in the product's
    // maturities, its expiry and the days to it; nothing when the product has none such.
    struct Faelligkeit {
        int index;
        QDate verfall;
        qint64 tage;
    };
    std::optional<Faelligkeit> faelligkeitVon(const Position& z);

    QSqlDatabase db_;
    Dialoge& dialoge_;
    Referenzdaten referenz_;
    std::unique_ptr<Kalender> kalender_;
    Fehlerprotokoll protokoll_;
    Meldungsanbindung meldungsanbindung_;
    Eingabetabelle tabelle_;
    Eingabezustand zustand_;
    QString filterSchluessel_;
    QStringList produktliste_;
    QStringList laufzeitAuswahl_;
    int threads_ = 0;
};
