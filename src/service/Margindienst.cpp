/*
 * Answers the margin service's requests: each public method but status and liste runs its work
 * inside beantworten, which turns an Abweisung or one of the known error types into an answer with
 * "ok" false and a status. Calculations run through Rechenwerk::ausfuehren on a worker's workplace
 * within optionen_.frist, and held portfolios live in Verwahrung, where halten stores a calculated
 * result and holen, liste, loeschen and wasWaere read or remove it. A what-if reuses the held
 * answer as its base when it would be calculated alike, and then Dienstantwort::text splices the
 * held, already written text into the body instead of writing it again.
 */
#include "service/Margindienst.h"

#include "batch/Stapellauf.h"
#include "batch/Vergleichsbericht.h"
#include "service/Positionsanfrage.h"
#include "shell/Programmversion.h"
#include "store/DatenbankFehler.h"

#include <QRegularExpression>

namespace {

using json = Berichtsjson;

const char* const kXlsx = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// Always in UTC with milliseconds, so times from different zones compare as text.
std::string iso(const QDateTime& zeit) {
    return zeit.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// A status with its reason, thrown inside a request and answered.
struct Abweisung {
    int status;
    std::string grund;
};

// 1 to 100 characters from letters, digits, '.', '_' and '-'; anything else is answered 400 before
// Verwahrung is asked.
void namePruefenOderAbweisen(const QString& name) {
    static const QRegularExpression erlaubt("^[A-Za-z0-9._-]{1,100}$");
    if (!erlaubt.match(name).hasMatch())
        throw Abweisung{400, "A portfolio name has 1 to 100 letters, digits, '.', '_' or '-'"};
}

Abweisung nichtGehalten(const QString& name) {
    return {404, "No portfolio named " + name.toStdString() + " is held"};
}

Abweisung schonGehalten(const QString& name) {
    return {409,
            "A portfolio named " + name.toStdString() + " is held already (replace=1 replaces it)"};
}

// An empty currency means EUR; otherwise three letters are required and are upper-cased, so "usd"
// becomes "USD".
QString waehrungVon(const Dienstanfrage& a) {
    static const QRegularExpression code("^[A-Za-z]{3}$");
    if (a.waehrung.isEmpty()) return "EUR";
    if (!code.match(a.waehrung).hasMatch())
        throw Abweisung{400, "currency must be a currency code of three letters"};
    return a.waehrung.toUpper();
}

// The positions sheet of the body: JSON, or a whole sheet by its media type.
Arbeitsmappe blattVon(const Dienstanfrage& a) {
    // The media type picks the reader: xlsx and CSV bodies go through Blatt_Aus_Daten, and an
    // empty type or application/json through Json_Lesen and Portfolioblatt; any other type is
    // answered 415.
    if (a.inhaltsart == kXlsx) return Blatt_Aus_Daten(a.koerper, false);
    if (a.inhaltsart == "text/csv") return Blatt_Aus_Daten(a.koerper, true);
    if (a.inhaltsart.empty() || a.inhaltsart == "application/json")
        return Portfolioblatt(Json_Lesen(a.koerper));
    throw Abweisung{415, "The body is application/json, text/csv or " + std::string(kXlsx)};
}

// A request's trees spread over every core, so that a lone request is answered sooner; requests
// at once share the cores as their threads do.
Stapeloptionen laufoptionen(const Dienstanfrage& a, const QString& waehrung) {
    Stapeloptionen o;
    o.lauf.waehrung = waehrung;
    o.lauf.erklaeren = a.erklaeren;
    o.lauf.threads = 0;
    return o;
}

// The status of a run's result, and why it is no success.
Dienstantwort antwortAus(const Portfolioergebnis& e, json inhalt) {
    // Without a run there is only the reason the input was refused, answered as 400.
    if (!e.lauf) return Margindienst::fehler(400, e.grund.toStdString());
    // An exit code other than 1 is a calculated result and answers 200 with the body as given.
    if (e.exitcode() != 1) return {200, std::move(inhalt)};
    // When a base run exists and failed, its reason is given, since a failed base leaves nothing
    // to compare; otherwise the main run's reason.
    const Lauf& l = e.basis && e.basis->exitcode() == 1 ? *e.basis : *e.lauf;
    inhalt["ok"] = false;
    inhalt["Grund"] = "Not calculated: " + Nicht_Gerechnet_Grund(l);
    return {422, std::move(inhalt)};
}

// Berechnungsdatum is empty and TotalMargin null when the stored report lacks them.
json gehaltenJson(const GehaltenesPortfolio& p) {
    return {{"Portfolio", p.name.toStdString()},
            {"Gespeichert", iso(p.gespeichert)},
            {"Waehrung", p.waehrung.toStdString()},
            {"Berechnungsdatum", p.ergebnis.value("Berechnungsdatum", "")},
            {"TotalMargin", p.ergebnis.value(json::json_pointer("/MarginRequirement/TotalMargin"),
                                             json(nullptr))}};
}

} // namespace

// Only references are kept: the watcher, the workers and the store must outlive the service.
Margindienst::Margindienst(const Standwaechter& waechter, Rechenwerk& werk, Verwahrung& verwahrung,
                           Dienstoptionen optionen)
    : waechter_(waechter)
    , werk_(werk)
    , verwahrung_(verwahrung)
    , optionen_(optionen) {}

namespace {

// Linear search; the first member of that name wins, nullptr when there is none.
const std::string* textVon(const Dienstantwort::Texte& texte, const std::string& name) {
    for (const auto& [n, t] : texte)
        if (n == name) return t.get();
    return nullptr;
}

// The array text `vorne` with the elements of the array text `hinten` after its own.
void reihenAnfuegen(std::string& t, const std::string& vorne, const std::string& hinten) {
    // Splices two JSON array texts: "[1,2]" and "[3]" give "[1,2,3]" by dropping vorne's closing
    // bracket, adding a comma and dropping hinten's opening bracket. An empty side gives the other
    // unchanged.
    if (hinten == "[]") {
        t += vorne;
    } else if (vorne == "[]") {
        t += hinten;
    } else {
        t.append(vorne, 0, vorne.size() - 1).append(1, ',');
        t.append(hinten, 1);
    }
}

} // namespace

// Written member by member, the pieces of text appended as they are: a held answer is half a
// megabyte.
std::string Dienstantwort::text() const {
    // Bodies that are not objects have nothing to splice and are written whole.
    if (!inhalt.is_object()) return Berichtstext(inhalt) + '\n';
    std::string t(1, '{');
    size_t texte = 0;
    for (const Texte* liste : {&voran, &anhang})
        for (const auto& [name, wert] : *liste) texte += wert->size();
    // 1 << 18 is 262 144 bytes on top of the prewritten texts.
    t.reserve(texte + (size_t{1} << 18)); // and room for the body's own, smaller members
    const auto glied = [&](const std::string& name) {
        // t starts as "{", so a comma goes before every member but the first.
        if (t.size() > 1) t += ',';
        t.append(Berichtstext(name)).append(1, ':');
    };
    for (const auto& [name, wert] : inhalt.items()) {
        glied(name);
        // Only an array member that voran names gets prewritten elements in front of its own.
        const std::string* vorne = wert.is_array() ? textVon(voran, name) : nullptr;
        if (vorne)
            reihenAnfuegen(t, *vorne, Berichtstext(wert));
        else
            t += Berichtstext(wert);
    }
    // The members of anhang follow all of inhalt's, in their list order, each written as stored.
    for (const auto& [name, wert] : anhang) {
        glied(name);
        t += *wert;
    }
    t += "}\n";
    return t;
}

Dienstantwort Margindienst::fehler(int status, const std::string& grund) {
    return {status, json{{"ok", false}, {"Grund", grund}}};
}

// Abweisung gives its own status; Anfragegrenze 413, Anfragefehler 400, Zeitueberschreitung 503
// and DatenbankFehler 500, each with the exception's text as reason.
template <class F> Dienstantwort Margindienst::beantworten(F&& antwort) const {
    try {
        return antwort();
    } catch (const Abweisung& a) {
        return fehler(a.status, a.grund);
    } catch (const Anfragegrenze& f) {
        return fehler(413, f.what());
    } catch (const Anfragefehler& f) {
        return fehler(400, f.what());
    } catch (const Zeitueberschreitung& f) {
        return fehler(503, f.what());
    } catch (const DatenbankFehler& f) {
        return fehler(500, f.what());
    }
}

Dienstantwort Margindienst::status() const {
    // The stand is fetched once, so every field of "Referenzdaten" describes the same stand.
    const auto s = waechter_.aktuell();
    return {200,
            {{"ok", true},
             {"Version", Programmversion().toStdString()},
             {"Referenzdaten",
              {{"Stand", s->nummer()},
               {"DBVersion", s->dbVersion().toStdString()},
               {"Dateiaenderung", iso(s->dateiGeaendert())},
               {"LetztesUpdate", s->letztesUpdate()
                                     ? json(s->letztesUpdate()->toString(Qt::ISODate).toStdString())
                                     : json(nullptr)},
               {"Gelesen", iso(s->gelesen())}}},
             {"Portfolios", verwahrung_.anzahl()},
             {"Arbeiter", werk_.arbeiter()}}};
}

// The options are copied per run to carry the worker's abort flag; the stand number written out is
// that of the worker's stand, the one the run actually used.
Portfolioergebnis Margindienst::rechnen(const Portfolioquelle& q, const Stapeloptionen& o,
                                        quint64* stand) const {
    return werk_.ausfuehren(
        [&](const Arbeitsplatz& p, const std::atomic<bool>& abbruch) {
            Stapeloptionen mitAbbruch = o;
            mitAbbruch.lauf.abbruch = &abbruch;
            if (stand) *stand = p.stand->nummer();
            return Portfolio_Ausfuehren(p.db, p.stand->grundlage(), q, mitAbbruch);
        },
        optionen_.frist);
}

// With basisGilt, a worker on the held portfolio's stand first tries Zusatz_Ausfuehren against the
// remembered end of its input; when that gives no result, the whole sheet is run without
// comparison, the held answer serving as base. Otherwise the run keeps o.vergleichen and
// calculates its own base.
Portfolioergebnis Margindienst::wasWaereRechnen(const GehaltenesPortfolio& h,
                                                const Stapeloptionen& o, bool basisGilt) const {
    return werk_.ausfuehren(
        [&](const Arbeitsplatz& p, const std::atomic<bool>& abbruch) {
            Stapeloptionen mitAbbruch = o;
            mitAbbruch.lauf.abbruch = &abbruch;
            const Laufgrundlage& g = p.stand->grundlage();
            if (basisGilt && h.stand == p.stand->nummer()) {
                if (h.endstand)
                    if (auto e =
                            Zusatz_Ausfuehren(p.db, g, h.name, *h.endstand, h.blatt, mitAbbruch))
                        return std::move(*e);
                mitAbbruch.vergleichen = false;
            }
            // The sheet is copied only for a run as a whole.
            const Portfolioquelle q{
                h.name, {}, false, std::make_shared<const Arbeitsmappe>(h.blatt)};
            return Portfolio_Ausfuehren(p.db, g, q, mitAbbruch);
        },
        optionen_.frist);
}

// blattVon is called before waehrungVon, so an unreadable body is answered before a bad currency.
Dienstantwort Margindienst::margin(const Dienstanfrage& a) const {
    return beantworten([&] {
        const Portfolioquelle q{{}, {}, false, std::make_shared<const Arbeitsmappe>(blattVon(a))};
        const Portfolioergebnis e = rechnen(q, laufoptionen(a, waehrungVon(a)));
        // Without a run the report is empty; antwortAus then answers 400 with the reason.
        return antwortAus(e, e.lauf ? e.lauf->bericht : json());
    });
}

Dienstantwort Margindienst::halten(const QString& name, const Dienstanfrage& a) {
    return beantworten([&] {
        namePruefenOderAbweisen(name);
        // Looked up before the run, so a name held already is refused without calculating;
        // vorhanden also chooses 200 over 201.
        const bool vorhanden = verwahrung_.holen(name) != nullptr;
        if (vorhanden && !a.ersetzen) throw schonGehalten(name);
        auto blatt = std::make_shared<const Arbeitsmappe>(blattVon(a));
        const QString waehrung = waehrungVon(a);
        // The day is taken before the run, and wasWaere compares it with today to decide whether
        // the held answer is still a base.
        const QDate tag = QDate::currentDate();
        quint64 stand = 0;
        Stapeloptionen o = laufoptionen(a, waehrung);
        // Keeps where the input ended, which a what-if needs to read added positions on their own.
        o.lauf.endstandMerken = true;
        const Portfolioergebnis e = rechnen({name, {}, false, blatt}, o, &stand);
        Dienstantwort antwort = antwortAus(e, e.lauf ? e.lauf->bericht : json());
        // A portfolio that was refused or not calculated is answered and not held.
        if (antwort.status != 200) return antwort;
        GehaltenesPortfolio p{name, *blatt, waehrung, e.lauf->bericht,
                              QDateTime::currentDateTimeUtc()};
        p.stand = stand;
        p.tag = tag;
        p.erklaert = a.erklaeren;
        p.endstand = e.lauf->endstand;
        // Another request may have held the name meanwhile.
        if (!verwahrung_.ablegen(p, a.ersetzen)) throw schonGehalten(name);
        json inhalt = gehaltenJson(p);
        // Members of the report overwrite same-named members from gehaltenJson.
        inhalt.update(p.ergebnis);
        return Dienstantwort{vorhanden ? 200 : 201, inhalt};
    });
}

// A valid name not held is answered 404.
Dienstantwort Margindienst::holen(const QString& name) const {
    return beantworten([&] {
        namePruefenOderAbweisen(name);
        const auto p = verwahrung_.holen(name);
        if (!p) throw nichtGehalten(name);
        json inhalt = gehaltenJson(*p);
        inhalt.update(p->ergebnis);
        return Dienstantwort{200, inhalt};
    });
}

// Listed in the order Verwahrung::alle gives, with each portfolio's summary and not its report.
Dienstantwort Margindienst::liste() const {
    json portfolios = json::array();
    for (const auto& p : verwahrung_.alle()) portfolios.push_back(gehaltenJson(*p));
    return {200, {{"ok", true}, {"Portfolios", portfolios}}};
}

Dienstantwort Margindienst::loeschen(const QString& name) {
    return beantworten([&] {
        namePruefenOderAbweisen(name);
        // entfernen reports whether the name was held; a name not held answers 404.
        if (!verwahrung_.entfernen(name)) throw nichtGehalten(name);
        return Dienstantwort{200, {{"ok", true}, {"Portfolio", name.toStdString()}}};
    });
}

Dienstantwort Margindienst::wasWaere(const QString& name, const Dienstanfrage& a) const {
    return beantworten([&] {
        namePruefenOderAbweisen(name);
        const auto gehalten = verwahrung_.holen(name);
        if (!gehalten) throw nichtGehalten(name);
        // Checked after the lookup, so a name not held is answered 404 before a wrong media type
        // 415.
        if (!a.inhaltsart.empty() && a.inhaltsart != "application/json")
            throw Abweisung{415, "A what-if is application/json"};
        Stapeloptionen o = laufoptionen(a, gehalten->waehrung);
        o.wasWaere = WasWaere_Lesen(Json_Lesen(a.koerper));
        o.vergleichen = true;
        // The held answer is the base while it would be calculated alike: on its stand, on its
        // day (a sheet without a date is calculated at today's) and explained as asked now.
        const bool basisGilt =
            gehalten->tag == QDate::currentDate() && gehalten->erklaert == a.erklaeren;
        Portfolioergebnis e = wasWaereRechnen(*gehalten, o, basisGilt);
        // A run without its own base means the held answer is the base.
        const bool ohneBasis = e.lauf && !e.basis;
        // portfolioJson takes the reports out of e; its runs and exit code stay usable below.
        json inhalt = portfolioJson(std::move(e)); // e keeps all but its reports
        Dienstantwort antwort;
        // A run with its own base, or a failed one, goes through antwortAus as is; a failed run
        // without base gets the held result appended as its base.
        if (!ohneBasis || e.exitcode() == 1) {
            if (ohneBasis) basisAnfuegen(inhalt, gehalten->ergebnis);
            antwort = antwortAus(e, std::move(inhalt));
        } else {
            // The held answer is the base, as basisAnfuegen places it: last.
            inhalt["Vergleich"] = vergleichJson(gehalten->ergebnis, inhalt);
            antwort = antwortAus(e, std::move(inhalt));
            antwort.anhang.emplace_back("Basis", gehalten->ergebnisText);
        }
        // The rows of the held input go in front of the "Eingabe" array, as prewritten text.
        if (e.lauf && e.lauf->eingabeVorher)
            antwort.voran.emplace_back("Eingabe", e.lauf->eingabeVorher);
        return antwort;
    });
}
