/*
 * Loads in one pass everything a calculation reads. BerechnungsgrundlageLesen takes the calendar,
 * both volatility shift tables, the FPPARA factors and the two special class lists.
 * BerechnungsdatenLesen copies such a base into a Berechnungsdaten, adds the caller's settings and
 * appends the rows of Eingabe after any rows read before. Every table is read in rowid order, so
 * the vectors keep table order. The short overload reads the base and the reference data itself.
 */
#include "margin/Berechnungsdaten.h"

#include "calendar/KalenderdatenLesen.h"
#include "margin/Vergleiche.h"
#include "store/Sql.h"

#include <QSqlQuery>

namespace Margin {
namespace {

// The columns of Eingabe a calculation reads, in the order eingabezeile takes them: by
// position, since looking a name up for every value of every row was a good part of reading.
const char* const kEingabespalten =
    "LfdNr, MarginGruppe, MarginKlasse, TradePrice, AktuellerPreis, ProduktArt, O_F, LS, "
    "Produkte, Laufzeit, Laufzeit_Tage, Laufzeit_Tage_2, Laufzeit_Tage_3, Basispreis, Anzahl, "
    "ImplVola, BruttoNetto, Stueckzinsen, Betrag, Typ, SettlementDays, OffenePositionen, "
    "LaufzeitIndex, letzterHT";

// Reads the current row of q by position: each text() or zahl() call takes the next column. The
// calls must therefore stay in the order of kEingabespalten, and a column added there needs a call
// at the same place here.
Berechnungszeile eingabezeile(const QSqlQuery& q) {
    Berechnungszeile z;
    int spalte = 0;
    const auto text = [&] { return q.value(spalte++).toString(); };
    // A null number marks its field empty and yields 0, so a later step can tell an empty cell
    // from a zero.
    const auto zahl = [&](Zahlfeld f) {
        const QVariant v = q.value(spalte++);
        z.setzeLeer(f, v.isNull());
        return v.toDouble();
    };
    // The cast to int drops any fraction, e.g. 3.7 becomes 3.
    z.LfdNr = static_cast<int>(zahl(Zahlfeld::LfdNr));
    z.MarginGruppe = text();
    z.MarginKlasse = text();
    z.TradePrice = zahl(Zahlfeld::TradePrice);
    z.AktuellerPreis = zahl(Zahlfeld::AktuellerPreis);
    z.ProduktArt = text();
    z.O_F = text();
    z.LS = text();
    z.Produkte = text();
    z.Laufzeit = text();
    z.Laufzeit_Tage = zahl(Zahlfeld::Laufzeit_Tage);
    z.Laufzeit_Tage_2 = zahl(Zahlfeld::Laufzeit_Tage_2);
    z.Laufzeit_Tage_3 = zahl(Zahlfeld::Laufzeit_Tage_3);
    z.Basispreis = zahl(Zahlfeld::Basispreis);
    z.Anzahl = zahl(Zahlfeld::Anzahl);
    z.ImplVola = zahl(Zahlfeld::ImplVola);
    z.BruttoNetto = text();
    z.Stueckzinsen = zahl(Zahlfeld::Stueckzinsen);
    z.Betrag = zahl(Zahlfeld::Betrag);
    z.Typ = text();
    z.SettlementDays = text();
    z.OffenePositionen = zahl(Zahlfeld::OffenePositionen);
    z.LaufzeitIndex = static_cast<int>(zahl(Zahlfeld::LaufzeitIndex));
    z.letzterHT = text();
    return z;
}

std::vector<VolaShiftZeile> volaShiftsLesen(const QSqlDatabase& db, const QString& tabelle) {
    std::vector<VolaShiftZeile> zeilen;
    QSqlQuery q = Sql::ausfuehren(db, QString("SELECT typ, marginklasse, c_p, days, Mnes, "
                                              "PriceMove, Vola_Up, Vola_Neutral, Vola_Down "
                                              "FROM \"%1\" ORDER BY rowid")
                                          .arg(tabelle));
    // Value indices 0 to 8 follow the SELECT's column order.
    while (q.next())
        zeilen.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toInt(), q.value(4).toDouble(), q.value(5).toDouble(),
                          q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble()});
    return zeilen;
}

QHash<QString, double> fpparaLesen(const QSqlDatabase& db) {
    QHash<QString, double> faktoren;
    QSqlQuery q =
        Sql::ausfuehren(db, "SELECT MarginKlasse, LZIndex, Faktor FROM FPPARA ORDER BY rowid");
    while (q.next()) {
        const QString s =
            Berechnungsdaten::FPPARASchluessel(q.value(0).toString(), q.value(1).toInt());
        // Only the first row of a key counts. With (X, 1, 0.5) before (X, 1, 0.7) in rowid order,
        // the factor stays 0.5.
        if (!faktoren.contains(s)) faktoren.insert(s, q.value(2).toDouble());
    }
    return faktoren;
}

QSet<QString> listeLesen(const QSqlDatabase& db, const QString& liste) {
    QSet<QString> werte;
    // The list name is matched ignoring case, and each value is stored as its schluessel.
    QSqlQuery q = Sql::ausfuehren(
        db, "SELECT Wert FROM Konfigurationslisten WHERE Liste = ? COLLATE NOCASE", {liste});
    while (q.next()) werte.insert(schluessel(q.value(0).toString()));
    return werte;
}

} // namespace

QString Berechnungsdaten::FPPARASchluessel(const QString& klasse, int lzIndex) {
    // The separator keeps class and index apart. Class keys "A1" with 2 and "A" with 12 give
    // different keys, whereas joined directly both would read "A12".
    return schluessel(klasse) + '\x1f' + QString::number(lzIndex);
}

Berechnungsgrundlage BerechnungsgrundlageLesen(const QSqlDatabase& db) {
    Berechnungsgrundlage g;
    g.kalender = KalenderdatenLesen(db);
    g.vola_shifts = volaShiftsLesen(db, "vola_shifts");
    g.vola_shifts_index = volaShiftsLesen(db, "vola_shifts_index");
    g.FPPARA = fpparaLesen(db);
    g.Sonderklassenliste1 = listeLesen(db, "Sonderklassen-Liste-1");
    g.Sonderklassenliste2 = listeLesen(db, "Sonderklassen-Liste-2");
    return g;
}

Berechnungsdaten BerechnungsdatenLesen(const QSqlDatabase& db, Datum berechnungsdatum,
                                       const QString& ausgabewaehrung,
                                       const Datumstext::Stil& datumsstil, const QString& sprache,
                                       const Berechnungsgrundlage& grundlage,
                                       Referenzdaten referenz,
                                       std::vector<Berechnungszeile> vorangehend) {
    Berechnungsdaten d;
    // Copies the shared base into d's base part; the remaining fields are set below.
    static_cast<Berechnungsgrundlage&>(d) = grundlage;
    d.Sprache = sprache;
    d.Berechnungsdatum = berechnungsdatum;
    d.Ausgabewaehrung = ausgabewaehrung;
    d.Datumsstil = datumsstil;
    d.Eingabe = std::move(vorangehend);
    QSqlQuery eingabe =
        Sql::ausfuehren(db, QString("SELECT %1 FROM Eingabe ORDER BY rowid").arg(kEingabespalten));
    // Zeile is the 1-based position over earlier rows and table rows together, so with 3 earlier
    // rows the first table row gets 4. BerechnungVorbereiten uses Zeile - 1 as an index into
    // Eingabe.
    while (eingabe.next()) {
        d.Eingabe.push_back(eingabezeile(eingabe));
        d.Eingabe.back().Zeile = static_cast<int>(d.Eingabe.size());
    }
    d.referenz = std::move(referenz);
    return d;
}

Berechnungsdaten BerechnungsdatenLesen(const QSqlDatabase& db, Datum berechnungsdatum,
                                       const QString& ausgabewaehrung,
                                       const Datumstext::Stil& datumsstil, const QString& sprache) {
    // No earlier rows here, and both the base and the reference data are read fresh from db.
    return BerechnungsdatenLesen(db, berechnungsdatum, ausgabewaehrung, datumsstil, sprache,
                                 BerechnungsgrundlageLesen(db), Referenzdaten::laden(db));
}

} // namespace Margin
