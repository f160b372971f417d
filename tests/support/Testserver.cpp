/*
 * Runs a minimal HTTP server on its own thread. The constructor starts the thread and blocks on a
 * semaphore until run() has bound a port. Each connection collects bytes in a socket property
 * until the header ends. Then it records the request line under the mutex, maps the path to a file
 * below the root, writes a single response and closes. The destructor ends the event loop and
 * joins the thread.
 */
#include "Testserver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

Testserver::Testserver(QString wurzel)
    : wurzel_(std::move(wurzel)) {
    start();
    // Blocks until run() has stored port_, so adresse() is valid as soon as construction returns.
    bereit_.acquire();
}

Testserver::~Testserver() {
    // quit() makes exec() in run() return; wait() then joins the thread before the members go
    // away.
    quit();
    wait();
}

QString Testserver::adresse() const {
    return QString("http://127.0.0.1:%1").arg(port_);
}

QStringList Testserver::anfragen() const {
    QMutexLocker l(&sperre_);
    // Returns a copy taken under the lock, because the server thread appends concurrently.
    return anfragen_;
}

void Testserver::run() {
    QTcpServer server;
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    server.listen(QHostAddress::LocalHost, 0);
    port_ = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                // A request may arrive in several pieces, so the bytes so far are kept on the
                // socket itself until the blank line that ends the header.
                QByteArray kopf = s->property("kopf").toByteArray() + s->readAll();
                s->setProperty("kopf", kopf);
                if (!kopf.contains("\r\n\r\n")) return;
                // Only the request line is used; any further headers and any body are ignored.
                const QString zeile = QString::fromLatin1(kopf.left(kopf.indexOf("\r\n")));
                {
                    QMutexLocker l(&sperre_);
                    anfragen_ << zeile;
                }
                const QStringList teile = zeile.split(' ');
                const QString ziel = teile.value(1);
                const QString pfad = QUrl(ziel).path();
                QString datei = QDir(wurzel_).filePath(pfad.mid(1));
                if (QFileInfo(datei).isDir()) datei = QDir(datei).filePath("index.html");
                QFile f(datei);
                QByteArray antwort;
                if (f.open(QIODevice::ReadOnly)) {
                    const QByteArray inhalt = f.readAll();
                    const QByteArray art =
                        datei.endsWith(".html") ? "text/html" : "application/octet-stream";
                    antwort = "HTTP/1.1 200 OK\r\nContent-Type: " + art +
                              "\r\nContent-Length: " + QByteArray::number(inhalt.size()) +
                              "\r\nConnection: close\r\n\r\n";
                    // HEAD gets the same headers, including the real Content-Length, but no body.
                    if (teile.value(0) != "HEAD") antwort += inhalt;
                } else {
                    antwort = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: "
                              "close\r\n\r\n";
                }
                s->write(antwort);
                // Exactly one response per connection, matching "Connection: close"; the socket
                // deletes itself once disconnected.
                s->disconnectFromHost();
            });
        }
    });
    bereit_.release();
    exec();
}
