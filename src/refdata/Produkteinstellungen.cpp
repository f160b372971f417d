/*
 * Runs the products window on the Stammdaten grid over Produkt, one tab per product type.
 * artWaehlen loads the rows of one type. versteckt and gezeigt derive the visible columns from the
 * type's row in the visibility table, while einfuegen and the post fill in the type's fixed
 * values. Each post passes through vorDemBuchen, which checks the future/option flag and the key,
 * computes TickValue for derivatives and normalises coupon and dividend dates. exportieren writes
 * one sheet per type with its own column list.
 */
#include "refdata/Produkteinstellungen.h"

#include "calendar/Datumstext.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "shell/Tabellenblatt.h"
#include "store/Produktarten.h"
#include "store/Sql.h"

#include <QSqlQuery>

namespace {

using Zelle = Arbeitsmappe::Zelle;

// The columns whose visibility depends on the type, and per type: 1 shown, 0 hidden, - left
// as it was, s shown in the coupon form of the date style.
const QStringList kTypspalten = {"Art",           "O_F",        "TickSize",  "Multiplikator",
                                 "OPM",           "LZB",        "Laufzeit",  "Kupontermin",
                                 "Kupontermin_e", "Kuponhoehe", "Dividende", "DividendenTage"};

// Each string has one character per entry of kTypspalten, in the same order; an unknown type gives
// an empty string, which marks no column.
QString sichtbarkeit(const QString& art) {
    static const QHash<QString, QString> tabelle = {
        {"A", "011101100011"}, {"I", "011101100000"}, {"X", "011101100011"}, {"Z", "011111100000"},
        {"N", "011111100000"}, {"D", "011111100000"}, {"R", "011111100000"}, {"P", "011101000000"},
        {"V", "011111-00000"}, {"W", "001101100000"}, {"B", "0000000ss100"}, {"E", "000000000011"}};
    return tabelle.value(art);
}

// Per tab type: field, value, field, value …
QVariantList vorgaben(const QString& art) {
    // Types not listed get only their Art.
    static const QHash<QString, QVariantList> tabelle = {
        {"B", {"Art", "B", "O_F", " "}},
        {"E", {"Art", "E", "O_F", " "}},
        {"A", {"Art", "A", "OPM", "CRA"}},
        {"I", {"Art", "I", "OPM", "BS"}},
        {"D", {"Art", "D", "LZB", "L"}},
        {"P", {"Art", "P", "O_F", "F", "LZB", "O"}},
        {"W", {"Art", "W", "LZB", "S", "O_F", "F"}}};
    return tabelle.value(art, {"Art", art});
}

// The exported columns of a type, with the kind of cell.
enum class Zellart { Text, Zahl, Ganzzahl, MitLeerzeichen, Textformat };
struct Exportspalte {
    QString feld;
    Zellart art = Zellart::Text;
};

// Starts with the four columns every type has and appends by type. Type A, for instance, gets O_F,
// TickSize, Multiplikator and Laufzeit, then Waehrung, then Dividende and DividendenTage: eleven
// columns in all.
std::vector<Exportspalte> exportspalten(const QString& art, const QString& datumsstil) {
    std::vector<Exportspalte> s = {{"Produkt"}, {"ISIN"}, {"Produktbezeichnung"}, {"MarginKlasse"}};
    const auto dazu = [&](std::initializer_list<Exportspalte> weitere) {
        s.insert(s.end(), weitere.begin(), weitere.end());
    };
    const Exportspalte tick{"TickSize", Zellart::Zahl};
    const Exportspalte multiplikator{"Multiplikator", Zellart::Zahl};
    const Exportspalte laufzeit{"Laufzeit", Zellart::Ganzzahl};
    const Exportspalte dividende{"Dividende", Zellart::Zahl};
    const Exportspalte dividendentag{"DividendenTage", Zellart::MitLeerzeichen};
    if (art == "V") dazu({tick, multiplikator, laufzeit, {"Waehrung"}});
    if (art == "P") dazu({{"O_F"}, tick, multiplikator, {"Waehrung"}});
    // These string tests match single-letter types; R is in the first string but not the second,
    // so its currency comes from the line for R.
    if (QString("ZNDIXAR").contains(art)) dazu({{"O_F"}, tick, multiplikator, laufzeit});
    if (QString("ZNDIXA").contains(art)) dazu({{"Waehrung"}});
    if (art == "X" || art == "A") dazu({dividende, dividendentag});
    if (art == "E") dazu({{"Waehrung"}, dividende, dividendentag});
    if (art == "R") dazu({{"LZB"}, {"Waehrung"}});
    // A bond exports only the coupon field of the current date style.
    if (art == "B")
        dazu({{"Kuponhoehe", Zellart::Zahl},
              {datumsstil == "e" ? "Kupontermin_e" : "Kupontermin", Zellart::Textformat},
              {"Waehrung"}});
    return s;
}

Zelle exportzelle(const QVariant& wert, Zellart art) {
    switch (art) {
    case Zellart::Zahl:
        return Zelle::alsZahl(wert.toDouble());
    case Zellart::Ganzzahl:
        return Zelle::alsZahl(double(wert.toLongLong()));
    case Zellart::MitLeerzeichen:
        return Zelle::alsText(" " + wert.toString());
    case Zellart::Textformat: {
        Zelle z = Zelle::alsText(wert.toString());
        // The "@" number format marks the cell as text in spreadsheet formats.
        z.zahlenformat = "@";
        return z;
    }
    case Zellart::Text:
        break;
    }
    return Zelle::alsText(wert.toString());
}

} // namespace

// TickValue is loaded and written with the row though it is not among the grid's columns; the post
// computes it.
Produkteinstellungen::Produkteinstellungen(QSqlDatabase db, Dialoge& dialoge)
    : Stammdaten(std::move(db), dialoge, "Produkt", QStringList(spalten()) << "TickValue",
                 "Produkt") {
    t_.vorDemBuchen = [this](int zeile) { return vorDemBuchen(zeile); };
}

const QStringList& Produkteinstellungen::arten() {
    static const QStringList a = {"B", "R", "E", "A", "I", "D", "X", "N", "Z", "P", "V", "W"};
    return a;
}

const QStringList& Produkteinstellungen::spalten() {
    static const QStringList s = {
        "Produkt",     "ISIN",         "Produktbezeichnung", "MarginKlasse",
        "Art",         "O_F",          "TickSize",           "Multiplikator",
        "OPM",         "LZB",          "Laufzeit",           "DaysUntilSettelment",
        "Kuponhoehe",  "Waehrung",     "Dividende",          "DividendenTage",
        "Kupontermin", "Kupontermin_e"};
    return s;
}

void Produkteinstellungen::artWaehlen(int tab) {
    // An out-of-range tab is clamped to the first or last type.
    tab_ = std::clamp(tab, 0, int(arten().size()) - 1);
    // Rows load filtered by type, ignoring case, and ordered by product key.
    t_.laden("Art = ? COLLATE NOCASE", {art()}, "Produkt");
}

QSet<QString> Produkteinstellungen::versteckt(const QString& datumsstil) const {
    // DaysUntilSettelment is hidden for every type.
    QSet<QString> s = {"DaysUntilSettelment"};
    const QString regel = sichtbarkeit(art());
    for (int i = 0; i < kTypspalten.size() && i < regel.size(); ++i) {
        const bool englisch = datumsstil == "e";
        // An 's' column is hidden unless it matches the date style: with style "e" Kupontermin
        // hides and Kupontermin_e shows, and with any other style the reverse. Type B's
        // "0000000ss100" thus shows Kuponhoehe and one coupon field and hides the rest of
        // kTypspalten.
        const bool versteckt =
            regel[i] == '0' || (regel[i] == 's' && (kTypspalten[i] == "Kupontermin") == englisch);
        if (versteckt) s << kTypspalten[i];
    }
    return s;
}

QSet<QString> Produkteinstellungen::gezeigt(const QString& datumsstil) const {
    QSet<QString> s = {"Produkt", "ISIN", "Produktbezeichnung", "MarginKlasse", "Waehrung"};
    const QSet<QString> aus = versteckt(datumsstil);
    const QString regel = sichtbarkeit(art());
    for (int i = 0; i < kTypspalten.size() && i < regel.size(); ++i)
        if (regel[i] != '-' && !aus.contains(kTypspalten[i])) s << kTypspalten[i];
    return s;
}

QString Produkteinstellungen::laufzeitTitel(const QString& sprache) const {
    const bool deutsch = sprache == "d";
    if (art() == "W") return deutsch ? "Einführungsjahr" : "Year of Launch";
    return deutsch ? "Laufzeit" : "Contract Month";
}

void Produkteinstellungen::vorgabenSetzen(int zeile) {
    const QVariantList v = vorgaben(art());
    // Forces the type's fixed values into the row again at each post, whatever was typed.
    for (int i = 0; i + 1 < v.size(); i += 2) t_.setzen(zeile, v[i].toString(), v[i + 1]);
}

int Produkteinstellungen::einfuegen() {
    // A new row starts with the type's fixed values already filled in.
    return t_.einfuegen(vorgaben(art()));
}

QStringList Produkteinstellungen::marginKlassen() const {
    QStringList k;
    QSqlQuery q =
        Sql::ausfuehren(t_.db(), "SELECT MarginKlasse FROM MarginKlasse ORDER BY MarginKlasse");
    while (q.next()) k << q.value(0).toString();
    return k;
}

bool Produkteinstellungen::vorDemBuchen(int zeile) {
    const QString of = t_.text(zeile, "O_F");
    // An empty flag or a single blank passes, as do O and F in either case.
    if (!of.isEmpty() && of != " " && of.toUpper() != "O" && of.toUpper() != "F") {
        d_.Hinweis_Zeigen(MeldungsArt::Fehler,
                          "Bitte geben Sie in dem Feld \"F / O\"  ein \"F\" für einen Future oder "
                          "ein \"O\" für eine Option ein.");
        return false;
    }
    // A refused key leaves the row in edit, as every refusal here does.
    if (!schluesselPruefen(zeile, 19, 20)) return false;
    // For a derivative, TickValue = Multiplikator × TickSize: 10 and 0.5 give 5.
    if (Produktarten::IstDerivatTyp(t_.text(zeile, "Art")))
        t_.setzen(zeile, "TickValue",
                  t_.wert(zeile, "Multiplikator").toDouble() *
                      t_.wert(zeile, "TickSize").toDouble());
    vorgabenSetzen(zeile);
    if (art() == "B" && !kuponterminPruefen(zeile)) return false;
    if ((art() == "E" || art() == "A" || art() == "X") && !dividendenterminPruefen(zeile))
        return false;
    // LZB is stored without surrounding blanks.
    t_.setzen(zeile, "LZB", t_.text(zeile, "LZB").trimmed());
    // Type E without a margin class is still posted, after message 20.
    if (art() == "E" && t_.text(zeile, "MarginKlasse").trimmed().isEmpty())
        d_.Fehlermeldung_Zeigen(20);
    // Set on each accepted post.
    geaendert_ = true;
    return true;
}

// The coupon day and month in the field of the date style; both fields are kept alike, so a
// bond keeps its coupon date whichever date style reads it.
bool Produkteinstellungen::kuponterminPruefen(int zeile) {
    const bool englisch = Programm::instanz().datumsstil == "e";
    const QString text = t_.text(zeile, englisch ? "Kupontermin_e" : "Kupontermin");
    // The positions follow the style's text: "dd.MM." puts the day at 0 and the month at 3, and
    // "MM/dd/" the reverse.
    const QString tag = text.mid(englisch ? 3 : 0, 2).trimmed();
    const QString monat = text.mid(englisch ? 0 : 3, 2).trimmed();
    // A coupon date missing its day or month passes unchanged.
    if (tag.isEmpty() || monat.isEmpty()) return true;
    // The date is built in the year of the calculation date only to check it.
    QDate termin(Programm::instanz().Berechnungsdatum.year(), monat.toInt(), tag.toInt());
    // 29 February becomes 28 February after message 68 whatever the year, so "29.02." is stored as
    // "28.02." and "02/28/".
    if (tag == "29" && monat.toInt() == 2) {
        d_.Fehlermeldung_Zeigen(68);
        termin = QDate(Programm::instanz().Berechnungsdatum.year(), 2, 28);
    } else if (!termin.isValid()) {
        d_.Fehlermeldung_Zeigen(63);
        return false;
    }
    // Both fields are written from the same date: "15.03." gives "15.03." and "03/15/".
    t_.setzen(zeile, "Kupontermin", termin.toString("dd.MM."));
    t_.setzen(zeile, "Kupontermin_e", termin.toString("MM/dd/"));
    return true;
}

bool Produkteinstellungen::dividendenterminPruefen(int zeile) {
    const QString text = t_.text(zeile, "DividendenTage");
    // An empty dividend day passes without a check.
    if (Datumstext::istLeer(text)) return true;
    const auto termin = Datumstext::lesen(text, Programm::instanz().datumstextStil());
    if (!termin) {
        d_.Fehlermeldung_Zeigen(63);
        return false;
    }
    // A past dividend day only warns; the post goes on.
    if (*termin < Programm::instanz().Berechnungsdatum) d_.Fehlermeldung_Zeigen(67);
    return true;
}

void Produkteinstellungen::kaskade(const QString& produkt) {
    Sql::ausfuehren(t_.db(), "DELETE FROM Eingabe WHERE Produkte = ? COLLATE NOCASE", {produkt});
}

int Produkteinstellungen::suchen(QString& text) {
    // The caller's text is changed in place: "dax*" becomes "DAX".
    text = text.toUpper().remove('*');
    // The product key is searched first, then the name; both are prefix matches ignoring case over
    // the rows loaded.
    int treffer = t_.suchen(text, "Produkt");
    if (treffer < 0) treffer = t_.suchen(text, "Produktbezeichnung");
    if (treffer < 0) d_.Spezialfehler_Zeigen(suchmeldung(), text);
    return treffer;
}

Arbeitsmappe Produkteinstellungen::exportieren() const {
    const IniDatei labels(Programm::instanz().labeldatei);
    const QString stil = Programm::instanz().datumsstil;
    Arbeitsmappe m;
    // Counts down from the second-to-last type, so W, the last entry of arten(), gets no sheet.
    for (int tab = int(arten().size()) - 2; tab >= 0; --tab) { // no weather sheet
        const QString a = arten()[tab];
        Tabellenblatt blatt;
        blatt.titel =
            labels.text("Allgemein", QString("L_Produktgruppe_%1").arg(tab + 1), a).left(30);
        const std::vector<Exportspalte> spalten = exportspalten(a, stil);
        for (const Exportspalte& s : spalten) {
            // The class column takes its title from the label QuilM_NEU.
            const QString schluessel = s.feld == "MarginKlasse" ? "QuilM_NEU" : s.feld;
            blatt.spaltentitel << (s.feld == "Laufzeit"
                                       ? (Programm::instanz().sprache == "d" ? "Laufzeit"
                                                                             : "Contract Month")
                                       : labels.text("Einstellungen_Produkte", "TAB_" + schluessel,
                                                     s.feld));
        }
        QStringList felder;
        for (const Exportspalte& s : spalten) felder << s.feld;
        // Each sheet reads all products of its type from the table, not the rows loaded in the
        // grid.
        QSqlQuery q = Sql::ausfuehren(t_.db(),
                                      "SELECT " + felder.join(", ") +
                                          " FROM Produkt WHERE Art = ? COLLATE NOCASE ORDER BY "
                                          "rowid",
                                      {a});
        while (q.next()) {
            std::vector<Zelle> zeile;
            for (int i = 0; i < int(spalten.size()); ++i)
                zeile.push_back(exportzelle(q.value(i), spalten[size_t(i)].art));
            blatt.zeilen.push_back(std::move(zeile));
        }
        // A new sheet is added before each sheet is written.
        m.blattHinzufuegen();
        blatt.schreiben(m);
    }
    return m;
}
