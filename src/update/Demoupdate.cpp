/*
 * Writes the demo data out as the update files that a local update looks for, so an update can be
 * tried with them. Each file is read from the demo folder. The two product files get their
 * dividend dates and weather launch years moved, and the risk factor file gets contract months
 * from the products in db. The derivatives, equities and volatility shift files are copied
 * unchanged under names dated with the business day before heute. Every file is written through
 * QSaveFile, and the names come back in the order they were written.
 */
#include "update/Demodaten.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/Kalenderdaten.h"
#include "calendar/KalenderdatenLesen.h"
#include "update/Demodatenfehler.h"
#include "update/Demodatierung.h"
#include "update/Risikofaktordatei.h"
#include "update/Updatedatei.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

namespace Demodaten {
namespace {

QStringList lesen(const QDir& daten, const QString& name) {
    const auto zeilen = Updatedatei_Lesen(daten.filePath(name));
    // A file that cannot be read stops the whole export, naming its path.
    if (!zeilen) throw Demodatenfehler("Cannot read " + daten.filePath(name));
    return *zeilen;
}

void ablegen(const QDir& ziel, const QString& name, const QStringList& zeilen) {
    // QSaveFile writes to a temporary file that commit() moves into place, so a failed write
    // leaves any older file of that name untouched.
    QSaveFile datei(ziel.filePath(name));
    // Lines are joined with '\n', given a final newline and written as UTF-8.
    if (!datei.open(QIODevice::WriteOnly) || datei.write((zeilen.join('\n') + '\n').toUtf8()) < 0 ||
        !datei.commit())
        throw Demodatenfehler("Cannot write " + ziel.filePath(name));
}

// Field 17 holds the dividend date as the exchange writes it; field 19 the launch year of a
// weather contract (maturity rule "S" in field 9).
QStringList produktdatei(QStringList zeilen, Datum stichtag) {
    // Starts at index 1, so the first line is left as it is; lines with fewer than 19 fields are
    // also left unchanged.
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        QStringList felder = zeilen[i].split(';');
        if (felder.size() < 19) continue;
        if (const auto termin = Demodatierung::Dividendentermin(felder[16].trimmed(), stichtag))
            felder[16] = alsQDate(*termin).toString("dd.MM.yy");
        if (felder[8].trimmed() == "S")
            felder[18] = QString::number(Demodatierung::Wetterjahr(stichtag));
        zeilen[i] = felder.join(';');
    }
    return zeilen;
}

// Each line keeps its class and factor and takes the contract month of its LZIndex (year in
// positions 6-7, month in 8-9); lines beyond the class's last contract go.
QStringList risikofaktordatei(const QStringList& zeilen, const QSqlDatabase& db, Datum stichtag) {
    const Kalenderdaten daten = KalenderdatenLesen(db);
    QHash<QString, std::vector<std::pair<int, int>>> monate;
    QStringList datiert;
    // Contract months are cached per class, so Kontraktmonate, a database query and a maturity
    // calculation, runs only once per class.
    for (const Risikofaktorzeile& r : Risikofaktordatei_Lesen(zeilen).zeilen) {
        if (!monate.contains(r.MarginKlasse))
            monate.insert(r.MarginKlasse,
                          Demodatierung::Kontraktmonate(db, r.MarginKlasse, stichtag, daten));
        const auto& klasse = monate[r.MarginKlasse];
        // Lines whose LZIndex lies beyond the class's last contract are dropped from the output.
        if (size_t(r.LZIndex) >= klasse.size()) continue;
        const auto [jahr, monat] = klasse[size_t(r.LZIndex)];
        // r.zeile counts from 1.
        const QString& zeile = zeilen[r.zeile - 1];
        // The year is zero-padded and the month space-padded to two places. For example, year 2027
        // and month 3 give "27" followed by " 3", which replace positions 5 to 8 of the line.
        datiert << zeile.left(5) + QString("%1").arg(jahr % 100, 2, 10, QChar('0')) +
                       QString("%1").arg(monat, 2) + zeile.mid(9);
    }
    return datiert;
}

} // namespace

QStringList alsUpdateSchreiben(const QSqlDatabase& db, const QString& datenOrdner,
                               const QString& ziel, const QDate& heute) {
    const QDir daten(datenOrdner);
    const Datum stichtag = ausQDate(heute);
    // The business day before heute, by db's holidays, dates the names of the non-product files.
    const QString tag = Updatedatumstext(Geschaeftstag_Vor(stichtag, FeiertageLesen(db)));
    if (!QDir().mkpath(ziel)) throw Demodatenfehler("Cannot create " + ziel);
    const QDir ordner(ziel);
    QStringList namen;
    const auto schreiben = [&](const QString& name, const QStringList& zeilen) {
        ablegen(ordner, name, zeilen);
        namen << name;
    };
    // Both product files are written whatever db's own kind is; their names carry no date.
    for (Datenbankart art : {Datenbankart::AlleProdukte, Datenbankart::Derivate}) {
        const QString name = dateiname(Updateart::Database, art);
        schreiben(name, produktdatei(lesen(daten, name), stichtag));
    }
    for (Updateart art : {Updateart::Derivate, Updateart::Aktien, Updateart::VolaShifts})
        schreiben(Updatedateiname(art, tag, {}), lesen(daten, dateiname(art)));
    schreiben(Updatedateiname(Updateart::FPPARA, tag, {}),
              risikofaktordatei(lesen(daten, dateiname(Updateart::FPPARA)), db, stichtag));
    return namen;
}

} // namespace Demodaten
