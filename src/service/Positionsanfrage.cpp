/*
 * Turns request bodies into positions workbooks and what-ifs. Json_Lesen parses a body within
 * limits of depth and count; Portfolioblatt writes "Name" and "Datum" into A1 and A2 with their
 * values in B1 and B2 and each position as one row from row 5, its fields placed by kSpalten into
 * columns A to M and checked by their kind. WasWaere_Lesen reads a what-if's added positions,
 * prices and date, and Blatt_Aus_Daten loads a whole CSV or xlsx body through a temporary file.
 * Bad input throws Anfragefehler, a body over the limits Anfragegrenze.
 */
#include "service/Positionsanfrage.h"

#include "input/Eingabelogik.h"

#include <QDir>
#include <QTemporaryFile>
#include <cmath>
#include <memory>

namespace {

using json = nlohmann::json;

// The kind decides both the check and how the cell is written.
enum class Wertart { Text, Zahl, Datum };

struct Spalte {
    const char* name;
    Wertart art;
};

// Columns A to M of the positions sheet, by the field each fills.
constexpr Spalte kSpalten[] = {{"Typ", Wertart::Text},
                               {"Prod_Neu", Wertart::Text},
                               {"Laufzeit", Wertart::Text},
                               {"Handelstag", Wertart::Datum},
                               {"SettlementDays", Wertart::Datum},
                               {"Anzahl", Wertart::Zahl},
                               {"Basispreis", Wertart::Zahl},
                               {"TradePrice", Wertart::Zahl},
                               {"LS", Wertart::Text},
                               {"ProduktArt", Wertart::Text},
                               {"BruttoNetto", Wertart::Text},
                               {"Akt_Preis_Neu", Wertart::Zahl},
                               {"UnderlyingPrice", Wertart::Zahl}};
constexpr int kErsteZeile = 4; // row 5, counted from 0

// index is left at the column's position, 0 for A; on a miss it ends at the count of columns and
// nullptr is returned.
const Spalte* spalte(const std::string& name, int& index) {
    for (index = 0; index < int(std::size(kSpalten)); ++index)
        if (name == kSpalten[index].name) return &kSpalten[index];
    return nullptr;
}

void wertSchreiben(Arbeitsmappe& m, const Zellbezug& z, const Spalte& s, const json& wert,
                   const std::string& wo) {
    // A null leaves the cell empty, as if the field were absent.
    if (wert.is_null()) return;
    switch (s.art) {
    case Wertart::Text:
        if (!wert.is_string()) throw Anfragefehler(wo + ": " + s.name + " must be a text");
        m.schreiben(z.name(), QString::fromStdString(wert.get<std::string>()));
        return;
    case Wertart::Zahl:
        // Integers pass as numbers too; a value that is not finite is refused.
        if (!wert.is_number() || !std::isfinite(wert.get<double>()))
            throw Anfragefehler(wo + ": " + s.name + " must be a number");
        m.schreiben(z.name(), wert.get<double>());
        return;
    case Wertart::Datum:
        m.schreibenDatum(z.name(), Anfragedatum(wert, wo + ": " + s.name));
        return;
    }
}

// Prod_Neu must be present, a text and not blank after trimming; every other field is optional,
// but an unknown field name refuses the position.
void positionSchreiben(Arbeitsmappe& m, int zeile, const json& position, const std::string& wo) {
    if (!position.is_object()) throw Anfragefehler(wo + " must be an object");
    const auto produkt = position.find("Prod_Neu");
    if (produkt == position.end() || !produkt->is_string() ||
        QString::fromStdString(produkt->get<std::string>()).trimmed().isEmpty())
        throw Anfragefehler(wo + ": Prod_Neu (the product code) is required");
    for (const auto& [name, wert] : position.items()) {
        int index = 0;
        const Spalte* s = spalte(name, index);
        if (!s) throw Anfragefehler(wo + ": unknown column " + name);
        // Row and column both count from 0: Anzahl of the first position is row 4, column 5, that
        // is cell F5.
        wertSchreiben(m, Zellbezug{zeile, index}, *s, wert, wo);
    }
}

// Position i, counted from 0, fills row kErsteZeile + i, and errors name it counted from 1; an
// empty array writes no rows.
void positionenSchreiben(Arbeitsmappe& m, const json& positionen) {
    if (!positionen.is_array()) throw Anfragefehler("positions must be an array of positions");
    for (size_t i = 0; i < positionen.size(); ++i)
        positionSchreiben(m, kErsteZeile + int(i), positionen[i],
                          "position " + std::to_string(i + 1));
}

} // namespace

const std::vector<std::string>& Positionsspalten() {
    // Built once, at the first call, from kSpalten in column order.
    static const std::vector<std::string> namen = [] {
        std::vector<std::string> n;
        for (const Spalte& s : kSpalten) n.emplace_back(s.name);
        return n;
    }();
    return namen;
}

json Json_Lesen(const std::string& koerper) {
    constexpr size_t kMeisteWerte = 1000000; // the cells a workbook may have
    constexpr int kTiefste = 16;
    size_t werte = 0;
    // The callback sees every parse event: nesting beyond 16 levels or more than a million values
    // throws Anfragegrenze out of the parse, before the tree grows further.
    const json::parser_callback_t zaehlen = [&](int tiefe, json::parse_event_t ereignis, json&) {
        if (tiefe > kTiefste) throw Anfragegrenze("The body nests deeper than 16 levels");
        if (ereignis == json::parse_event_t::value && ++werte > kMeisteWerte)
            throw Anfragegrenze("The body holds more than 1 000 000 values, the limit of a sheet");
        return true;
    };
    // With exceptions off, a syntax error gives a discarded value instead of throwing.
    json j = json::parse(koerper, zaehlen, false);
    if (j.is_discarded()) throw Anfragefehler("The body is not valid JSON");
    if (!j.is_object()) throw Anfragefehler("The body must be a JSON object");
    return j;
}

QDate Anfragedatum(const json& wert, const std::string& wo) {
    // Only a text in ISO form YYYY-MM-DD gives a valid date; numbers and other types are refused.
    const QDate d =
        wert.is_string()
            ? QDate::fromString(QString::fromStdString(wert.get<std::string>()), Qt::ISODate)
            : QDate();
    if (!d.isValid()) throw Anfragefehler(wo + " must be a date YYYY-MM-DD");
    return d;
}

Arbeitsmappe Portfolioblatt(const json& portfolio) {
    // Keys are checked first, so an unknown key is reported before a missing date or positions.
    for (const auto& [schluessel, wert] : portfolio.items())
        if (schluessel != "name" && schluessel != "date" && schluessel != "positions")
            throw Anfragefehler("Unknown key " + schluessel +
                                " (a portfolio has name, date and positions)");
    Arbeitsmappe m;
    m.schreiben("A1", QString("Name"));
    m.schreiben("A2", QString("Datum"));
    // A name is optional; absent or null leaves B1 empty.
    if (const auto name = portfolio.find("name"); name != portfolio.end() && !name->is_null()) {
        if (!name->is_string()) throw Anfragefehler("name must be a text");
        m.schreiben("B1", QString::fromStdString(name->get<std::string>()));
    }
    if (!portfolio.contains("date")) throw Anfragefehler("date (the calculation date) is required");
    m.schreibenDatum("B2", Anfragedatum(portfolio["date"], "date"));
    if (!portfolio.contains("positions")) throw Anfragefehler("positions are required");
    positionenSchreiben(m, portfolio["positions"]);
    return m;
}

Arbeitsmappe Positionsblatt(const json& positionen) {
    Arbeitsmappe m;
    positionenSchreiben(m, positionen);
    return m;
}

// Each key is read on its own; "price" must be an object of product codes and finite numbers, and
// the codes are trimmed and upper-cased, so " abc " becomes "ABC".
WasWaere WasWaere_Lesen(const json& anfrage) {
    WasWaere w;
    for (const auto& [schluessel, wert] : anfrage.items()) {
        if (schluessel == "positions")
            w.zusatzmappe = std::make_shared<const Arbeitsmappe>(Positionsblatt(wert));
        else if (schluessel == "date")
            w.datum = Anfragedatum(wert, "date");
        else if (schluessel == "price" && wert.is_object())
            for (const auto& [code, preis] : wert.items()) {
                if (!preis.is_number() || !std::isfinite(preis.get<double>()))
                    throw Anfragefehler("price of " + code + " must be a number");
                w.preise.push_back(
                    {QString::fromStdString(code).trimmed().toUpper(), preis.get<double>()});
            }
        else if (schluessel == "price")
            throw Anfragefehler("price must be an object of product codes and prices");
        else
            throw Anfragefehler("Unknown key " + schluessel +
                                " (a what-if has positions, price and date)");
    }
    // A body with none of positions, price and date is refused.
    if (w.leer()) throw Anfragefehler("A what-if needs positions, price or date");
    return w;
}

Arbeitsmappe Blatt_Aus_Daten(const std::string& daten, bool csv) {
    // The workbook readers read files, with their limits; the file is the service's own.
    QTemporaryFile datei(QDir::tempPath() +
                         (csv ? "/quillmark-XXXXXX.csv" : "/quillmark-XXXXXX.xlsx"));
    if (!datei.open() || datei.write(daten.data(), qint64(daten.size())) != qint64(daten.size()) ||
        !datei.flush())
        throw std::runtime_error("Cannot keep the sheet for reading");
    // Closed so the workbook reader opens a complete file.
    datei.close();
    QString grund;
    const auto mappe = Arbeitsmappe::laden(datei.fileName(), &grund);
    // The temporary path is replaced in the reason, so an answer names "the body" instead of a
    // file.
    grund.replace(datei.fileName(), "the body");
    if (!mappe)
        throw Anfragefehler("The body cannot be read as " + std::string(csv ? "CSV" : ".xlsx") +
                            (grund.isEmpty() ? std::string() : ": " + grund.toStdString()));
    // Only sheets with "Name" in A1 and "Datum" or "Date" in A2 are taken as positions sheets.
    if (!Eingabelogik::istPositionsblatt(*mappe))
        throw Anfragefehler(
            "Not a positions sheet: no \"Name\" in A1 and \"Datum\" or \"Date\" in A2");
    return *mappe;
}
