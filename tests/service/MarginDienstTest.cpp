// quillmark-cli serve against a real server on 127.0.0.1 through a real HTTP client: sheets and
// JSON portfolios answered as margin --json answers them, what-ifs equal to the full run with
// the positions appended, the error statuses, tokens, the state file across a restart, reference
// data changed by another program, SIGTERM with requests in flight, the OpenAPI document.

#include "Serverumgebung.h"
#include "TestUmgebung.h"

#include "service/Dienstrouten.h"
#include "shell/Arbeitsmappe.h"
#include "store/Sql.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Everything between the Datum line and the positions: two empty lines and the column heads.
const QString kKopf = "\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN;"
                      "Akt;Zweit\n";

// Every sheet carries 18.11.2026, the date the reference database is initialised with and the date
// portfolioJson sends.
QString blatt(const QString& name, const QString& zeilen) {
    return "Name;" + name + "\nDatum;18.11.2026" + kKopf + zeilen;
}

// Malformed text or a JSON array gives an empty object.
const QJsonObject objekt(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Compact form, so the bytes sent carry no layout.
QByteArray text(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The JSON positions of ";"-separated sheet rows: columns B to M by the fields they fill,
// numbers as numbers, dates ("dd.mm.yyyy") as YYYY-MM-DD, empty cells left out.
QJsonArray positionen(const QString& zeilen) {
    // A cell's index picks its field: ";FSXA;Dec26;;;2;;4860;L" gives Prod_Neu FSXA, Laufzeit
    // Dec26, Anzahl 2, TradePrice 4860 and LS L, with the empty Typ and the other empty cells left
    // out.
    const QStringList namen = {
        "Typ",         "Prod_Neu",      "Laufzeit",       "Handelstag", "SettlementDays",
        "Anzahl",      "Basispreis",    "TradePrice",     "LS",         "ProduktArt",
        "BruttoNetto", "Akt_Preis_Neu", "UnderlyingPrice"};
    const QStringList zahlen = {"Anzahl", "Basispreis", "TradePrice", "Akt_Preis_Neu",
                                "UnderlyingPrice"};
    QJsonArray liste;
    // SkipEmptyParts drops the empty piece after the final newline, so it yields no empty
    // position.
    for (const QString& zeile : zeilen.split('\n', Qt::SkipEmptyParts)) {
        QJsonObject p;
        const QStringList zellen = zeile.split(';');
        // Cells past the thirteenth column have no name and are ignored.
        for (int s = 0; s < zellen.size() && s < namen.size(); ++s) {
            if (zellen[s].isEmpty()) continue;
            if (zahlen.contains(namen[s]))
                p[namen[s]] = zellen[s].toDouble();
            else if (namen[s] == "Handelstag" || namen[s] == "SettlementDays")
                p[namen[s]] = QDate::fromString(zellen[s], "dd.MM.yyyy").toString(Qt::ISODate);
            else
                p[namen[s]] = zellen[s];
        }
        liste.append(p);
    }
    return liste;
}

// The body of a JSON portfolio, dated 2026-11-18 like the sheets.
QByteArray portfolioJson(const QString& name, const QString& zeilen) {
    return text({{"name", name}, {"date", "2026-11-18"}, {"positions", positionen(zeilen)}});
}

// A portfolio of every kind of the demo data, each with the exit code of margin.
struct Blatt {
    const char* name;
    QString zeilen;
    // The exit code margin gives for the sheet: 0 means the service answers 200, anything else
    // 422.
    int exitcode;
};
// Built once on first use; tests take the first entry as the index portfolio.
const std::vector<Blatt>& blaetter() {
    static const std::vector<Blatt> b = {
        {"Index",
         ";OSXA;Dec26;;;10;4900;150;S;C\n;OSXA;Mar27;;;5;4600;120;L;P\n"
         ";FSXA;Dec26;;;2;;4860;L\n;FSXA;Mar27;;;3;;4875;S\n",
         0},
        {"Zins",
         ";FBND;Dec26;;;10;;130.45;L\n;OBND;Jan27;;;20;131;0.9;S;C\n"
         ";FM3E;Mar27;;;15;;97.95;S\n;OM3E;Mar27;;;30;98;0.12;L;P\n",
         0},
        {"Rohstoff",
         ";OQBE;Dec26;;;20;44;1.2;S;C\n;FQBE;Dec26;;;5;;42.3;L\n"
         ";QS0010001012;;12.11.2026;16.11.2026;100;;42;L;;NETTO\n;FGLD;Feb27;;;2;;2345;S\n",
         0},
        {"Strom ohne Gruppe",
         ";FPWM;Jan27;;;1;;84.6;L\n;OPWM;Feb27;;;2;85;3.2;S;C\n"
         ";QS0020002018;;12.11.2026;17.11.2026;100000;;104.35;L\n;FPRP;Mar27;;;3;;100;L\n",
         0},
        {"Preise", ";FSXA;Dec26;;;2;;4860;L;;;4870;4871.5\n;OETF;Mar27;;;8;50;2.1;S;P;;49\n", 0},
        {"Tippfehler", ";FSXQ;Dec26;;;1;;4860;L\n;FSXA;Dec26;;;2;;4860;L\n", 1},
    };
    return b;
}

// The length of the listen queue of the TCP socket listening on `port`, as the kernel reports
// it; -1 when there is none.
int warteschlange(int port) {
    // Asks the kernel over a NETLINK_SOCK_DIAG socket for a dump of all IPv4 TCP sockets in the
    // listening state.
    const int s = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (s < 0) return -1;
    struct {
        nlmsghdr kopf;
        inet_diag_req_v2 frage;
    } anfrage{};
    // Header and request go as one message; NLM_F_DUMP asks for every matching socket instead of a
    // single one.
    anfrage.kopf.nlmsg_len = sizeof anfrage;
    anfrage.kopf.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    anfrage.kopf.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    anfrage.frage.sdiag_family = AF_INET;
    anfrage.frage.sdiag_protocol = IPPROTO_TCP;
    // idiag_states is a bit mask of TCP states; only the listening state is set.
    anfrage.frage.idiag_states = 1u << TCP_LISTEN;
    int laenge = -1;
    // A failed or short send marks the exchange as done, so the loop is skipped and -1 comes back.
    bool fertig = ::send(s, &anfrage, sizeof anfrage, 0) != sizeof anfrage;
    // Aligned so the buffer can be read as nlmsghdr records.
    alignas(nlmsghdr) char puffer[16384];
    while (!fertig) {
        int n = int(::recv(s, puffer, sizeof puffer, 0));
        // A receive of 0 bytes or an error ends the dump.
        fertig = n <= 0;
        for (auto* h = reinterpret_cast<nlmsghdr*>(puffer); !fertig && NLMSG_OK(h, n);
             h = NLMSG_NEXT(h, n)) {
            // NLMSG_DONE closes a dump; NLMSG_ERROR ends it too, and neither carries a socket
            // record.
            fertig = h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR;
            const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
            // For a listening socket the kernel reports its backlog limit in idiag_wqueue; the
            // port comes in network order and is converted first.
            if (!fertig && ntohs(m->id.idiag_sport) == port) laenge = int(m->idiag_wqueue);
        }
    }
    ::close(s);
    return laenge;
}

class MarginDienst : public ::testing::Test {
protected:
    // One folder and one reference database serve every test of the suite; init-db dates the data
    // 2026-11-18.
    static void SetUpTestSuite() {
        ordner_ = new TestOrdner;
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", datenbank()})
                      .exitcode,
                  0);
    }
    static void TearDownTestSuite() { delete ordner_; }

    static QString datenbank() { return ordner_->datei("Quilm.abs"); }
    // Writing under a name used before overwrites it, so "blatt.csv" is reused for each sheet.
    static QString datei(const QString& name, const QString& inhalt) {
        ordner_->schreiben(name, inhalt);
        return ordner_->datei(name);
    }
    // margin --json of this database, day first.
    static CliLauf margin(const QStringList& argumente) {
        // The command-line answers every service answer is compared with.
        return cli(QStringList{"margin", "--db", datenbank(), "--date-style", "d", "--json"} +
                   argumente);
    }
    // Each test passes its own state file name, so portfolios held in one test are not seen by
    // another.
    static QStringList serve(const QString& zustand, const QStringList& weitere = {}) {
        return QStringList{"--db", datenbank(), "--date-style",
                           "d",    "--state",   ordner_->datei(zustand)} +
               weitere;
    }

    static TestOrdner* ordner_;
};
TestOrdner* MarginDienst::ordner_ = nullptr;

// Each sheet, sent as a CSV grid, as a workbook and as JSON positions, is answered with the
// object margin --json gives for it, to the last digit; one that is not calculated gets 422
// with the same object and the reason.
TEST_F(MarginDienst, SheetsAreAnsweredAsMarginJsonAnswersThem) {
    // Four threads, so the concurrent requests below are worked on at once.
    Dienstprozess dienst(serve("blaetter.db", {"--threads", "4"}));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    for (const Blatt& b : blaetter()) {
        SCOPED_TRACE(b.name);
        const QString csv = datei("blatt.csv", blatt(b.name, b.zeilen));
        const CliLauf erwartet = margin({csv});
        ASSERT_EQ(erwartet.exitcode, b.exitcode) << erwartet.ausgabe.toStdString();
        const QString xlsx = ordner_->datei("blatt.xlsx");
        ASSERT_TRUE(Arbeitsmappe::laden(csv)->speichern(xlsx));
        QFile mappe(xlsx);
        ASSERT_TRUE(mappe.open(QIODevice::ReadOnly));
        // The same sheet as CSV text, as workbook bytes and as JSON positions, each with its media
        // type.
        const std::vector<HttpKlient::Anfrage> formen = {
            {"POST", "/v1/margin", blatt(b.name, b.zeilen).toUtf8(), "text/csv", {}},
            {"POST",
             "/v1/margin",
             mappe.readAll(),
             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
             {}},
            {"POST", "/v1/margin", portfolioJson(b.name, b.zeilen), "application/json", {}}};
        for (const HttpKlient::Anfrage& form : formen) {
            SCOPED_TRACE(form.art.toStdString());
            const HttpAntwort a = http.senden(form);
            EXPECT_EQ(a.status, b.exitcode == 0 ? 200 : 422) << a.koerper.toStdString();
            QJsonObject antwort = a.json();
            if (b.exitcode != 0) {
                // take removes Grund, so the rest must equal the tool's object for the same sheet.
                EXPECT_TRUE(antwort.take("Grund").toString().startsWith("Not calculated"));
            }
            EXPECT_EQ(antwort, objekt(erwartet.ausgabe));
            EXPECT_EQ(a.kopf("Content-Type"), "application/json");
        }
    }
    // Calculated at once by several workers, each as alone (the rows many times, so that the
    // workers' inputs overlap).
    std::vector<HttpKlient::Anfrage> anfragen;
    std::vector<QJsonObject> erwartet;
    for (const Blatt& b : blaetter()) {
        if (b.exitcode != 0) continue;
        // Each sheet's rows forty times over, so every request is large and the workers overlap in
        // time.
        const QString zeilen = b.zeilen.repeated(40);
        anfragen.push_back(
            {"POST", "/v1/margin", portfolioJson(b.name, zeilen), "application/json", {}});
        // Each expected answer is computed alone, before the concurrent sending.
        erwartet.push_back(objekt(margin({datei("blatt.csv", blatt(b.name, zeilen))}).ausgabe));
    }
    for (int runde = 0; runde < 3; ++runde) {
        // The answers come back in the order of the requests, so index i matches erwartet[i].
        const std::vector<HttpAntwort> zugleich = http.zugleich(anfragen);
        for (size_t i = 0; i < zugleich.size(); ++i)
            EXPECT_EQ(zugleich[i].json(), erwartet[i]) << runde << " " << i;
    }

    // The output currency and the explanation, as --currency and --explain give them.
    const Blatt& index = blaetter().front();
    // The query parameters stand for --currency USD and --explain.
    const HttpAntwort a =
        http.post("/v1/margin?currency=USD&explain=1", portfolioJson(index.name, index.zeilen));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.json(), objekt(margin({"--currency", "USD", "--explain",
                                       datei("blatt.csv", blatt(index.name, index.zeilen))})
                                   .ausgabe));
    EXPECT_EQ(a.json()["MarginRequirement"]["Currency"].toString(), "USD");
}

// A held portfolio with positions added is answered as the full run of the sheet with the
// positions appended, beside the base as margin --json answers it; prices and a date as
// margin --compare --price/--date give them.
TEST_F(MarginDienst, WhatIfsEqualTheFullRunWithThePositionsAppended) {
    // Five held positions over several classes, to which each case below appends rows.
    const QString basis = ";OSXA;Dec26;;;10;4900;150;S;C\n;FSXA;Mar27;;;3;;4875;S\n"
                          ";FBND;Dec26;;;10;;130.45;L\n;OQBE;Dec26;;;5;44;1.2;L;C\n"
                          ";FPWM;Jan27;;;2;;84.6;L\n";
    Dienstprozess dienst(serve("wasWaere.db"));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    // PUT of a name not held yet answers 201.
    ASSERT_EQ(http.put("/v1/portfolios/HEDGE", portfolioJson("Hedge", basis)).status, 201);
    // The base as the tool calculates it, compared with the Basis of every what-if.
    const QJsonObject ohne = objekt(margin({datei("basis.csv", blatt("Hedge", basis))}).ausgabe);

    struct Fall {
        const char* name;
        QString zeilen;
    };
    // The cases include rows that change the valuation of the held rows, so a what-if that
    // recalculated only the added rows would fail.
    const std::vector<Fall> faelle = {
        {"a class the portfolio has", ";OSXA;Mar27;;;4;4600;120;L;P\n"},
        {"a new class in an existing group", ";FSMA;Dec26;;;2;;3215;L\n"},
        {"a new group", ";FGLD;Feb27;;;2;;2345;S\n"},
        {"a future that forms a spread", ";FSXA;Dec26;;;3;;4860;L\n"},
        {"a short option covered by a held long", ";OQBE;Dec26;;;5;46;0.6;S;C\n"},
        {"a cash position", ";QS0010001012;;12.11.2026;16.11.2026;100;;42;L;;NETTO\n"},
        {"two positions at once", ";FGLD;Feb27;;;2;;2345;S\n;FSXA;Dec26;;;3;;4860;L\n"},
        {"an option of a dividend class", ";OQBE;Jun27;;;3;40;5.1;S;P\n"},
        {"a bond", ";QS0020002018;;12.11.2026;17.11.2026;50;;104.35;L\n"},
        // Rows that change what the held rows were valued with: the class's price, the
        // maturity's price, the power product's contract size.
        {"a new price of a held class", ";FSXA;Mar27;;;2;;4875;L;;;4990\n"},
        {"the price of a held maturity", ";OQBE;Dec26;;;2;43;1.5;S;C;;;42.9\n"},
        {"a power month of another size", ";FPWM;Feb27;;;1;;85;S\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const HttpAntwort a =
            http.post("/v1/portfolios/HEDGE/what-if", text({{"positions", positionen(f.zeilen)}}));
        ASSERT_EQ(a.status, 200) << a.koerper.toStdString();
        QJsonObject mit = a.json();
        // take removes Portfolio, Vergleich and Basis, so what remains must equal the full run of
        // the appended sheet.
        EXPECT_EQ(mit.take("Portfolio").toString(), "HEDGE");
        const QJsonArray vergleich = mit.take("Vergleich").toArray();
        EXPECT_EQ(mit.take("Basis").toObject(), ohne);
        // The held rows first and the added ones after, as the what-if appends them.
        const QJsonObject voll =
            objekt(margin({datei("voll.csv", blatt("Hedge", basis + f.zeilen))}).ausgabe);
        EXPECT_EQ(mit, voll);
        // The difference per class and in total.
        const QJsonObject summe = vergleich.last().toObject();
        EXPECT_EQ(summe["Zeile"].toString(), "Account Total");
        // The what-if total must equal the TotalMargin_Gruppe of the last Ausgabe1 entry of the
        // full run, the base total that of the base run.
        EXPECT_EQ(summe["WasWaere"].toDouble(),
                  voll["Ausgabe1"].toArray().last()["TotalMargin_Gruppe"].toDouble());
        EXPECT_EQ(summe["Basis"].toDouble(),
                  ohne["Ausgabe1"].toArray().last()["TotalMargin_Gruppe"].toDouble());
        // Exact equality: the difference is what-if minus base, with no rounding of its own.
        EXPECT_EQ(summe["Differenz"].toDouble(),
                  summe["WasWaere"].toDouble() - summe["Basis"].toDouble());
    }
    // A portfolio held with its explanation: a what-if without one has its base without one.
    ASSERT_EQ(http.put("/v1/portfolios/ERKLAERT?explain=1", portfolioJson("Hedge", basis)).status,
              201);
    // ERKLAERT is held with its explanation, yet a what-if asked without one gets a Basis equal to
    // the run without explanation.
    EXPECT_EQ(http.post("/v1/portfolios/ERKLAERT/what-if",
                        text({{"positions", positionen(faelle.front().zeilen)}}))
                  .json()["Basis"]
                  .toObject(),
              ohne);
    // Asked with its explanation too: the what-if explains as margin --explain does.
    QJsonObject erklaert = http.post("/v1/portfolios/ERKLAERT/what-if?explain=1",
                                     text({{"positions", positionen(faelle.front().zeilen)}}))
                               .json();
    // The three what-if keys are dropped, so the rest must equal margin --explain on the appended
    // sheet.
    for (const char* s : {"Portfolio", "Vergleich", "Basis"}) erklaert.remove(s);
    EXPECT_FALSE(erklaert["Erklaerung"].toArray().isEmpty());
    EXPECT_EQ(erklaert,
              objekt(margin({"--explain",
                             datei("voll.csv", blatt("Hedge", basis + faelle.front().zeilen))})
                         .ausgabe));
    const QString sheet = datei("basis.csv", blatt("Hedge", basis));
    // Each pair holds a what-if body and the tool options that give the same change: a price of
    // FSXA of 4950, or the date 2026-12-01.
    const std::vector<std::pair<QJsonObject, QStringList>> geaendert = {
        {{{"price", QJsonObject{{"FSXA", 4950}}}}, {"--price", "FSXA=4950"}},
        {{{"date", "2026-12-01"}}, {"--date", "2026-12-01"}},
    };
    for (const auto& [wasWaere, optionen] : geaendert) {
        SCOPED_TRACE(optionen.join(" ").toStdString());
        const HttpAntwort a = http.post("/v1/portfolios/HEDGE/what-if", text(wasWaere));
        ASSERT_EQ(a.status, 200) << a.koerper.toStdString();
        // The tool's --compare answer for the base sheet; its Portfolio is set to HEDGE, the name
        // the service reports.
        QJsonObject erwartet =
            objekt(margin(optionen + QStringList{"--compare", sheet}).ausgabe)["Portfolios"]
                .toArray()
                .first()
                .toObject();
        erwartet["Portfolio"] = "HEDGE";
        EXPECT_EQ(a.json(), erwartet);
    }
}

// Every kind of bad request gets its status and a JSON reason, and the service goes on.
TEST_F(MarginDienst, ErrorsHaveTheirStatusAndTheServiceGoesOn) {
    Dienstprozess dienst(serve("fehler.db"));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    // One valid row, used for the held portfolio and for requests that must fail for another
    // reason than their positions.
    const QString gut = ";FSXA;Dec26;;;2;;4860;L\n";
    // DA is held so the what-if cases and the conflict case have a portfolio.
    ASSERT_EQ(http.put("/v1/portfolios/DA", portfolioJson("Da", gut)).status, 201);
    struct Fall {
        const char* name;
        HttpKlient::Anfrage anfrage;
        int status;
        QString grund; // a part of it
    };
    // 64 MiB plus one byte, the smallest body that must be refused as too large.
    const QByteArray zuGross(64 * 1024 * 1024 + 1, ' ');
    // clang-format off
    const std::vector<Fall> faelle = {
        {"malformed JSON", {"POST", "/v1/margin", "{\"date\": ", "application/json", {}}, 400,
         "not valid JSON"},
        {"an unknown column",
         {"POST", "/v1/margin", R"({"date":"2026-11-18","positions":[{"Prod_Neu":"FSXA","Menge":2}]})",
          "application/json", {}}, 400, "unknown column Menge"},
        {"a number as text",
         {"POST", "/v1/margin", R"({"date":"2026-11-18","positions":[{"Prod_Neu":"FSXA","Anzahl":"2"}]})",
          "application/json", {}}, 400, "Anzahl must be a number"},
        {"a date that is none",
         {"POST", "/v1/margin", R"({"date":"18.11.2026","positions":[]})", "application/json", {}},
         400, "date must be a date"},
        {"a position without product",
         {"POST", "/v1/margin", R"({"date":"2026-11-18","positions":[{"Anzahl":2}]})",
          "application/json", {}}, 400, "Prod_Neu"},
        {"no positions sheet", {"POST", "/v1/margin", "a;b\n", "text/csv", {}}, 400,
         "Not a positions sheet"},
        {"a workbook that is none",
         {"POST", "/v1/margin", "PK\x03\x04 kaputt",
          "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", {}}, 400,
         "cannot be read"},
        {"a bad portfolio name", {"GET", "/v1/portfolios/a%20b", {}, {}, {}}, 400, "name"},
        {"a bad currency", {"POST", "/v1/margin?currency=EURO", portfolioJson("x", gut),
          "application/json", {}}, 400, "currency"},
        {"an unknown key of a what-if",
         {"POST", "/v1/portfolios/DA/what-if", R"({"positionen":[]})", "application/json", {}},
         400, "Unknown key positionen"},
        {"a price of an unknown product",
         {"POST", "/v1/portfolios/DA/what-if", R"({"price":{"NIXDA":1}})", "application/json", {}},
         400, "NIXDA"},
        {"an unknown portfolio", {"GET", "/v1/portfolios/NIRGENDS", {}, {}, {}}, 404,
         "No portfolio named NIRGENDS"},
        {"a what-if of an unknown portfolio",
         {"POST", "/v1/portfolios/NIRGENDS/what-if", R"({"date":"2026-12-01"})",
          "application/json", {}}, 404, "NIRGENDS"},
        {"deleting an unknown portfolio", {"DELETE", "/v1/portfolios/NIRGENDS", {}, {}, {}}, 404,
         "NIRGENDS"},
        {"an unknown route", {"GET", "/v1/nirgends", {}, {}, {}}, 404, "No such route"},
        {"a name held already", {"PUT", "/v1/portfolios/DA", portfolioJson("Da", gut),
          "application/json", {}}, 409, "replace=1"},
        {"a body too large", {"POST", "/v1/margin", zuGross, "text/csv", {}}, 413, "larger"},
        {"more values than a sheet has cells",
         {"POST", "/v1/margin", "[" + QByteArray("0,").repeated(1000000) + "0]",
          "application/json", {}}, 413, "1 000 000 values"},
        {"nested too deeply",
         {"POST", "/v1/margin", QByteArray("[").repeated(100) + QByteArray("]").repeated(100),
          "application/json", {}}, 413, "deeper"},
        {"a media type the route does not take",
         {"POST", "/v1/margin", "<portfolio/>", "application/xml", {}}, 415, "application/json"},
        {"a portfolio that is not calculated",
         {"POST", "/v1/margin", portfolioJson("x", ";FSXQ;Dec26;;;1;;4860;L\n"),
          "application/json", {}}, 422, "Not calculated"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        // After each bad request the status route must still answer 200, so no case stops the
        // service.
        SCOPED_TRACE(f.name);
        const HttpAntwort a = http.senden(f.anfrage);
        EXPECT_EQ(a.status, f.status) << a.koerper.toStdString();
        EXPECT_FALSE(a.json()["ok"].toBool());
        EXPECT_TRUE(a.json()["Grund"].toString().contains(f.grund)) << a.koerper.toStdString();
        EXPECT_EQ(http.get("/v1/status").status, 200);
    }
    // 422 reports the rows of every step with their Phase and the messages as margin does.
    const QJsonObject nicht =
        http.post("/v1/margin", portfolioJson("x", ";FSXQ;Dec26;;;1;;4860;L\n" + gut)).json();
    const QJsonObject tool =
        objekt(margin({datei("nicht.csv", blatt("x", ";FSXQ;Dec26;;;1;;4860;L\n" + gut))}).ausgabe);
    // The per-row errors and messages must be those margin gives for the same sheet, with Phase
    // Import for the first row.
    EXPECT_EQ(nicht["FehlerP"], tool["FehlerP"]);
    EXPECT_EQ(nicht["Meldungen"], tool["Meldungen"]);
    EXPECT_EQ(nicht["FehlerP"][0]["Phase"].toString(), "Import");
    // So does a what-if whose added rows are skipped or fail their check, numbered where they
    // stand in the appended sheet.
    ASSERT_EQ(http.put("/v1/portfolios/ZUSATZ", portfolioJson("Zusatz", gut)).status, 201);
    // Each added row is checked against the full sheet with it appended after the held row, so its
    // row number counts from the held rows.
    for (const QString zusatz : {";FSXQ;Dec26;;;1;;4860;L\n", ";FSXA;Dec24;;;1;;4860;L\n"}) {
        SCOPED_TRACE(zusatz.toStdString());
        const HttpAntwort a =
            http.post("/v1/portfolios/ZUSATZ/what-if", text({{"positions", positionen(zusatz)}}));
        EXPECT_EQ(a.status, 422) << a.koerper.toStdString();
        const QJsonObject voll =
            objekt(margin({datei("voll.csv", blatt("Zusatz", gut + zusatz))}).ausgabe);
        EXPECT_FALSE(voll["FehlerP"].toArray().isEmpty());
        EXPECT_EQ(a.json()["FehlerP"], voll["FehlerP"]);
        EXPECT_EQ(a.json()["Meldungen"], voll["Meldungen"]);
    }

    // A request beyond the time limit is stopped; the service goes on.
    {
        // A time limit of 0.001 s, so a request of 50 rows cannot finish within it.
        Dienstprozess eng(serve("frist.db", {"--time-limit", "0.001"}));
        ASSERT_TRUE(eng.laeuft()) << eng.fehlerausgabe().toStdString();
        HttpKlient kurz(eng.adresse());
        const HttpAntwort a = kurz.post("/v1/margin", portfolioJson("x", gut.repeated(50)));
        EXPECT_EQ(a.status, 503) << a.koerper.toStdString();
        EXPECT_TRUE(a.json()["Grund"].toString().contains("time limit"));
        EXPECT_EQ(kurz.get("/v1/status").status, 200);
    }

    // A request that stalls is cut off; the service answers the next one.
    QTcpSocket langsam;
    // A raw connection announcing 100 body bytes but sending four; the service must close it
    // within 30 s, and the other client must still be answered.
    langsam.connectToHost("127.0.0.1", QUrl(dienst.adresse()).port());
    ASSERT_TRUE(langsam.waitForConnected(5000));
    langsam.write("POST /v1/margin HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"da");
    langsam.flush();
    EXPECT_TRUE(langsam.waitForDisconnected(30000)) << "the stalled request was not cut off";
    EXPECT_EQ(http.get("/v1/status").status, 200);

    // Each request is one JSON line on standard error.
    EXPECT_EQ(dienst.beenden(), 0);
    const QStringList zeilen = dienst.fehlerausgabe().split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(zeilen.isEmpty());
    // The first log line is the first request of the test, the PUT of DA answered 201.
    const QJsonObject zeile = objekt(zeilen.first());
    for (const char* feld : {"Zeit", "Methode", "Pfad", "Status", "Millisekunden", "Token"})
        EXPECT_TRUE(zeile.contains(feld)) << feld;
    EXPECT_EQ(zeile["Methode"].toString(), "PUT");
    EXPECT_EQ(zeile["Pfad"].toString(), "/v1/portfolios/DA");
    EXPECT_EQ(zeile["Status"].toInt(), 201);
}

// Loopback unless tokens are required; a token file's tokens are checked, and the log names the
// token, never shows it.
TEST_F(MarginDienst, TokensGuardTheServiceAndOnlyLoopbackGoesWithout) {
    // Listening beyond loopback without a token file is refused at start with exit code 2.
    Dienstprozess ohne(serve("zugang.db", {"--listen", "0.0.0.0:0"}));
    EXPECT_EQ(ohne.warten(), 2);
    EXPECT_TRUE(ohne.fehlerausgabe().contains("needs --token-file"))
        << ohne.fehlerausgabe().toStdString();

    const QString token = "geheim-0123456789abcdef";
    // A comment line, then one name and token per line; the log shows the name, never the token.
    const QString tokens =
        datei("tokens", "# risk desk\nrisiko " + token + "\norder anderes-0123456789abcdef\n");
    Dienstprozess dienst(serve("zugang.db", {"--listen", "0.0.0.0:0", "--token-file", tokens}));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    // The service listens on every address, so the client reaches it through loopback.
    HttpKlient http(dienst.adresse().replace("0.0.0.0", "127.0.0.1"));
    const auto mit = [](const QString& wert) {
        return QList<QPair<QByteArray, QByteArray>>{{"Authorization", wert.toUtf8()}};
    };
    struct Fall {
        QList<QPair<QByteArray, QByteArray>> koepfe;
        int status;
    };
    // No header, an unknown token, the first ten characters of the right one and the right one
    // under the Basic scheme all get 401; only Bearer with the full token passes.
    for (const Fall& f : std::vector<Fall>{{{}, 401},
                                           {mit("Bearer falsch-0123456789abcdef"), 401},
                                           {mit("Bearer " + token.left(10)), 401},
                                           {mit("Basic " + token), 401},
                                           {mit("Bearer " + token), 200}}) {
        const HttpAntwort a = http.senden({"GET", "/v1/status", {}, {}, f.koepfe});
        EXPECT_EQ(a.status, f.status) << a.koerper.toStdString();
        if (f.status == 401) {
            EXPECT_EQ(a.kopf("WWW-Authenticate"), "Bearer");
        }
    }
    EXPECT_EQ(dienst.beenden(), 0);
    const QString log = dienst.fehlerausgabe();
    // The token without its first seven characters must not appear in the log.
    EXPECT_FALSE(log.contains(token.mid(7)));
    const QStringList zeilen = log.split('\n', Qt::SkipEmptyParts);
    // Five requests, five log lines: the first without a token has a null Token, the last names
    // risiko.
    ASSERT_EQ(zeilen.size(), 5) << log.toStdString();
    EXPECT_TRUE(objekt(zeilen[0])["Token"].isNull());
    EXPECT_EQ(objekt(zeilen[4])["Token"].toString(), "risiko");

    // A token of four characters is refused at start.
    Dienstprozess kurz(serve("zugang.db", {"--token-file", datei("kurz", "a kurz\n")}));
    EXPECT_EQ(kurz.warten(), 2);
    EXPECT_TRUE(kurz.fehlerausgabe().contains("at least 16 characters"));
}

// Held portfolios live in the service's own state file: a restart finds them, the reference
// database is never written, and a file that is no state file is refused.
TEST_F(MarginDienst, HeldPortfoliosSurviveARestartInTheirOwnFile) {
    // The reference database's content before the service runs, compared after the restart.
    const Datenbankstand vorher = datenbankstand(datenbank());
    const Blatt& index = blaetter().front();
    QJsonObject gehalten;
    {
        Dienstprozess dienst(serve("neustart.db"));
        ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
        HttpKlient http(dienst.adresse());
        // A name with a dot, held with its explanation so the explanation must survive the restart
        // as well.
        const HttpAntwort a =
            http.put("/v1/portfolios/INDEX.1?explain=1", portfolioJson(index.name, index.zeilen));
        ASSERT_EQ(a.status, 201) << a.koerper.toStdString();
        gehalten = a.json();
        // WEG is held and deleted, so after the restart INDEX.1 must be the only portfolio.
        EXPECT_EQ(http.put("/v1/portfolios/WEG", portfolioJson("Weg", index.zeilen)).status, 201);
        EXPECT_EQ(http.loeschen("/v1/portfolios/WEG").status, 200);
        // replace=1 overwrites a held name and answers 200, not 201.
        EXPECT_EQ(http.put("/v1/portfolios/INDEX.1?replace=1&explain=1",
                           portfolioJson(index.name, index.zeilen))
                      .status,
                  200);
        EXPECT_EQ(dienst.beenden(), 0);
    }
    Dienstprozess dienst(serve("neustart.db"));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    const HttpAntwort a = http.get("/v1/portfolios/INDEX.1");
    ASSERT_EQ(a.status, 200);
    QJsonObject wieder = a.json();
    // Gespeichert is left out of the comparison; everything else must come back unchanged after
    // the restart.
    wieder.remove("Gespeichert");
    gehalten.remove("Gespeichert");
    EXPECT_EQ(wieder, gehalten);
    EXPECT_EQ(wieder["Erklaerung"],
              objekt(margin({"--explain", datei("i.csv", blatt(index.name, index.zeilen))})
                         .ausgabe)["Erklaerung"]);
    const QJsonArray liste = http.get("/v1/portfolios").json()["Portfolios"].toArray();
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0]["Portfolio"].toString(), "INDEX.1");
    // std::as_const selects the const operator[], which reads the nested value without inserting
    // keys into gehalten.
    EXPECT_EQ(liste[0]["TotalMargin"], std::as_const(gehalten)["MarginRequirement"]["TotalMargin"]);
    EXPECT_EQ(http.get("/v1/status").json()["Portfolios"].toInt(), 1);
    EXPECT_EQ(dienst.beenden(), 0);

    // The reference database must be intact and unchanged after two runs of the service.
    const Datenbankstand nachher = datenbankstand(datenbank());
    EXPECT_EQ(nachher.integritaet, "ok");
    EXPECT_EQ(nachher.inhalt, vorher.inhalt) << "the reference database was written";
    // The reference database given as the state file is refused, and not touched.
    Dienstprozess falsch(QStringList{"--db", datenbank(), "--state", datenbank()});
    EXPECT_EQ(falsch.warten(), 2);
    EXPECT_TRUE(falsch.fehlerausgabe().contains("must not be the reference database"));
    // Nor a copy of it.
    ASSERT_TRUE(QFile::copy(datenbank(), ordner_->datei("Kopie.abs")));
    Dienstprozess kopie(serve("Kopie.abs"));
    EXPECT_EQ(kopie.warten(), 2);
    EXPECT_TRUE(kopie.fehlerausgabe().contains("not a state file"));
    // Neither refusal wrote to the reference database.
    EXPECT_EQ(datenbankstand(datenbank()).inhalt, vorher.inhalt);
}

// Another program changes the reference data while the service runs (it never holds the file):
// the service calculates with the new data from then on, as margin does on the changed file.
TEST_F(MarginDienst, ChangedReferenceDataIsTakenUpBetweenRequests) {
    // A copy of its own, so the changes below do not reach the database other tests use.
    const QString db = ordner_->datei("Aenderung.abs");
    QFile::remove(db);
    ASSERT_TRUE(QFile::copy(datenbank(), db));
    Dienstprozess dienst({"--db", db, "--date-style", "d", "--state", ordner_->datei("ae.db")});
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    const Blatt& index = blaetter().front();
    const QString sheet = datei("ae.csv", blatt(index.name, index.zeilen));
    const auto tool = [&] {
        return objekt(cli({"margin", "--db", db, "--date-style", "d", "--json", sheet}).ausgabe);
    };
    const QJsonObject alt = tool();
    EXPECT_EQ(http.post("/v1/margin", portfolioJson(index.name, index.zeilen)).json(), alt);
    // Stand is the number of the reference data the service calculates with; it must rise by
    // exactly one per change.
    const QJsonObject referenzdaten = http.get("/v1/status").json()["Referenzdaten"].toObject();
    const int stand = referenzdaten["Stand"].toInt();
    // The last update is the newest state an update recorded in the file's history.
    const QJsonArray staende =
        QJsonDocument::fromJson(cli({"history", "list", "--db", db, "--json"}).ausgabe.toUtf8())
            .array();
    ASSERT_FALSE(staende.isEmpty());
    // The newest history entry must come from an update, and its date is the one the status
    // reports.
    EXPECT_EQ(staende.last()["Quelle"].toString(), "update");
    EXPECT_EQ(referenzdaten["LetztesUpdate"].toString(), staende.last()["Datum"].toString());

    // A writing command holds the file for itself: it runs while the service serves.
    EXPECT_EQ(
        cli({"portfolio", "save", "--db", db, "--name", "X", "--date-style", "d", sheet}).exitcode,
        0);
    // Saving a portfolio is no change of the reference data.
    QThread::msleep(1500);
    EXPECT_EQ(http.get("/v1/status").json()["Referenzdaten"]["Stand"].toInt(), stand);
    {
        // In its own scope so the connection object is gone before removeDatabase, which Qt needs
        // in order to remove a connection.
        QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "anderesProgramm");
        verbindung.setDatabaseName(db);
        ASSERT_TRUE(verbindung.open());
        Sql::ausfuehren(verbindung,
                        "UPDATE Produkt SET AktPreis = 5010 WHERE MarginKlasse = 'FSXA'");
        verbindung.close();
    }
    QSqlDatabase::removeDatabase("anderesProgramm");
    // Waits up to 100 times 100 ms for the service to take up the change.
    for (int i = 0;
         i < 100 && http.get("/v1/status").json()["Referenzdaten"]["Stand"].toInt() == stand; ++i)
        QThread::msleep(100);
    EXPECT_EQ(http.get("/v1/status").json()["Referenzdaten"]["Stand"].toInt(), stand + 1);
    // The tool on the changed file must give a different margin, and the service must now give
    // that one.
    const QJsonObject neu = tool();
    EXPECT_NE(neu["MarginRequirement"], alt["MarginRequirement"]);
    EXPECT_EQ(http.post("/v1/margin", portfolioJson(index.name, index.zeilen)).json(), neu);
}

// Clients keep asking for margins and what-ifs while another program changes a class's margin
// parameter back and forth: every request is answered, each wholly on the old parameter or
// wholly on the new (a what-if's base and its result from the same data).
TEST_F(MarginDienst, ReferenceDataChangedUnderLoadGivesOldOrNewAnswersNeverAMix) {
    const QString db = ordner_->datei("Last.abs");
    QFile::remove(db);
    ASSERT_TRUE(QFile::copy(datenbank(), db));
    Dienstprozess dienst(
        {"--db", db, "--date-style", "d", "--state", ordner_->datei("last.db"), "--threads", "3"});
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    const Blatt& index = blaetter().front();
    ASSERT_EQ(http.put("/v1/portfolios/HEDGE", portfolioJson(index.name, index.zeilen)).status,
              201);
    const QString sheet = datei("last.csv", blatt(index.name, index.zeilen));
    // A full margin run and a what-if on the held HEDGE, whose base is recalculated on the current
    // data.
    const std::vector<HttpKlient::Anfrage> anfragen = {
        {"POST", "/v1/margin", portfolioJson(index.name, index.zeilen), "application/json", {}},
        {"POST",
         "/v1/portfolios/HEDGE/what-if",
         text({{"positions", positionen(";OSXA;Mar27;;;4;4600;120;L;P\n")}}),
         "application/json",
         {}}};

    const auto parameterSetzen = [&](const QString& wert) {
        {
            QSqlDatabase verbindung = QSqlDatabase::addDatabase("QSQLITE", "anderesProgramm");
            verbindung.setDatabaseName(db);
            ASSERT_TRUE(verbindung.open());
            Sql::ausfuehren(verbindung, "UPDATE MarginKlasse SET MarginParameter = " + wert +
                                            " WHERE MarginKlasse = 'FSXA'");
            verbindung.close();
        }
        QSqlDatabase::removeDatabase("anderesProgramm");
    };
    const auto stand = [&] {
        return http.get("/v1/status").json()["Referenzdaten"]["Stand"].toInt();
    };
    // Polls up to 100 times 50 ms and returns the Stand then reached.
    const auto aufgenommen = [&](int vorher) {
        for (int i = 0; i < 100 && stand() == vorher; ++i) QThread::msleep(50);
        return stand();
    };
    // The answers on either parameter, asked while nothing changes; the margin as margin --json
    // gives it on the file.
    const auto antworten = [&] {
        std::vector<QJsonObject> a;
        for (const HttpKlient::Anfrage& anfrage : anfragen)
            a.push_back(http.senden(anfrage).json());
        EXPECT_EQ(
            a[0],
            objekt(cli({"margin", "--db", db, "--date-style", "d", "--json", sheet}).ausgabe));
        return a;
    };
    QString alterWert;
    {
        QSqlDatabase lesen = QSqlDatabase::addDatabase("QSQLITE", "lesen");
        lesen.setDatabaseName(db);
        ASSERT_TRUE(lesen.open());
        QSqlQuery q("SELECT MarginParameter FROM MarginKlasse WHERE MarginKlasse = 'FSXA'", lesen);
        ASSERT_TRUE(q.next());
        alterWert = q.value(0).toString();
        lesen.close();
    }
    QSqlDatabase::removeDatabase("lesen");
    // The parameter times 1.5, so a value of 40 becomes 60.
    const QString neuerWert = QString::number(alterWert.toDouble() * 1.5);
    const std::vector<QJsonObject> alt = antworten();
    int nummer = stand();
    parameterSetzen(neuerWert);
    ASSERT_EQ(aufgenommen(nummer), nummer + 1);
    ++nummer;
    const std::vector<QJsonObject> neu = antworten();
    for (size_t i = 0; i < anfragen.size(); ++i) {
        // A missing ok counts as true; only an answer with ok false stops the test.
        ASSERT_EQ(alt[i]["ok"].toBool(true), true) << QJsonDocument(alt[i]).toJson().toStdString();
        ASSERT_NE(alt[i], neu[i]) << "the parameter changes no answer";
    }
    // The what-if's Basis must differ between the two parameters, so a base from one and a result
    // from the other would match neither answer.
    ASSERT_NE(alt[1]["Basis"], neu[1]["Basis"]);

    struct Gesehen {
        size_t art;
        HttpAntwort antwort;
    };
    // Set once the changes are done; each client checks it before every request.
    std::atomic<bool> genug = false;
    std::vector<std::vector<Gesehen>> gesehen(4);
    std::vector<std::unique_ptr<QThread>> klienten;
    for (size_t k = 0; k < gesehen.size(); ++k) {
        klienten.emplace_back(QThread::create([&, k] {
            HttpKlient eigener(dienst.adresse());
            // Starting at k spreads the first requests over both kinds; i modulo 2 alternates
            // them.
            for (size_t i = k; !genug; ++i) {
                const size_t art = i % anfragen.size();
                gesehen[k].push_back({art, eigener.senden(anfragen[art])});
            }
        }));
        klienten.back()->start();
    }
    // Four changes back and forth, each after 300 ms of load, each required to raise Stand.
    for (const QString& wert : {alterWert, neuerWert, alterWert, neuerWert}) {
        QThread::msleep(300);
        parameterSetzen(wert);
        const int vorher = nummer;
        nummer = aufgenommen(vorher);
        EXPECT_GT(nummer, vorher) << "the change was not taken up under load";
    }
    QThread::msleep(300);
    genug = true;
    // Each client finishes its request in flight after genug is set; up to 120 s are allowed.
    for (auto& k : klienten) ASSERT_TRUE(k->wait(120000));

    size_t aufAlt = 0, aufNeu = 0;
    for (const auto& liste : gesehen)
        for (const Gesehen& g : liste) {
            ASSERT_EQ(g.antwort.status, 200) << g.antwort.koerper.left(300).toStdString();
            const QJsonObject a = g.antwort.json();
            // Each answer must equal, for its request kind, either the answer on the old data or
            // that on the new.
            if (a == alt[g.art])
                ++aufAlt;
            else if (a == neu[g.art])
                ++aufNeu;
            else
                ADD_FAILURE() << "an answer on neither data: "
                              << g.antwort.koerper.left(300).toStdString();
        }
    // Both must have been seen, so the changes really happened while the requests ran.
    EXPECT_GT(aufAlt, 0u);
    EXPECT_GT(aufNeu, 0u);
    EXPECT_EQ(http.senden(anfragen[1]).json(), neu[1]) << "the last change is in use";
}

// SIGTERM: a request in flight (its body half sent when the signal comes) is read, calculated
// and answered in full; then the service ends with exit code 0.
TEST_F(MarginDienst, SigtermAnswersTheRequestsInFlightAndEndsWithZero) {
    // One worker, so the request in flight is the only one being handled.
    Dienstprozess dienst(serve("sigterm.db", {"--threads", "1"}));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    const Blatt& index = blaetter().front();
    const QByteArray koerper = portfolioJson(index.name, index.zeilen);
    const QJsonObject erwartet =
        objekt(margin({datei("s.csv", blatt(index.name, index.zeilen))}).ausgabe);

    QTcpSocket halb;
    halb.connectToHost("127.0.0.1", QUrl(dienst.adresse()).port());
    ASSERT_TRUE(halb.waitForConnected(5000));
    // The headers and the first 20 bytes of the body; the rest follows only after SIGTERM.
    halb.write("POST /v1/margin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "Content-Length: " +
               QByteArray::number(koerper.size()) + "\r\nConnection: close\r\n\r\n" +
               koerper.left(20));
    ASSERT_TRUE(halb.waitForBytesWritten(5000));
    HttpKlient http(dienst.adresse());
    // Gives the service time to start reading the request before the signal comes.
    QThread::msleep(200);
    dienst.signal(SIGTERM);
    QThread::msleep(200);
    halb.write(koerper.mid(20));
    ASSERT_TRUE(halb.waitForBytesWritten(5000));
    QByteArray antwort;
    while (halb.waitForReadyRead(30000)) antwort += halb.readAll();
    antwort += halb.readAll();
    EXPECT_TRUE(antwort.startsWith("HTTP/1.1 200")) << antwort.left(200).toStdString();
    // The body begins after the empty line that ends the headers.
    EXPECT_EQ(objekt(QString::fromUtf8(antwort.mid(antwort.indexOf("\r\n\r\n") + 4))), erwartet);
    EXPECT_EQ(dienst.warten(), 0);
    // Status 0 stands for no answer at all: after the exit nothing listens on the port.
    EXPECT_EQ(http.get("/v1/status").status, 0) << "nothing listens any more";
}

// Clients that connect at the same moment wait in the listen queue until they are accepted; with
// the library's own queue of 5 the others retried a second later.
TEST_F(MarginDienst, ClientsThatConnectTogetherWaitInTheListenQueue) {
    Dienstprozess dienst(serve("warteschlange.db"));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    // The kernel must report a backlog of 128 for the service's listening socket.
    EXPECT_EQ(warteschlange(QUrl(dienst.adresse()).port()), 128);
}

// The OpenAPI document of /openapi.json passes a real validator and describes every route the
// service has; the service answers each of them.
TEST_F(MarginDienst, TheOpenApiDocumentIsValidAndHasEveryRoute) {
    // The validator is an external program; the test cannot run without it.
    ASSERT_TRUE(QFileInfo(QUILLMARK_REDOCLY).isExecutable())
        << "the validator is missing: scripts/install-deps.sh installs it";
    Dienstprozess dienst(serve("openapi.db"));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehlerausgabe().toStdString();
    HttpKlient http(dienst.adresse());
    const HttpAntwort a = http.get("/openapi.json");
    ASSERT_EQ(a.status, 200);
    QFile quelle(QUILLMARK_OPENAPI);
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    // The served document must be the file from the sources byte for byte.
    EXPECT_EQ(a.koerper, quelle.readAll()) << "the document served is the one of the sources";
    const QString datei = ordner_->datei("openapi.json");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(a.koerper);
    f.close();
    QProcess pruefer;
    // The validator's exit code is 0 only when the document passes it.
    pruefer.start(QUILLMARK_REDOCLY, {"lint", datei});
    ASSERT_TRUE(pruefer.waitForFinished(120000));
    EXPECT_EQ(pruefer.exitCode(), 0) << pruefer.readAllStandardOutput().toStdString()
                                     << pruefer.readAllStandardError().toStdString();

    const QJsonObject pfade = a.json()["paths"].toObject();
    int operationen = 0;
    // Each key of a path object is an HTTP method except a path-level "parameters" entry, which is
    // not an operation.
    for (const QString& pfad : pfade.keys())
        for (const QString& methode : pfade[pfad].toObject().keys())
            if (methode != "parameters") ++operationen;
    // As many documented operations as routes the server has.
    EXPECT_EQ(operationen, int(Dienstrouten().size())) << "a documented route the server lacks";
    ASSERT_EQ(http.put("/v1/portfolios/P", portfolioJson("P", ";FSXA;Dec26;;;2;;4860;L\n")).status,
              201);
    // Each route with a request it answers; the portfolio is deleted last.
    std::vector<Dienstroute> routen = Dienstrouten();
    // Moves the delete routes to the end while keeping the order of the others, so P is still held
    // for every other route.
    std::stable_partition(routen.begin(), routen.end(), [](const Dienstroute& r) {
        return r.operation != Dienstoperation::Loeschen;
    });
    for (const Dienstroute& r : routen) {
        const QString pfad = QString::fromStdString(r.pfad);
        const QString methode = QString::fromStdString(r.methode).toLower();
        EXPECT_TRUE(pfade[pfad].toObject().contains(methode)) << r.methode << " " << r.pfad;
        QByteArray koerper;
        // Every route's {name} is filled with P, the portfolio held above.
        QString ziel = QString(pfad).replace("{name}", "P");
        if (r.operation == Dienstoperation::Margin || r.operation == Dienstoperation::Halten)
            koerper = portfolioJson("P", ";FSXA;Dec26;;;2;;4860;L\n");
        // P is already held, so holding it again needs replace=1.
        if (r.operation == Dienstoperation::Halten) ziel += "?replace=1";
        // A what-if that changes only the date and adds no positions.
        if (r.operation == Dienstoperation::WasWaere) koerper = R"({"date":"2026-12-01"})";
        const HttpAntwort antwort = http.senden(
            {QByteArray::fromStdString(r.methode), ziel, koerper, "application/json", {}});
        // Any status below 300 counts as answered.
        EXPECT_LT(antwort.status, 300)
            << r.methode << " " << r.pfad << " " << antwort.koerper.left(200).toStdString();
    }
}

} // namespace
