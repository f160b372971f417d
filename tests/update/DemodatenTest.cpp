// The demo reference data: both databases built from the shipped files through the imports,
// covering every type, model and maturity rule, with contracts tradable for years from the day
// they are built on.

#include "update/Demodaten.h"
#include "TestUmgebung.h"
#include "Updatetestumgebung.h"
#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "calendar/LaufzeitenBerechnen.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/IniDatei.h"
#include "store/Datenbank.h"
#include "store/Sql.h"
#include "update/Aktualisieren.h"
#include "update/Demodatenfehler.h"
#include "update/Demokalender.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Builds a demo database for each parameter set in Demodatenbank::SetUp, from the data folder in
// kDaten and the chosen build day, and queries it through Datenbank::verbindung() with werte and
// menge. The parameterised tests check several things: the sets of types, models and maturity
// rules; contract counts from LaufzeitenBerechnen on the build day and four years later;
// risk-factor months; prices and rates; and that the data written back as update files survive a
// full update unchanged. The plain tests cover the demo holiday calendar, power contract sizes,
// refusing an existing target and the shipped files passing a full update. TearDown closes the
// database, so each parameter set opens its own fresh file.
const QString kDaten = QUILLMARK_DATEN;

// Returns column 0 of every row as text, in row order. No rows gives an empty list, so isEmpty
// checks mean "no such rows", and counts come back as strings such as "1".
QStringList werte(const QString& sql, const QVariantList& parameter = {}) {
    QStringList ergebnis;
    QSqlQuery q = Sql::ausfuehren(Datenbank::verbindung(), sql, parameter);
    while (q.next()) ergebnis << q.value(0).toString();
    return ergebnis;
}

// Drops order and duplicates so query results compare as sets against the expected literals.
QSet<QString> menge(const QStringList& liste) {
    return {liste.begin(), liste.end()};
}

// One build of the demo database: only derivatives or all products, and the day it is built for.
// Both values feed Demodaten::anlegen and pfad().
struct Aufbau {
    bool nurDerivate;
    QDate stichtag;
};

// Lets GoogleTest name a parameter readably, e.g. "Quilm.abs 2025-05-14", instead of printing raw
// bytes.
void PrintTo(const Aufbau& a, std::ostream* os) {
    *os << (a.nurDerivate ? "Quilm_Derivate.abs " : "Quilm.abs ")
        << a.stichtag.toString(Qt::ISODate).toStdString();
}

class Demodatenbank : public ::testing::TestWithParam<Aufbau> {
protected:
    void SetUp() override {
        // A fresh file in the fixture's own TestOrdner for every test, so no test sees another's
        // changes; anlegen refuses an existing file, as NeverOverwritesAndLeavesNothingHalfBuilt
        // shows.
        Demodaten::anlegen(pfad(), GetParam().nurDerivate, kDaten, GetParam().stichtag);
        Datenbank::oeffnen(pfad());
    }
    void TearDown() override { Datenbank::schliessen(); }
    QString pfad() const {
        // The file name follows the build kind, so the two kinds never share a path.
        return ordner.datei(GetParam().nurDerivate ? "Quilm_Derivate.abs" : "Quilm.abs");
    }
    // Converts the build day to the calendar's Datum so day arithmetic such as + 4 * 365 works on
    // it.
    Datum stichtag() const { return ausQDate(GetParam().stichtag); }

    // The maturities of each derivative on a day: product code → number of contracts.
    std::map<QString, int> laufzeiten(Datum tag) const {
        // Maturities are computed with the calendar data held in this very database.
        const Kalenderdaten daten = KalenderdatenLesen(Datenbank::verbindung());
        std::map<QString, int> anzahl;
        QSqlQuery q = Sql::ausfuehren(Datenbank::verbindung(),
                                      "SELECT Produkt, Laufzeit, LZB FROM Produkt WHERE LZB <> ''");
        while (q.next()) {
            Laufzeiten l;
            LaufzeitenBerechnen(l, q.value(0).toString().toStdString(), q.value(1).toDouble(),
                                q.value(2).toString().toStdString(), tag, daten);
            anzahl[q.value(0).toString()] = l.Anzahl;
        }
        return anzahl;
    }

    TestOrdner ordner;
};

TEST_P(Demodatenbank, CoversEveryTypeModelAndMaturityRuleWithoutAnErrorRow) {
    QSet<QString> arten = {"R", "A", "I", "D", "X", "N", "Z", "P", "V", "W"};
    if (!GetParam().nurDerivate) arten += {"B", "E"};
    EXPECT_EQ(menge(werte("SELECT DISTINCT Art FROM Produkt")), arten);
    EXPECT_EQ(menge(werte("SELECT DISTINCT OPM FROM Produkt WHERE OPM <> ''")),
              QSet<QString>({"BS", "TB76", "CRA", "CRF"}));
    QSet<QString> regeln;
    // Expected rules: 1 to 14, A to X without V, and V1 to V8, i.e. 14 + 23 + 8 = 45 codes. Each
    // must occur and no other.
    for (int i = 1; i <= 14; ++i) regeln << QString::number(i);
    for (char c = 'A'; c <= 'X'; ++c)
        if (c != 'V') regeln << QString(c);
    for (int i = 1; i <= 8; ++i) regeln << QString("V%1").arg(i);
    EXPECT_EQ(menge(werte("SELECT DISTINCT LZB FROM Produkt WHERE LZB <> ''")), regeln);
    // The imports that built the database must have written no error row.
    EXPECT_TRUE(werte("SELECT * FROM FehlerP").isEmpty());
    // Groups with and without offset, classes without group, products margined per maturity.
    EXPECT_EQ(menge(werte("SELECT OffsetFaktor > 0 FROM MarginGruppe")), QSet<QString>({"0", "1"}));
    // Some class rows must have an empty MarginGruppe.
    EXPECT_FALSE(werte("SELECT MarginKlasse FROM MarginKlasse WHERE MarginGruppe = ''").isEmpty());
    EXPECT_FALSE(werte("SELECT Produkt FROM Produkt WHERE MATURITY_SWITCH = 'Y'").isEmpty());
}

TEST_P(Demodatenbank, ListsTradableContractsForYearsFromItsDay) {
    // Counts on the build day and 1460 days later: every rule is checked today, only the V rules,
    // 8 and K in four years.
    const std::map<QString, int> heute = laufzeiten(stichtag());
    const std::map<QString, int> spaeter = laufzeiten(stichtag() + 4 * 365);
    const QStringList festeListen = werte("SELECT Produkt FROM Produkt WHERE LZB IN ('7', 'J')");
    for (const auto& [produkt, anzahl] : heute) {
        SCOPED_TRACE(produkt.toStdString());
        // Rules "7" and "J" list fixed expiries of past years only.
        if (festeListen.contains(produkt)) continue;
        // Every other product with a rule lists at least one contract on the build day.
        EXPECT_GT(anzahl, 0);
    }
    for (const QString& produkt :
         werte("SELECT Produkt FROM Produkt WHERE LZB LIKE 'V%' OR LZB IN ('8', 'K')")) {
        SCOPED_TRACE(produkt.toStdString());
        // at() would throw for a product missing from the map, but the query selects only
        // non-empty rules, which laufzeiten always includes.
        EXPECT_GT(spaeter.at(produkt), 0);
    }
}

TEST_P(Demodatenbank, RiskFactorsFollowTheTradableContractsOfTheirClass) {
    const Kalenderdaten daten = KalenderdatenLesen(Datenbank::verbindung());
    // Every class with risk-factor rows; the test needs at least one.
    const QStringList klassen = werte("SELECT DISTINCT MarginKlasse FROM FPPARA");
    ASSERT_FALSE(klassen.isEmpty());
    for (const QString& klasse : klassen) {
        SCOPED_TRACE(klasse.toStdString());
        // value(0) gives an empty string if the class has no such future; the next query then
        // finds no row and ASSERT_TRUE(p.next()) stops the test.
        const QString future = werte("SELECT Produkt FROM Produkt WHERE MarginKlasse = ? AND "
                                     "MATURITY_SWITCH = 'Y' AND O_F = 'F'",
                                     {klasse})
                                   .value(0);
        QSqlQuery p =
            Sql::ausfuehren(Datenbank::verbindung(),
                            "SELECT Laufzeit, LZB FROM Produkt WHERE Produkt = ?", {future});
        ASSERT_TRUE(p.next());
        Laufzeiten l;
        LaufzeitenBerechnen(l, future.toStdString(), p.value(0).toDouble(),
                            p.value(1).toString().toStdString(), stichtag(), daten);
        // Months in LZIndex order must match the future's first contracts one by one. There may be
        // fewer rows than contracts, never more, hence the ASSERT_LE before indexing Eintraege.
        const QStringList monate =
            werte("SELECT sMonat FROM FPPARA WHERE MarginKlasse = ? ORDER BY LZIndex", {klasse});
        ASSERT_FALSE(monate.isEmpty());
        ASSERT_LE(monate.size(), l.Anzahl);
        for (int k = 0; k < monate.size(); ++k)
            EXPECT_EQ(monate[k].toStdString(), l.Eintraege[k].VerfallMonatTxt) << k;
        // LZIndex 0 has exactly one row per class, with factor 1 compared as text.
        EXPECT_EQ(
            werte("SELECT Faktor FROM FPPARA WHERE MarginKlasse = ? AND LZIndex = 0", {klasse}),
            QStringList({"1"}));
    }
}

TEST_P(Demodatenbank, PricesRatesCurrencyRatesAndShiftsForEveryProduct) {
    // Any product lacking a positive current, underlying, first-maturity or twentieth-maturity
    // price would be listed here.
    EXPECT_TRUE(werte("SELECT Produkt FROM Produkt WHERE NOT (AktPreis > 0 AND UnderlyingPrice > 0 "
                      "AND Preis_Faelligkeit_1 > 0 AND Preis_Faelligkeit_20 > 0)")
                    .isEmpty());
    // Every currency of a product has a rate.
    for (const QString& waehrung : werte("SELECT DISTINCT Waehrung FROM Produkt")) {
        SCOPED_TRACE(waehrung.toStdString());
        // The currency code from Produkt is used as a column name of Waehrung, so each currency
        // needs a column there whose value is above 0.
        EXPECT_GT(
            Sql::wert(Datenbank::verbindung(), QString("SELECT %1 FROM Waehrung").arg(waehrung))
                .toDouble(),
            0);
    }
    // Exactly one Zinsen row has all five named rates positive.
    EXPECT_EQ(werte("SELECT count(*) FROM Zinsen WHERE Zinssatz_1 > 0 AND Zinssatz_17 > 0 AND "
                    "Zinssatz_EONIA > 0 AND Zinssatz_RAIRU > 0 AND Zinssatz_RAIRD > 0"),
              QStringList({"1"}));
    // The power option class without rows of its own took the published power rows.
    EXPECT_TRUE(werte("SELECT * FROM vola_shifts WHERE typ IN ('S', '0')").isEmpty());
    // Equal row counts for FPWM and FPWQ are how the copy is checked, not the row contents.
    EXPECT_EQ(werte("SELECT count(*) FROM vola_shifts WHERE marginklasse = 'FPWM'"),
              werte("SELECT count(*) FROM vola_shifts WHERE marginklasse = 'FPWQ'"));
    // Index rows hold either a type or a class, with NULL shown as empty. For example, typ A with
    // no class reads "A/", and a class alone reads "/OMB".
    EXPECT_EQ(menge(werte("SELECT DISTINCT coalesce(typ, '') || '/' || coalesce(marginklasse, '') "
                          "FROM vola_shifts_index")),
              QSet<QString>({"/", "A/", "I/", "Z/", "/FSXA", "/OMB", "/FPWQ", "/FPWM"}));
    // Dividend dates lie ahead of the day the database was built on.
    for (const QString& termin :
         werte("SELECT DividendenTage FROM Produkt WHERE DividendenTage <> ''")) {
        // The two-digit year parses into the 1900s, so adding 100 years turns e.g. 15.06.25 into
        // 2025-06-15 before it is compared with the build day.
        const QDate d = QDate::fromString(termin, "dd.MM.yy").addYears(100);
        EXPECT_GT(d, GetParam().stichtag) << termin.toStdString();
    }
}

// The demo data written as the update files of the database's day, dated as the database was:
// a full local update from them leaves its reference data as they are.
TEST_P(Demodatenbank, ItsUpdateFilesOfTheDayLeaveItAsItIs) {
    // Sort orders make the comparison independent of the order in which the update inserts rows;
    // vola_shifts is compared in stored order.
    const QStringList tabellen = {"Produkt ORDER BY Produkt", "MarginKlasse ORDER BY MarginKlasse",
                                  "MarginGruppe ORDER BY MarginGruppe",
                                  "FPPARA ORDER BY MarginKlasse, LZIndex", "vola_shifts"};
    // Reads all tables anew on each call, capturing the state at that moment.
    const auto inhalt = [&] {
        QStringList zeilen;
        for (const QString& t : tabellen)
            zeilen << tabellenzeilen(Datenbank::verbindung(), "SELECT * FROM " + t);
        return zeilen;
    };
    const QStringList vorher = inhalt();
    // The daily files carry the business day before the build day according to this database's
    // holidays, matching the dates the update looks for.
    const QString tag =
        Updatedatumstext(Geschaeftstag_Vor(stichtag(), FeiertageLesen(Datenbank::verbindung())));
    // Exactly these six names in this order: both product files, then mp, ms, ve and pa of that
    // day.
    EXPECT_EQ(
        Demodaten::alsUpdateSchreiben(Datenbank::verbindung(), kDaten, ordner.datei("lokal"),
                                      GetParam().stichtag),
        QStringList({"update_produkte12.txt", "update_produkte_der12.txt", "mp" + tag + ".txt",
                     "ms" + tag + ".txt", "ve" + tag + ".txt", "pa" + tag + ".txt"}));

    AufzeichnendeDialoge dialoge;
    Updatebegleitung still;
    // The update reads the folder just written, treats the database as its build kind and keeps
    // its settings in a margin.INI inside the test folder.
    Updateumgebung u{Datenbank::verbindung(),
                     dialoge,
                     still,
                     ordner.datei("lokal"),
                     GetParam().nurDerivate ? Datenbankart::Derivate : Datenbankart::AlleProdukte,
                     ordner.datei("margin.INI")};
    // Dating the run to the build day lets it find the files named above, including for the 2031
    // build.
    u.heute = GetParam().stichtag;
    EXPECT_TRUE(Komplett_Aktualisieren(u));
    // The run must raise error message 90 and no other.
    EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{90});
    // The reference tables must be row for row as before the update.
    EXPECT_EQ(inhalt(), vorher);
}

// All products and derivatives only on one day, and all products on a later day, so the data are
// not tied to one year.
INSTANTIATE_TEST_SUITE_P(Demodaten, Demodatenbank,
                         ::testing::Values(Aufbau{false, QDate(2025, 5, 14)},
                                           Aufbau{true, QDate(2025, 5, 14)},
                                           Aufbau{false, QDate(2031, 12, 30)}));

TEST(Demodaten, EasterAndTheExchangeHolidays) {
    EXPECT_EQ(Demokalender::Ostersonntag(2024), Datum(2024, 3, 31));
    EXPECT_EQ(Demokalender::Ostersonntag(2025), Datum(2025, 4, 20));
    EXPECT_EQ(Demokalender::Ostersonntag(2038), Datum(2038, 4, 25));
    // 22 March, the earliest possible Easter Sunday, checks a far year at the edge of the range.
    EXPECT_EQ(Demokalender::Ostersonntag(2285), Datum(2285, 3, 22));
    QStringList tage;
    // Each holiday is formatted as its ISO date plus its description, in the order the calendar
    // returns them.
    for (const auto& f : Demokalender::Feiertage_Von(2027, 1))
        tage << QString::fromStdString(f.tag.iso()) + " " + f.beschreibung;
    // 1 May and 25 and 26 December 2027 fall on a weekend.
    EXPECT_EQ(tage,
              QStringList({"2027-01-01 Neujahr", "2027-03-26 Karfreitag", "2027-03-29 Ostermontag",
                           "2027-12-24 Heiligabend", "2027-12-31 Silvester"}));
}

TEST(Demodaten, PowerContractSizesFollowTheDeliveryPeriod) {
    TestOrdner ordner;
    // One derivatives-only build in its own folder, without the fixture.
    Demodaten::anlegen(ordner.datei("q.abs"), true, kDaten, QDate(2025, 5, 14));
    Datenbank::oeffnen(ordner.datei("q.abs"));
    // Joins size, last trading day and display text of one contract. No matching row gives an
    // empty string, so a missing contract fails the comparison.
    const auto zeile = [](const char* produkt, const char* lieferbeginn) {
        return werte("SELECT CONTRACT_SIZE || ' ' || LETZTER_HT || ' ' || Anzeigetext FROM Ampero "
                     "WHERE PRODUCT_ID = ? AND FIRST_DELIVERY_DATE = ?",
                     {produkt, lieferbeginn})
            .value(0);
    };
    EXPECT_EQ(zeile("FPWD", "2025-05-17"), "24 2025-05-16 17May25"); // a Saturday
    // 168 = 7 × 24 hours of one week.
    EXPECT_EQ(zeile("FPWW", "2025-05-19"), "168 2025-05-22 W21/25");
    // 744 = 31 × 24 hours of July.
    EXPECT_EQ(zeile("FPWM", "2025-07-01"), "744 2025-06-30 Jul25");
    // Same delivery as FPWM, but the option's last trading day lies earlier.
    EXPECT_EQ(zeile("OPWM", "2025-07-01"), "744 2025-06-25 Jul25");
    // 276 = 23 × 12 hours.
    EXPECT_EQ(zeile("FPPM", "2025-07-01"), "276 2025-06-30 Jul25"); // 23 working days
    // 2160 = 90 × 24 hours, January to March 2026.
    EXPECT_EQ(zeile("FPWQ", "2026-01-01"), "2160 2025-12-30 Jan26");
    // 8784 = 366 × 24 hours of the leap year 2028.
    EXPECT_EQ(zeile("FPWY", "2028-01-01"), "8784 2027-12-30 Jan28");
    // Closes the default connection, since no fixture does it here.
    Datenbank::schliessen();
}

TEST(Demodaten, NeverOverwritesAndLeavesNothingHalfBuilt) {
    TestOrdner ordner;
    // An existing file under the target name must make anlegen throw and stay untouched.
    ordner.schreiben("vorhanden.abs", "Inhalt");
    EXPECT_THROW(Demodaten::anlegen(ordner.datei("vorhanden.abs"), false, kDaten), Demodatenfehler);
    EXPECT_EQ(ordner.lesen("vorhanden.abs"), "Inhalt");

    // A data folder with only an empty product file makes the build fail, and afterwards no file
    // starting with neu.abs may remain.
    ordner.schreiben("daten/update_produkte12.txt", "");
    EXPECT_THROW(Demodaten::anlegen(ordner.datei("neu.abs"), false, ordner.datei("daten")),
                 Demodatenfehler);
    EXPECT_EQ(QDir(ordner.pfad()).entryList({"neu.abs*"}), QStringList());
}

// The shipped files are the exchange's files: a full update from them succeeds.
TEST(Demodaten, ShippedFilesPassTheFullUpdate) {
    // Once for each build kind, each in a fresh folder.
    for (const bool nurDerivate : {false, true}) {
        SCOPED_TRACE(nurDerivate);
        TestOrdner ordner;
        const QString datei = nurDerivate ? "Quilm_Derivate.abs" : "Quilm.abs";
        Demodaten::anlegen(ordner.datei(datei), nurDerivate, kDaten, QDate(2025, 5, 14));
        QDir().mkpath(ordner.datei("update"));
        // Product files keep their names; the daily demo files are renamed for 20250513, the
        // business day before the heute set below.
        for (const char* name : {"update_produkte12.txt", "update_produkte_der12.txt"})
            QFile::copy(kDaten + "/" + name, ordner.datei(QString("update/") + name));
        for (const char* art : {"mp", "ms", "ve", "pa"})
            QFile::copy(kDaten + "/" + art + "_demo.txt",
                        ordner.datei(QString("update/%1%2.txt").arg(art, "20250513")));

        AufzeichnendeDialoge dialoge;
        Updatebegleitung still;
        Updateumgebung u{Datenbank::oeffnen(ordner.datei(datei)),
                         dialoge,
                         still,
                         ordner.datei("update"),
                         nurDerivate ? Datenbankart::Derivate : Datenbankart::AlleProdukte,
                         ordner.datei("margin.INI")};
        u.heute = QDate(2025, 5, 14);
        // DBVersion 2.12 is written to the update's configuration file before the run.
        IniDatei::schreiben(u.konfigurationsdatei, "DBVersion", "DBVersion", "2.12");

        EXPECT_TRUE(Komplett_Aktualisieren(u));

        // Exactly confirmation 12 and error message 90 are expected.
        EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{12});
        EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Fehlermeldung), std::vector<int>{90});
        EXPECT_TRUE(werte("SELECT * FROM FehlerP").isEmpty());
        // Releases the environment's handle so no copy of the connection outlives
        // Datenbank::schliessen.
        u.db = QSqlDatabase();
        Datenbank::schliessen();
    }
}

} // namespace
