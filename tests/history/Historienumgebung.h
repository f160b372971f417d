#pragma once

// What the tests of the reference data history through the command-line tool share: a demo
// database built on 2026-11-18, a small positions sheet, and full updates of chosen days with
// changed files.

#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace historientest {

inline QString demo(const QString& name) {
    QFile f(QString(QUILLMARK_DATEN) + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// Lines of a fixed-width file with the columns von..bis (counted from 1) replaced.
inline QString spaltenErsetzen(QString text, const QString& zeilenanfang, int von,
                               const QString& wert) {
    QStringList zeilen = text.split('\n');
    for (QString& z : zeilen)
        if (z.startsWith(zeilenanfang)) z.replace(von - 1, wert.size(), wert);
    return zeilen.join('\n');
}

inline QString ohneZeilen(const QString& text, const QString& enthalten) {
    QStringList zeilen = text.split('\n');
    zeilen.removeIf([&](const QString& z) { return z.contains(enthalten); });
    return zeilen.join('\n');
}

inline QJsonObject json(const CliLauf& l) {
    return QJsonDocument::fromJson(l.ausgabe.toUtf8()).object();
}

class Historie : public ::testing::Test {
protected:
    void SetUp() override {
        ordner.schreiben("margin.INI", "[DBVersion]\nDBVersion=1.0\n");
        ordner.schreiben("p.csv", "Name;P\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;"
                                  "Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n"
                                  ";OSXA;Dec26;;;10;4900;150;S;C;;4870\n"
                                  ";OSXA;Mar27;;;5;4600;120;L;P\n;FSXA;Mar27;;;-3;;4875;L\n");
        ASSERT_EQ(cli({"init-db", "--data", QUILLMARK_DATEN, "--date", "2026-11-18", db}).exitcode,
                  0);
    }

    // The full update of a day from the files of the business day before it (yyyymmdd): the
    // demo files, their margin parameter of class FSXA at `parameter`, as `aendern` leaves them.
    void aktualisieren(const QString& tag, const QString& dateitag, const QString& parameter,
                       const std::function<void(QString& produkte, QString& mp, QString& ve,
                                                QString& pa)>& aendern = {}) {
        QString produkte = demo("update_produkte12.txt"), ve = demo("ve_demo.txt"),
                pa = demo("pa_demo.txt");
        QString mp = spaltenErsetzen(demo("mp_demo.txt"), "IDX    75FSXA", 52, parameter);
        if (aendern) aendern(produkte, mp, ve, pa);
        const QString v = "update" + dateitag + "/";
        ordner.schreiben(v + "update_produkte12.txt", produkte);
        ordner.schreiben(v + "mp" + dateitag + ".txt", mp);
        ordner.schreiben(v + "ms" + dateitag + ".txt", demo("ms_demo.txt"));
        ordner.schreiben(v + "ve" + dateitag + ".txt", ve);
        ordner.schreiben(v + "pa" + dateitag + ".txt", pa);
        const CliLauf l = cli({"update", "--db", db, "--local", ordner.datei(v), "--date", tag,
                               "--config", ordner.datei("margin.INI")});
        ASSERT_EQ(l.exitcode, 0) << l.ausgabe.toStdString() << l.fehler.toStdString();
    }

    CliLauf margin(const QStringList& mehr) {
        return cli(QStringList{"margin", "--db", db, "--json"} + mehr +
                   QStringList{ordner.datei("p.csv")});
    }

    TestOrdner ordner;
    const QString db = ordner.datei("Quilm.abs");
};

} // namespace historientest
