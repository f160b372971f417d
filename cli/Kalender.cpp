/*
 * Registers two calendar commands. expiry computes the expiry date of a day rule for a contract
 * month, optionally taking the holidays from a database. maturities takes a maturity rule code,
 * product code and horizon, either given directly or read for a product from table Produkt. It
 * reads the calendar data from a private copy and lists the maturities tradable on a calculation
 * date. Both commands run through ausfuehren, which prints Bedienfehler and DatenbankFehler and
 * maps them to exit code 2. Output is tab-separated text or one JSON object.
 */
#include "Befehle.h"
#include "store/Lesekopie.h"

#include "calendar/KalenderdatenLesen.h"
#include "calendar/LaufzeitenBerechnen.h"
#include "calendar/Verfallsregeln.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

// A usage or input problem: the message is printed and the tool ends with exit code 2.
struct Bedienfehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns 0 when the command returns normally. Exceptions other than the two listed are not caught
// here and propagate to the caller.
template <typename Befehl> int ausfuehren(Befehl befehl) {
    try {
        befehl();
        return 0;
    } catch (const Bedienfehler& f) {
        std::cerr << f.what() << "\n";
    } catch (const DatenbankFehler& f) {
        std::cerr << "Cannot read the database: " << f.what() << "\n";
    }
    return 2;
}

// CLI11 bounds jahr to 2..9998 and monat to 1..12. regel is only checked inside expiry. datenbank
// may stay empty.
struct ExpiryOptionen {
    int regel = 0, jahr = 0, monat = 0;
    std::string datenbank;
    bool json = false;
};

void expiry(const ExpiryOptionen& o) {
    // istTagregel decides which rule numbers exist. The message lists the range the tool accepts.
    if (!istTagregel(o.regel))
        throw Bedienfehler("Day rule " + std::to_string(o.regel) +
                           " does not exist (0 to 21, except 7, 9, 11 and 14).");
    // Without --db the holidays stay a default-constructed Feiertage.
    Feiertage feiertage;
    if (!o.datenbank.empty())
        feiertage = FeiertageLesen(Lesekopie(QString::fromStdString(o.datenbank)).db());
    const Datum verfall = Verfallstag(o.regel, {o.jahr, o.monat}, feiertage);
    // Verfallstag signals an impossible expiry with an invalid Datum rather than an exception.
    // That case is turned into a usage error here.
    if (!verfall.gueltig()) throw Bedienfehler("No expiry date for that contract month.");
    if (o.json)
        std::cout << nlohmann::json{{"Regel", o.regel},
                                    {"Jahr", o.jahr},
                                    {"Monat", o.monat},
                                    {"VerfallDatum", verfall.iso()}}
                  << "\n";
    else
        std::cout << verfall.iso() << "\n";
}

// code, lzb and laufzeit come either from --code, --lzb and --horizon, or from table Produkt
// through produktLesen.
struct MaturitiesOptionen {
    std::string datenbank, datum, produkt, lzb, code;
    double laufzeit = 0;
    bool json = false;
};

// Rule code and horizon of a product of table Produkt; the stored spelling of its code.
void produktLesen(const QSqlDatabase& db, MaturitiesOptionen& o) {
    // COLLATE NOCASE lets a product given in lower case match. o.code then takes the spelling as
    // stored, which is what the output and the rule calculation use.
    QSqlQuery q = Sql::ausfuehren(
        db, "SELECT Produkt, LZB, Laufzeit FROM Produkt WHERE Produkt = ? COLLATE NOCASE",
        {QString::fromStdString(o.produkt)});
    if (!q.next()) throw Bedienfehler("Unknown product: " + o.produkt);
    o.code = q.value(0).toString().toStdString();
    o.lzb = q.value(1).toString().toStdString();
    o.laufzeit = q.value(2).toDouble();
}

// The loop runs over l.Anzahl entries. Text mode prints index, expiry date and month text
// separated by tabs. The JSON array is filled in the same loop but only printed when --json is
// set.
void ausgeben(const MaturitiesOptionen& o, const Laufzeiten& l) {
    nlohmann::json eintraege = nlohmann::json::array();
    for (int k = 0; k < l.Anzahl; ++k) {
        const LaufzeitEintrag& e = l.Eintraege[static_cast<std::size_t>(k)];
        if (!o.json)
            std::cout << k << "\t" << e.VerfallDatum.iso() << "\t" << e.VerfallMonatTxt << "\n";
        eintraege.push_back({{"LaufzeitIndex", k},
                             {"VerfallDatum", e.VerfallDatum.iso()},
                             {"VerfallMonatTxt", e.VerfallMonatTxt},
                             {"Tag", e.Tag},
                             {"Monat", e.Monat},
                             {"Jahr", e.Jahr}});
    }
    if (o.json)
        std::cout << nlohmann::json{{"Berechnungsdatum", o.datum},
                                    {"Produkt", o.code},
                                    {"LZB", o.lzb},
                                    {"Laufzeit", o.laufzeit},
                                    {"Laufzeiten", eintraege}}
                  << "\n";
}

// The maturities are computed in memory from a copy of the database.
void maturities(MaturitiesOptionen o) {
    // o is taken by value because produktLesen overwrites code, lzb and laufzeit in it.
    const Datum datum = Datum::ausIso(o.datum);
    if (!datum.gueltig()) throw Bedienfehler("Not a date (YYYY-MM-DD): " + o.datum);
    // The CLI11 relations below make --lzb bring --code and --horizon, and make --product exclude
    // all three. This check adds that one of the two forms must be given.
    if (o.produkt.empty() && o.lzb.empty())
        throw Bedienfehler("Give --product, or --lzb with --code and --horizon.");
    Kalenderdaten daten;
    {
        // The copy is scoped to this block, so its connection is closed before the calculation.
        // LaufzeitenBerechnen works on daten held in memory.
        const Lesekopie datenbank(QString::fromStdString(o.datenbank));
        if (!o.produkt.empty()) produktLesen(datenbank.db(), o);
        daten = KalenderdatenLesen(datenbank.db());
    }
    Laufzeiten l;
    // A false return is reported as an unknown rule code. The product is named in the message when
    // it came from table Produkt.
    if (!LaufzeitenBerechnen(l, o.code, o.laufzeit, o.lzb, datum, daten))
        throw Bedienfehler("Unknown maturity rule code \"" + o.lzb + "\"" +
                           (o.produkt.empty() ? "" : " of product " + o.produkt) + ".");
    ausgeben(o, l);
}

void expiryEinrichten(CLI::App& app, int& exitcode) {
    auto o = std::make_shared<ExpiryOptionen>();
    CLI::App* befehl =
        app.add_subcommand("expiry", "Expiry date of a day rule for a contract month");
    befehl->add_option("--rule", o->regel, "Day rule number")->required();
    befehl->add_option("--year", o->jahr, "Contract year")->required()->check(CLI::Range(2, 9998));
    befehl->add_option("--month", o->monat, "Contract month")->required()->check(CLI::Range(1, 12));
    befehl->add_option("--db", o->datenbank, "Database whose holidays apply")
        ->check(CLI::ExistingFile);
    befehl->add_flag("--json", o->json, "One JSON object");
    // The outer lambda owns the options through the shared pointer. The inner lambda captures by
    // reference, which holds because ausfuehren calls it before returning.
    befehl->callback([o, &exitcode] { exitcode = ausfuehren([&] { expiry(*o); }); });
}

void maturitiesEinrichten(CLI::App& app, int& exitcode) {
    auto o = std::make_shared<MaturitiesOptionen>();
    CLI::App* befehl =
        app.add_subcommand("maturities", "Contract maturities tradable on a calculation date");
    befehl->add_option("--db", o->datenbank, "Database file")->required()->check(CLI::ExistingFile);
    befehl->add_option("--date", o->datum, "Calculation date YYYY-MM-DD")->required();
    CLI::Option* produkt =
        befehl->add_option("--product", o->produkt, "Product code of table Produkt");
    CLI::Option* lzb = befehl->add_option("--lzb", o->lzb, "Maturity rule code");
    CLI::Option* code = befehl->add_option("--code", o->code, "Product code the rule reads");
    CLI::Option* horizont = befehl->add_option("--horizon", o->laufzeit, "Horizon L");
    // --product excludes the explicit trio. --lzb, --code and --horizon each require the others,
    // so the explicit form is all or nothing.
    produkt->excludes(lzb)->excludes(code)->excludes(horizont);
    lzb->needs(code)->needs(horizont);
    code->needs(lzb);
    horizont->needs(lzb);
    befehl->add_flag("--json", o->json, "One JSON object");
    befehl->callback([o, &exitcode] { exitcode = ausfuehren([&] { maturities(*o); }); });
}

} // namespace

void kalenderEinrichten(CLI::App& app, int& exitcode) {
    expiryEinrichten(app, exitcode);
    maturitiesEinrichten(app, exitcode);
}
