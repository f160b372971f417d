// Two margin servers behind HAProxy with the shipped configuration (packaging/haproxy.cfg), all
// on 127.0.0.1 at free ports: every request that names a portfolio reaches the server that
// holds it, the servers answer alike, a stopped server's names move to the other, and the
// balancer's health checks ask GET /v1/status.

#include "Serverumgebung.h"
#include "TestUmgebung.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

const QByteArray kPortfolio = R"({"name": "Hedge", "date": "2026-11-18", "positions": [
    {"Prod_Neu": "OSXA", "Laufzeit": "Dec26", "Anzahl": 10, "Basispreis": 4900,
     "TradePrice": 150, "LS": "S", "ProduktArt": "C"},
    {"Prod_Neu": "FSXA", "Laufzeit": "Mar27", "Anzahl": 3, "TradePrice": 4875, "LS": "S"}]})";

const QByteArray kWasWaere = R"({"positions": [{"Prod_Neu": "FSXA", "Laufzeit": "Dec26",
    "Anzahl": 3, "TradePrice": 4860, "LS": "L"}], "price": {"FSXA": 4950}})";

// Enough names that both servers get some; every character a name may have.
const QStringList kNamen = {"HEDGE",   "Index.1", "zins-2", "ROHSTOFF_3", "Strom", "a",
                            "B.b-c_d", "0815",    "Desk7",  "risk.eu",    "Q-4",   "last"};

QString haproxyProgramm() {
    // Debian puts it into /usr/sbin, which the PATH of a user may lack.
    const QString imPfad = QStandardPaths::findExecutable("haproxy");
    return !imPfad.isEmpty()
               ? imPfad
               : QStandardPaths::findExecutable("haproxy", {"/usr/sbin", "/usr/local/sbin"});
}

int freierPort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The status of a request sent as it stands: a client library would decode "%45" in the path.
int rohStatus(const QString& adresse, const QByteArray& pfad) {
    QTcpSocket s;
    s.connectToHost("127.0.0.1", QUrl(adresse).port());
    if (!s.waitForConnected(5000)) return 0;
    s.write("GET " + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray antwort;
    while (s.waitForReadyRead(30000)) antwort += s.readAll();
    antwort += s.readAll();
    return antwort.startsWith("HTTP/1.") ? antwort.mid(9, 3).toInt() : 0;
}

// HAProxy in the foreground with the shipped configuration, its addresses replaced by the
// test's: the balancer's at a free port, the two servers' by theirs.
class Verteiler {
public:
    Verteiler(const QString& programm, const QString& ordner, const std::array<int, 2>& server) {
        QFile vorlage(QUILLMARK_HAPROXY_KONFIGURATION);
        if (!vorlage.open(QIODevice::ReadOnly)) {
            fehler_ = "cannot read " + vorlage.fileName();
            return;
        }
        const QString geliefert = QString::fromUtf8(vorlage.readAll());
        for (const char* adresse : {"127.0.0.1:8470", "127.0.0.1:8471", "127.0.0.1:8472"})
            if (!geliefert.contains(adresse)) {
                fehler_ = QString("the shipped configuration names no ") + adresse;
                return;
            }
        // The free port may be taken by another before HAProxy binds it: it ends, and another
        // port is tried.
        for (int versuch = 0; versuch < 3 && adresse_.isEmpty(); ++versuch) {
            if (p_ && p_->state() != QProcess::NotRunning) break;
            const int port = freierPort();
            QString konfiguration = geliefert;
            konfiguration.replace("127.0.0.1:8470", QString("127.0.0.1:%1").arg(port))
                .replace("127.0.0.1:8471", QString("127.0.0.1:%1").arg(server[0]))
                .replace("127.0.0.1:8472", QString("127.0.0.1:%1").arg(server[1]));
            QFile datei(QDir(ordner).filePath("haproxy.cfg"));
            if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
            datei.write(konfiguration.toUtf8());
            datei.close();
            p_ = std::make_unique<QProcess>();
            p_->start(programm, {"-db", "-f", datei.fileName()});
            starten(QString("http://127.0.0.1:%1").arg(port));
        }
    }
    ~Verteiler() {
        if (!p_ || p_->state() == QProcess::NotRunning) return;
        p_->terminate();
        if (!p_->waitForFinished(10000)) p_->kill();
        p_->waitForFinished(5000);
    }
    Verteiler(const Verteiler&) = delete;
    Verteiler& operator=(const Verteiler&) = delete;

    QString adresse() const { return adresse_; } // empty: it did not start
    QString fehlerausgabe() const {
        return fehler_ + (p_ ? QString::fromUtf8(p_->readAllStandardError()) : QString());
    }

private:
    // Waits until it forwards a request (not one of the health checks' own route).
    void starten(const QString& adresse) {
        HttpKlient http(adresse);
        const QDeadlineTimer frist(30000);
        while (!frist.hasExpired() && p_->state() != QProcess::NotRunning) {
            if (http.get("/v1/portfolios").status == 200) {
                adresse_ = adresse;
                return;
            }
            QThread::msleep(50);
        }
    }

    std::unique_ptr<QProcess> p_;
    QString adresse_;
    QString fehler_;
};

class MarginVerbund : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vorlage_ = new TestOrdner;
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18",
                       vorlage_->datei("Quilm.abs")})
                      .exitcode,
                  0);
    }
    static void TearDownTestSuite() { delete vorlage_; }

    // Two servers, each on its own copy of the database with its own state file, and the
    // balancer in front of them.
    void SetUp() override {
        const QString haproxy = haproxyProgramm();
        if (haproxy.isEmpty())
            GTEST_SKIP() << "haproxy is not installed (scripts/install-deps.sh installs it)";
        std::array<int, 2> ports{};
        for (int i = 0; i < 2; ++i) {
            const QString db = ordner_.datei(QString("%1/Quilm.abs").arg(i + 1));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(db).absolutePath()));
            ASSERT_TRUE(QFile::copy(vorlage_->datei("Quilm.abs"), db));
            server_[i] = std::make_unique<Dienstprozess>(QStringList{
                "--db", db, "--state", ordner_.datei(QString("%1/service.db").arg(i + 1)),
                "--date-style", "d"});
            ASSERT_TRUE(server_[i]->laeuft()) << server_[i]->fehlerausgabe().toStdString();
            direkt_[i] = std::make_unique<HttpKlient>(server_[i]->adresse());
            ports[i] = QUrl(server_[i]->adresse()).port();
        }
        verteiler_ = std::make_unique<Verteiler>(haproxy, ordner_.pfad(), ports);
        ASSERT_FALSE(verteiler_->adresse().isEmpty()) << verteiler_->fehlerausgabe().toStdString();
        http_ = std::make_unique<HttpKlient>(verteiler_->adresse());
    }

    // The servers that hold the name, asked directly.
    std::vector<int> halter(const QString& name) {
        std::vector<int> h;
        for (int i = 0; i < 2; ++i)
            if (server_[i]->laeuft() && direkt_[i]->get("/v1/portfolios/" + name).status == 200)
                h.push_back(i);
        return h;
    }

    static TestOrdner* vorlage_;
    TestOrdner ordner_;
    std::array<std::unique_ptr<Dienstprozess>, 2> server_;
    std::array<std::unique_ptr<HttpKlient>, 2> direkt_;
    std::unique_ptr<Verteiler> verteiler_;
    std::unique_ptr<HttpKlient> http_; // through the balancer
};
TestOrdner* MarginVerbund::vorlage_ = nullptr;

// Each name put through the balancer is held by exactly one server, and every later request of
// it (what-ifs, a GET, its path written with a character percent-encoded) reaches that one; the
// two servers give the same answer for the same portfolio; the balancer checks each server's
// health with GET /v1/status.
TEST_F(MarginVerbund, EachNameLivesOnOneServerAndTheServersAnswerAlike) {
    const HttpAntwort eins = direkt_[0]->post("/v1/margin", kPortfolio);
    ASSERT_EQ(eins.status, 200) << eins.koerper.toStdString();
    EXPECT_EQ(direkt_[1]->post("/v1/margin", kPortfolio).json(), eins.json());
    // A calculation without a held portfolio goes to either server.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(http_->post("/v1/margin", kPortfolio).json(), eins.json());

    std::array<int, 2> namenJeServer{};
    for (const QString& name : kNamen) {
        SCOPED_TRACE(name.toStdString());
        const HttpAntwort gehalten = http_->put("/v1/portfolios/" + name, kPortfolio);
        ASSERT_EQ(gehalten.status, 201) << gehalten.koerper.toStdString();
        EXPECT_EQ(gehalten.json()["MarginRequirement"], eins.json()["MarginRequirement"]);
        const std::vector<int> h = halter(name);
        ASSERT_EQ(h.size(), 1u) << "held by " << h.size() << " servers";
        ++namenJeServer[h[0]];
        const HttpAntwort dort =
            direkt_[h[0]]->post("/v1/portfolios/" + name + "/what-if", kWasWaere);
        ASSERT_EQ(dort.status, 200) << dort.koerper.toStdString();
        for (int i = 0; i < 3; ++i) {
            const HttpAntwort a = http_->post("/v1/portfolios/" + name + "/what-if", kWasWaere);
            EXPECT_EQ(a.status, 200) << a.koerper.toStdString();
            EXPECT_EQ(a.json(), dort.json());
        }
        EXPECT_EQ(http_->get("/v1/portfolios/" + name).status, 200);
        const QByteArray kodiert =
            "%" + QByteArray::number(name.front().unicode(), 16).toUpper() + name.mid(1).toUtf8();
        EXPECT_EQ(rohStatus(verteiler_->adresse(), "/v1/portfolios/" + kodiert), 200)
            << kodiert.data();
    }
    EXPECT_GT(namenJeServer[0], 0) << "the names did not spread over both servers";
    EXPECT_GT(namenJeServer[1], 0) << "the names did not spread over both servers";

    // The health checks: the servers' log lines of GET /v1/status (the test itself never asks
    // for it).
    for (int i = 0; i < 2; ++i) {
        const auto gefragt = [&] {
            for (const QString& zeile :
                 server_[i]->fehlerausgabe().split('\n', Qt::SkipEmptyParts)) {
                const QJsonObject o = QJsonDocument::fromJson(zeile.toUtf8()).object();
                if (o["Methode"].toString() == "GET" && o["Pfad"].toString() == "/v1/status" &&
                    o["Status"].toInt() == 200)
                    return true;
            }
            return false;
        };
        const QDeadlineTimer frist(15000);
        while (!gefragt() && !frist.hasExpired()) QThread::msleep(100);
        EXPECT_TRUE(gefragt()) << "server " << i + 1 << " was never checked";
    }
}

// SIGTERM to one server: the names it held move to the other. That one does not hold them until
// they are put again (404), then computes them afresh from the request; the names the other
// held stay where they are.
TEST_F(MarginVerbund, AStoppedServersNamesMoveToTheOther) {
    std::map<QString, int> wo;
    for (const QString& name : kNamen) {
        ASSERT_EQ(http_->put("/v1/portfolios/" + name, kPortfolio).status, 201)
            << name.toStdString();
        const std::vector<int> h = halter(name);
        ASSERT_EQ(h.size(), 1u) << name.toStdString();
        wo[name] = h[0];
    }
    const QJsonValue forderung =
        http_->get("/v1/portfolios/" + kNamen.front()).json()["MarginRequirement"];
    const int weg = wo[kNamen.front()];
    const int bleibt = 1 - weg;
    EXPECT_EQ(server_[weg]->beenden(), 0);

    int gewandert = 0;
    for (const QString& name : kNamen) {
        SCOPED_TRACE(name.toStdString());
        const QString pfad = "/v1/portfolios/" + name;
        if (wo[name] == bleibt) {
            EXPECT_EQ(http_->get(pfad).status, 200);
            continue;
        }
        ++gewandert;
        const HttpAntwort vorher = http_->get(pfad);
        EXPECT_EQ(vorher.status, 404) << vorher.koerper.toStdString();
        const HttpAntwort neu = http_->put(pfad + "?replace=1", kPortfolio);
        EXPECT_EQ(neu.status, 201) << neu.koerper.toStdString();
        const HttpAntwort a = http_->get(pfad);
        ASSERT_EQ(a.status, 200) << a.koerper.toStdString();
        EXPECT_EQ(a.json()["MarginRequirement"], forderung);
        EXPECT_EQ(direkt_[bleibt]->get(pfad).status, 200);
        EXPECT_EQ(http_->post(pfad + "/what-if", kWasWaere).status, 200);
    }
    EXPECT_GT(gewandert, 0);
}

} // namespace
