/*
 * Holds the full schema of a database file as a list of tables with typed columns, built once, and
 * brings a file up to it. Tables that are missing are created, tables that already exist get only
 * the columns they lack, and then the indexes are added. Nothing is dropped or retyped, so an
 * older file keeps its rows. All the steps run inside one transaction, and bestaetigen is reached
 * only when every step succeeded.
 */
#include "store/Schema.h"

#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QSet>
#include <QSqlQuery>

namespace Schema {
namespace {

using T = Typ;

// Produces columns from von to bis inclusive. For example, ("Zinssatz_", 1, 17) gives Zinssatz_1
// to Zinssatz_17, which is 17 columns. The result is empty when von is greater than bis.
std::vector<Spalte> nummeriert(const QString& stamm, int von, int bis, Typ typ) {
    std::vector<Spalte> s;
    for (int i = von; i <= bis; ++i) s.push_back({stamm + QString::number(i), typ});
    return s;
}

// The plain column and its three volatility scenario columns.
std::vector<Spalte> mitSzenarien(const QString& name) {
    // For example, TotalMargin gives TotalMargin, TotalMargin_vsup, TotalMargin_vsneutral and
    // TotalMargin_vsdown, in that order.
    return {{name, T::Zahl},
            {name + "_vsup", T::Zahl},
            {name + "_vsneutral", T::Zahl},
            {name + "_vsdown", T::Zahl}};
}

// Joins the parts in the order given. Column order in CREATE TABLE therefore follows the order
// written in aufbauen.
std::vector<Spalte> verbunden(std::initializer_list<std::vector<Spalte>> teile) {
    std::vector<Spalte> alle;
    for (const auto& teil : teile) alle.insert(alle.end(), teil.begin(), teil.end());
    return alle;
}

// The four tables vola_shifts, vola_shifts_index, vola_shifts_berechnung and
// vola_shifts_berechnung2 all take these nine columns, so a change here changes all four.
std::vector<Spalte> volaShiftSpalten() {
    return {{"typ", T::Text},      {"marginklasse", T::Text}, {"c_p", T::Text},
            {"days", T::Ganzzahl}, {"Mnes", T::Zahl},         {"PriceMove", T::Zahl},
            {"Vola_Up", T::Zahl},  {"Vola_Neutral", T::Zahl}, {"Vola_Down", T::Zahl}};
}

// Tables are created in the order they are pushed here. A column entry whose third value is true
// gets COLLATE NOCASE in spaltenDefinition, so its comparisons ignore case.
std::vector<Tabelle> aufbauen() {
    std::vector<Tabelle> t;
    // These columns are the ones Referenzdaten::produktAus reads. The 20 Preis_Faelligkeit columns
    // sit between DividendenTage and Sonderfall, and Produkt and MarginKlasse are the two columns
    // that ignore case.
    t.push_back({"Produkt", verbunden({{{"Produkt", T::Text, true},
                                        {"ISIN", T::Text},
                                        {"Produktbezeichnung", T::Text},
                                        {"MarginKlasse", T::Text, true},
                                        {"Art", T::Text},
                                        {"O_F", T::Text},
                                        {"TickSize", T::Zahl},
                                        {"TickValue", T::Zahl},
                                        {"Multiplikator", T::Zahl},
                                        {"OPM", T::Text},
                                        {"LZB", T::Text},
                                        {"Laufzeit", T::Ganzzahl},
                                        {"DaysUntilSettelment", T::Zahl},
                                        {"Kupontermin", T::Text},
                                        {"Kupontermin_e", T::Text},
                                        {"Faelligkeit", T::Text},
                                        {"Kuponhoehe", T::Zahl},
                                        {"Waehrung", T::Text},
                                        {"SOPA_Faktor", T::Zahl},
                                        {"Underlying", T::Text},
                                        {"AktPreis", T::Zahl},
                                        {"UnderlyingPrice", T::Zahl},
                                        {"Dividende", T::Zahl},
                                        {"DividendenTage", T::Text}},
                                       nummeriert("Preis_Faelligkeit_", 1, 20, T::Zahl),
                                       {{"Sonderfall", T::Ganzzahl},
                                        {"Geloescht", T::Text},
                                        {"MATURITY_SWITCH", T::Text}}})});
    // MarginKlasse and MarginGruppe ignore case, matching the case-insensitive look-ups of
    // Referenzdaten.
    t.push_back({"MarginKlasse",
                 {{"MarginKlasse", T::Text, true},
                  {"MarginGruppe", T::Text, true},
                  {"MarginParameter", T::Zahl},
                  {"ParameterArt", T::Text},
                  {"SpotMonthSpread", T::Zahl},
                  {"BackMonthSpread", T::Zahl},
                  {"Basispreisabstand", T::Zahl}}});
    // The key column ignores case and gets a unique index below when the data allows it.
    t.push_back({"MarginGruppe", {{"MarginGruppe", T::Text, true}, {"OffsetFaktor", T::Zahl}}});
    // This gives 20 columns: the 17 numbered rates followed by the three named ones.
    t.push_back({"Zinsen", verbunden({nummeriert("Zinssatz_", 1, 17, T::Zahl),
                                      {{"Zinssatz_EONIA", T::Zahl},
                                       {"Zinssatz_RAIRU", T::Zahl},
                                       {"Zinssatz_RAIRD", T::Zahl}}})});
    {
        // Creates one REAL column per currency code. Referenzdaten turns each non-null one into a
        // rate, so adding a code here makes a new rate available.
        std::vector<Spalte> w;
        for (const char* c :
             {"EUR", "AUD", "CHF", "DEM", "DKK", "GBP", "HKG", "JPY", "NOK", "SEK", "SGD", "USD"})
            w.push_back({c, T::Zahl});
        t.push_back({"Waehrung", w});
    }
    // Index is an Autonummer column. If Feiertage already exists without it, it is added later as
    // a plain INTEGER.
    t.push_back({"Feiertage",
                 {{"Index", T::Autonummer},
                  {"Dat", T::Datum},
                  {"Datum", T::Text},
                  {"Beschreibung", T::Text}}});
    // This table has no case-insensitive column and no index.
    t.push_back({"Inflationsderivate_Termine", {{"Termin", T::Datum}, {"O_F", T::Text}}});
    // Only PRODUCT_ID ignores case. It and LETZTER_HT make up the idxBy_HT index.
    t.push_back({"Ampero",
                 {{"MARKET", T::Text},
                  {"PRODUCT_ID", T::Text, true},
                  {"EXPIRY_YEAR", T::Ganzzahl},
                  {"EXPIRY_MONTH", T::Ganzzahl},
                  {"FIRST_TRADING_DATE", T::Datum},
                  {"EXPIRY_DATE", T::Datum},
                  {"FIRST_DELIVERY_DATE", T::Datum},
                  {"LAST_DELIVERY_DATE", T::Datum},
                  {"BEGIN_BOM_SETTLEMENT", T::Datum},
                  {"DELIVERY_DAYS", T::Ganzzahl},
                  {"CONTRACT_SIZE", T::Ganzzahl},
                  {"BEGIN_EMF", T::Datum},
                  {"DELIVERY_WEEK", T::Text},
                  {"UL_PRODUCT_ID", T::Text},
                  {"UL_EXPIRY_YEAR", T::Ganzzahl},
                  {"UL_EXPIRY_MONTH", T::Ganzzahl},
                  {"LETZTER_HT", T::Datum},
                  {"Anzeigetext", T::Text}}});
    t.push_back({"vola_shifts", volaShiftSpalten()});
    t.push_back({"vola_shifts_index", volaShiftSpalten()});
    // Its MarginKlasse ignores case and gets a plain index, so one class may have many rows.
    t.push_back({"FPPARA",
                 {{"MarginKlasse", T::Text, true},
                  {"Jahr", T::Ganzzahl},
                  {"Monat", T::Ganzzahl},
                  {"sMonat", T::Text},
                  {"Faktor", T::Zahl},
                  {"LZIndex", T::Ganzzahl}}});

    // Products is the only column here that ignores case.
    const std::vector<Spalte> eingabe = {{"LfdNr", T::Ganzzahl},
                                         {"Typ", T::Text},
                                         {"EAIBXZ", T::Text},
                                         {"Produkte", T::Text, true},
                                         {"Prod_Bezeichnung", T::Text},
                                         {"MarginGruppe", T::Text},
                                         {"MarginKlasse", T::Text},
                                         {"O_F", T::Text},
                                         {"LS", T::Text},
                                         {"ProduktArt", T::Text},
                                         {"Laufzeit", T::Text},
                                         {"Laufzeit_Tage", T::Zahl},
                                         {"Laufzeit_Tage_2", T::Zahl},
                                         {"Laufzeit_Tage_3", T::Zahl},
                                         {"LaufzeitIndex", T::Ganzzahl},
                                         {"letzterHT", T::Datum},
                                         {"Basispreis", T::Zahl},
                                         {"Anzahl", T::Zahl},
                                         {"TradePrice", T::Zahl},
                                         {"AktuellerPreis", T::Zahl},
                                         {"ImplVola", T::Zahl},
                                         {"Handelstag", T::Text},
                                         {"SettlementDays", T::Text},
                                         {"BruttoNetto", T::Text},
                                         {"Stueckzinsen", T::Zahl},
                                         {"Betrag", T::Zahl},
                                         {"OffenePositionen", T::Zahl}};
    // The same vector is used for Eingabe as it is built above.
    t.push_back({"Eingabe", eingabe});
    // Name ignores case and gets a unique index when the data allows one.
    t.push_back({"Speichern_1", {{"Name", T::Text, true}, {"Datum", T::Datum}}});
    // SpeicherName may repeat across rows, so its index below is plain rather than unique.
    t.push_back({"Speichern_2", verbunden({{{"SpeicherName", T::Text, true},
                                            {"LfdNr", T::Ganzzahl},
                                            {"Produkte", T::Text, true},
                                            {"MarginGruppe", T::Text},
                                            {"MarginKlasse", T::Text},
                                            {"Typ", T::Text},
                                            {"O_F", T::Text},
                                            {"LS", T::Text},
                                            {"ProduktArt", T::Text},
                                            {"TradePrice", T::Zahl},
                                            {"ImplVola", T::Zahl},
                                            {"SettlementDays", T::Text},
                                            {"Handelstag", T::Text},
                                            {"Laufzeit", T::Text},
                                            {"Laufzeit_Tage", T::Zahl},
                                            {"Basispreis", T::Zahl},
                                            {"Anzahl", T::Zahl},
                                            {"BruttoNetto", T::Text},
                                            {"Stueckzinsen", T::Zahl},
                                            {"Betrag", T::Zahl},
                                            {"AktuellerPreis", T::Zahl},
                                            {"OffenePositionen", T::Zahl},
                                            {"EAIBXZ", T::Text},
                                            {"LaufzeitIndex", T::Ganzzahl},
                                            {"Laufzeit_Tage_2", T::Zahl},
                                            {"Laufzeit_Tage_3", T::Zahl}},
                                           nummeriert("Preis_Faelligkeit_", 1, 20, T::Zahl),
                                           {{"UnderlyingPrice", T::Zahl}}})});
    // Nummer, Art and Zusatz keep what produced a row, beside its text.
    t.push_back({"FehlerP",
                 {{"LfdNr", T::Autonummer},
                  {"ZeilenNr", T::Ganzzahl},
                  {"ProdName", T::Text},
                  {"Beschreibung", T::Text},
                  {"Nummer", T::Ganzzahl},
                  {"Art", T::Text},
                  {"Zusatz", T::Text}}});

    // Berechnung has no column marked for case-insensitive comparison.
    t.push_back({"Berechnung",
                 {{"LfdNr", T::Ganzzahl},
                  {"MarginGruppe", T::Text},
                  {"MarginKlasse", T::Text},
                  {"TradePrice", T::Zahl},
                  {"AktuellerPreis", T::Zahl},
                  {"ProduktArt", T::Text},
                  {"O_F", T::Text},
                  {"LS", T::Text},
                  {"Produkte", T::Text},
                  {"Laufzeit", T::Text},
                  {"Laufzeit_Tage", T::Zahl},
                  {"Laufzeit_Tage_2", T::Zahl},
                  {"Laufzeit_Tage_3", T::Zahl},
                  {"Basispreis", T::Zahl},
                  {"Anzahl", T::Zahl},
                  {"ImplVola", T::Zahl},
                  {"BruttoNetto", T::Text},
                  {"Stueckzinsen", T::Zahl},
                  {"Betrag", T::Zahl},
                  {"Typ", T::Text},
                  {"SettlementDays", T::Text},
                  {"OffenePositionen", T::Zahl},
                  {"LaufzeitIndex", T::Ganzzahl},
                  {"letzterHT", T::Datum},
                  {"Prod_Neu", T::Text},
                  {"Akt_Preis_Neu", T::Zahl},
                  {"MarginKlasse_NEU", T::Text},
                  {"SopaWert", T::Zahl},
                  {"SopaWert_up", T::Zahl},
                  {"SopaWert_neutral", T::Zahl},
                  {"SopaWert_down", T::Zahl}}});
    // Long and Short are created from this single vector, so their columns always match. Nr is
    // their autonumber key.
    const std::vector<Spalte> bein = {
        {"Nr", T::Autonummer},      {"LfdNr", T::Ganzzahl},  {"OffenePositionen", T::Ganzzahl},
        {"Laufzeit_Tage", T::Zahl}, {"Basispreis", T::Zahl}, {"Basispreis_String", T::Text},
        {"Laufzeit", T::Text}};
    // Long takes the column list built above.
    t.push_back({"Long", bein});
    // Short takes the same column list.
    t.push_back({"Short", bein});
    t.push_back({"A_MKlasse",
                 {{"MarginKlasse", T::Text},
                  {"MK_neu", T::Text},
                  {"MarginGruppe", T::Text},
                  {"Art", T::Text}}});
    // Ausgabe1 ends with five groups of four scenario columns, 20 in all, followed by
    // TotalMargin_Gruppe.
    t.push_back({"Ausgabe1", verbunden({{{"LfdNr", T::Autonummer},
                                         {"MarginGruppe", T::Text},
                                         {"MarginKlasse", T::Text},
                                         {"MK_neu", T::Text},
                                         {"AnzSpot", T::Ganzzahl},
                                         {"AnzBack", T::Ganzzahl},
                                         {"AnzNonSpread", T::Ganzzahl},
                                         {"AnzSOPA", T::Ganzzahl},
                                         {"SummeSpot", T::Zahl},
                                         {"SummeBAck", T::Zahl},
                                         {"D_LVA_Long", T::Zahl},
                                         {"D_LVA_Short", T::Zahl},
                                         {"PremiumMargin", T::Zahl},
                                         {"CurrentLiquidatingMargin", T::Zahl},
                                         {"FutureSpreadMargin", T::Zahl},
                                         {"AdditionalMargin_Future", T::Zahl}},
                                        mitSzenarien("AdditionalMargin_UP"),
                                        mitSzenarien("AdditionalMargin_Down"),
                                        mitSzenarien("AdditionalMargin"),
                                        mitSzenarien("TotalMargin"),
                                        mitSzenarien("AdditionalMargin_Gruppe"),
                                        {{"TotalMargin_Gruppe", T::Zahl}}})});
    // Ausgabe2 has no autonumber key and no case-insensitive column.
    t.push_back({"Ausgabe2",
                 {{"Klasse", T::Text},
                  {"Zaehler", T::Ganzzahl},
                  {"IntervallZaehler", T::Zahl},
                  {"MarginGruppe", T::Text},
                  {"MarginKlasse", T::Text},
                  {"MarginKlasse_NEU", T::Text},
                  {"Prod_Neu", T::Text},
                  {"Bezeichnung", T::Text},
                  {"Art", T::Text},
                  {"O_F", T::Text},
                  {"LS", T::Text},
                  {"ProduktArt", T::Text},
                  {"Laufzeit", T::Text},
                  {"Akt_Preis_Neu", T::Zahl},
                  {"Basispreis", T::Zahl},
                  {"Rechenkurs", T::Zahl},
                  {"Rechenkurs2", T::Zahl},
                  {"xWert", T::Zahl},
                  {"xWert_up", T::Zahl},
                  {"xWert_neutral", T::Zahl},
                  {"xWert_down", T::Zahl},
                  {"yWert", T::Zahl},
                  {"yWert2", T::Zahl},
                  {"SopaWert", T::Zahl},
                  {"SopaWert_up", T::Zahl},
                  {"SopaWert_neutral", T::Zahl},
                  {"SopaWert_down", T::Zahl},
                  {"Szenario", T::Text},
                  {"Vola_Up_neu", T::Zahl},
                  {"Vola_Neutral_neu", T::Zahl},
                  {"Vola_Down_neu", T::Zahl},
                  {"MATURITY_SWITCH", T::Text},
                  {"MATURITY_Factor", T::Zahl},
                  {"LZIndex", T::Ganzzahl}}});
    // The column is spelled Margingruppe here. Column names are compared without case, so this
    // would clash with a column named MarginGruppe in the same table.
    t.push_back(
        {"Szenarien", {{"Margingruppe", T::Text}, {"Szenario", T::Text}, {"Summe", T::Zahl}}});
    // These five columns differ from those of the four tables built with volaShiftSpalten.
    t.push_back({"vola_shifts_tmp",
                 {{"typ", T::Text},
                  {"marginklasse", T::Text},
                  {"ProduktArt", T::Text},
                  {"laufzeit_tage", T::Ganzzahl},
                  {"days", T::Ganzzahl}}});
    t.push_back({"vola_shifts_berechnung", volaShiftSpalten()});
    t.push_back({"vola_shifts_berechnung2", volaShiftSpalten()});
    // Each row carries LZB, LZIndex and the expiry as a date and as day, month and year.
    t.push_back({"Laufzeiten",
                 {{"LZB", T::Text},
                  {"Gruppe", T::Zahl},
                  {"LZIndex", T::Ganzzahl},
                  {"VerfallDatum", T::Datum},
                  {"VerfallMonatTxt", T::Text},
                  {"Tag", T::Ganzzahl},
                  {"Monat", T::Ganzzahl},
                  {"Jahr", T::Ganzzahl},
                  {"LZ_Tage", T::Zahl}}});
    // No column here ignores case and no index is made.
    t.push_back({"U_Produkt_Bonds",
                 {{"MarginGruppe", T::Text},
                  {"PlusMinus", T::Text},
                  {"OffSetFaktor", T::Zahl},
                  {"MarginKlasse", T::Text},
                  {"ISIN", T::Text},
                  {"ParameterArt", T::Text},
                  {"Parameter", T::Zahl},
                  {"Waehrung", T::Text},
                  {"DCML", T::Text},
                  {"ExchangeRate", T::Zahl},
                  {"DataBond", T::Text},
                  {"STL_Period", T::Zahl}}});
    // Holds pairs of list name and value.
    t.push_back({"Konfigurationslisten", {{"Liste", T::Text}, {"Wert", T::Text}}});
    // "Alle" or "Derivate": what the file holds (see Datenbankart.h).
    t.push_back({"Datenbankart", {{"Produkte", T::Text}}});
    // The returned vector is kept by tabellen() as a static.
    return t;
}

// Maps each column type to an SQLite type. Datum is stored as TEXT, just like Text. Autonummer
// brings its own primary key clause, so each table here has at most one such column.
QString spaltenDefinition(const Spalte& s) {
    QString typ;
    switch (s.typ) {
    case T::Text:
        typ = "TEXT";
        break;
    case T::Datum:
        typ = "TEXT";
        break;
    case T::Zahl:
        typ = "REAL";
        break;
    case T::Ganzzahl:
        typ = "INTEGER";
        break;
    case T::Autonummer:
        typ = "INTEGER PRIMARY KEY AUTOINCREMENT";
        break;
    }
    // For example, {"Produkt", Text, true} gives "Produkt" TEXT COLLATE NOCASE. Quoting the name
    // keeps names that are SQL words, such as Index, usable.
    return QString("\"%1\" %2%3").arg(s.name, typ, s.ohneGrossKlein ? " COLLATE NOCASE" : "");
}

QSet<QString> vorhandeneSpalten(const QSqlDatabase& db, const QString& tabelle) {
    QSet<QString> namen;
    QSqlQuery info = Sql::ausfuehren(db, QString("PRAGMA table_info(\"%1\")").arg(tabelle));
    while (info.next()) namen.insert(info.value(1).toString().toLower());
    return namen;
}

void tabelleAnlegen(const QSqlDatabase& db, const Tabelle& t) {
    QStringList spalten;
    // Each column is written in the order of the table's list.
    for (const Spalte& s : t.spalten) spalten << spaltenDefinition(s);
    // The column definitions are joined with commas inside the parentheses.
    Sql::ausfuehren(db, QString("CREATE TABLE \"%1\" (%2)").arg(t.name, spalten.join(", ")));
}

void tabelleVervollstaendigen(const QSqlDatabase& db, const Tabelle& t,
                              const QSet<QString>& vorhanden) {
    // Goes through the schema's columns only. Columns the file has beyond the schema are left
    // alone.
    for (const Spalte& s : t.spalten) {
        // The lower-cased comparison means a stored laufzeit_tage counts as Laufzeit_Tage, so
        // SQLite is never asked for a duplicate column.
        if (vorhanden.contains(s.name.toLower())) continue;
        Spalte neu = s;
        // Rows already in the table get NULL in the added column, and its COLLATE NOCASE setting
        // is kept.
        if (neu.typ == T::Autonummer) neu.typ = T::Ganzzahl; // SQLite adds no key columns later
        Sql::ausfuehren(
            db, QString("ALTER TABLE \"%1\" ADD COLUMN %2").arg(t.name, spaltenDefinition(neu)));
    }
}

// A unique index that existing duplicate rows prevent becomes a plain one:
// completing a schema never fails on data it did not write.
void indexAnlegen(const QSqlDatabase& db, const QString& name, const QString& tabelle,
                  const QString& spalten, bool eindeutig) {
    // %1 is either "UNIQUE " with its trailing space or nothing. IF NOT EXISTS checks only the
    // name, so an index that is already there is kept as it is, unique or plain.
    const QString sql = QString("CREATE %1INDEX IF NOT EXISTS \"%2\" ON \"%3\" (%4)");
    if (eindeutig) {
        try {
            // Succeeds only if no two rows share the key. Because of NOCASE, "abc" and "ABC" count
            // as the same key.
            Sql::ausfuehren(db, sql.arg("UNIQUE ", name, tabelle, spalten));
            return;
        } catch (const DatenbankFehler&) {
        }
    }
    // Reached for plain indexes and after a failed unique attempt. An error here is not caught and
    // ends anlegen.
    Sql::ausfuehren(db, sql.arg("", name, tabelle, spalten));
}

// The four unique indexes are on Produkt, MarginKlasse, MarginGruppe and Speichern_1.Name. The
// other four are plain.
void indexeAnlegen(const QSqlDatabase& db) {
    indexAnlegen(db, "idxProdukt", "Produkt", "\"Produkt\" COLLATE NOCASE", true);
    indexAnlegen(db, "idxMarginKlasse", "MarginKlasse", "\"MarginKlasse\" COLLATE NOCASE", true);
    indexAnlegen(db, "idxMarginGruppe", "MarginGruppe", "\"MarginGruppe\" COLLATE NOCASE", true);
    indexAnlegen(db, "idxSpeichern_1", "Speichern_1", "\"Name\" COLLATE NOCASE", true);
    indexAnlegen(db, "idxSpeichern_2", "Speichern_2", "\"SpeicherName\" COLLATE NOCASE", false);
    // PRODUCT_ID comes first, ignoring case, and LETZTER_HT is the second key.
    indexAnlegen(db, "idxBy_HT", "Ampero", "\"PRODUCT_ID\" COLLATE NOCASE, \"LETZTER_HT\"", false);
    indexAnlegen(db, "idxFeiertage", "Feiertage", "\"Dat\"", false);
    indexAnlegen(db, "idxFPPARA", "FPPARA", "\"MarginKlasse\" COLLATE NOCASE", false);
}

} // namespace

// Built on the first call and kept from then on. C++ runs a function-local static initialiser
// once, even when calls happen concurrently.
const std::vector<Tabelle>& tabellen() {
    static const std::vector<Tabelle> alle = aufbauen();
    return alle;
}

void anlegen(const QSqlDatabase& db) {
    // Everything below belongs to this transaction, so a thrown error skips bestaetigen.
    Transaktion transaktion(db);
    // Tables are handled in the order aufbauen gives them.
    for (const Tabelle& t : tabellen()) {
        const QSet<QString> vorhanden = vorhandeneSpalten(db, t.name);
        // SQLite has no tables without columns, so an empty set means the table is missing and
        // must be created.
        if (vorhanden.isEmpty())
            tabelleAnlegen(db, t);
        else
            tabelleVervollstaendigen(db, t, vorhanden);
    }
    // Indexes come after all tables and columns because they name columns that may only just have
    // been added, such as LETZTER_HT in an older Ampero.
    indexeAnlegen(db);
    // Reached only when every table, column and index step succeeded. A second call on the same
    // file adds nothing, because every step checks what already exists.
    transaktion.bestaetigen();
}

} // namespace Schema
