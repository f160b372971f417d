// Rebuilding products, classes and groups from the exchange's margin parameter files, and the
// lists and deletions that follow. "Today" is Wednesday 14 May 2025: the files are those of
// the 13th.

#include "Testserver.h"
#include "Updatetestumgebung.h"

#include "maintenance/Produktabgleich.h"
#include "maintenance/Produktlisten.h"
#include "store/Sql.h"
#include "update/Updateimport.h"

#include <QDir>
#include <QFile>

namespace {

using Produktlisten::Loeschung;

// Each test starts from a database holding six products imported through the product file, with
// the download folder inside the test's own folder.
class Produktabgleich : public UpdateTest {
protected:
    Produktabgleich() {
        u.downloadordner = ordner.datei("UpdateFiles");
        // The products reach the table as the users' do: through the product file.
        const QString produkte =
            schreiben("produkte.txt", {"2.0", produktzeile({{1, "PRD1"}, {2, ""}, {5, "A"}}),
                                       produktzeile({{1, "ALT1"}, {2, ""}, {5, "I"}}),
                                       produktzeile({{1, "KASSE"}, {2, "QS0000000001"}, {5, "E"}}),
                                       produktzeile({{1, "ALTE"}, {2, "QS0000000002"}, {5, "E"}}),
                                       produktzeile({{1, "ANL1"}, {2, "QS0000000003"}, {5, "B"}}),
                                       produktzeile({{1, "HICP"}, {2, ""}, {5, "N"}})});
        EXPECT_TRUE(Produktdatei_Importieren(u, produkte));
        // Clearing here keeps the messages of the setup import out of every test's checks.
        dialoge.leeren();
    }

    // Writes an exchange file into the download folder, creating the folder first if needed.
    void boersendatei(const QString& name, const QStringList& zeilen) {
        QDir().mkpath(u.downloadordner);
        QFile f(QDir(u.downloadordner).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datei(zeilen).toUtf8());
    }

    // Returns "-" when the value comes back null, which tells a NULL apart from an empty string.
    // The column text goes into the query as it is, so callers can pass SQLite concatenations.
    QString feld(const QString& produkt, const QString& spalte) const {
        const QVariant w =
            Sql::wert(datenbank.db(),
                      QString("SELECT %1 FROM Produkt WHERE Produkt = ?").arg(spalte), {produkt});
        return w.isNull() ? "-" : w.toString();
    }
    // All rows of the three tables in rowid order; equal results before and after a step mean none
    // of them changed.
    QStringList stand() const {
        return zeilen("SELECT * FROM Produkt ORDER BY rowid") +
               zeilen("SELECT * FROM MarginKlasse ORDER BY rowid") +
               zeilen("SELECT * FROM MarginGruppe ORDER BY rowid");
    }
};

// A listed product is marked as in use, one the file no longer names as no longer used, one the
// table lacks is appended as new; the equity stays as it was.
TEST_F(Produktabgleich, DerivativesFileMarksAndAppends) {
    boersendatei(
        "mp20250513.txt",
        {MpZeile{.klasse = "KL1", .produkt = "PRD1", .parameter = "15"}.text(),
         MpZeile{.gruppe = "GRP2", .offset = "60", .klasse = "KL2", .produkt = "NEU1", .art = "P"}
             .text(),
         "*EOF*"});
    const auto bericht = Derivate_Aktualisieren(u);
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, (QStringList{"Derivate aus der Datei:", "PRD1", "NEU1"}));
    // "|PRD1" shows Geloescht as an empty string, not NULL: in SQLite a NULL anywhere in a ||
    // chain makes the whole result NULL, which feld would show as "-".
    EXPECT_EQ(feld("PRD1", "Geloescht || '|' || Underlying"), "|PRD1");
    EXPECT_EQ(feld("ALT1", "Geloescht"), "T");
    // KASSE is an equity, so the derivatives run leaves its Geloescht NULL.
    EXPECT_EQ(feld("KASSE", "Geloescht"), "-");
    EXPECT_EQ(feld("NEU1", "Art || '|' || MarginKlasse || '|' || Underlying || '|' || Geloescht"),
              "N|KL2|NEU1|");
    EXPECT_EQ(zeilen("SELECT MarginKlasse, MarginGruppe, MarginParameter, ParameterArt FROM "
                     "MarginKlasse ORDER BY rowid"),
              (QStringList{"KL1|GRP1|15|Points", "KL2|GRP2|12.5|%"}));
    EXPECT_EQ(zeilen("SELECT OffsetFaktor FROM MarginGruppe WHERE MarginGruppe = 'GRP2'"),
              QStringList{"60"});
    // The appended product is logged in FehlerP with number 50.
    EXPECT_EQ(zeilen("SELECT ZeilenNr, ProdName, Nummer, Art FROM FehlerP"),
              QStringList{"0|NEU1|50|S"});
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{40});

    // The lists, then the deletions, seen in the database file.
    const auto liste = [&](Produktlisten::Liste l) {
        const Produktlisten::Abfrage a = Produktlisten::abfrage(l);
        QStringList codes;
        QSqlQuery q = Sql::ausfuehren(
            datenbank.db(),
            "SELECT Produkt FROM Produkt WHERE " + a.bedingung + " ORDER BY " + a.ordnung, a.werte);
        while (q.next()) codes << q.value(0).toString();
        return codes;
    };
    EXPECT_EQ(liste(Produktlisten::Liste::Neue), (QStringList{"HICP", "NEU1"}));
    EXPECT_EQ(liste(Produktlisten::Liste::AlteDerivate), QStringList{"ALT1"});
    // Each deletion removes one product: NeueProdukte takes NEU1 while HICP, though listed as new,
    // stays, and NichtMehrVerwendete takes ALT1, leaving five of the seven.
    EXPECT_EQ(Produktlisten::loeschen(datenbank.db(), Loeschung::NeueProdukte), 1);
    EXPECT_EQ(Produktlisten::loeschen(datenbank.db(), Loeschung::NichtMehrVerwendete), 1);
    EXPECT_EQ(zeilen("SELECT Produkt FROM Produkt ORDER BY Produkt"),
              (QStringList{"ALTE", "ANL1", "HICP", "KASSE", "PRD1"}));
}

// A file that broke off, or holds a line of another layout, changes nothing and says why.
TEST_F(Produktabgleich, AnIncompleteDerivativesFileChangesNothing) {
    const QString ganz = MpZeile{.produkt = "PRD1", .parameter = "99"}.text();
    const QString neu = MpZeile{.produkt = "NEU1"}.text();
    struct Fall {
        QStringList zeilen;
        QStringList fehlerzeilen; // of the error log: line and number
    };
    const Fall faelle[] = {
        {{ganz, neu}, {}},                          // ends after a whole line, without "*EOF*"
        {{ganz, neu.left(30)}, {}},                 // ends inside a line
        {{ganz, "kaputt", neu, "*EOF*"}, {"2|34"}}, // a line of another layout
        {{}, {}},
    };
    const QStringList vorher = stand();
    // The same file name is rewritten for each case. Each run must fail with special error 35 and
    // leave the three tables as they were.
    for (const Fall& f : faelle) {
        boersendatei("mp20250513.txt", f.zeilen);
        dialoge.leeren();
        EXPECT_FALSE(Derivate_Aktualisieren(u)) << f.zeilen.join('/').toStdString();
        EXPECT_EQ(spezialfehler(), std::vector<int>{35});
        // FehlerP holds only the lines of the current run, so a case without bad lines expects an
        // empty log.
        EXPECT_EQ(zeilen("SELECT ZeilenNr, Nummer FROM FehlerP"), f.fehlerzeilen);
        EXPECT_EQ(stand(), vorher);
    }

    // Without any file the run fails with message 92 instead of 35.
    QFile::remove(QDir(u.downloadordner).filePath("mp20250513.txt"));
    dialoge.leeren();
    EXPECT_FALSE(Derivate_Aktualisieren(u));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{92});
    EXPECT_EQ(stand(), vorher);
}

// The equities and bonds file comes from the equities page through the downloader.
class Wertpapierabgleich : public Produktabgleich {
protected:
    // Equities are looked up on a page of the local test server.
    Wertpapierabgleich() { u.seiten[Updateart::Aktien] = server.adresse() + "/seite/"; }

    // Puts the file under blob/ and an index page linking to it, so the downloader finds the file
    // through the link on the page.
    void bereitstellen(const QString& name, const QStringList& zeilen) {
        web.schreiben("blob/" + name, datei(zeilen));
        web.schreiben("seite/index.html",
                      "<html><body><a href=\"/blob/" + name + "\">" + name + "</a></body></html>");
    }

    // web is declared before server, and members are built in declaration order, so the folder
    // exists when the server is given its path.
    TestOrdner web;
    Testserver server{web.pfad()};
};

// The ISIN is written in lower case for KASSE, yet KASSE is found; the report keeps the text as
// the file gives it.
TEST_F(Wertpapierabgleich, EquitiesFileFindsProductsByIsin) {
    bereitstellen(
        "ms20250513.txt",
        {MsZeile{.klasse = "EQK", .isin = "qs0000000001", .waehrung = "CHF"}.text(),
         MsZeile{.gruppe = "ANL", .klasse = "BDK", .isin = "QS0000000003", .art = "A"}.text(),
         MsZeile{.klasse = "EQK", .isin = "QS0000000009"}.text(), "*EOF*"});
    const auto bericht = Wertpapiere_Aktualisieren(u);
    ASSERT_TRUE(bericht) << (dialoge.meldungen().empty()
                                 ? std::string()
                                 : dialoge.meldungen().back().text.toStdString());
    EXPECT_EQ(*bericht, (QStringList{"Aktien und Anleihen aus der Datei:", "qs0000000001",
                                     "QS0000000003", "QS0000000009"}));
    EXPECT_EQ(feld("KASSE", "MarginKlasse || '|' || Waehrung || '|' || Geloescht"), "EQK|CHF|");
    EXPECT_EQ(feld("ANL1", "MarginKlasse || '|' || Geloescht"), "BDK|");
    EXPECT_EQ(feld("ALTE", "Geloescht"), "T");
    EXPECT_EQ(feld("PRD1", "Geloescht"), "-");
    // An unknown ISIN is appended as a new product whose code is the ISIN.
    EXPECT_EQ(feld("QS0000000009", "ISIN || '|' || Art || '|' || MarginKlasse"),
              "QS0000000009|N|EQK");
    EXPECT_EQ(zeilen("SELECT MarginKlasse, MarginGruppe, ParameterArt, SpotMonthSpread FROM "
                     "MarginKlasse WHERE MarginKlasse IN ('EQK', 'BDK') ORDER BY rowid"),
              (QStringList{"EQK|AKT|%|-", "BDK|ANL|Points|-"}));
    // The appended security is logged with number 50, as a new derivative is.
    EXPECT_EQ(zeilen("SELECT Nummer, ProdName FROM FehlerP"), QStringList{"50|QS0000000009"});
    // The downloaded file stays in the download folder.
    EXPECT_TRUE(QFile::exists(QDir(u.downloadordner).filePath("ms20250513.txt")));
}

TEST_F(Wertpapierabgleich, NoFileOnThePageChangesNothing) {
    // The page only offers a file of 1 May, so none of the expected date is found and message 95
    // is shown.
    bereitstellen("ms20250501.txt", {MsZeile{}.text(), "*EOF*"});
    const QStringList vorher = stand();
    EXPECT_FALSE(Wertpapiere_Aktualisieren(u));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{95});
    EXPECT_EQ(stand(), vorher);
}

} // namespace
