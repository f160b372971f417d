// The local update: which file it takes, what it asks and tells, the order and the stops of
// the full update, and the installed version.

#include "update/Aktualisieren.h"
#include "Updatetestumgebung.h"
#include "shell/IniDatei.h"
#include "shell/Konfiguration.h"

namespace {

// Each helper writes into the update folder u points at or reads back what the recording companion
// and dialogs collected.
class Aktualisieren : public UpdateTest {
protected:
    // A consistent set of the five files for the business day before "today".
    void alleDateien() {
        schreiben("update_produkte12.txt", {"1.6", produktzeile({{1, "PRD1"}, {16, "4"}}),
                                            produktzeile({{1, "QS0000000001"},
                                                          {5, "E"},
                                                          {4, "EQ1"},
                                                          {21, "EQ1"},
                                                          {22, "AKT"},
                                                          {28, "AKT"},
                                                          {29, "0"}}),
                                            produktzeile({{1, "kaputt"}, {7, "x"}})});
        // The broken second line yields "mp20250513.txt:2" in the shared error log.
        schreiben("mp20250513.txt", {MpZeile{}.text(), "kaputt", "END"});
        schreiben("ms20250513.txt", {MsZeile{}.text(), "*EOF*"});
        schreiben("ve20250513.txt", {VeZeile{}.text()});
        schreiben("pa20250513.txt", {PaZeile{}.text()});
    }
    void installiert(const QString& version) {
        IniDatei::schreiben(u.konfigurationsdatei, "DBVersion", "DBVersion", version);
    }
    // Reads the version back through Konfiguration from the same file installiert writes, so it
    // shows what the update itself installed.
    QString dbVersion() const { return Konfiguration(u.konfigurationsdatei).dbVersion(); }
    QStringList gelesen() const {
        QStringList namen;
        // Only file names, in the order the companion reports them read.
        for (const QString& pfad : begleitung.dateien) namen << QFileInfo(pfad).fileName();
        return namen;
    }
};

TEST_F(Aktualisieren, Message33NamesTheFileOfTheEarlierBusinessDay) {
    // Tuesday the 13th is a holiday: the two business days before are the 12th and the 9th.
    datenbank.ausfuehren("INSERT INTO Feiertage (Dat) VALUES ('2025-05-13')");
    // A file dated the holiday exists but does not count, since the 13th is no business day.
    schreiben("mp20250513.txt", {MpZeile{}.text(), "END"});

    EXPECT_FALSE(Lokal_Aktualisieren(u, Updateart::Derivate, true));

    ASSERT_EQ(spezialfehler(), std::vector<int>{33});
    // With neither the 12th nor the 9th present, the message names the earlier day's file, and
    // nothing is reloaded.
    EXPECT_TRUE(dialoge.meldungen()[0].text.contains(ordner.datei("mp20250509.txt")));
    EXPECT_TRUE(begleitung.aufrufe.isEmpty());
}

TEST_F(Aktualisieren, TakesTheEarlierDayAndReportsSuccess) {
    schreiben("ve20250512.txt", {VeZeile{}.text()});

    EXPECT_TRUE(Lokal_Aktualisieren(u, Updateart::VolaShifts, true));

    EXPECT_EQ(gelesen(), QStringList({"ve20250512.txt"}));
    // A success shows exactly one message, 90.
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{90});
    EXPECT_EQ(begleitung.aufrufe, QStringList({"VolaShifts_Neu_Laden"}));
    // The status texts come in this order: the update first, then the load.
    EXPECT_EQ(begleitung.statustexte, QStringList({"Aktualisiere VolaShifts", "Lade VolaShifts"}));
}

TEST_F(Aktualisieren, AFailedImportIsNoSuccess) {
    schreiben("pa20250513.txt", {"kaputt"});

    EXPECT_FALSE(Lokal_Aktualisieren(u, Updateart::FPPARA, true));

    // A file that fails to import gives message 92 and triggers no reload.
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{92});
    EXPECT_TRUE(begleitung.aufrufe.isEmpty());
}

TEST_F(Aktualisieren, AMissingDirectoryIsMessage32) {
    u.verzeichnis = ordner.datei("fehlt");

    EXPECT_FALSE(Lokal_Aktualisieren(u, Updateart::Aktien, true));
    EXPECT_FALSE(Versionspruefung(u));

    // Each of the two calls reports the missing folder once.
    EXPECT_EQ(spezialfehler(), std::vector<int>({32, 32}));
}

TEST_F(Aktualisieren, VersionCheckAsksWhetherToImportAnEqualOrNewerFile) {
    const struct {
        const char* installiert;
        const char* datei;
        int frage;
    } faelle[] = {{"", "1.1", 11}, {"1.5", "1.5", 12}, {"1.5", "1.6", 11}, {"1.6", "1.5", 12}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.installiert) + " / " + f.datei);
        if (*f.installiert) installiert(f.installiert);
        schreiben("update_produkte12.txt", {f.datei, produktzeile()});
        // Clearing per case makes each case see only its own question; answering "no" makes
        // Versionspruefung return false.
        dialoge.leeren();
        dialoge.antworten({false});

        EXPECT_FALSE(Versionspruefung(u));

        EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{f.frage});
    }
}

// The product file brings no prices: a product it names again keeps the user's prices and
// dividends, a new one has none, one it no longer names is gone.
TEST_F(Aktualisieren, FullUpdateReadsEveryFileInOrderAndKeepsPricesAndDividends) {
    installiert("1.5");
    datenbank.ausfuehren(
        "INSERT INTO Produkt (Produkt, Dividende, DividendenTage, AktPreis, UnderlyingPrice, "
        "Preis_Faelligkeit_1, Preis_Faelligkeit_20) VALUES ('prd1', 0.8, '20.05.25', 12.5, 12.75, "
        "13, 14), ('ALT', 1, '01.06.25', 7, 7, 7, 7)");
    alleDateien();

    EXPECT_TRUE(Komplett_Aktualisieren(u));

    EXPECT_EQ(gelesen(), QStringList({"update_produkte12.txt", "mp20250513.txt", "ms20250513.txt",
                                      "ve20250513.txt", "pa20250513.txt"}));
    // Exactly one question, 11, because the file's 1.6 is newer than the installed 1.5.
    EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{11});
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{90});
    EXPECT_EQ(dbVersion(), "1.6");
    EXPECT_EQ(
        zeilen("SELECT Produkt, Dividende, DividendenTage, AktPreis, UnderlyingPrice, "
               "Preis_Faelligkeit_1, Preis_Faelligkeit_20, MarginKlasse FROM Produkt "
               "ORDER BY rowid"),
        QStringList({"PRD1|0.8|20.05.25|12.5|12.75|13|14|KL1", "QS0000000001|0||-|-|-|-|EQ1"}));
    // The full product file marks the database as holding all products.
    EXPECT_EQ(zeilen("SELECT Produkte FROM Datenbankart"), QStringList{"Alle"});
    // One error log for all files.
    EXPECT_EQ(zeilen("SELECT Zusatz FROM FehlerP ORDER BY LfdNr"),
              QStringList({"update_produkte12.txt:4", "mp20250513.txt:2"}));
    // The run starts by closing dependent windows and ends by reloading the margin classes.
    EXPECT_EQ(begleitung.aufrufe.first(), "Abhaengige_Fenster_Schliessen");
    EXPECT_EQ(begleitung.aufrufe.last(), "MarginKlassen_Neu_Laden");
}

TEST_F(Aktualisieren, FullUpdateStopsAtTheFirstFailure) {
    alleDateien();
    // Without the volatility shift file, reading stops after the third file, with message 33 and
    // no success message.
    QFile::remove(ordner.datei("ve20250513.txt"));

    EXPECT_FALSE(Komplett_Aktualisieren(u));

    EXPECT_EQ(gelesen(),
              QStringList({"update_produkte12.txt", "mp20250513.txt", "ms20250513.txt"}));
    EXPECT_EQ(spezialfehler(), std::vector<int>{33});
    EXPECT_TRUE(fehlermeldungen().empty());
    // The product file was imported: its version is installed.
    EXPECT_EQ(dbVersion(), "1.6");
}

TEST_F(Aktualisieren, ARefusedProductFileInstallsNoVersionAndReadsNothingElse) {
    installiert("1.5");
    alleDateien();
    // The version line is newer, but the only product row is broken: message 92, the installed 1.5
    // stays, and no further file is read.
    schreiben("update_produkte12.txt", {"1.6", "kaputt"});

    EXPECT_FALSE(Komplett_Aktualisieren(u));

    EXPECT_EQ(gelesen(), QStringList({"update_produkte12.txt"}));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{92});
    EXPECT_EQ(dbVersion(), "1.5");
}

TEST_F(Aktualisieren, TheDerivativesDatabaseReadsItsOwnProductFile) {
    u.datenbankart = Datenbankart::Derivate;
    // The derivatives kind switches to its own product file name.
    EXPECT_EQ(QFileInfo(Produktdateipfad(u)).fileName(), "update_produkte_der12.txt");
}

// Without knowing what the database holds no product file is read: the wrong one would take
// the equities and bonds away, or bring them into a derivatives database.
TEST_F(Aktualisieren, ADatabaseOfUnknownKindReadsNoProductFile) {
    // Resetting the kind leaves it unknown. The derivatives file is written too, so neither
    // product file may be picked. The expectation is message 44, no question, and untouched
    // Produkt and Datenbankart tables.
    u.datenbankart.reset();
    alleDateien();
    schreiben("update_produkte_der12.txt", {"1.6", produktzeile()});

    EXPECT_FALSE(Komplett_Aktualisieren(u));

    EXPECT_TRUE(gelesen().isEmpty());
    EXPECT_EQ(spezialfehler(), std::vector<int>{44});
    EXPECT_TRUE(dialoge.nummern(Meldung::Quelle::Bestaetigung).empty());
    EXPECT_TRUE(zeilen("SELECT * FROM Produkt").isEmpty());
    EXPECT_TRUE(zeilen("SELECT * FROM Datenbankart").isEmpty());
}

} // namespace
