#pragma once

#include "refdata/Stammdaten.h"
#include "shell/Arbeitsmappe.h"

#include <QDate>
#include <QSet>

// The products of one type at a time: the tabs' types, the defaults of a new row, the check
// before posting (code, duplicate, tick value, coupon date, dividend date), the deletion with
// the positions in the product, the search by code and then by name, the export of all types.
class Produkteinstellungen : public Stammdaten {
public:
    Produkteinstellungen(QSqlDatabase db, Dialoge& dialoge);

    // The type letters of the tabs, in order: B R E A I D X N Z P V W.
    static const QStringList& arten();
    // The grid's columns, in order ("MarginKlasse" is the margin class drop-down).
    static const QStringList& spalten();

    void artWaehlen(int tab);
    int tab() const { return tab_; }
    QString art() const { return arten().value(tab_); }
    // The columns hidden for the current type; those the type leaves as they were are in
    // neither list.
    QSet<QString> versteckt(const QString& datumsstil) const;
    QSet<QString> gezeigt(const QString& datumsstil) const;
    // The title of the column Laufzeit for the current type and language.
    QString laufzeitTitel(const QString& sprache) const;
    // A new row with the defaults of the current tab, in edit.
    int einfuegen();
    // The margin class keys for the drop-down.
    QStringList marginKlassen() const;

    int suchen(QString& text) override;
    // A row was posted since the window opened: the portfolio is checked on close.
    bool geaendert() const { return geaendert_; }

    // All products, one sheet per type (not weather), in the order of the tabs.
    Arbeitsmappe exportieren() const;

protected:
    int loeschbestaetigung() const override { return 7; }
    void kaskade(const QString& produkt) override;
    int suchmeldung() const override { return 21; }

private:
    bool vorDemBuchen(int zeile);
    void vorgabenSetzen(int zeile);
    bool kuponterminPruefen(int zeile);
    bool dividendenterminPruefen(int zeile);

    int tab_ = 0;
    bool geaendert_ = false;
};
