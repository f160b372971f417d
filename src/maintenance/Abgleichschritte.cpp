/*
 * Holds the steps both rebuilds share: creating the download folder, rejecting a file that lacks
 * its closing line or has bad lines, logging new products, and the reconciliation itself.
 * Abgleichen runs the per-line callback in one transaction and collects the codes it returns. It
 * then marks the file's types' products that are absent from them, records the reference history
 * for the previous business day, and commits. Only after the commit does it report progress and
 * the error count.
 */
#include "maintenance/Abgleichschritte.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "history/Referenzhistorie.h"
#include "shell/Dialoge.h"
#include "shell/Fehlerprotokoll.h"
#include "store/Sql.h"
#include "update/Importschritte.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

#include <QDir>
#include <QSet>
#include <QSqlQuery>

namespace Abgleichschritte {
namespace {

constexpr int kUnvollstaendig = 35;
constexpr int kNeuesProdukt = 50;

// The products of the file's types of which no key column is among the upper-case `codes`
// are marked as no longer used.
void nichtMehrVerwendeteMarkieren(Updateumgebung& u, const Abgleichsart& art,
                                  const QSet<QString>& codes) {
    QVariantList werte;
    for (const QString& a : art.arten) werte << a;
    // One placeholder per type keeps the types as bound values; the key columns are inserted by
    // name.
    QSqlQuery q = Sql::ausfuehren(
        u.db,
        QString("SELECT rowid, %1 FROM Produkt WHERE upper(Art) IN (%2)")
            .arg(art.schluessel.join(", "), QStringList(werte.size(), "?").join(", ")),
        werte);
    QVariantList alte;
    while (q.next()) {
        bool genannt = false;
        for (int i = 1; i <= art.schluessel.size(); ++i)
            genannt = genannt || codes.contains(q.value(i).toString().trimmed().toUpper());
        // Updates run only after the select has been read through.
        if (!genannt) alte << q.value(0);
    }
    for (const QVariant& rowid : alte)
        Sql::ausfuehren(u.db, "UPDATE Produkt SET Geloescht = 'T' WHERE rowid = ?", {rowid});
}

} // namespace

bool Ordner_Anlegen(Updateumgebung& u) {
    if (QDir().mkpath(u.downloadordner)) return true;
    u.dialoge.Hinweis_Zeigen(MeldungsArt::Fehler, "Cannot create " + u.downloadordner);
    return false;
}

bool Vollstaendig(Updateumgebung& u, const QString& pfad, const QStringList& zeilen,
                  const std::vector<Zeilenfehler>& fehler) {
    const bool geschlossen = !zeilen.isEmpty() && zeilen.last().trimmed().startsWith("*EOF*");
    // Both the closing line and no line errors are required; an empty file fails.
    if (geschlossen && fehler.empty()) return true;
    // The error log is written and committed before the message, so it persists even though the
    // file is rejected.
    Transaktion transaktion(u.db);
    Importschritte::Protokoll_Beginnen(u);
    Importschritte::Zeilenfehler_Protokollieren(u, pfad, fehler);
    transaktion.bestaetigen();
    u.dialoge.Spezialfehler_Zeigen(kUnvollstaendig, pfad);
    return false;
}

void Neues_Produkt_Melden(Updateumgebung& u, const QString& code) {
    Fehlerprotokoll(u.db).Fehlerzeile_Anhaengen(0, code, kNeuesProdukt, 'S', code);
}

QStringList Abgleichen(Updateumgebung& u, qint64 n, const Abgleichsart& art,
                       const std::function<QString(qint64 zeile)>& anwenden) {
    QStringList bericht = {art.titel};
    QSet<QString> codes;
    Transaktion transaktion(u.db);
    Fehlerprotokoll(u.db).Fehlerprotokoll_Leeren();
    for (qint64 i = 0; i < n; ++i) {
        Importschritte::Schritt_Melden(u, i, n);
        const QString code = anwenden(i);
        // Codes are compared upper-case: "abc" after "ABC" is not listed again, and the report
        // keeps the first spelling.
        if (!codes.contains(code.toUpper())) bericht << code;
        codes.insert(code.toUpper());
    }
    nichtMehrVerwendeteMarkieren(u, art, codes);
    // The exchange's files of the business day before are what the rebuild read.
    Referenzhistorie::aufzeichnen(
        u.db, alsQDate(Geschaeftstag_Vor(ausQDate(u.heute), FeiertageLesen(u.db))),
        Standquelle::Wartung);
    transaktion.bestaetigen();
    u.begleitung.Fortschritt_Zeigen(n, n);
    Fehlerprotokoll(u.db).Fehleranzahl_Melden(u.dialoge);
    return bericht;
}

} // namespace Abgleichschritte
