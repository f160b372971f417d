#include "history/Referenzhistorie.h"

#include "history/Historienspeicher.h"
#include "history/Zeilenkodierung.h"
#include "store/Sql.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Referenzhistorie {
namespace {

using Inhaltsschluessel = std::pair<qint64, QByteArray>; // column list, content

Historienstand standAus(const QSqlQuery& q) {
    Historienstand s;
    s.nr = q.value(0).toLongLong();
    s.datum = Sql::datumAus(q.value(1));
    const QString quelle = q.value(2).toString();
    s.quelle = quelle == "settings"      ? Standquelle::Einstellungen
               : quelle == "maintenance" ? Standquelle::Wartung
                                         : Standquelle::Update;
    s.aenderungen = q.value(3).toLongLong();
    return s;
}

std::optional<Historienstand> einer(const QSqlDatabase& db, const QString& bedingung,
                                    const QVariantList& werte) {
    if (!Historienspeicher::vorhanden(db)) return std::nullopt;
    QSqlQuery q = Sql::ausfuehren(
        db, "SELECT Nr, Datum, Quelle, Aenderungen FROM Historie_Stand " + bedingung, werte);
    if (!q.next()) return std::nullopt;
    return standAus(q);
}

std::optional<Historienstand> letzter(const QSqlDatabase& db) {
    return einer(db, "ORDER BY Nr DESC LIMIT 1", {});
}

// The places of one table that differ from the state before (vorher): their rows, or nothing
// where the table got shorter. The number of rows added and removed (a row that changed is
// one removed and one added; a row that only moved is neither).
qint64 tabelleAufzeichnen(const QSqlDatabase& db, int nummer, qint64 nr, qint64 vorher,
                          const std::vector<Historienspeicher::Platz>& auchBekannt = {}) {
    const QString tabelle = tabellen()[nummer];
    const std::vector<Historienspeicher::Platz> alt =
        Historienspeicher::belegung(db, nummer, vorher);
    QHash<Inhaltsschluessel, qint64> bekannt;
    for (const auto* liste : {&alt, &auchBekannt})
        for (const Historienspeicher::Platz& p : *liste)
            bekannt.insert({p.spalten, p.inhalt}, p.zeile);
    QHash<qint64, qint64> entfernt; // rows of the state before not found (yet) in the table
    for (const Historienspeicher::Platz& p : alt) ++entfernt[p.zeile];

    QSqlQuery q = Sql::ausfuehren(db, QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabelle));
    q.setForwardOnly(true);
    const QSqlRecord r = q.record();
    QStringList namen;
    for (int i = 0; i < r.count(); ++i) namen << r.fieldName(i);
    const qint64 spalten = Historienspeicher::spaltenNr(db, tabelle, namen);
    Sql::Anweisung neueZeile(db, "INSERT INTO Historie_Zeile (Spalten, Inhalt) VALUES (?, ?)");
    Sql::Anweisung platz(
        db, "INSERT INTO Historie_Belegung (Tabelle, Pos, Stand, Zeile) VALUES (?, ?, ?, ?)");
    qint64 pos = 0, neu = 0;
    while (q.next()) {
        QVariantList werte;
        for (int i = 0; i < namen.size(); ++i) werte << q.value(i);
        const Inhaltsschluessel schluessel{spalten, Zeilenkodierung::kodieren(werte)};
        auto it = bekannt.constFind(schluessel);
        if (it == bekannt.constEnd())
            it = bekannt.insert(schluessel,
                                neueZeile.ausfuehren({spalten, schluessel.second}).toLongLong());
        if (pos >= qint64(alt.size()) || alt[size_t(pos)].zeile != *it)
            platz.ausfuehren({nummer, pos, nr, *it});
        const auto war = entfernt.find(*it);
        if (war == entfernt.end() || *war == 0)
            ++neu;
        else
            --*war;
        ++pos;
    }
    for (; pos < qint64(alt.size()); ++pos) platz.ausfuehren({nummer, pos, nr, QVariant()});
    qint64 weg = 0;
    for (const qint64 n : entfernt) weg += n;
    return neu + weg;
}

// Takes the last state away so that a new one of the same day replaces it; what it held is
// returned, so that its rows are found again rather than stored twice.
std::vector<std::vector<Historienspeicher::Platz>> ersetzen(const QSqlDatabase& db, qint64 nr) {
    std::vector<std::vector<Historienspeicher::Platz>> inhalt;
    for (int i = 0; i < tabellen().size(); ++i)
        inhalt.push_back(Historienspeicher::belegung(db, i, nr));
    Sql::ausfuehren(db, "DELETE FROM Historie_Belegung WHERE Stand = ?", {nr});
    Sql::ausfuehren(db, "DELETE FROM Historie_Stand WHERE Nr = ?", {nr});
    return inhalt;
}

} // namespace

const QStringList& tabellen() {
    // Never reordered: the history's tables know them by their place.
    static const QStringList t = {"Produkt",
                                  "MarginKlasse",
                                  "MarginGruppe",
                                  "vola_shifts",
                                  "vola_shifts_index",
                                  "FPPARA",
                                  "Zinsen",
                                  "Waehrung",
                                  "Feiertage",
                                  "Ampero",
                                  "Inflationsderivate_Termine",
                                  "Konfigurationslisten"};
    return t;
}

QString quellenname(Standquelle q) {
    switch (q) {
    case Standquelle::Einstellungen:
        return "settings";
    case Standquelle::Wartung:
        return "maintenance";
    case Standquelle::Update:
        break;
    }
    return "update";
}

std::optional<Historienstand> aufzeichnen(const QSqlDatabase& db, const QDate& datum,
                                          Standquelle quelle, bool nurGeaendert,
                                          const QStringList& geaenderteTabellen) {
    Transaktion transaktion(db);
    Historienspeicher::anlegen(db);
    std::optional<Historienstand> vorher = letzter(db);
    std::vector<std::vector<Historienspeicher::Platz>> ersetzt(size_t(tabellen().size()));
    bool alle = geaenderteTabellen.isEmpty() || !vorher;
    bool ersetzte = false;
    if (vorher && quelle == Standquelle::Einstellungen &&
        vorher->quelle == Standquelle::Einstellungen && vorher->datum == datum) {
        ersetzt = ersetzen(db, vorher->nr);
        ersetzte = true;
        vorher = letzter(db);
        alle = true; // what the replaced state changed is to be found again in every table
    }
    Historienstand s{0, datum, quelle, 0};
    s.nr = Sql::ausfuehren(db,
                           "INSERT INTO Historie_Stand (Datum, Quelle, Aenderungen) VALUES "
                           "(?, ?, 0)",
                           {Sql::datum(datum), quellenname(quelle)})
               .lastInsertId()
               .toLongLong();
    const qint64 davor = vorher ? vorher->nr : 0;
    for (int i = 0; i < tabellen().size(); ++i)
        if (alle || geaenderteTabellen.contains(tabellen()[i], Qt::CaseInsensitive))
            s.aenderungen += tabelleAufzeichnen(db, i, s.nr, davor, ersetzt[size_t(i)]);
    if (nurGeaendert && s.aenderungen == 0) {
        // Nothing changed: undone wholly, so that the file stays as it was to the last byte
        // (a failed update leaves it so). A state it replaced stays replaced, as the edits of
        // the day came back to the state before; only its own row goes.
        if (!ersetzte) return std::nullopt;
        Sql::ausfuehren(db, "DELETE FROM Historie_Stand WHERE Nr = ?", {s.nr});
        transaktion.bestaetigen();
        return std::nullopt;
    }
    Sql::ausfuehren(db, "UPDATE Historie_Stand SET Aenderungen = ? WHERE Nr = ?",
                    {s.aenderungen, s.nr});
    transaktion.bestaetigen();
    return s;
}

void Einstellung_Aufzeichnen(const QSqlDatabase& db, const QStringList& geaenderteTabellen) {
    aufzeichnen(db, QDate::currentDate(), Standquelle::Einstellungen, true, geaenderteTabellen);
}

std::vector<Historienstand> staende(const QSqlDatabase& db) {
    std::vector<Historienstand> alle;
    if (!Historienspeicher::vorhanden(db)) return alle;
    QSqlQuery q = Sql::ausfuehren(
        db, "SELECT Nr, Datum, Quelle, Aenderungen FROM Historie_Stand ORDER BY Nr");
    while (q.next()) alle.push_back(standAus(q));
    return alle;
}

std::optional<Historienstand> stand(const QSqlDatabase& db, qint64 nr) {
    return einer(db, "WHERE Nr = ?", {nr});
}

std::optional<Historienstand> inKraftAm(const QSqlDatabase& db, const QDate& tag) {
    return einer(db, "WHERE Datum <= ? ORDER BY Datum DESC, Nr DESC LIMIT 1", {Sql::datum(tag)});
}

std::optional<Historienstand> vomTag(const QSqlDatabase& db, const QDate& tag) {
    return einer(db, "WHERE Datum = ? ORDER BY Nr DESC LIMIT 1", {Sql::datum(tag)});
}

int bereinigen(const QSqlDatabase& db, const QDate& tag) {
    const std::vector<Historienstand> alle = staende(db);
    if (alle.empty()) return 0;
    Transaktion transaktion(db);
    int entfernt = 0;
    // Each state removed hands what it set and no later state before the next kept one set
    // again to that kept one, so that every kept state reads as before.
    for (size_t i = 0; i + 1 < alle.size(); ++i) {
        if (alle[i].datum >= tag) continue;
        qint64 naechster = alle.back().nr;
        for (size_t j = i + 1; j < alle.size(); ++j)
            if (alle[j].datum >= tag || j + 1 == alle.size()) {
                naechster = alle[j].nr;
                break;
            }
        Sql::ausfuehren(db,
                        "DELETE FROM Historie_Belegung WHERE Stand = ? AND EXISTS (SELECT 1 FROM "
                        "Historie_Belegung f WHERE f.Tabelle = Historie_Belegung.Tabelle AND "
                        "f.Pos = Historie_Belegung.Pos AND f.Stand > ? AND f.Stand <= ?)",
                        {alle[i].nr, alle[i].nr, naechster});
        Sql::ausfuehren(db, "UPDATE Historie_Belegung SET Stand = ? WHERE Stand = ?",
                        {naechster, alle[i].nr});
        Sql::ausfuehren(db, "DELETE FROM Historie_Stand WHERE Nr = ?", {alle[i].nr});
        ++entfernt;
    }
    Sql::ausfuehren(db, "DELETE FROM Historie_Zeile WHERE Nr NOT IN (SELECT Zeile FROM "
                        "Historie_Belegung WHERE Zeile IS NOT NULL)");
    transaktion.bestaetigen();
    return entfernt;
}

} // namespace Referenzhistorie
