#include "maintenance/Produktdatei_Schreiben.h"

#include "shell/Dialoge.h"
#include "store/Sql.h"
#include "update/Feldleser.h"

#include <QLocale>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Special messages: a product the file's layout cannot carry, a file that cannot be written,
// a version that is no number, no product to write.
constexpr int kNichtDarstellbar = 37;
constexpr int kNichtGeschrieben = 38;
constexpr int kKeineVersion = 39;
constexpr int kKeineProdukte = 42;

// The fields of a line in file order, each with the form it is written in (a switch is 0 or 1).
enum class Feldart { Text, Zahl, Ganzzahl, Schalter };
struct Feld {
    const char* spalte;
    Feldart art;
};

constexpr Feld kFelder[] = {
    {"Produkt", Feldart::Text},
    {"ISIN", Feldart::Text},
    {"Produktbezeichnung", Feldart::Text},
    {"MarginKlasse", Feldart::Text},
    {"Art", Feldart::Text},
    {"O_F", Feldart::Text},
    {"TickSize", Feldart::Zahl},
    {"OPM", Feldart::Text},
    {"LZB", Feldart::Text},
    {"DaysUntilSettelment", Feldart::Zahl},
    {"Kupontermin", Feldart::Text},
    {"Kuponhoehe", Feldart::Zahl},
    {"Waehrung", Feldart::Text},
    {"SOPA_Faktor", Feldart::Zahl},
    {"Underlying", Feldart::Text},
    {"Dividende", Feldart::Zahl},
    {"DividendenTage", Feldart::Text},
    {"Sonderfall", Feldart::Schalter},
    {"Laufzeit", Feldart::Ganzzahl},
    {"Multiplikator", Feldart::Zahl},
    {"K_Klasse", Feldart::Text},
    {"K_Gruppe", Feldart::Text},
    {"MarginParameter", Feldart::Zahl},
    {"ParameterArt", Feldart::Text},
    {"SpotMonthSpread", Feldart::Zahl},
    {"BackMonthSpread", Feldart::Zahl},
    {"Basispreisabstand", Feldart::Zahl},
    {"G_Gruppe", Feldart::Text},
    {"OffsetFaktor", Feldart::Zahl},
};

// The product's class and the class's group are found by name (without regard to case); a
// name that two rows carry gives the first of them, so every product is one line.
QString abfrage(Produktauswahl auswahl) {
    QString sql =
        "SELECT p.*, k.MarginKlasse AS K_Klasse, k.MarginGruppe AS K_Gruppe, k.MarginParameter, "
        "k.ParameterArt, k.SpotMonthSpread, k.BackMonthSpread, k.Basispreisabstand, "
        "g.MarginGruppe AS G_Gruppe, g.OffsetFaktor FROM Produkt p "
        "LEFT JOIN MarginKlasse k ON k.rowid = (SELECT rowid FROM MarginKlasse "
        "WHERE MarginKlasse = p.MarginKlasse ORDER BY rowid LIMIT 1) "
        "LEFT JOIN MarginGruppe g ON g.rowid = (SELECT rowid FROM MarginGruppe "
        "WHERE MarginGruppe = k.MarginGruppe ORDER BY rowid LIMIT 1) ";
    if (auswahl == Produktauswahl::Quilm2)
        sql += "WHERE p.Art <> 'V' AND p.LZB IN (' ', '', '1', '2', '3', '4', '5', 'A', 'B', 'C', "
               "'D', 'E', 'F') ";
    return sql + "ORDER BY p.rowid";
}

QString zahl(const QVariant& wert) {
    const double x = wert.toDouble();
    const QString vier = QString::number(x, 'f', 4);
    return vier.toDouble() == x ? vier : QString::number(x, 'f', QLocale::FloatingPointShortest);
}

// The line of the current product; nothing when a text would break the line's layout.
std::optional<QString> zeile(const QSqlQuery& q) {
    QStringList felder;
    for (const Feld& f : kFelder) {
        const QVariant wert = q.value(f.spalte);
        switch (f.art) {
        case Feldart::Zahl:
            felder << zahl(wert);
            break;
        case Feldart::Ganzzahl:
            felder << QString::number(static_cast<qint64>(wert.toDouble()));
            break;
        case Feldart::Schalter:
            felder << (wert.toInt() != 0 ? "1" : "0");
            break;
        case Feldart::Text: {
            const QString text = wert.toString();
            if (text.contains(';') || text.contains('\n') || text.contains('\r'))
                return std::nullopt;
            felder << text;
        }
        }
    }
    if (felder.first().trimmed().isEmpty()) return std::nullopt;
    return felder.join(';');
}

} // namespace

QString Versionstext(double versionsnummer) {
    return QString::number(versionsnummer, 'f', 3);
}

std::optional<int> Produktdatei_Schreiben(const QSqlDatabase& db, Dialoge& dialoge,
                                          const QString& version, const QString& pfad,
                                          Produktauswahl auswahl) {
    // A decimal comma typed on a German desktop is read, but the file always gets ".".
    const QString versionszeile = version.trimmed().replace(',', '.');
    if (versionszeile.isEmpty() || !Feldleser::Zahl(versionszeile)) {
        dialoge.Spezialfehler_Zeigen(kKeineVersion, version);
        return std::nullopt;
    }
    QStringList zeilen = {versionszeile};
    QSqlQuery q = Sql::ausfuehren(db, abfrage(auswahl));
    while (q.next()) {
        const auto z = zeile(q);
        if (!z) {
            const QString produkt = q.value("Produkt").toString();
            dialoge.Spezialfehler_Zeigen(kNichtDarstellbar,
                                         produkt.isEmpty() ? q.value("ISIN").toString() : produkt);
            return std::nullopt;
        }
        zeilen << *z;
    }
    // A file without products would only be refused by every installation's update.
    if (zeilen.size() == 1) {
        dialoge.Spezialfehler_Zeigen(kKeineProdukte, pfad);
        return std::nullopt;
    }
    QSaveFile datei(pfad);
    const QByteArray inhalt = (zeilen.join('\n') + '\n').toUtf8();
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() ||
        !datei.commit()) {
        dialoge.Spezialfehler_Zeigen(kNichtGeschrieben, pfad);
        return std::nullopt;
    }
    return static_cast<int>(zeilen.size() - 1);
}
