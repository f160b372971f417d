/*
 * Fetches update files from the exchange's web pages with the external wget program, polling the
 * program so that the window stays responsive. UpdateDatei_Laden runs wget once per day in a
 * temporary folder inside the download folder, trying up to three business days back, and moves a
 * file it got into the download folder. Verbindung_Pruefen checks only whether the system has a
 * route to the host. Zip_Entpacken extracts a single named entry from an archive with libzip and
 * shows the count in the status bar.
 */
#include "update/Herunterladen.h"

#include "calendar/DatumQt.h"
#include "calendar/Feiertage.h"
#include "calendar/KalenderdatenLesen.h"
#include "shell/Dialoge.h"
#include "shell/IniDatei.h"
#include "shell/Programm.h"
#include "update/Updatebegleitung.h"
#include "update/Updateumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <netdb.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

namespace {

QString labeltext(const char* schluessel, const char* standard) {
    // Label texts come from the Update section of the label file, or from the given default when
    // that text is missing.
    return IniDatei(Programm::instanz().labeldatei).text("Update", schluessel, standard);
}

// The file name of a kind on the web: the volatility shifts come as a zip archive.
QString webdateiname(const Updateumgebung& u, Updateart art, Datum tag) {
    QString name = Updatedateiname(art, Updatedatumstext(tag), u.datenbankart);
    if (art == Updateart::VolaShifts) name.replace(".txt", ".zip");
    return name;
}

// A file brought by the downloader replaces one of the same name in the download folder.
bool verschieben(const QString& von, const QString& nach) {
    // The old file is removed first because QFile::rename does not overwrite. Copying and then
    // removing covers a rename that fails, for example across file systems.
    QFile::remove(nach);
    if (QFile::rename(von, nach)) return true;
    return QFile::copy(von, nach) && QFile::remove(von);
}

enum class Lauf { Beendet, NichtGestartet };

// Runs the downloader in the work folder; the window stays responsive meanwhile. An abort of
// the update ends the downloader first.
Lauf wgetAusfuehren(Updateumgebung& u, const QString& arbeit, const QString& datei,
                    const QString& seite) {
    QProcess wget;
    wget.setWorkingDirectory(arbeit);
    wget.setProcessChannelMode(QProcess::MergedChannels);
    // wget reads the proxy from these environment variables.
    if (u.proxy) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("http_proxy", u.proxyServer);
        umgebung.insert("https_proxy", u.proxyServer);
        wget.setProcessEnvironment(umgebung);
    }
    // wget follows links one level deep from the page, only into "blob" directories, and keeps
    // only a file of exactly this name, flat in the work folder; -N skips the fetch when the
    // remote file is not newer.
    wget.start(u.wget, {"-nd", "-N", "-r", "--level=1", "--include-directories=blob",
                        "--accept=" + datei, "--tries=2", "--timeout=30", "--no-verbose", seite});
    // If wget cannot start within 10 seconds, the program is treated as not found.
    if (!wget.waitForStarted(10000)) return Lauf::NichtGestartet;
    try {
        // Polls every 100 ms and calls Warten in between. An exception thrown from there kills
        // wget, waits up to 2 seconds for it to end, and passes the exception on.
        while (!wget.waitForFinished(100)) {
            if (wget.state() == QProcess::NotRunning) break;
            u.begleitung.Warten();
        }
    } catch (...) {
        wget.kill();
        wget.waitForFinished(2000);
        throw;
    }
    // The exit code is not checked; the caller judges success by whether the file is there.
    return Lauf::Beendet;
}

} // namespace

Download UpdateDatei_Laden(Updateumgebung& u, Updateart art) {
    if (!QDir().mkpath(u.downloadordner))
        throw std::runtime_error(("Cannot create " + u.downloadordner).toStdString());
    // Where the files go: beside the program, or the user's own folder where that is not
    // writable.
    u.begleitung.Statusleiste_Zeigen(labeltext("L_Downloadordner", "Download-Ordner:") + " " +
                                     u.downloadordner);
    const Feiertage feiertage = FeiertageLesen(u.db);
    Download d;
    Datum tag = ausQDate(u.heute);
    // Three attempts step back one business day each: the day before today, then the day before
    // that, then one more.
    for (int versuch = 0; versuch < 3; ++versuch) {
        tag = Geschaeftstag_Vor(tag, feiertage);
        d.dateiname = webdateiname(u, art, tag);
        d.tag = alsQDate(tag);
        d.pfad = QDir(u.downloadordner).filePath(d.dateiname);
        // Each attempt has its own work folder, which is removed with whatever wget left in it at
        // the end of the iteration.
        const QTemporaryDir arbeit(QDir(u.downloadordner).filePath(".download-XXXXXX"));
        if (wgetAusfuehren(u, arbeit.path(), d.dateiname, u.seiten.value(art)) ==
            Lauf::NichtGestartet) {
            u.dialoge.Hinweis_Zeigen(
                MeldungsArt::Fehler,
                labeltext("L_KeinDownloader",
                          "Das Programm „wget“ zum Herunterladen wurde nicht gefunden.") +
                    "\n" + u.wget);
            d.erfolgreich = false;
            return d;
        }
        const QString geladen = QDir(arbeit.path()).filePath(d.dateiname);
        // Also counts as success when no new file came but a file of that name is already in the
        // download folder.
        d.erfolgreich = (QFileInfo::exists(geladen) && verschieben(geladen, d.pfad)) ||
                        QFileInfo::exists(d.pfad);
        if (d.erfolgreich) return d;
    }
    // After three failed attempts, d holds the third day's name and path with erfolgreich false.
    return d;
}

bool Verbindung_Pruefen(Updateumgebung& u, Updateart art) {
    // With a proxy, the route to the proxy is checked instead of the page.
    const QUrl url(u.proxy ? u.proxyServer : u.seiten.value(art));
    const QString host = url.host();
    // An explicit port in the URL wins; otherwise https gives 443 and anything else 80.
    const int port = url.port(url.scheme() == "https" ? 443 : 80);
    bool route = false;
    addrinfo hinweis{};
    hinweis.ai_family = AF_UNSPEC;
    hinweis.ai_socktype = SOCK_DGRAM;
    addrinfo* adressen = nullptr;
    // An empty host or a failed name lookup leaves route false and shows message 96.
    if (!host.isEmpty() &&
        getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hinweis,
                    &adressen) == 0) {
        // Connecting a datagram socket sends nothing; it only asks the kernel for a route.
        for (addrinfo* a = adressen; a && !route; a = a->ai_next) {
            const int s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
            if (s < 0) continue;
            route = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
            close(s);
        }
        freeaddrinfo(adressen);
    }
    if (!route) u.dialoge.Fehlermeldung_Zeigen(96);
    return route;
}

bool Zip_Entpacken(Updateumgebung& u, const QString& ordner, const QString& basis) {
    const QString archiv = QDir(ordner).filePath(basis + ".zip");
    const QString ziel = QDir(ordner).filePath(basis + ".txt");
    int entpackt = 0;
    int fehler = 0;
    int code = 0;
    // The path is encoded for the local file system, as libzip expects a native file name.
    zip_t* z = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &code);
    const zip_int64_t index =
        z ? zip_name_locate(z, (basis + ".txt").toUtf8().constData(), ZIP_FL_NODIR) : -1;
    zip_file_t* eintrag = index >= 0 ? zip_fopen_index(z, zip_uint64_t(index), 0) : nullptr;
    QFile aus(ziel);
    if (eintrag && aus.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        char puffer[65536];
        zip_int64_t n = 0;
        bool ok = true;
        // ok turns false on any short write; the loop ends with n == 0 at the end of the entry, or
        // below 0 on a read error.
        while ((n = zip_fread(eintrag, puffer, sizeof puffer)) > 0)
            ok = ok && aus.write(puffer, n) == n;
        ok = ok && n == 0;
        aus.close();
        if (ok) {
            ++entpackt;
        } else {
            // A partly written output file is removed, so no truncated file is left behind.
            QFile::remove(ziel);
            ++fehler;
        }
    } else {
        ++fehler;
    }
    if (eintrag) zip_fclose(eintrag);
    // The archive was opened read-only, so it is closed with zip_discard, writing nothing back.
    if (z) zip_discard(z);
    QString status = QString("%1 files extracted from archive.").arg(entpackt);
    // With one entry at most, a failure reads "0 files extracted from archive.  -  (1 files not
    // extracted due to ERRORS.)".
    if (fehler > 0)
        status = QString("%1  -  (%2 files not extracted due to ERRORS.)").arg(status).arg(fehler);
    u.begleitung.Statusleiste_Zeigen(status);
    // True only when the entry was written out completely.
    return entpackt > 0;
}
