#include "batch/Margenzerlegung.h"

#include "calendar/Datumstext.h"
#include "history/Standinhalt.h"
#include "pricing/Modellgedaechtnis.h"
#include "store/Lesekopie.h"
#include "store/Sql.h"

#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using json = Berichtsjson;

// The columns of a position as a sheet gives it; what the calculation date derives from them
// (days, volatilities, amounts) is not the position.
const char* const kPositionsspalten[] = {"Produkte",   "Laufzeit",   "Handelstag", "SettlementDays",
                                         "Anzahl",     "Basispreis", "TradePrice", "LS",
                                         "ProduktArt", "BruttoNetto"};

Laufgrundlage grundlageMit(const QSqlDatabase& db, const std::optional<qint64>& stand) {
    if (stand) Referenzhistorie::einspielen(db, *stand);
    return Laufgrundlage::laden(db);
}

// The reference data a side calculates with, given to the tables for as long as it lives.
struct Datenstand {
    Transaktion rueckgaengig;
    Laufgrundlage g;
    Datenstand(const QSqlDatabase& db, const std::optional<qint64>& stand)
        : rueckgaengig(db)
        , g(grundlageMit(db, stand)) {}
};

Portfolioergebnis ausfuehren(const QSqlDatabase& db, const Laufgrundlage& g,
                             const Portfolioquelle& q, WasWaere w, const Laufoptionen& o) {
    return Portfolio_Ausfuehren(db, g, q, Stapeloptionen{std::move(w), o, false, false});
}

bool berechnet(const Portfolioergebnis& e) {
    return e.lauf && e.lauf->ergebnis;
}

// A saved portfolio keeps an empty choice as " " and an empty date as its blank text, a sheet
// as nothing: the same position either way.
json positionswert(const json& zeile, const char* spalte) {
    const json v = zeile.value(spalte, json());
    if (v.is_null()) return "";
    if (!v.is_string()) return v;
    const QString text = QString::fromStdString(v.get<std::string>()).trimmed();
    return Datumstext::istLeer(text) ? std::string() : text.toStdString();
}

bool gleichePositionen(const Lauf& a, const Lauf& b) {
    const json& x = a.bericht["Eingabe"];
    const json& y = b.bericht["Eingabe"];
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        for (const char* spalte : kPositionsspalten)
            if (positionswert(x[i], spalte) != positionswert(y[i], spalte)) return false;
    return true;
}

QStringList produkteVon(const Lauf& l) {
    QStringList codes;
    for (const json& zeile : l.bericht["Eingabe"])
        if (zeile.contains("Produkte") && zeile["Produkte"].is_string())
            codes << QString::fromStdString(zeile["Produkte"].get<std::string>()).trimmed();
    codes.removeDuplicates();
    return codes;
}

double zahl(const json& zeile, const char* name) {
    const auto it = zeile.find(name);
    return it == zeile.end() || !it->is_number() ? 0.0 : it->get<double>();
}

// The row of a list (Groups or Classes) whose key field holds the key, or null.
const json* zeileMit(const json& liste, const char* feld, const std::string& schluessel) {
    for (const json& z : liste)
        if (z.value(feld, json()) == json(schluessel)) return &z;
    return nullptr;
}

json stufen(const std::array<const json*, 5>& zeilen) {
    json werte = json::object();
    for (const char* zahlname : Zerlegungszahlen()) {
        std::array<double, 5> v{};
        for (size_t k = 0; k < zeilen.size(); ++k)
            v[k] = zeilen[k] ? zahl(*zeilen[k], zahlname) : 0.0;
        json f = {{"From", v[0]}};
        for (size_t s = 0; s < Schrittnamen().size(); ++s)
            f[Schrittnamen()[s]] = double(Cent(v[s + 1]) - Cent(v[s])) / 100.0;
        f["To"] = v[4];
        f["Difference"] = double(Cent(v[4]) - Cent(v[0])) / 100.0;
        werte[zahlname] = f;
    }
    return werte;
}

// The rows of one list in every result, keyed by feld: the new side's first, then those only
// the old side or a result between had.
json liste(const Margenzerlegung& z, const char* listenname, const char* feld,
           const std::vector<const char*>& beschreibung) {
    std::vector<std::string> schluessel;
    for (const int k : {4, 0, 1, 2, 3})
        for (const json& zeile : z.anforderungen[size_t(k)].value(listenname, json::array())) {
            const std::string s = zeile.value(feld, std::string());
            if (std::find(schluessel.begin(), schluessel.end(), s) == schluessel.end())
                schluessel.push_back(s);
        }
    json ergebnis = json::array();
    for (const std::string& s : schluessel) {
        std::array<const json*, 5> zeilen{};
        const json* neueste = nullptr;
        for (size_t k = 0; k < zeilen.size(); ++k) {
            const auto l = z.anforderungen[k].find(listenname);
            zeilen[k] = l == z.anforderungen[k].end() ? nullptr : zeileMit(*l, feld, s);
            if (zeilen[k]) neueste = zeilen[k];
        }
        json zeile = {{feld, s}};
        for (const char* b : beschreibung) zeile[b] = neueste->value(b, json());
        zeile.update(stufen(zeilen));
        ergebnis.push_back(zeile);
    }
    return ergebnis;
}

} // namespace

bool Margenzerlegung::vollstaendig() const {
    return berechnet(von) && berechnet(nach) && !gescheitert;
}

Margenzerlegung Marge_Zerlegen(const QSqlDatabase& db, const Zerlegungsseite& von,
                               const Zerlegungsseite& nach, const Laufoptionen& o) {
    // The sides and the results between them value what they share once.
    const Modellgedaechtnis gedaechtnis;
    Margenzerlegung z;
    Laufoptionen alt = o, neu = o;
    alt.preiseMerken = neu.preiseMerken = true;
    alt.stichtag = von.stichtag;
    neu.stichtag = nach.stichtag;
    {
        const Datenstand d(db, von.stand);
        z.von = ausfuehren(db, d.g, von.quelle, {}, alt);
    }
    const Datenstand d(db, nach.stand);
    z.nach = ausfuehren(db, d.g, nach.quelle, {}, neu);
    if (!berechnet(z.von) || !berechnet(z.nach)) return z;
    const Lauf& a0 = *z.von.lauf;
    const Lauf& a4 = *z.nach.lauf;
    z.geaendert = {von.stand != nach.stand, a0.datum != a4.datum,
                   !Gleiche_Preise(*a0.preise, *a4.preise, produkteVon(a0)),
                   !gleichePositionen(a0, a4)};
    z.anforderungen[0] = a0.bericht["MarginRequirement"];
    z.anforderungen[4] = a4.bericht["MarginRequirement"];
    // Results joined by steps whose input did not change are one; a run of them that holds a
    // side is that side's, else its first is calculated: the old positions on the new
    // reference data with the old prices held, at the new date from A2 on, with the new prices
    // from A3 on.
    alt.preiseMerken = false;
    for (int i = 0; i <= Margenzerlegung::kSchritte;) {
        int j = i;
        while (j < Margenzerlegung::kSchritte && !z.geaendert[size_t(j)]) ++j;
        json anforderung;
        if (i == 0)
            anforderung = z.anforderungen[0];
        else if (j == Margenzerlegung::kSchritte)
            anforderung = z.anforderungen[4];
        else {
            WasWaere w;
            w.gehaltenePreise = a0.preise;
            if (i >= 2) {
                w.datum = a4.datum;
                w.verfalleneEntfernen = true; // their margin goes with the time
            }
            if (i >= 3) w.neuePreise = a4.preise;
            Portfolioergebnis e = ausfuehren(db, d.g, von.quelle, std::move(w), alt);
            if (!berechnet(e)) {
                z.gescheitertBei = i;
                z.gescheitert = std::move(e);
                return z;
            }
            anforderung = e.lauf->bericht["MarginRequirement"];
        }
        for (int m = i; m <= j; ++m)
            if (m < Margenzerlegung::kSchritte || i > 0) // with nothing changed, A4 stays its own
                z.anforderungen[size_t(m)] = anforderung;
        i = j + 1;
    }
    return z;
}

Margenzerlegung Marge_Zerlegen(const QString& datei, const Zerlegungsseite& von,
                               const Zerlegungsseite& nach, const Laufoptionen& o) {
    const Lesekopie kopie(datei,
                          QString("QuilM_Zerlegung_%1").arg(quintptr(QThread::currentThreadId())));
    return Marge_Zerlegen(kopie.db(), von, nach, o);
}

QString Zerlegung_Fehlschlag(const Margenzerlegung& z) {
    const auto grund = [](const QString& was, const Portfolioergebnis& e) {
        if (!e.lauf) return was + ": " + e.grund;
        QString text = was + " was not calculated";
        if (!e.lauf->fehler.empty()) {
            const Fehlerzeile& f = e.lauf->fehler.front();
            text += QString(":\n[%1] Row %2 %3: %4")
                        .arg(f.Phase)
                        .arg(f.ZeilenNr)
                        .arg(f.ProdName, f.Beschreibung.trimmed());
        }
        for (const QString& h : e.lauf->hinweise) text += "\n" + h;
        return text;
    };
    if (!berechnet(z.von)) return grund("From (" + z.von.name + ")", z.von);
    if (!berechnet(z.nach)) return grund("To (" + z.nach.name + ")", z.nach);
    if (z.gescheitert) return grund(QString("A%1").arg(z.gescheitertBei), *z.gescheitert);
    return {};
}

json Zerlegung_Json(const Margenzerlegung& z, const QString& waehrung) {
    json schritte = json::array();
    for (size_t s = 0; s < Schrittnamen().size(); ++s)
        schritte.push_back({{"Step", Schrittnamen()[s]}, {"Changed", z.geaendert[s]}});
    std::array<const json*, 5> konto{};
    for (size_t k = 0; k < konto.size(); ++k) konto[k] = &z.anforderungen[k];
    return {
        {"Currency", waehrung.toStdString()},
        {"Steps", schritte},
        {"Account", stufen(konto)},
        {"Groups", liste(z, "Groups", "MarginGroup", {})},
        {"Classes", liste(z, "Classes", "MarginClassByMaturity", {"MarginGroup", "MarginClass"})}};
}

const std::array<const char*, 5>& Zerlegungszahlen() {
    static const std::array<const char*, 5> namen = {"TotalMargin", "PremiumMargin",
                                                     "CurrentLiquidatingMargin",
                                                     "FuturesSpreadMargin", "AdditionalMargin"};
    return namen;
}

const std::array<const char*, Margenzerlegung::kSchritte>& Schrittnamen() {
    static const std::array<const char*, Margenzerlegung::kSchritte> namen = {
        "ReferenceData", "Time", "Prices", "Positions"};
    return namen;
}

long long Cent(double betrag) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", betrag);
    std::string ziffern;
    for (const char* c = text; *c; ++c)
        if (*c != '.') ziffern += *c;
    return std::stoll(ziffern);
}
