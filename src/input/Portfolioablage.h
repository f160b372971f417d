#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

class Eingabelogik;

// Portfolios saved in the database under a name (Speichern_1, Speichern_2),
// with the prices of their products at saving time. Saving, opening and
// deleting each happen in one transaction: a failure leaves the saved
// portfolios and the input rows as they were, and the user is told why.
class Portfolioablage {
public:
    struct Eintrag {
        QString Name;
        QDate Datum;
    };
    enum class Datumswahl { Aktuell, Gespeichert };
    // How opening reports. The open window checks the rows and shows each product that no
    // longer exists as special error 21 with its code. The command line is told the same by
    // the error log (`leise`: kind "S", number 21, the code, step "Import"), and checks the
    // rows itself or not at all.
    struct Oeffnungsweise {
        bool pruefen = true;
        bool leise = false;
    };
    struct FehlendesProdukt {
        int zeile = 0; // the saved position's number in its portfolio, from 1
        QString code;
    };
    struct Geoeffnet {
        bool ok = false;
        std::vector<FehlendesProdukt> fehlendeProdukte; // saved positions left out
        bool fehlerprotokoll = false; // the check reported rows: show the error log
    };

    explicit Portfolioablage(Eingabelogik& eingabe);

    // The saved portfolios in the order of their names.
    static std::vector<Eintrag> liste(const QSqlDatabase& db);
    static bool vorhanden(const QSqlDatabase& db, const QString& name);

    // Saves the input rows under the name (upper case, at most 50 characters). An empty name
    // is error 22; an existing one is replaced after special confirmation 1. Then message 23
    // and the project name.
    bool Speichern(const QString& name);
    // After confirmation 10, the portfolio and its positions.
    bool Loeschen(const QString& name);
    // Replaces the input rows by the saved positions and the saved prices of their products,
    // sets the calculation date (today or the saved one), brings the rows up to date and, with
    // `pruefen`, checks them and reports the error log. No name is error 21; a product that no
    // longer exists special error 21 (or its error log row).
    Geoeffnet Oeffnen(const QString& name, Datumswahl wahl, const QDate& heute,
                      Oeffnungsweise weise);
    Geoeffnet Oeffnen(const QString& name, Datumswahl wahl, const QDate& heute) {
        return Oeffnen(name, wahl, heute, Oeffnungsweise{});
    }

    // The second date choice of the open window: "gespeichertes Datum - 07. Mar. 2008" in
    // German, "Saved Date - Mar. 07. 2008" in English.
    static QString gespeichertesDatumText(const QDate& datum, const QString& sprache);

private:
    void ersetzen(const QString& name);
    void positionenEinlesen(const QString& name, std::vector<FehlendesProdukt>& fehlend);
    void fehlendeMelden(const std::vector<FehlendesProdukt>& fehlend, bool leise);

    Eingabelogik& e_;
};
