/*
 * Runs a margin calculation. laden reads a Berechnungsdaten once and shares it as const, rechnen
 * derives every result table from it without touching the database, and schreiben stores them.
 * rechnen goes in a fixed order: rows sorted and completed, classes and groups built, volatility
 * shifts chosen, each class computed or taken over from an earlier result, Ausgabe1 converted to
 * the output currency, then groups summed and scenarios picked. The Dialoge wrappers turn the
 * calculation's own failures into a message and an empty result.
 */
#include "margin/Berechnungslauf.h"
#include "pricing/Modellgedaechtnis.h"

#include "calendar/DatumQt.h"
#include "margin/BerechnungVorbereiten.h"
#include "margin/Berechnungsfehler.h"
#include "margin/Gesamtwerte.h"
#include "margin/KlassenAufbauen.h"
#include "margin/VolaShiftsVorbereiten.h"
#include "pricing/Rechenfehler.h"
#include "shell/Dialoge.h"
#include "shell/Programm.h"

namespace Margin {

Berechnungslauf Berechnungslauf::laden(const QSqlDatabase& db, const QDate& berechnungsdatum,
                                       const QString& ausgabewaehrung) {
    // The program's date style and language are read here, on the loading thread, and stay fixed
    // for every rechnen on this run.
    return Berechnungslauf(std::make_shared<const Berechnungsdaten>(
        BerechnungsdatenLesen(db, ausQDate(berechnungsdatum), ausgabewaehrung,
                              Programm::instanz().datumstextStil(), Programm::instanz().sprache)));
}

Berechnungslauf Berechnungslauf::laden(const QSqlDatabase& db, const QDate& berechnungsdatum,
                                       const QString& ausgabewaehrung,
                                       const Berechnungsgrundlage& grundlage,
                                       Referenzdaten referenz,
                                       std::vector<Berechnungszeile> vorangehend) {
    return Berechnungslauf(std::make_shared<const Berechnungsdaten>(BerechnungsdatenLesen(
        db, ausQDate(berechnungsdatum), ausgabewaehrung, Programm::instanz().datumstextStil(),
        Programm::instanz().sprache, grundlage, std::move(referenz), std::move(vorangehend))));
}

namespace {

// The class keys of the run, those `vorher` leaves unchanged taken over, and their state kept.
void klassenBerechnen(const Rechenumgebung& u, const Ergebnis* vorher,
                      const Fortschritt& fortschritt, Ergebnis& e) {
    auto klassen = std::make_shared<Klassenstaende>();
    klassen->auftraege = Klassenauftraege(e.A_MKlasse, e.Ausgabe1, e.Berechnung);
    const std::vector<Klassenauftrag>& auftraege = klassen->auftraege;
    const Klassenuebernahme uebernahme(vorher, auftraege, e.Berechnung);
    klassen->zeilenJeKlasse = uebernahme.zeilenJeKlasse();
    std::vector<Klassenauftrag> zuRechnen;
    for (size_t i = 0; i < auftraege.size(); ++i)
        if (!uebernahme.uebernommen(i)) zuRechnen.push_back(auftraege[i]);
    std::vector<std::vector<Ausgabe2Zeile>> gerechnet =
        KlassenBerechnen(u, zuRechnen, e.Berechnung, e.Ausgabe1, fortschritt);
    // Thousands of chart rows: placed once, without the vector growing under them.
    size_t zeilen = 0;
    // The order of auftraege sets the layout of Ausgabe2. gerechnet holds one part per class not
    // taken over, in zuRechnen's order, so both loops must walk auftraege the same way and advance
    // k only for computed classes.
    for (size_t i = 0, k = 0; i < auftraege.size(); ++i)
        zeilen += uebernahme.uebernommen(i) ? uebernahme.diagrammzeilen(i) : gerechnet[k++].size();
    e.Ausgabe2.reserve(zeilen);
    for (size_t i = 0, k = 0; i < auftraege.size(); ++i) {
        // ausgabe2Beginn gets one start per class plus the final end, so class i's chart rows are
        // [beginn[i], beginn[i+1]). For example, parts of 10, 0 and 5 rows give 0, 10, 10, 15.
        klassen->ausgabe2Beginn.push_back(e.Ausgabe2.size());
        if (uebernahme.uebernommen(i)) {
            uebernahme.uebernehmen(i, e);
        } else {
            std::vector<Ausgabe2Zeile>& teil = gerechnet[k++];
            e.Ausgabe2.insert(e.Ausgabe2.end(), teil.begin(), teil.end());
        }
    }
    klassen->ausgabe2Beginn.push_back(e.Ausgabe2.size());
    // This copy is taken before WaehrungUmrechnen runs in rechnen, so the kept Ausgabe1 is the one
    // before currency conversion.
    klassen->ausgabe1 = e.Ausgabe1;
    e.Klassen = std::move(klassen);
}

} // namespace

Ergebnis Berechnungslauf::rechnen(const Fortschritt& fortschritt, const std::atomic<bool>* abbruch,
                                  int threads, const Ergebnis* vorher) const {
    const Modellgedaechtnis gedaechtnis;
    Ergebnis e;
    // The result shares the loaded data, so the data its rows refer to stays alive after the
    // Berechnungslauf is gone.
    e.daten = daten_;
    // The row order must be settled first, because class building, the shift choice and the class
    // computations all read e.Berechnung.
    e.Berechnung = BerechnungVorbereiten(*daten_, vorher ? &vorher->Berechnung : nullptr);
    Klassenaufbau klassen = KlassenAufbauen(daten_->Eingabe, e.Berechnung, daten_->referenz);
    VolaShiftsAuswahl shifts = VolaShiftsVorbereiten(
        e.Berechnung, daten_->vola_shifts, daten_->vola_shifts_index,
        vorher ? std::optional<VolaShiftsVorher>(
                     {vorher->vola_shifts_tmp, vorher->vola_shifts_berechnung})
               : std::nullopt);
    e.A_MKlasse = std::move(klassen.A_MKlasse);
    e.Ausgabe1 = std::move(klassen.Ausgabe1);
    e.KlassenListe = std::move(klassen.KlassenListe);
    e.GruppenListe = std::move(klassen.GruppenListe);
    e.Informationsfenster = shifts.optionen;
    e.vola_shifts_tmp = std::move(shifts.vola_shifts_tmp);
    e.vola_shifts_berechnung = std::move(shifts.vola_shifts_berechnung);
    // Built only after vola_shifts_berechnung has been moved into e, and built from e's own
    // members.
    const Rechenumgebung u(*daten_, e.Berechnung, e.vola_shifts_berechnung, abbruch, threads);
    klassenBerechnen(u, vorher, fortschritt, e);
    WaehrungUmrechnen(e.Ausgabe1, *daten_, e.Berechnung);
    Szenariowahl wahl = GruppenUndSummen(e.Ausgabe1, e.GruppenListe);
    e.Szenarien = std::move(wahl.Szenarien);
    e.SzenarioJeKlasse = std::move(wahl.SzenarioJeKlasse);
    return e;
}

Ergebnis Berechnen(const QSqlDatabase& db, const QDate& berechnungsdatum,
                   const QString& ausgabewaehrung, const Fortschritt& fortschritt,
                   const std::atomic<bool>* abbruch) {
    const Berechnungslauf lauf = Berechnungslauf::laden(db, berechnungsdatum, ausgabewaehrung);
    Ergebnis e = lauf.rechnen(fortschritt, abbruch);
    // Reached only when rechnen returns. A throw on the way skips the write and leaves the tables
    // as they were.
    Berechnungslauf::schreiben(db, e);
    return e;
}

namespace {

// A calculation that cannot finish is told through the dialogs; an abort is silent.
template <class F> std::optional<Ergebnis> mitMeldungen(Dialoge& dialoge, F&& berechnung) {
    try {
        return berechnung();
    } catch (const Berechnungsfehler& f) {
        dialoge.Hinweis_Zeigen(MeldungsArt::Fehler, f.text());
    } catch (const Rechenfehler& f) {
        dialoge.Hinweis_Zeigen(MeldungsArt::Fehler, QString::fromUtf8(f.what()));
    } catch (const Berechnungsabbruch&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<Ergebnis> Berechnen(const QSqlDatabase& db, const QDate& berechnungsdatum,
                                  const QString& ausgabewaehrung, Dialoge& dialoge,
                                  const Fortschritt& fortschritt,
                                  const std::atomic<bool>* abbruch) {
    return mitMeldungen(dialoge, [&] {
        return Berechnen(db, berechnungsdatum, ausgabewaehrung, fortschritt, abbruch);
    });
}

std::optional<Ergebnis> Rechnen(const Berechnungslauf& lauf, Dialoge& dialoge,
                                const Fortschritt& fortschritt, const std::atomic<bool>* abbruch,
                                int threads, const Ergebnis* vorher) {
    // Unlike Berechnen, the result is not written.
    return mitMeldungen(dialoge,
                        [&] { return lauf.rechnen(fortschritt, abbruch, threads, vorher); });
}

} // namespace Margin
