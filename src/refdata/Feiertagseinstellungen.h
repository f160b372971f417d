#pragma once

#include "refdata/Stammdaten.h"

#include <QDate>

// The exchange holidays: the date typed in the local order becomes the day the calendar
// reads (Dat). A text that is no date (special message 17) and a day that is a holiday already
// are refused; a day before the calculation date is stored after message 16.
class Feiertagseinstellungen : public Stammdaten {
public:
    Feiertagseinstellungen(QSqlDatabase db, Dialoge& dialoge);
    static const QStringList& spalten();
    void laden() { t_.laden({}, {}, "Dat"); }

protected:
    int suchmeldung() const override { return 1; }

private:
    bool vorDemBuchen(int zeile);
};

// A table of one row (Zinsen, Waehrung): each value typed is written at once.
class Einzelsatz {
public:
    Einzelsatz(QSqlDatabase db, QString tabelle);
    double wert(const QString& feld) const;
    void setzen(const QString& feld, double wert);

private:
    QSqlDatabase db_;
    QString tabelle_;
};

// The equity and bond rates follow the overnight rate: RAIRU one point above, RAIRD one below.
void Zinsen_Angleichen(Einzelsatz& zinsen);

// A conversion rate counts units of the currency per euro: only a positive one converts. Any
// other is refused with the reason (false).
bool Umrechnungskurs_Pruefen(const QString& waehrung, double kurs, Dialoge& dialoge);
