/*
 * Holds the products grid of the maintenance window. The constructor hands the 26 column names to
 * the Stammdaten base and installs the code check that runs before a row is posted. zeigen fills
 * the grid from a list query, and exportieren copies the rows shown into a workbook whose columns
 * A to Z follow spalten().
 */
#include "maintenance/Wartungsprodukte.h"

#include "shell/Zellbezug.h"

Wartungsprodukte::Wartungsprodukte(QSqlDatabase db, Dialoge& dialoge)
    : Stammdaten(std::move(db), dialoge, "Produkt", spalten(), "Produkt") {
    // Without a code or with another product's code a row is not posted (messages 19, 20).
    t_.vorDemBuchen = [this](int zeile) { return schluesselPruefen(zeile, 19, 20); };
}

const QStringList& Wartungsprodukte::spalten() {
    // A function-local static, built on the first call and shared by every later one. Its order
    // decides both the grid's columns and the export's, so a column added past Z would fall
    // outside the bold, fitted title range A1:Z1.
    static const QStringList s = {"Produkt",
                                  "ISIN",
                                  "Produktbezeichnung",
                                  "MarginKlasse",
                                  "Art",
                                  "O_F",
                                  "TickSize",
                                  "Multiplikator",
                                  "OPM",
                                  "LZB",
                                  "DaysUntilSettelment",
                                  "Kupontermin",
                                  "Kupontermin_e",
                                  "Faelligkeit",
                                  "Kuponhoehe",
                                  "Waehrung",
                                  "SOPA_Faktor",
                                  "Underlying",
                                  "AktPreis",
                                  "UnderlyingPrice",
                                  "Dividende",
                                  "DividendenTage",
                                  "Sonderfall",
                                  "Laufzeit",
                                  "TickValue",
                                  "Geloescht"};
    return s;
}

void Wartungsprodukte::zeigen(const Produktlisten::Abfrage& abfrage) {
    // The query's condition, bound values and order are passed on unchanged to the grid's loader.
    t_.laden(abfrage.bedingung, abfrage.werte, abfrage.ordnung);
}

Arbeitsmappe Wartungsprodukte::exportieren(const QStringList& titel) const {
    Arbeitsmappe m;
    for (int s = 0; s < titel.size(); ++s) m.schreiben(Zellbezug{0, s}.name(), titel[s]);
    // Row index 0 holds the titles, so product z goes to row index z + 1. A null value leaves its
    // cell empty; doubles and whole numbers are written as numbers, everything else as text.
    for (int z = 0; z < t_.anzahl(); ++z)
        for (int s = 0; s < spalten().size(); ++s) {
            const QVariant wert = t_.wert(z, spalten()[s]);
            const QString name = Zellbezug{z + 1, s}.name();
            if (wert.isNull()) continue;
            if (wert.typeId() == QMetaType::Double || wert.typeId() == QMetaType::LongLong ||
                wert.typeId() == QMetaType::Int)
                m.schreiben(name, wert.toDouble());
            else
                m.schreiben(name, wert.toString());
        }
    m.fett("A1:Z1");
    m.spaltenAnpassen("A1:Z1");
    return m;
}
