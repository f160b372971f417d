#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <utility>

class Dialoge;

// One row of the error log as it was written, with the step that wrote it.
struct Fehlerzeile {
    int ZeilenNr = 0;
    QString ProdName;
    int Nummer = 0;
    QChar Art;
    QString Zusatz;
    QString Beschreibung;
    QString Phase; // the step that wrote it, e.g. "Import", "Datum", "Pruefung"; empty outside one
};

// The error log of the last validation, import or update: table FehlerP.
// Each row keeps the row number it refers to, the product code, the message
// number and kind with the extra text, and the message text of the language
// active when it was written.
class Fehlerprotokoll {
public:
    explicit Fehlerprotokoll(QSqlDatabase db);

    // Kind "F": the text of error message n. Kind "S": the text of special
    // error message n with the extra text inserted.
    void Fehlerzeile_Anhaengen(int zeilenNr, const QString& produkt, int nummer, QChar art,
                               const QString& zusatz = {});
    void Fehlerprotokoll_Leeren();
    int anzahl() const;

    // Tells the user how many rows there are: one row message 40, more rows
    // special message 2 with the count. False when the log is empty (the
    // caller then opens no error log window).
    bool Fehleranzahl_Melden(Dialoge& dialoge) const;

    static QString zeilentext(int nummer, QChar art, const QString& zusatz);

    // Names the step that writes the rows while it lives; the previous name
    // returns when it ends, so a step may run inside another.
    class Phase {
    public:
        Phase(Fehlerprotokoll& protokoll, const QString& name)
            : protokoll_(protokoll)
            , vorher_(std::exchange(protokoll.phase_, name)) {}
        ~Phase() { protokoll_.phase_ = vorher_; }
        Phase(const Phase&) = delete;
        Phase& operator=(const Phase&) = delete;

    private:
        Fehlerprotokoll& protokoll_;
        QString vorher_;
    };

    // Every row appended from now on is also handed to `hoerer`, whatever
    // later empties the table: a caller that reports all steps keeps them.
    void mitschreiben(std::function<void(const Fehlerzeile&)> hoerer) {
        hoerer_ = std::move(hoerer);
    }

private:
    QSqlDatabase db_;
    QString phase_;
    std::function<void(const Fehlerzeile&)> hoerer_;
};
