/*
 * Loads the reference tables into memory in one pass and answers look-ups from there. Products go
 * into a vector in code order, with a hash from normalised code to position. Margin classes and
 * groups go into hashes keyed by their normalised codes, and each look-up normalises its argument
 * the same way. Only the first row of Zinsen and of Waehrung is read. Currencies are keyed by
 * their upper-cased column names.
 */
#include "store/Referenzdaten.h"

#include "store/Codeschluessel.h"
#include "store/Sql.h"

#include <QSqlRecord>

namespace {

QString text(const QSqlRecord& s, const char* feld) {
    return s.value(feld).toString();
}
double zahl(const QSqlRecord& s, const char* feld) {
    return s.value(feld).toDouble();
}
QString schluessel(const QString& code) {
    return Codeschluessel(code);
}

Klassensatz klasseAus(const QSqlRecord& s) {
    return {text(s, "MarginKlasse"),     text(s, "MarginGruppe"),    zahl(s, "MarginParameter"),
            text(s, "ParameterArt"),     zahl(s, "SpotMonthSpread"), zahl(s, "BackMonthSpread"),
            zahl(s, "Basispreisabstand")};
}

} // namespace

Produktsatz Referenzdaten::produktAus(const QSqlRecord& s) {
    Produktsatz p;
    p.Produkt = text(s, "Produkt");
    p.ISIN = text(s, "ISIN");
    p.Produktbezeichnung = text(s, "Produktbezeichnung");
    p.MarginKlasse = text(s, "MarginKlasse");
    p.Art = text(s, "Art");
    p.O_F = text(s, "O_F");
    p.TickSize = zahl(s, "TickSize");
    p.TickValue = zahl(s, "TickValue");
    p.Multiplikator = zahl(s, "Multiplikator");
    // OPM and LZB are trimmed, so a code padded with blanks compares equal to the same code
    // without them.
    p.OPM = text(s, "OPM").trimmed();
    p.LZB = text(s, "LZB").trimmed();
    // A null or non-numeric value reads as 0.
    p.Laufzeit = s.value("Laufzeit").toLongLong();
    p.DaysUntilSettelment = zahl(s, "DaysUntilSettelment");
    p.Kupontermin = text(s, "Kupontermin");
    p.Kupontermin_e = text(s, "Kupontermin_e");
    p.Faelligkeit = text(s, "Faelligkeit");
    p.Kuponhoehe = zahl(s, "Kuponhoehe");
    p.Waehrung = text(s, "Waehrung");
    p.SOPA_Faktor = zahl(s, "SOPA_Faktor");
    p.Underlying = text(s, "Underlying");
    p.AktPreis = zahl(s, "AktPreis");
    p.UnderlyingPrice = zahl(s, "UnderlyingPrice");
    p.Dividende = zahl(s, "Dividende");
    p.DividendenTage = text(s, "DividendenTage");
    // Column Preis_Faelligkeit_k goes to index k−1, so _1 lands at [0] and _20 at [19].
    for (int k = 0; k < 20; ++k)
        p.Preis_Faelligkeit[static_cast<size_t>(k)] =
            s.value(QString("Preis_Faelligkeit_%1").arg(k + 1)).toDouble();
    // Any non-zero value means true, and null reads as 0, which gives false.
    p.Sonderfall = s.value("Sonderfall").toInt() != 0;
    p.Geloescht = text(s, "Geloescht");
    p.MATURITY_SWITCH = text(s, "MATURITY_SWITCH");
    return p;
}

Referenzdaten Referenzdaten::laden(const QSqlDatabase& db) {
    Referenzdaten r;
    // ORDER BY gives produkte() its code order. Each row's index is its position before push_back,
    // so the first row gets 0. With duplicate codes, both rows stay in the vector, but the later
    // one's position replaces the earlier one in the hash.
    QSqlQuery produkte = Sql::ausfuehren(db, "SELECT * FROM Produkt ORDER BY Produkt");
    while (produkte.next()) {
        r.produktIndex_.insert(schluessel(produkte.value("Produkt").toString()),
                               static_cast<int>(r.produkte_.size()));
        r.produkte_.push_back(produktAus(produkte.record()));
    }
    QSqlQuery klassen = Sql::ausfuehren(db, "SELECT * FROM MarginKlasse");
    while (klassen.next()) {
        const Klassensatz k = klasseAus(klassen.record());
        r.klassen_.insert(schluessel(k.MarginKlasse), k);
    }
    QSqlQuery gruppen = Sql::ausfuehren(db, "SELECT MarginGruppe, OffsetFaktor FROM MarginGruppe");
    while (gruppen.next())
        r.gruppen_.insert(schluessel(gruppen.value(0).toString()),
                          {gruppen.value(0).toString(), gruppen.value(1).toDouble()});
    QSqlQuery zinsen = Sql::ausfuehren(db, "SELECT * FROM Zinsen");
    // Only the first row is used. With no row at all, every rate stays 0.
    if (zinsen.next()) {
        for (int k = 0; k < 17; ++k)
            r.zinsen_.Zinssatz[static_cast<size_t>(k)] =
                zinsen.value(QString("Zinssatz_%1").arg(k + 1)).toDouble();
        r.zinsen_.Zinssatz_EONIA = zinsen.value("Zinssatz_EONIA").toDouble();
        r.zinsen_.Zinssatz_RAIRU = zinsen.value("Zinssatz_RAIRU").toDouble();
        r.zinsen_.Zinssatz_RAIRD = zinsen.value("Zinssatz_RAIRD").toDouble();
    }
    QSqlQuery kurse = Sql::ausfuehren(db, "SELECT * FROM Waehrung");
    if (kurse.next()) {
        const QSqlRecord satz = kurse.record();
        // Each non-null column becomes a rate keyed by its upper-cased name. A null column gives
        // no entry, so waehrungskurs returns nothing for it.
        for (int i = 0; i < satz.count(); ++i)
            if (!satz.isNull(i))
                r.waehrungen_.insert(satz.fieldName(i).toUpper(), satz.value(i).toDouble());
    }
    return r;
}

const Produktsatz* Referenzdaten::produkt(const QString& code) const {
    const auto it = produktIndex_.constFind(schluessel(code));
    // The pointer points into produkte_ and is valid while this object lives.
    return it == produktIndex_.constEnd() ? nullptr : &produkte_[static_cast<size_t>(*it)];
}

Produktsatz* Referenzdaten::produktAendern(const QString& code) {
    // This reuses the const look-up and casts away const. Writing through the pointer is allowed
    // because the object itself is non-const here.
    return const_cast<Produktsatz*>(std::as_const(*this).produkt(code));
}

const Klassensatz* Referenzdaten::klasse(const QString& code) const {
    const auto it = klassen_.constFind(schluessel(code));
    // The pointer points into the hash and becomes invalid if the hash is changed.
    return it == klassen_.constEnd() ? nullptr : &*it;
}

const Gruppensatz* Referenzdaten::gruppe(const QString& code) const {
    const auto it = gruppen_.constFind(schluessel(code));
    return it == gruppen_.constEnd() ? nullptr : &*it;
}

std::optional<double> Referenzdaten::waehrungskurs(const QString& waehrung) const {
    const auto it = waehrungen_.constFind(schluessel(waehrung));
    if (it == waehrungen_.constEnd()) return std::nullopt;
    return *it;
}
