/*
 * Starts the command-line program's serve command as a child process and reads its standard output
 * until a "Listening on" line gives its base URL. It stops the process with SIGTERM and falls back
 * to kill. HttpKlient sends each request through its own proxy-free QNetworkAccessManager and
 * blocks in a local event loop until the reply finishes; HttpAntwort holds the status, body and
 * headers.
 */
#include "Serverumgebung.h"

#include "TestUmgebung.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>

Dienstprozess::Dienstprozess(const QStringList& argumente) {
    QStringList a = QStringList{"serve"} + argumente;
    // Port 0 lets the system pick a free port, so the real address must come from the output line.
    if (!a.contains("--listen"))
        a << "--listen"
          << "127.0.0.1:0";
    p_.start(cliProgramm(), a);
    const QDeadlineTimer frist(30000);
    QByteArray ausgabe;
    static const QRegularExpression zeile("Listening on (http://\\S+)");
    // Ends on a match, after 30 seconds, or when the process exits; in the last two cases adresse_
    // stays empty and laeuft() is false.
    while (!frist.hasExpired() && p_.state() != QProcess::NotRunning) {
        p_.waitForReadyRead(100);
        ausgabe += p_.readAllStandardOutput();
        // Matches against all output so far, because the line may arrive split over several reads.
        const auto treffer = zeile.match(QString::fromUtf8(ausgabe));
        if (treffer.hasMatch()) {
            adresse_ = treffer.captured(1);
            return;
        }
    }
}

Dienstprozess::~Dienstprozess() {
    if (p_.state() == QProcess::NotRunning) return;
    beenden();
    // Reached only if SIGTERM did not end the process within warten's minute.
    if (p_.state() != QProcess::NotRunning) p_.kill();
    p_.waitForFinished(5000);
}

void Dienstprozess::signal(int nummer) {
    if (p_.processId() > 0) ::kill(static_cast<pid_t>(p_.processId()), nummer);
}

int Dienstprozess::warten() {
    if (!p_.waitForFinished(60000) && p_.state() != QProcess::NotRunning) return -1;
    return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
}

int Dienstprozess::beenden() {
    signal(SIGTERM);
    return warten();
}

QString Dienstprozess::fehlerausgabe() {
    // Reading drains the process buffer, so fehler_ keeps what earlier calls read.
    fehler_ += QString::fromUtf8(p_.readAllStandardError());
    return fehler_;
}

const QJsonObject HttpAntwort::json() const {
    return QJsonDocument::fromJson(koerper).object();
}

QByteArray HttpAntwort::kopf(const QByteArray& name) const {
    for (const auto& [n, w] : koepfe)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return w;
    return {};
}

HttpKlient::HttpKlient(QString basis)
    : basis_(std::move(basis))
    , netz_(std::make_unique<QNetworkAccessManager>()) {
    netz_->setProxy(QNetworkProxy::NoProxy);
}

HttpKlient::~HttpKlient() = default;

QNetworkReply* HttpKlient::starten(const Anfrage& a) {
    QNetworkRequest r(QUrl(basis_ + a.pfad));
    r.setTransferTimeout(120000);
    if (!a.art.isEmpty()) r.setHeader(QNetworkRequest::ContentTypeHeader, a.art);
    for (const auto& [name, wert] : a.koepfe) r.setRawHeader(name, wert);
    // GET and DELETE without a body use the overload that sends none; POST and PUT always send
    // one, even if empty.
    return a.koerper.isEmpty() && a.methode != "POST" && a.methode != "PUT"
               ? netz_->sendCustomRequest(r, a.methode)
               : netz_->sendCustomRequest(r, a.methode, a.koerper);
}

HttpAntwort HttpKlient::abwarten(QNetworkReply* antwort) {
    // If the reply has already finished, its finished signal will not come again and exec() would
    // never return.
    if (!antwort->isFinished()) {
        QEventLoop schleife;
        QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    HttpAntwort a;
    // A reply without an HTTP status gives 0 here.
    a.status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.koerper = antwort->readAll();
    a.koepfe = antwort->rawHeaderPairs();
    antwort->deleteLater();
    return a;
}

HttpAntwort HttpKlient::senden(const Anfrage& a) {
    return abwarten(starten(a));
}

std::vector<HttpAntwort> HttpKlient::zugleich(const std::vector<Anfrage>& anfragen) {
    std::vector<QNetworkReply*> laufend;
    for (const Anfrage& a : anfragen) laufend.push_back(starten(a));
    std::vector<HttpAntwort> antworten;
    // Every request is already in flight, so they overlap; answers keep the order of the requests.
    for (QNetworkReply* r : laufend) antworten.push_back(abwarten(r));
    return antworten;
}
