#include "refdata/Stammdaten.h"

#include "history/Referenzhistorie.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

Stammdaten::Stammdaten(QSqlDatabase db, Dialoge& dialoge, const QString& tabelle,
                       const QStringList& felder, const QString& schluessel)
    : d_(dialoge)
    , t_(std::move(db), tabelle, felder) {
    t_.schluessel = schluessel;
}

int Stammdaten::suchen(QString& text) {
    text = text.toUpper().remove('*');
    const int treffer = t_.suchen(text, t_.schluessel);
    if (treffer < 0) d_.Spezialfehler_Zeigen(suchmeldung(), text);
    return treffer;
}

bool Stammdaten::schluesselPruefen(int zeile, int leer, int doppelt) {
    const QString code = t_.text(zeile, t_.schluessel).trimmed().toUpper();
    if (code.isEmpty()) {
        d_.Fehlermeldung_Zeigen(leer);
        return false;
    }
    if (code != t_.schluesselVorBearbeitung() && t_.vorhanden(t_.schluessel, code)) {
        d_.Spezialfehler_Zeigen(doppelt, code);
        return false;
    }
    t_.setzen(zeile, t_.schluessel, code);
    return true;
}

bool Stammdaten::loeschen(int zeile) {
    if (zeile < 0 || zeile >= t_.anzahl() || !d_.Bestaetigung_Fragen(1)) return false;
    if (!t_.gespeichert(zeile)) { // nothing can depend on a row never posted
        t_.loeschen(zeile);
        return true;
    }
    if (loeschbestaetigung() != 0 && !d_.Bestaetigung_Fragen(loeschbestaetigung())) return false;
    try {
        Transaktion transaktion(t_.db());
        // What depends on the row knows it by the key it has in the table; a key typed into it
        // and not yet posted may be another row's.
        const QString schluessel = t_.gespeicherterWert(zeile, t_.schluessel).toString().trimmed();
        if (!schluessel.isEmpty()) kaskade(schluessel);
        t_.loeschen(zeile);
        Referenzhistorie::Einstellung_Aufzeichnen(t_.db(), {}); // the cascade's tables too
        transaktion.bestaetigen();
    } catch (const DatenbankFehler& f) {
        t_.neuLaden(); // the rows in memory follow the file again
        const IniDatei labels(Programm::instanz().labeldatei);
        d_.Hinweis_Zeigen(MeldungsArt::Fehler, labels.text("Allgemein", "L_NichtGeloescht",
                                                           "Es wurde nichts gelöscht.") +
                                                   "\n\n" + f.text());
        return false;
    }
    return true;
}
