#include "batch/Portfoliolauf.h"

#include "batch/Anforderung.h"
#include "batch/Erklaerungsbericht.h"
#include "batch/Positionsquelle.h"

#include "input/Eingabelogik.h"
#include "input/Portfolioablage.h"
#include "input/Positionsblatt.h"
#include "pricing/Modellgedaechtnis.h"
#include "shell/Arbeitsmappe.h"
#include "shell/AufzeichnendeDialoge.h"
#include "store/Sql.h"

#include <QSqlRecord>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using json = Berichtsjson;

json tabelle(const QSqlDatabase& db, const QString& sql) {
    json zeilen = json::array();
    QSqlQuery q = Sql::ausfuehren(db, sql);
    // The names once: a record of the row, with its names, cost more than the row's values.
    std::vector<std::string> namen;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) namen.push_back(r.fieldName(i).toStdString());
    while (q.next()) {
        json zeile = json::object();
        for (size_t i = 0; i < namen.size(); ++i) zeile[namen[i]] = alsJson(q.value(int(i)));
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

json fehlerzeilen(const std::vector<Fehlerzeile>& zeilen) {
    json liste = json::array();
    for (const Fehlerzeile& z : zeilen)
        liste.push_back({{"ZeilenNr", z.ZeilenNr},
                         {"ProdName", z.ProdName.toStdString()},
                         {"Nummer", z.Nummer},
                         {"Art", QString(z.Art).toStdString()},
                         {"Zusatz", z.Zusatz.toStdString()},
                         {"Beschreibung", z.Beschreibung.toStdString()},
                         {"Phase", z.Phase.toStdString()}});
    return liste;
}

json bericht(json eingabe, const Lauf& lauf, const AufzeichnendeDialoge& dialoge,
             const Laufoptionen& o) {
    json meldungen = json::array();
    for (const Meldung& m : dialoge.meldungen())
        if (m.nummer != 0) meldungen.push_back(m.nummer);
    json ausgabe1 = json::array();
    if (lauf.ergebnis)
        for (size_t i = 0; i < lauf.ergebnis->Ausgabe1.size(); ++i) {
            json zeile = json::object();
            for (const auto& [name, wert] :
                 Margin::Ausgabe1Werte(lauf.ergebnis->Ausgabe1[i], static_cast<int>(i) + 1))
                zeile[name.toStdString()] = alsJson(wert);
            ausgabe1.push_back(std::move(zeile));
        }
    // What a caller wants first leads. Room for the members callers add (Portfolio, Vergleich,
    // Basis, Grund): an ordered object that grows copies every member, the rows included.
    json b = json::object();
    b.get_ref<json::object_t&>().reserve(16);
    if (lauf.ergebnis) b["MarginRequirement"] = anforderungJson(ausgabe1, o.waehrung);
    b["ok"] = lauf.ergebnis.has_value();
    b["Berechnungsdatum"] = lauf.datum.toString(Qt::ISODate).toStdString();
    b["FehlerP"] = fehlerzeilen(lauf.fehler);
    b["Meldungen"] = std::move(meldungen);
    b["Eingabe"] = std::move(eingabe);
    b["Ausgabe1"] = std::move(ausgabe1);
    b["Ausgabe2_rows"] = lauf.ergebnis ? lauf.ergebnis->Ausgabe2.size() : 0;
    // Why a calculation did not finish (a currency without a rate, a model failure).
    if (!lauf.ergebnis && !lauf.hinweise.isEmpty()) {
        json hinweise = json::array();
        for (const QString& h : lauf.hinweise) hinweise.push_back(h.toStdString());
        b["Hinweise"] = hinweise;
    }
    if (o.erklaeren && lauf.ergebnis) b.update(erklaerungJson(*lauf.ergebnis));
    return b;
}

// The positions of the sheet (with the added sheet's rows after its own) or of the saved
// portfolio (opened as the open window does, without its check; a position whose product no
// longer exists is an import row).
void positionenLesen(Eingabelogik& logik, const Portfolioquelle& q, const WasWaere& w) {
    if (!q.gespeichert.isEmpty()) {
        const auto wahl = q.aktuellesDatum ? Portfolioablage::Datumswahl::Aktuell
                                           : Portfolioablage::Datumswahl::Gespeichert;
        if (!Portfolioablage(logik)
                 .Oeffnen(q.gespeichert, wahl, QDate::currentDate(),
                          {.pruefen = false, .leise = true})
                 .ok)
            throw std::runtime_error("No saved portfolio named " + q.gespeichert.toStdString());
        return;
    }
    Arbeitsmappe blatt = q.mappe ? *q.mappe : positionsblattOeffnen(logik, q.blatt);
    if (w.zusatzmappe)
        blatt = Positionen_Anhaengen(blatt, *w.zusatzmappe);
    else if (!w.zusatz.isEmpty())
        blatt = Positionen_Anhaengen(blatt, positionsblattOeffnen(logik, w.zusatz));
    blattEinlesen(logik, blatt);
}

// The contract months removed as expired, when the what-if asks for it.
QStringList wasWaereAnwenden(Eingabelogik& logik, const WasWaere& w) {
    QStringList verfallen;
    if (w.datum && w.verfalleneEntfernen)
        verfallen = logik.Datum_Uebernehmen_Ohne_Verfallene(*w.datum);
    else if (w.datum)
        logik.Datum_Uebernehmen(false, *w.datum);
    for (const auto& [code, preis] : w.preise)
        if (!logik.Preis_Setzen(code, preis))
            throw std::runtime_error("No product " + code.toStdString() + " for --price");
    if (w.neuePreise) Preise_Uebernehmen(logik, *w.neuePreise);
    return verfallen;
}

} // namespace

json alsJson(const QVariant& v) {
    if (v.isNull()) return nullptr;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return v.toDouble();
    default:
        return v.toString().toStdString();
    }
}

Laufgrundlage Laufgrundlage::laden(const QSqlDatabase& db) {
    return {Referenzstand::laden(db), Margin::BerechnungsgrundlageLesen(db)};
}

int Lauf::exitcode() const {
    if (!ergebnis) return 1;
    return importZeilen ? 3 : 0;
}

namespace {

// The calculation of the checked rows, when `referenz` is given, and the report: the rows of
// table Eingabe after those of `vorher`, which stay text.
void abschliessen(const QSqlDatabase& db, const Laufgrundlage& g, Lauf& lauf,
                  AufzeichnendeDialoge& dialoge, std::optional<Referenzdaten> referenz,
                  const Laufoptionen& o, const Eingabeendstand* vorher = nullptr) {
    if (referenz)
        lauf.ergebnis = Margin::Rechnen(
            Margin::Berechnungslauf::laden(db, lauf.datum, o.waehrung, g.grundlage,
                                           std::move(*referenz),
                                           vorher ? vorher->ergebnis->daten->Eingabe
                                                  : std::vector<Margin::Berechnungszeile>{}),
            dialoge, {}, o.abbruch, o.threads, vorher ? vorher->ergebnis.get() : nullptr);
    for (const Meldung& m : dialoge.meldungen())
        if (m.nummer == 0) lauf.hinweise << m.text;
    if (vorher) lauf.eingabeVorher = vorher->eingabe;
    lauf.bericht = bericht(tabelle(db, "SELECT * FROM Eingabe ORDER BY rowid"), lauf, dialoge, o);
}

int hoechsteLfdNr(const Eingabetabelle& tabelle) {
    int hoechste = 0;
    for (const Position& p : tabelle.zeilen()) hoechste = std::max(hoechste, p.LfdNr);
    return hoechste;
}

// The added rows numbered on after the held ones, as the import of the appended sheet numbers
// them.
void nummernFortsetzen(Eingabetabelle& tabelle, int lfdNr) {
    for (int i = 0; i < tabelle.anzahl(); ++i) {
        tabelle.zeile(i).LfdNr += lfdNr;
        tabelle.buchen(i);
    }
}

} // namespace

Lauf Portfolio_Rechnen(const QSqlDatabase& db, const Laufgrundlage& g, const Portfolioquelle& q,
                       const WasWaere& w, const Laufoptionen& o) {
    // Import, date update, check and calculation of the portfolio share their model values.
    const Modellgedaechtnis gedaechtnis;
    Lauf lauf;
    AufzeichnendeDialoge dialoge(true);
    std::optional<Referenzdaten> referenz; // with the prices the portfolio set
    std::optional<Eingabeendstand> ende;
    {
        Eingabelogik logik(db, dialoge, &g.stand);
        logik.Threads_Setzen(o.threads);
        const Fehlermitschrift mitschrift(logik);
        if (w.gehaltenePreise) Preise_Vorgeben(logik, *w.gehaltenePreise);
        positionenLesen(logik, q, w);
        if (o.stichtag) logik.Datum_Uebernehmen(false, *o.stichtag);
        lauf.verfallen = wasWaereAnwenden(logik, w);
        if (o.preiseMerken)
            lauf.preise = std::make_shared<const Preisliste>(Preise_Von(logik.referenz()));
        lauf.importZeilen = mitschrift.importZeilen();
        lauf.datum = logik.zustand().Berechnungsdatum;
        lauf.gueltig = logik.Berechnung_Starten();
        lauf.fehler = mitschrift.zeilen();
        if (o.endstandMerken && lauf.gueltig && lauf.fehler.empty() &&
            dialoge.meldungen().empty() && w.leer() && !o.stichtag)
            ende = Eingabeendstand{logik.referenz(), hoechsteLfdNr(logik.tabelle()), {}, nullptr};
        if (lauf.gueltig && (!lauf.importZeilen || o.weiter)) referenz = logik.referenz();
    }
    abschliessen(db, g, lauf, dialoge, std::move(referenz), o);
    if (ende && lauf.ergebnis) {
        ende->eingabe = std::make_shared<const std::string>(Berichtstext(lauf.bericht["Eingabe"]));
        ende->ergebnis = std::make_shared<const Margin::Ergebnis>(*lauf.ergebnis);
        lauf.endstand = std::make_shared<const Eingabeendstand>(std::move(*ende));
    }
    return lauf;
}

std::optional<Lauf> Zusatz_Rechnen(const QSqlDatabase& db, const Laufgrundlage& g,
                                   const Eingabeendstand& stand, const Arbeitsmappe& blatt,
                                   const Arbeitsmappe& zusatz, const Laufoptionen& o) {
    const Modellgedaechtnis gedaechtnis;
    Lauf lauf;
    AufzeichnendeDialoge dialoge(true);
    const Referenzstand gehalten{stand.referenz, g.stand.kalender};
    std::optional<Referenzdaten> referenz;
    {
        Eingabelogik logik(db, dialoge, &gehalten);
        logik.Threads_Setzen(o.threads);
        const Fehlermitschrift mitschrift(logik);
        blattEinlesen(logik, Positionen_Unter_Kopf(blatt, zusatz));
        lauf.datum = logik.zustand().Berechnungsdatum;
        lauf.gueltig = logik.Berechnung_Starten();
        // The held rows were read, dated and checked with the products as they are now; a
        // report or another price would have to be placed among theirs.
        if (!lauf.gueltig || !mitschrift.zeilen().empty() || !dialoge.meldungen().empty() ||
            logik.referenz().produkte() != stand.referenz.produkte())
            return std::nullopt;
        nummernFortsetzen(logik.tabelle(), stand.lfdNr);
        referenz = logik.referenz();
    }
    abschliessen(db, g, lauf, dialoge, std::move(referenz), o, &stand);
    return lauf;
}
