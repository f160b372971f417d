/*
 * Reads a recorded state back into rows and writes it into the reference tables. lesen goes
 * through the history's tables by their place in tabellen(), decodes each stored row and pairs it
 * with the column names it was stored under. einspielen calls lesen first and then rewrites every
 * table inside one transaction.
 */
#include "history/Standinhalt.h"

#include "history/Historienspeicher.h"
#include "history/Referenzhistorie.h"
#include "history/Zeilenkodierung.h"
#include "store/Sql.h"

#include <QHash>
#include <stdexcept>

// A column the row does not name, or a name with no value at its place, gives an empty QVariant.
QVariant Standzeile::wert(const QString& spalte) const {
    const qsizetype i = spalten.indexOf(spalte);
    return i < 0 || i >= werte.size() ? QVariant() : werte[i];
}

namespace Referenzhistorie {

Standinhalt lesen(const QSqlDatabase& db, qint64 nr) {
    if (!stand(db, nr)) throw std::runtime_error("No recorded state " + std::to_string(nr));
    Standinhalt inhalt;
    QHash<qint64, QStringList> spaltenlisten;
    for (int i = 0; i < tabellen().size(); ++i) {
        std::vector<Standzeile>& zeilen = inhalt[tabellen()[i]];
        for (const Historienspeicher::Platz& p : Historienspeicher::belegung(db, i, nr)) {
            // Many rows share one column list, so each list id is fetched once and then served
            // from this cache.
            auto it = spaltenlisten.constFind(p.spalten);
            if (it == spaltenlisten.constEnd())
                it = spaltenlisten.insert(p.spalten, Historienspeicher::spalten(db, p.spalten));
            zeilen.push_back({*it, Zeilenkodierung::dekodieren(p.inhalt)});
        }
    }
    return inhalt;
}

void einspielen(const QSqlDatabase& db, qint64 nr) {
    const Standinhalt inhalt = lesen(db, nr);
    Transaktion transaktion(db);
    for (auto it = inhalt.cbegin(); it != inhalt.cend(); ++it) {
        // Every table of the state is emptied, including one with no rows in the state, because
        // lesen gives each table an entry.
        Sql::ausfuehren(db, QString("DELETE FROM \"%1\"").arg(it.key()));
        QString letzteSpalten;
        std::optional<Sql::Anweisung> einfuegen;
        for (const Standzeile& z : it.value()) {
            const QString spalten = "\"" + z.spalten.join("\", \"") + "\"";
            // The insert is prepared again only when a row's columns differ from the row before.
            if (spalten != letzteSpalten) {
                einfuegen.emplace(
                    db, QString("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(it.key(), spalten, QStringList(z.spalten.size(), "?").join(", ")));
                letzteSpalten = spalten;
            }
            einfuegen->ausfuehren(z.werte);
        }
    }
    transaktion.bestaetigen();
}

} // namespace Referenzhistorie
