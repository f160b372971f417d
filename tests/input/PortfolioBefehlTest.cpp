// quillmark-cli portfolio and margin --portfolio: portfolios kept in the database by batch users.

#include "TestUmgebung.h"

#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const QString kBlatt = "Name;Test\nDatum;18.11.2026\n\n"
                       "Typ;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN\n"
                       ";OSXA;Dec26;;;10;4900;150;S;C\n"
                       ";FSXA;Mar27;;;2;;4870;L\n"
                       ";OSXA;Jun27;;;8;4000;28;L;P\n"
                       ";QS0010001012;;12.11.2026;16.11.2026;100;;42;L;;NETTO\n";

class PortfolioBefehl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", db()}).exitcode, 0);
        ordner.schreiben("blatt.csv", kBlatt);
    }
    QString db() const { return ordner.datei("Quilm.abs"); }
    QString blatt() const { return ordner.datei("blatt.csv"); }
    // Builds the command line as subcommand first (save, list, export, delete), then `--db` with
    // this test's database, then the remaining arguments. `argumente` must not be empty, because
    // `front()` is taken without a check.
    CliLauf portfolio(const QStringList& argumente) {
        return cli(QStringList{"portfolio", argumente.front(), "--db", db()} + argumente.mid(1));
    }
    // Runs margin with `--json`, expects exit code 0, and returns the top-level JSON object. On a
    // failed run, the expectation reports stdout and stderr, and an unparsable output yields an
    // empty object.
    QJsonObject margin(const QStringList& quelle) {
        const CliLauf l = cli(QStringList{"margin", "--db", db(), "--json"} + quelle);
        EXPECT_EQ(l.exitcode, 0) << l.ausgabe.toStdString() << l.fehler.toStdString();
        return QJsonDocument::fromJson(l.ausgabe.toUtf8()).object();
    }
    // Each element of the array is a saved portfolio; the tests read its `Name` and `Datum`
    // fields.
    QJsonArray liste() {
        return QJsonDocument::fromJson(portfolio({"list", "--json"}).ausgabe.toUtf8()).array();
    }

    TestOrdner ordner;
};

// Sheet → save → margin --portfolio, and export → margin on the written sheet: the results of
// the sheet itself, to the last digit.
TEST_F(PortfolioBefehl, ASavedPortfolioIsCalculatedAsItsSheet) {
    // The sheet calculated directly is the reference that the saved portfolio and the exported
    // file must match.
    const QJsonObject direkt = margin({"--date-style", "d", blatt()});
    ASSERT_EQ(portfolio({"save", "--name", "buch", "--date-style", "d", blatt()}).exitcode, 0);
    // The portfolio was saved as "buch" and is looked up as "BUCH", so the lookup must not depend
    // on letter case.
    const QJsonObject gespeichert = margin({"--portfolio", "BUCH"});
    EXPECT_EQ(gespeichert["Berechnungsdatum"], direkt["Berechnungsdatum"]);
    EXPECT_EQ(gespeichert["Ausgabe1"], direkt["Ausgabe1"]);
    EXPECT_EQ(gespeichert["Ausgabe2_rows"], direkt["Ausgabe2_rows"]);
    // All four rows of `kBlatt` come back as stored input.
    EXPECT_EQ(gespeichert["Eingabe"].toArray().size(), 4);

    const QString aus = ordner.datei("aus.xlsx");
    // Export followed by margin on the written xlsx file closes the round trip: the file must
    // calculate to the same `Ausgabe1` as the original sheet.
    const CliLauf x = portfolio({"export", "--name", "buch", aus});
    ASSERT_EQ(x.exitcode, 0) << x.fehler.toStdString();
    EXPECT_EQ(margin({aus})["Ausgabe1"], direkt["Ausgabe1"]);
}

TEST_F(PortfolioBefehl, AnExistingNameIsReplacedOnlyWhenAsked) {
    ASSERT_EQ(portfolio({"save", "--name", "A", "--date-style", "d", blatt()}).exitcode, 0);
    // The second sheet differs from `kBlatt` only in its date (17.11.2026), so the `Datum` in the
    // list shows which sheet is stored.
    ordner.schreiben("zwei.csv", QString(kBlatt).replace("18.11.2026", "17.11.2026"));
    // "a" clashes with the stored "A" regardless of case. Without `--replace` the save is refused
    // with exit code 2, and the error text points to the option.
    const CliLauf nein =
        portfolio({"save", "--name", "a", "--date-style", "d", ordner.datei("zwei.csv")});
    EXPECT_EQ(nein.exitcode, 2);
    EXPECT_TRUE(nein.fehler.contains("--replace")) << nein.fehler.toStdString();
    ASSERT_EQ(liste().size(), 1);
    EXPECT_EQ(liste()[0].toObject()["Datum"].toString(), "2026-11-18");
    EXPECT_EQ(portfolio({"save", "--name", "a", "--replace", "--date-style", "d",
                         ordner.datei("zwei.csv")})
                  .exitcode,
              0);
    ASSERT_EQ(liste().size(), 1);
    // The name keeps its stored upper-case form even though the replacing save used "a".
    EXPECT_EQ(liste()[0].toObject()["Name"].toString(), "A");
    EXPECT_EQ(liste()[0].toObject()["Datum"].toString(), "2026-11-17");
}

// A saved portfolio whose product was deleted since: both commands name the product and the
// position as the open window does (special error 21 with the code), never as message 21 ("no
// saved portfolio selected"), and margin does not calculate without it.
TEST_F(PortfolioBefehl, APositionWhoseProductIsGoneIsNamed) {
    ASSERT_EQ(portfolio({"save", "--name", "buch", "--date-style", "d", blatt()}).exitcode, 0);
    // Removes the product directly through a database handle opened here, then closes it before
    // the CLI commands run against the same file.
    Sql::ausfuehren(Datenbank::oeffnen(db()), "DELETE FROM Produkt WHERE Produkt = 'FSXA'");
    Datenbank::schliessen();
    const QString zeile = "[Import] Row 2 FSXA: Der Eintrag FSXA wurde in der Datenbank nicht "
                          "gefunden.";

    // In text mode, the missing product gives exit code 1, and the import line names row 2 and
    // FSXA.
    const CliLauf text = cli({"margin", "--db", db(), "--portfolio", "BUCH"});
    EXPECT_EQ(text.exitcode, 1);
    EXPECT_TRUE(text.ausgabe.contains(zeile)) << text.ausgabe.toStdString();
    EXPECT_FALSE(text.ausgabe.contains("Messages: 21")) << text.ausgabe.toStdString();

    const CliLauf l = cli({"margin", "--db", db(), "--json", "--portfolio", "BUCH"});
    const QJsonObject b = QJsonDocument::fromJson(l.ausgabe.toUtf8()).object();
    // 21 must not appear in the general messages; it appears only as the special error below.
    EXPECT_FALSE(b["Meldungen"].toArray().contains(21));
    const QJsonArray fehler = b["FehlerP"].toArray();
    ASSERT_EQ(fehler.size(), 1) << l.ausgabe.toStdString();
    const QJsonObject f = fehler[0].toObject();
    EXPECT_EQ(f["Nummer"].toInt(), 21);
    EXPECT_EQ(f["Art"].toString(), "S");
    EXPECT_EQ(f["Zusatz"].toString(), "FSXA");
    EXPECT_EQ(f["ZeilenNr"].toInt(), 2);
    EXPECT_EQ(f["Phase"].toString(), "Import");
    // The FSXA row is left out, and the other three positions stay in the input.
    EXPECT_EQ(b["Eingabe"].toArray().size(), 3);

    // Export still succeeds with exit code 0 but reports the same missing-product line.
    const CliLauf x = portfolio({"export", "--name", "buch", ordner.datei("aus.csv")});
    EXPECT_EQ(x.exitcode, 0) << x.fehler.toStdString();
    EXPECT_TRUE(x.ausgabe.contains(zeile)) << x.ausgabe.toStdString();
}

// Exit codes of the portfolio commands: what cannot be read or found is 2 and changes nothing; a
// sheet with import problems is saved only with --keep-going (3).
TEST_F(PortfolioBefehl, ProblemsHaveTheirExitCodes) {
    // `fremd.csv` is not a positions sheet. `tippfehler.csv` is `kBlatt` plus a row with an
    // unknown product, which causes the import problem.
    ordner.schreiben("fremd.csv", "a,b\n1,2\n");
    ordner.schreiben("tippfehler.csv", QString(kBlatt) + ";FSXQ;Dec26;;;1;;4860;L\n");
    // The cases run in order, and each expected portfolio count depends on the earlier cases.
    // "saved anyway" creates X, "delete" with lower-case "x" removes it (count 0), and the second
    // delete finds nothing (exit code 2).
    const struct {
        const char* name;
        QStringList argumente;
        int exitcode;
        int gespeichert; // portfolios afterwards
    } faelle[] = {
        {"no positions sheet", {"save", "--name", "X", ordner.datei("fremd.csv")}, 2, 0},
        {"empty name", {"save", "--name", " ", blatt()}, 2, 0},
        {"import problem", {"save", "--name", "X", ordner.datei("tippfehler.csv")}, 1, 0},
        {"saved anyway",
         {"save", "--name", "X", "--keep-going", ordner.datei("tippfehler.csv")},
         3,
         1},
        {"export of an unknown name", {"export", "--name", "Y", ordner.datei("y.csv")}, 2, 1},
        {"delete", {"delete", "--name", "x"}, 0, 0},
        {"delete again", {"delete", "--name", "x"}, 2, 0},
    };
    // After every case the saved-portfolio count is checked, so a failing command must leave the
    // stored portfolios unchanged.
    for (const auto& f : faelle) {
        const CliLauf l = portfolio(f.argumente);
        EXPECT_EQ(l.exitcode, f.exitcode) << f.name << l.fehler.toStdString();
        EXPECT_EQ(liste().size(), f.gespeichert) << f.name;
    }
    // The refused export of the unknown name "Y" must not create the target file.
    EXPECT_FALSE(QFile::exists(ordner.datei("y.csv")));
    EXPECT_EQ(cli({"margin", "--db", db(), "--portfolio", "Y"}).exitcode, 2);
    // An unknown portfolio name gives exit code 2 even when a sheet is also given.
    EXPECT_EQ(cli({"margin", "--db", db(), "--portfolio", "Y", blatt()}).exitcode, 2);
    // A database file that does not exist gives exit code 2 for list.
    EXPECT_EQ(cli({"portfolio", "list", "--db", ordner.datei("fehlt.abs")}).exitcode, 2);
}

} // namespace
