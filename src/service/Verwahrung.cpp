/*
 * Keeps the held portfolios in a map in memory and mirrors them in the SQLite table Portfolios.
 * The constructor reads every row once. After that, reads come from the map under sperre_, and
 * each change is first written through a new connection inside a transaction, then applied to the
 * map. So the map only changes after a write has returned without throwing. Sheets are stored as a
 * JSON array of non-empty cells, and answers as their JSON text.
 */
#include "service/Verwahrung.h"

#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <atomic>

namespace {

using json = Berichtsjson;

// The file is opened for each change, on the thread that makes it.
class Zustandsverbindung {
public:
    // The counter gives connections opened at the same time on different threads different names.
    // For example, the third connection opened in the process is "QuilM_Verwahrung_3".
    explicit Zustandsverbindung(const QString& datei) {
        static std::atomic<quint64> zaehler{0};
        name_ = QString("QuilM_Verwahrung_%1").arg(++zaehler);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(datei);
        // A connection finding the file locked by another writer waits up to 5000 ms before its
        // statement fails.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
        if (!db.open()) {
            const QString fehler = db.lastError().text();
            // The handle is cleared before removeDatabase so that the connection is no longer in
            // use when it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw DatenbankFehler(datei + "\n" + fehler);
        }
    }
    ~Zustandsverbindung() {
        {
            // The inner scope destroys this handle before removeDatabase runs.
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

const char* const kTabelle = "CREATE TABLE IF NOT EXISTS Portfolios (Name TEXT PRIMARY KEY, "
                             "Blatt TEXT NOT NULL, Waehrung TEXT NOT NULL, Ergebnis TEXT NOT "
                             "NULL, Gespeichert TEXT NOT NULL)";

QString text(const json& j) {
    return QString::fromStdString(Berichtstext(j));
}

json jsonAus(const QString& t) {
    return json::parse(t.toStdString());
}

} // namespace

Verwahrung::Verwahrung(QString datei)
    : datei_(std::move(datei)) {
    // Creates the folder when it is missing, because SQLite does not create folders.
    QDir().mkpath(QFileInfo(datei_).absolutePath());
    const Zustandsverbindung v(datei_);
    const QSqlDatabase db = v.db();
    // Never the reference database or another file given by mistake.
    if (Sql::wert(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> "
                      "'Portfolios' AND name NOT LIKE 'sqlite%'")
            .toInt() > 0)
        throw DatenbankFehler(datei_ + " is not a state file of the margin service");
    // The table is created only after the check, so a new, empty file passes the check and gets
    // it.
    Sql::ausfuehren(db, kTabelle);
    QSqlQuery q = Sql::ausfuehren(
        db, "SELECT Name, Blatt, Waehrung, Ergebnis, Gespeichert FROM Portfolios ORDER BY Name");
    // A row that is not valid JSON, or a cell without "Zelle", throws a json::exception. Here that
    // becomes a DatenbankFehler that names the file, so the service does not start with part of
    // its portfolios.
    try {
        while (q.next()) {
            GehaltenesPortfolio p{q.value(0).toString(),
                                  blattAusJson(jsonAus(q.value(1).toString())),
                                  q.value(2).toString(), jsonAus(q.value(3).toString()),
                                  QDateTime::fromString(q.value(4).toString(), Qt::ISODate)};
            // The answer's text is built once at load, as ablegen does, so later reads never
            // serialize it again.
            p.ergebnisText = std::make_shared<const std::string>(Berichtstext(p.ergebnis));
            const QString name = p.name; // p is moved from below
            portfolios_.emplace(name, std::make_shared<const GehaltenesPortfolio>(std::move(p)));
        }
    } catch (const json::exception& f) {
        throw DatenbankFehler(datei_ + ": a held portfolio cannot be read (" + f.what() + ")");
    }
}

std::shared_ptr<const GehaltenesPortfolio> Verwahrung::holen(const QString& name) const {
    const std::lock_guard<std::mutex> halten(sperre_);
    const auto it = portfolios_.find(name);
    return it == portfolios_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const GehaltenesPortfolio>> Verwahrung::alle() const {
    const std::lock_guard<std::mutex> halten(sperre_);
    std::vector<std::shared_ptr<const GehaltenesPortfolio>> alle;
    for (const auto& [name, p] : portfolios_) alle.push_back(p);
    return alle;
}

size_t Verwahrung::anzahl() const {
    const std::lock_guard<std::mutex> halten(sperre_);
    return portfolios_.size();
}

// bestaetigen is reached only when f has returned without throwing.
template <class F> void Verwahrung::schreiben(F&& f) {
    const Zustandsverbindung v(datei_);
    Transaktion t(v.db());
    f(v.db());
    t.bestaetigen();
}

bool Verwahrung::ablegen(const GehaltenesPortfolio& p, bool ersetzen) {
    // The answer is written once, for the file and for the what-ifs, before the lock.
    auto gehalten = std::make_shared<GehaltenesPortfolio>(p);
    gehalten->ergebnisText = std::make_shared<const std::string>(Berichtstext(p.ergebnis));
    const QString blatt = text(blattJson(p.blatt));
    const std::lock_guard<std::mutex> halten(sperre_);
    // An existing name without ersetzen returns false, and nothing is written.
    if (portfolios_.count(p.name) && !ersetzen) return false;
    // The write happens under the lock, so the file and the map change in the same order. If it
    // throws, the map is left as it was.
    schreiben([&](const QSqlDatabase& db) {
        Sql::ausfuehren(db,
                        "INSERT OR REPLACE INTO Portfolios (Name, Blatt, Waehrung, Ergebnis, "
                        "Gespeichert) VALUES (?, ?, ?, ?, ?)",
                        {p.name, blatt, p.waehrung, QString::fromStdString(*gehalten->ergebnisText),
                         p.gespeichert.toString(Qt::ISODateWithMs)});
    });
    // insert_or_assign replaces the pointer only; whoever holds the old shared_ptr keeps the old
    // portfolio.
    portfolios_.insert_or_assign(p.name, std::move(gehalten));
    return true;
}

bool Verwahrung::entfernen(const QString& name) {
    const std::lock_guard<std::mutex> halten(sperre_);
    if (!portfolios_.count(name)) return false;
    // The row is deleted before the entry leaves the map, so a failed delete keeps both.
    schreiben([&](const QSqlDatabase& db) {
        Sql::ausfuehren(db, "DELETE FROM Portfolios WHERE Name = ?", {name});
    });
    portfolios_.erase(name);
    return true;
}

json Verwahrung::blattJson(const Arbeitsmappe& blatt) {
    json zellen = json::array();
    // Only the first sheet is written. For example, 2.5 in B3 becomes {"Zelle":"B3","Zahl":2.5},
    // and dates are written as "YYYY-MM-DD".
    for (const auto& [bezug, z] : blatt.blaetter().front().zellen) {
        json zelle = {{"Zelle", bezug.name().toStdString()}};
        switch (z.art) {
        case Arbeitsmappe::Zelle::Art::Text:
            zelle["Text"] = z.text.toStdString();
            break;
        case Arbeitsmappe::Zelle::Art::Zahl:
            zelle["Zahl"] = z.zahl;
            break;
        case Arbeitsmappe::Zelle::Art::Datum:
            zelle["Datum"] = z.datum.toString(Qt::ISODate).toStdString();
            break;
        case Arbeitsmappe::Zelle::Art::Leer:
            // Empty cells are left out of the array, and so are an empty text, which alsText makes
            // empty.
            continue;
        }
        zellen.push_back(zelle);
    }
    return zellen;
}

Arbeitsmappe Verwahrung::blattAusJson(const json& zellen) {
    Arbeitsmappe m;
    // The cell names from the array are written into the only sheet of a new Arbeitsmappe. An
    // entry with none of Text, Zahl or Datum is skipped, while a missing "Zelle" throws through
    // at().
    for (const json& z : zellen) {
        const QString name = QString::fromStdString(z.at("Zelle").get<std::string>());
        if (z.contains("Text"))
            m.schreiben(name, QString::fromStdString(z["Text"].get<std::string>()));
        else if (z.contains("Zahl"))
            m.schreiben(name, z["Zahl"].get<double>());
        else if (z.contains("Datum"))
            m.schreibenDatum(
                name, QDate::fromString(QString::fromStdString(z["Datum"].get<std::string>()),
                                        Qt::ISODate));
    }
    return m;
}
