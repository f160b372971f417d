#pragma once

// What the main window asks of the position input window, which lives in
// another subsystem.
class Eingabefenster {
public:
    virtual ~Eingabefenster() = default;
    // Discards the portfolio, asking first when there is something to lose, and the results
    // calculated from it. True when the portfolio is empty afterwards.
    virtual bool PortfolioVerwerfen() = 0;
    // Asks whether the portfolio may be replaced, when there is something to lose; true when
    // it may. The positions stay until a workbook or a saved portfolio replaces them.
    virtual bool PortfolioErsetzenFragen() = 0;
    virtual void gitterlayoutSpeichern() = 0;
    // The buttons "Alle Eingaben überprüfen" and "Berechnungen starten".
    virtual void eingabenUeberpruefen() = 0;
    virtual void berechnungStarten() = 0;
    // File menu: replace the positions by those of a workbook the user chooses (cancelling
    // keeps them), write the positions (and the open results) to a workbook.
    virtual void Excel_Import() = 0;
    virtual void Excel_Export() = 0;
    // A settings window changed reference data: the input reads it again, and its rows.
    virtual void Referenzdaten_Neu_Laden() = 0;
    // The rows brought up to date and checked after such a change; the error log is reported
    // (message 40 or special message 2, the error log window).
    virtual void Positionen_Nachpruefen() = 0;
    // After an update of the reference data: the rows brought up to date quietly and what
    // that found reported.
    virtual void Datum_Nachziehen() = 0;
};

// The margin results window: it runs the calculation when it is created and
// again when asked.
class Ergebnisfenster {
public:
    virtual ~Ergebnisfenster() = default;
    virtual void berechnen() = 0;
};
