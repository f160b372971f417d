// The update from the exchange's pages, with the real wget against a web server of the test on
// 127.0.0.1. "Today" is Wednesday 14 May 2025: the three business days before are the 13th,
// the 12th and Friday the 9th.

#include "Testserver.h"
#include "Updatetestumgebung.h"

#include "update/Aktualisieren.h"
#include "update/Herunterladen.h"
#include "update/Updatelauf.h"

#include "store/Datenbank.h"
#include "store/Sql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <zip.h>

namespace {

// Provides files from a test web server on the local machine and runs the download updates against
// it, with every update kind's page pointed at the same index. demodatei reads a shipped demo file
// (empty bytes if unreadable), dateiSchreiben writes one with its folders, and zipMit packs one
// into a zip. The fixture's bereitstellen places a file in blob and rewrites seite/index.html to
// link every blob file, while seitenabrufe counts the page requests the server logged. The tests
// compare a download update with a local update of the same files, and cover the
// three-business-day fallback, a broken archive, the proxy, a missing downloader and a product
// file already present.
QByteArray demodatei(const char* name) {
    QFile f(QString(QUILLMARK_DATEN) + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing ASSERT_TRUE ends only this void helper, not the calling test.
void dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// An archive holding one file, as the exchange publishes the volatility shifts.
QByteArray zipMit(const QString& name, const QByteArray& inhalt) {
    // The archive is built in a temporary folder removed when ordner leaves scope, after its bytes
    // are read.
    QTemporaryDir ordner;
    const QString archiv = ordner.filePath("a.zip");
    int fehler = 0;
    zip_t* z = zip_open(archiv.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    // With freep 0 libzip does not own the buffer; inhalt is only read at zip_close, so it must
    // live until then.
    zip_source_t* quelle = zip_source_buffer(z, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
    zip_file_add(z, name.toUtf8().constData(), quelle, ZIP_FL_OVERWRITE);
    zip_close(z);
    QFile f(archiv);
    // A failed open yields empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Internetupdate : public UpdateTest {
protected:
    // Switches the shared environment to download mode into UpdateFiles and points all five update
    // kinds at one page of the test server.
    Internetupdate() {
        u.lokal = false;
        u.downloadordner = ordner.datei("UpdateFiles");
        for (Updateart a : {Updateart::Database, Updateart::Derivate, Updateart::Aktien,
                            Updateart::VolaShifts, Updateart::FPPARA})
            u.seiten[a] = server.adresse() + "/seite/";
    }

    // A file in the server's "blob" directory, linked from the page.
    void bereitstellen(const QString& name, const QByteArray& inhalt) {
        // Rewrites index.html from the whole blob folder after each file, so earlier files stay
        // linked.
        dateiSchreiben(web.datei("blob/" + name), inhalt);
        QString seite = "<html><body>";
        for (const QString& n : QDir(web.datei("blob")).entryList(QDir::Files))
            seite += "<a href=\"/blob/" + n + "\">" + n + "</a>\n";
        dateiSchreiben(web.datei("seite/index.html"), (seite + "</body></html>").toUtf8());
    }
    // The five demo files for the business day before today.
    void alleBereitstellen() {
        // Dated 20250513, the business day before the fixture's today; the ve file is served
        // zipped.
        bereitstellen("update_produkte12.txt", demodatei("update_produkte12.txt"));
        bereitstellen("mp20250513.txt", demodatei("mp_demo.txt"));
        bereitstellen("ms20250513.txt", demodatei("ms_demo.txt"));
        bereitstellen("ve20250513.zip", zipMit("ve20250513.txt", demodatei("ve_demo.txt")));
        bereitstellen("pa20250513.txt", demodatei("pa_demo.txt"));
    }
    int seitenabrufe() const {
        // Counts request lines with GET and a path ending in /seite/, e.g. "GET /seite/ HTTP/1.1";
        // an absolute URL sent through a proxy matches too.
        return int(server.anfragen().filter(QRegularExpression("^GET \\S*/seite/ ")).size());
    }

    // Declared before server because members are built in declaration order and server serves this
    // folder.
    TestOrdner web;
    Testserver server{web.pfad()};
};

// Tables compared between the download and the local database.
const char* const kTabellen[] = {"Produkt",     "MarginKlasse",      "MarginGruppe",
                                 "vola_shifts", "vola_shifts_index", "FPPARA"};

TEST_F(Internetupdate, AFullUpdateFromThePagesEqualsTheLocalUpdateOfTheSameFiles) {
    alleBereitstellen();
    // On failure the last message's text is printed.
    ASSERT_TRUE(Update_Ausfuehren(u, std::nullopt))
        << dialoge.meldungen().back().text.toStdString();
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{90});
    EXPECT_EQ(QDir(u.downloadordner).entryList(QDir::Files), QStringList{"update_produkte12.txt"})
        << "the product file stays, the others are deleted after their import";

    // A second database under a connection of its own, updated from a local directory.
    TestOrdner verzeichnis;
    // A second connection named Vergleich keeps both databases open at once; it is closed by name
    // at the end.
    const QSqlDatabase lokal = Datenbank::oeffnen(verzeichnis.datei("lokal.abs"), "Vergleich");
    for (const auto& [name, demo] :
         {std::pair<QString, const char*>{"update_produkte12.txt", "update_produkte12.txt"},
          {"mp20250513.txt", "mp_demo.txt"},
          {"ms20250513.txt", "ms_demo.txt"},
          {"ve20250513.txt", "ve_demo.txt"},
          {"pa20250513.txt", "pa_demo.txt"}})
        dateiSchreiben(verzeichnis.datei(name), demodatei(demo));
    AufzeichnendeDialoge d2;
    // Shares u's heute, so the local run looks for files of the same day.
    Updateumgebung v{lokal,
                     d2,
                     begleitung,
                     verzeichnis.pfad(),
                     Datenbankart::AlleProdukte,
                     ordner.datei("lokal.INI"),
                     "d",
                     u.heute};
    ASSERT_TRUE(Update_Ausfuehren(v, std::nullopt));
    for (const char* t : kTabellen) {
        // rowid order compares rows in insert order, so both imports must insert alike.
        const QString sql = QString("SELECT * FROM %1 ORDER BY rowid").arg(t);
        const QStringList a = zeilen(sql);
        const QStringList b = tabellenzeilen(lokal, sql);
        EXPECT_EQ(a, b) << t;
        // Keeps two empty tables from passing as equal.
        EXPECT_FALSE(a.isEmpty()) << t;
    }
    Datenbank::schliessen("Vergleich");
}

TEST_F(Internetupdate, AFileMissingForTwoBusinessDaysIsTakenFromTheThird) {
    // Only the file of Friday the 9th, the third business day back, exists.
    bereitstellen("pa20250509.txt", demodatei("pa_demo.txt"));
    EXPECT_TRUE(Internet_Aktualisieren(u, Updateart::FPPARA, true));
    // One page fetch for each day tried: the 13th, the 12th and the 9th.
    EXPECT_EQ(seitenabrufe(), 3);
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{90});
    EXPECT_GT(zeilen("SELECT * FROM FPPARA").size(), 0);
    // The downloaded file is removed after its import.
    EXPECT_FALSE(QFile::exists(QDir(u.downloadordner).filePath("pa20250509.txt")));
}

TEST_F(Internetupdate, NoFileOnThreeBusinessDaysIsMessage95AndChangesNothing) {
    // The 8th lies beyond the three business days tried.
    bereitstellen("pa20250508.txt", demodatei("pa_demo.txt"));
    EXPECT_FALSE(Internet_Aktualisieren(u, Updateart::FPPARA, true));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{95});
    EXPECT_TRUE(zeilen("SELECT * FROM FPPARA").isEmpty());
    EXPECT_TRUE(QDir(u.downloadordner).entryList(QDir::Files).isEmpty());
}

// A broken archive is told in the status bar; the import finds no text file and refuses.
TEST_F(Internetupdate, ABrokenArchiveIsMessage92AndChangesNothing) {
    VeZeile vorher;
    // A local import first gives vola_shifts content that the failed download must leave alone.
    schreiben("ve20250513.txt", {vorher.text()});
    u.lokal = true;
    ASSERT_TRUE(Art_Aktualisieren(u, Updateart::VolaShifts, false));
    const QStringList bestand = zeilen("SELECT * FROM vola_shifts");
    u.lokal = false;
    // Bytes that start like an archive but are none.
    bereitstellen("ve20250513.zip", "PK kein Archiv");
    dialoge.leeren();
    EXPECT_FALSE(Internet_Aktualisieren(u, Updateart::VolaShifts, true));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{92});
    EXPECT_EQ(zeilen("SELECT * FROM vola_shifts"), bestand);
    // Two status lines: the download folder, then the extraction result.
    ASSERT_EQ(begleitung.statusleiste.size(), 2);
    EXPECT_EQ(begleitung.statusleiste.front(), "Download-Ordner: " + u.downloadordner);
    EXPECT_EQ(begleitung.statusleiste.back(),
              "0 files extracted from archive.  -  (1 files not extracted due to ERRORS.)");
    EXPECT_TRUE(QDir(u.downloadordner).entryList(QDir::Files).isEmpty());
}

// Through the proxy the page's host need not be known here: the proxy fetches it. The proxy
// address reaches wget's environment only.
TEST_F(Internetupdate, TheProxyGoesToTheDownloaderOnly) {
    bereitstellen("pa20250513.txt", demodatei("pa_demo.txt"));
    // A host under .invalid cannot be resolved, so without a proxy the check fails with 96.
    u.seiten[Updateart::FPPARA] = "http://seiten.example.invalid/seite/";
    EXPECT_FALSE(Verbindung_Pruefen(u, Updateart::FPPARA));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{96});

    u.proxy = true;
    // The test server acts as the proxy and receives the absolute URL in its request line.
    u.proxyServer = server.adresse() + "/";
    EXPECT_TRUE(Verbindung_Pruefen(u, Updateart::FPPARA));
    EXPECT_TRUE(Internet_Aktualisieren(u, Updateart::FPPARA, false));
    EXPECT_TRUE(server.anfragen().contains("GET http://seiten.example.invalid/seite/ HTTP/1.1"));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("http_proxy"));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("https_proxy"));
}

TEST_F(Internetupdate, AMissingDownloaderIsSaidAndNothingWaits) {
    // A path where no downloader exists.
    u.wget = ordner.datei("kein-wget");
    EXPECT_FALSE(Internet_Aktualisieren(u, Updateart::Derivate, true));
    ASSERT_GE(dialoge.meldungen().size(), 2u);
    // The first message names wget; the update then ends with 95.
    EXPECT_TRUE(dialoge.meldungen()[0].text.contains("wget"));
    EXPECT_EQ(fehlermeldungen(), std::vector<int>{95});
}

// A product file left in the download folder by an earlier update counts as downloaded.
TEST_F(Internetupdate, AProductFileLeftInTheDownloadFolderCounts) {
    // Written straight into the download folder and never served.
    dateiSchreiben(QDir(u.downloadordner).filePath("update_produkte12.txt"),
                   demodatei("update_produkte12.txt"));
    EXPECT_TRUE(Versionspruefung(u));
    // The version check confirms with message 11 using the file already there.
    EXPECT_EQ(dialoge.nummern(Meldung::Quelle::Bestaetigung), std::vector<int>{11});
}

} // namespace
