#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// quillmark-cli serve of this build, on 127.0.0.1 at a free port unless the arguments name
// another address. The constructor returns once it listens (or has ended).
class Dienstprozess {
public:
    explicit Dienstprozess(const QStringList& argumente);
    ~Dienstprozess();
    Dienstprozess(const Dienstprozess&) = delete;
    Dienstprozess& operator=(const Dienstprozess&) = delete;

    bool laeuft() const { return p_.state() == QProcess::Running && !adresse_.isEmpty(); }
    QString adresse() const { return adresse_; } // "http://127.0.0.1:<port>"
    void signal(int nummer);
    // Waits until it has ended; its exit code (-1 when it did not end within a minute).
    int warten();
    // SIGTERM, then warten().
    int beenden();
    // Standard error so far: the log lines and the reasons.
    QString fehlerausgabe();

private:
    QProcess p_;
    QString adresse_;
    QString fehler_;
};

struct HttpAntwort {
    int status = 0; // 0: no answer
    QByteArray koerper;
    QList<QPair<QByteArray, QByteArray>> koepfe;
    const QJsonObject json() const;
    QByteArray kopf(const QByteArray& name) const;
};

// A real HTTP client (Qt Network) for one service.
class HttpKlient {
public:
    explicit HttpKlient(QString basis);
    ~HttpKlient();

    struct Anfrage {
        QByteArray methode = "GET";
        QString pfad;
        QByteArray koerper;
        QByteArray art = "application/json";
        QList<QPair<QByteArray, QByteArray>> koepfe;
    };
    HttpAntwort senden(const Anfrage& a);
    HttpAntwort get(const QString& pfad) { return senden({"GET", pfad, {}, {}, {}}); }
    HttpAntwort post(const QString& pfad, const QByteArray& json) {
        return senden({"POST", pfad, json, "application/json", {}});
    }
    HttpAntwort put(const QString& pfad, const QByteArray& json) {
        return senden({"PUT", pfad, json, "application/json", {}});
    }
    HttpAntwort loeschen(const QString& pfad) { return senden({"DELETE", pfad, {}, {}, {}}); }

    // Several requests at once: all started, then all awaited.
    std::vector<HttpAntwort> zugleich(const std::vector<Anfrage>& anfragen);

private:
    QNetworkReply* starten(const Anfrage& a);
    static HttpAntwort abwarten(QNetworkReply* antwort);

    QString basis_;
    std::unique_ptr<QNetworkAccessManager> netz_;
};
