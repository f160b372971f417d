/*
 * Compares two recorded states table by table and reports the result as a Standvergleich, then as
 * text. Rows of a table are matched by a key built from chosen columns. vergleichen sorts the keys
 * into new, removed and changed-field lists. Staende_Vergleichen picks the key and the fields for
 * each known table. A few tables are compared only row by row in stored order.
 */
#include "history/Standvergleich.h"

#include <QHash>
#include <functional>

namespace {

using Schluessel = std::function<QString(const Standzeile&)>;

// Only the first row for a key is kept, so later duplicates in the same state are not compared.
QHash<QString, const Standzeile*> nachSchluessel(const std::vector<Standzeile>& zeilen,
                                                 const Schluessel& s) {
    QHash<QString, const Standzeile*> h;
    for (const Standzeile& z : zeilen)
        if (!h.contains(s(z))) h.insert(s(z), &z);
    return h;
}

// Keys in the order of the newer state, then the ones only the older has.
QStringList alleSchluessel(const std::vector<Standzeile>& alt, const std::vector<Standzeile>& neu,
                           const Schluessel& s) {
    // Example: old keys A, B and new keys B, C give C, B, A.
    QStringList k;
    QSet<QString> gesehen;
    for (const auto* zeilen : {&neu, &alt})
        for (const Standzeile& z : *zeilen)
            if (!gesehen.contains(s(z))) {
                gesehen.insert(s(z));
                k << s(z);
            }
    return k;
}

// Two rows differ in a field when their values differ: an empty value and a value differ, two
// numbers compare as numbers.
bool gleich(const QVariant& a, const QVariant& b) {
    // An empty value equals only another empty value, whatever the other side's type.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

// neu and entfernt hold keys. aenderungen holds one entry per differing field. geaenderteZeilen
// counts each differing row once, however many of its fields differ.
struct Zeilenvergleich {
    QStringList neu, entfernt;
    std::vector<Wertaenderung> aenderungen;
    int geaenderteZeilen = 0;
};

// felder empty: every column of the newer row but those the key is made of.
Zeilenvergleich vergleichen(const std::vector<Standzeile>& alt, const std::vector<Standzeile>& neu,
                            const Schluessel& s, const QStringList& felder = {},
                            const QStringList& ohne = {}) {
    Zeilenvergleich v;
    const auto a = nachSchluessel(alt, s);
    const auto n = nachSchluessel(neu, s);
    // A key present on one side only lands in neu or entfernt without any field comparison.
    for (const QString& k : alleSchluessel(alt, neu, s)) {
        const Standzeile* za = a.value(k);
        const Standzeile* zn = n.value(k);
        if (!za) {
            v.neu << k;
            continue;
        }
        if (!zn) {
            v.entfernt << k;
            continue;
        }
        bool geaendert = false;
        // Fields named in ohne are skipped, including when they come from the newer row's column
        // list.
        for (const QString& f : felder.isEmpty() ? zn->spalten : felder) {
            if (ohne.contains(f) || gleich(za->wert(f), zn->wert(f))) continue;
            v.aenderungen.push_back({k, f, za->wert(f), zn->wert(f)});
            geaendert = true;
        }
        if (geaendert) ++v.geaenderteZeilen;
    }
    return v;
}

// The key is trimmed and upper-cased, so " abc" and "ABC" match the same row. A missing or empty
// value gives the empty key.
Schluessel feld(const QString& f) {
    return [f](const Standzeile& z) { return z.wert(f).toString().trimmed().toUpper(); };
}

// The parts keep their places even when empty, so a split on the separator finds them again.
Schluessel felder(const QStringList& fs, QChar trenner = ' ') {
    return [fs, trenner](const Standzeile& z) {
        QStringList t;
        for (const QString& f : fs) t << z.wert(f).toString().trimmed().toUpper();
        return t.join(trenner);
    };
}

const std::vector<Standzeile>& zeilen(const Standinhalt& s, const QString& tabelle) {
    // A table missing from a state reads as empty, so all its rows count as new or removed.
    static const std::vector<Standzeile> keine;
    const auto it = s.constFind(tabelle);
    return it == s.cend() ? keine : *it;
}

std::vector<Klassenzaehlung> volaShiftsJeKlasse(const std::vector<Standzeile>& alt,
                                                const std::vector<Standzeile>& neu) {
    const QStringList punkt = {"marginklasse", "typ", "c_p", "days", "Mnes", "PriceMove"};
    // The six key columns are also excluded, so only the remaining columns can make a row count as
    // changed.
    const Zeilenvergleich v = vergleichen(alt, neu, felder(punkt, '|'), {}, punkt);
    QMap<QString, Klassenzaehlung> je;
    // Rows without a class hold for every class of their type, or for all.
    const auto klasse = [](const QString& schluessel) {
        const QStringList teile = schluessel.split('|');
        if (!teile[0].isEmpty()) return teile[0];
        return teile[1].isEmpty() ? QString("(all)") : "(type " + teile[1] + ")";
    };
    for (const QString& k : v.neu) ++je[klasse(k)].neu;
    for (const QString& k : v.entfernt) ++je[klasse(k)].entfernt;
    // A row with several changed fields is counted once for its class.
    QSet<QString> gezaehlt;
    for (const Wertaenderung& w : v.aenderungen)
        if (!gezaehlt.contains(w.schluessel)) {
            gezaehlt.insert(w.schluessel);
            ++je[klasse(w.schluessel)].geaendert;
        }
    std::vector<Klassenzaehlung> liste;
    // The map is ordered by class name, so the list is sorted, and only classes with some change
    // appear.
    for (auto it = je.begin(); it != je.end(); ++it) {
        it->klasse = it.key();
        liste.push_back(*it);
    }
    return liste;
}

QString text(const QVariant& v) {
    if (v.isNull()) return "-";
    // Fifteen significant digits, so a rounding difference can print the same on both sides.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

void aenderungenText(QStringList& t, const std::vector<Wertaenderung>& liste) {
    for (const Wertaenderung& w : liste)
        t << QString("  %1 %2: %3 -> %4").arg(w.schluessel, w.feld, text(w.alt), text(w.neu));
}

} // namespace

// True only when no part of the comparison holds anything.
bool Standvergleich::leer() const {
    return produkteNeu.isEmpty() && produkteEntfernt.isEmpty() && produkteGeaendert == 0 &&
           klassenNeu.isEmpty() && klassenEntfernt.isEmpty() && marginParameter.empty() &&
           volaShifts.empty() && risikofaktoren.empty() && zinsen.empty() && sonstige.isEmpty();
}

// Each block reads one table pair through tab, which hands out references into the two states or
// to the shared empty list.
Standvergleich Staende_Vergleichen(const Standinhalt& alt, const Standinhalt& neu) {
    Standvergleich v;
    const auto tab = [&](const QString& t) {
        return std::pair<const std::vector<Standzeile>&, const std::vector<Standzeile>&>(
            zeilen(alt, t), zeilen(neu, t));
    };
    {
        const auto [a, n] = tab("Produkt");
        const Zeilenvergleich p = vergleichen(a, n, feld("Produkt"));
        v.produkteNeu = p.neu;
        v.produkteEntfernt = p.entfernt;
        v.produkteGeaendert = p.geaenderteZeilen;
    }
    {
        const auto [a, n] = tab("MarginKlasse");
        const Zeilenvergleich k = vergleichen(a, n, feld("MarginKlasse"));
        v.klassenNeu = k.neu;
        v.klassenEntfernt = k.entfernt;
        v.marginParameter = k.aenderungen;
        // For groups only changed fields are reported; a group added or removed does not appear.
        const auto [ga, gn] = tab("MarginGruppe");
        for (const Wertaenderung& w : vergleichen(ga, gn, feld("MarginGruppe")).aenderungen)
            v.marginParameter.push_back(w);
    }
    {
        const auto [a, n] = tab("vola_shifts");
        v.volaShifts = volaShiftsJeKlasse(a, n);
    }
    {
        const auto [a, n] = tab("FPPARA");
        const Schluessel monat = felder({"MarginKlasse", "sMonat"});
        // Only Faktor is compared, under keys such as "CLASS MAR27" made of class and month.
        const Zeilenvergleich r = vergleichen(a, n, monat, {"Faktor"});
        const auto ha = nachSchluessel(a, monat);
        const auto hn = nachSchluessel(n, monat);
        v.risikofaktoren = r.aenderungen;
        // hn.value(k) is found because every key in r.neu comes from the newer state. The same
        // holds for ha with r.entfernt.
        for (const QString& k : r.neu)
            v.risikofaktoren.push_back({k, "Faktor", {}, hn.value(k)->wert("Faktor")});
        for (const QString& k : r.entfernt)
            v.risikofaktoren.push_back({k, "Faktor", ha.value(k)->wert("Faktor"), {}});
    }
    for (const QString& t : {QString("Zinsen"), QString("Waehrung")}) {
        const auto [a, n] = tab(t);
        for (const Wertaenderung& w :
             vergleichen(a, n, [](const Standzeile&) { return QString(); }).aenderungen)
            v.zinsen.push_back({t, w.feld, w.alt, w.neu});
    }
    for (const char* t : {"vola_shifts_index", "Feiertage", "Ampero", "Inflationsderivate_Termine",
                          "Konfigurationslisten"}) {
        const auto [a, n] = tab(t);
        int unterschiedlich = 0;
        // Rows are compared by position: old rows A, B, C against new A, X, B, C count three
        // differing rows.
        for (size_t i = 0; i < std::max(a.size(), n.size()); ++i)
            if (i >= a.size() || i >= n.size() || a[i].werte != n[i].werte) ++unterschiedlich;
        if (unterschiedlich > 0) v.sonstige.insert(t, unterschiedlich);
    }
    return v;
}

QStringList Vergleichstext(const Standvergleich& v, const QString& sprache) {
    const bool d = sprache == "d";
    // Any sprache other than "d" gives English.
    const auto t_ = [d](const char* englisch, const char* deutsch) {
        return QString::fromUtf8(d ? deutsch : englisch);
    };
    QStringList t;
    if (v.leer()) return {t_("No difference.", "Kein Unterschied.")};
    if (!v.produkteNeu.isEmpty())
        t << t_("Products added: ", "Neue Produkte: ") + v.produkteNeu.join(", ");
    if (!v.produkteEntfernt.isEmpty())
        t << t_("Products removed: ", "Entfernte Produkte: ") + v.produkteEntfernt.join(", ");
    if (v.produkteGeaendert > 0)
        t << t_("Products changed: ", "Geänderte Produkte: ") +
                 QString::number(v.produkteGeaendert);
    if (!v.klassenNeu.isEmpty())
        t << t_("Margin classes added: ", "Neue Margin-Klassen: ") + v.klassenNeu.join(", ");
    if (!v.klassenEntfernt.isEmpty())
        t << t_("Margin classes removed: ", "Entfernte Margin-Klassen: ") +
                 v.klassenEntfernt.join(", ");
    if (!v.marginParameter.empty()) {
        t << t_("Margin parameters:", "Margin-Parameter:");
        aenderungenText(t, v.marginParameter);
    }
    if (!v.volaShifts.empty()) {
        t << t_("Volatility shifts per class (added, removed, changed):",
                "Volatilitätsverschiebungen je Klasse (neu, entfernt, geändert):");
        for (const Klassenzaehlung& k : v.volaShifts)
            t << QString("  %1: %2, %3, %4")
                     .arg(k.klasse)
                     .arg(k.neu)
                     .arg(k.entfernt)
                     .arg(k.geaendert);
    }
    if (!v.risikofaktoren.empty()) {
        t << t_("Risk factors:", "Risikofaktoren:");
        aenderungenText(t, v.risikofaktoren);
    }
    if (!v.zinsen.empty()) {
        t << t_("Rates:", "Zinsen und Kurse:");
        aenderungenText(t, v.zinsen);
    }
    for (auto it = v.sonstige.cbegin(); it != v.sonstige.cend(); ++it)
        t << it.key() + ": " + QString::number(it.value()) +
                 t_(" rows differ", " Zeilen unterschiedlich");
    return t;
}
