#pragma once

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

// A small web server on 127.0.0.1 for the download tests: it serves the files below its folder
// (a folder by its index.html), answers 404 otherwise, and also takes requests meant for
// another host as a proxy would get them ("GET http://host/path"), serving the path. It runs
// on a thread of its own, so a test may wait for another process that talks to it.
class Testserver : public QThread {
public:
    explicit Testserver(QString wurzel);
    ~Testserver() override;

    QString adresse() const; // "http://127.0.0.1:<port>"
    // The request lines received so far ("GET /seite/ HTTP/1.1").
    QStringList anfragen() const;

protected:
    void run() override;

private:
    QString wurzel_;
    quint16 port_ = 0;
    QSemaphore bereit_;
    mutable QMutex sperre_;
    QStringList anfragen_;
};
