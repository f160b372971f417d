#include "margin/Klassenlauf.h"

#include "margin/Klassenkontext.h"
#include "margin/Szenariolauf.h"
#include "margin/Vergleiche.h"
#include "store/Referenzdaten.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

namespace Margin {
namespace {

QHash<QString, std::vector<int>> zeilenJe(const std::vector<Berechnungszeile>& berechnung,
                                          QString Berechnungszeile::*spalte) {
    QHash<QString, std::vector<int>> je;
    for (size_t i = 0; i < berechnung.size(); ++i)
        if (!leer(berechnung[i].*spalte)) je[schluessel(berechnung[i].*spalte)].push_back(int(i));
    return je;
}

// One class key from its steps to its chart rows. The steps of the classes run first, each
// class on one thread (a class touches only its own rows); the valuations of all classes then
// go to the threads together, so that no core waits for the last valuations of a class; each
// class is finished as soon as its valuations are done, and its results are taken in dispatch
// order.
class Klassenrechnung {
public:
    Klassenrechnung(const Rechenumgebung& u, const Klassenauftrag& a,
                    std::vector<Berechnungszeile>& berechnung, std::vector<Ausgabe1Zeile>& ausgabe1)
        : auftrag_(a)
        , k_{u,
             berechnung,
             a.MK_neu,
             a.MarginKlasse,
             klasseOderLeer(u, a),
             gruppenfaktor(u, a),
             ausgabe1[a.ausgabe1],
             a.zeilen,
             {}} {
        for (auto schritt :
             {SopaWerteBerechnen, ShortCallsAbdecken, ShortPutsAbdecken, FuturesNetten,
              SpotMonthSpreads, BackMonthSpreads, NonSpreadFutures, OptionenMitFuturesAbdecken})
            schritt(k_);
        lauf_.emplace(k_);
        offen_ = lauf_->bewertungen();
    }

    size_t bewertungen() const { return lauf_->bewertungen(); }
    // Valuation i on any thread; the thread that does the class's last one finishes the class,
    // which touches only the class's own rows and results. A failure is kept and rethrown by
    // ergebnis, so that the first failing class in dispatch order ends the run, whatever the
    // threads did first. Returns false when this valuation failed.
    bool bewerten(size_t i) {
        bool gut = true;
        try {
            lauf_->bewerten(i);
        } catch (...) {
            festhalten(std::current_exception());
            gut = false;
        }
        erledigt(true);
        return gut;
    }
    // Counts a valuation that need not run because an earlier class failed.
    void auslassen() { erledigt(false); }

    // On the calling thread, in dispatch order: is the class finished? A class without
    // valuations is finished here.
    bool abgeschlossen() {
        if (bewertungen() == 0 && !fertig_.load(std::memory_order_acquire)) fertigstellen();
        return fertig_.load(std::memory_order_acquire);
    }
    std::vector<Ausgabe2Zeile> ergebnis() {
        if (fehler_) std::rethrow_exception(fehler_);
        return std::move(k_.ausgabe2);
    }

private:
    static const Klassensatz* klasseOderLeer(const Rechenumgebung& u, const Klassenauftrag& a) {
        static const Klassensatz leereKlasse;
        const Klassensatz* klasse = u.daten.referenz.klasse(a.MarginKlasse);
        return klasse ? klasse : &leereKlasse;
    }
    static double gruppenfaktor(const Rechenumgebung& u, const Klassenauftrag& a) {
        const Klassensatz* klasse = u.daten.referenz.klasse(a.MarginKlasse);
        const Gruppensatz* gruppe =
            klasse ? u.daten.referenz.gruppe(klasse->MarginGruppe) : nullptr;
        return gruppe ? gruppe->OffsetFaktor : 0;
    }

    void festhalten(std::exception_ptr fehler) {
        const std::lock_guard<std::mutex> sperre(schutz_);
        if (!fehler_) fehler_ = std::move(fehler);
    }

    void erledigt(bool fertigstellbar) {
        if (offen_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        if (fertigstellbar)
            fertigstellen();
        else
            fertig_.store(true, std::memory_order_release);
    }

    void fertigstellen() {
        try {
            if (!fehler_) {
                lauf_->abschliessen();
                if (!auftrag_.kassazeilen.empty()) {
                    AnleihenMargin(k_, auftrag_.kassazeilen);
                    AktienMargin(k_, auftrag_.kassazeilen);
                }
            }
        } catch (...) {
            festhalten(std::current_exception());
        }
        fertig_.store(true, std::memory_order_release);
    }

    const Klassenauftrag& auftrag_;
    Klassenkontext k_;
    std::optional<Szenariolauf> lauf_;
    std::atomic<size_t> offen_{0};
    std::atomic<bool> fertig_{false};
    std::mutex schutz_;
    std::exception_ptr fehler_;
};

} // namespace

std::vector<Klassenauftrag> Klassenauftraege(const std::vector<A_MKlasseZeile>& klassen,
                                             const std::vector<Ausgabe1Zeile>& ausgabe1,
                                             const std::vector<Berechnungszeile>& berechnung) {
    const auto jeSchluessel = zeilenJe(berechnung, &Berechnungszeile::MarginKlasse_NEU);
    const auto jeKlasse = zeilenJe(berechnung, &Berechnungszeile::MarginKlasse);
    QSet<QString> gesehen, kassaklassen;
    std::vector<Klassenauftrag> auftraege;
    for (const A_MKlasseZeile& k : klassen) {
        const QString s = schluessel(k.MK_neu);
        if (leer(k.MK_neu) || gesehen.contains(s)) continue;
        const auto zeile =
            std::find_if(ausgabe1.begin(), ausgabe1.end() - 1,
                         [&](const Ausgabe1Zeile& a) { return gleich(a.MK_neu, k.MK_neu); });
        if (zeile == ausgabe1.end() - 1) continue;
        gesehen.insert(s);
        Klassenauftrag a{
            k.MarginKlasse, k.MK_neu, size_t(zeile - ausgabe1.begin()), jeSchluessel.value(s), {}};
        if (!kassaklassen.contains(schluessel(k.MarginKlasse))) {
            kassaklassen.insert(schluessel(k.MarginKlasse));
            a.kassazeilen = jeKlasse.value(schluessel(k.MarginKlasse));
        }
        auftraege.push_back(std::move(a));
    }
    return auftraege;
}

std::vector<std::vector<Ausgabe2Zeile>>
KlassenBerechnen(const Rechenumgebung& u, const std::vector<Klassenauftrag>& auftraege,
                 std::vector<Berechnungszeile>& berechnung, std::vector<Ausgabe1Zeile>& ausgabe1,
                 const Fortschritt& fortschritt) {
    // The steps of the classes, each class on one thread. The classes before the first one
    // whose steps fail are still finished, in order, before its error.
    std::vector<std::unique_ptr<Klassenrechnung>> klassen(auftraege.size());
    std::vector<std::exception_ptr> schrittfehler(auftraege.size());
    u.parallelFuer(auftraege.size(), [&](size_t i) {
        try {
            u.abbruchPruefen();
            klassen[i] = std::make_unique<Klassenrechnung>(u, auftraege[i], berechnung, ausgabe1);
        } catch (...) {
            schrittfehler[i] = std::current_exception();
        }
    });
    const size_t ohneFehler = size_t(
        std::find_if(schrittfehler.begin(), schrittfehler.end(), [](auto& f) { return bool(f); }) -
        schrittfehler.begin());
    klassen.resize(ohneFehler);
    std::vector<size_t> beginn; // the first valuation of each class in the common numbering
    size_t bewertungen = 0;
    for (const auto& k : klassen) {
        beginn.push_back(bewertungen);
        bewertungen += k->bewertungen();
    }
    std::vector<std::vector<Ausgabe2Zeile>> alle;
    size_t fertig = 0;
    const auto abschliessen = [&] {
        for (; fertig < klassen.size() && klassen[fertig]->abgeschlossen(); ++fertig) {
            alle.push_back(klassen[fertig]->ergebnis());
            if (fortschritt) fortschritt(int(fertig) + 1, int(auftraege.size()));
        }
    };
    std::atomic<size_t> ersterFehler{klassen.size()};
    u.parallelFuer(
        bewertungen,
        [&](size_t i) {
            const size_t c =
                size_t(std::upper_bound(beginn.begin(), beginn.end(), i) - beginn.begin()) - 1;
            if (c > ersterFehler.load())
                klassen[c]->auslassen();
            else if (!klassen[c]->bewerten(i - beginn[c]))
                for (size_t f = ersterFehler.load();
                     c < f && !ersterFehler.compare_exchange_weak(f, c);) {
                }
        },
        abschliessen);
    abschliessen();
    if (ohneFehler < schrittfehler.size()) std::rethrow_exception(schrittfehler[ohneFehler]);
    return alle;
}

} // namespace Margin
