#pragma once

#include <QString>
#include <QStringList>
#include <random>
#include <vector>

// The exchange's update files of one business day after another, as they move: every day a few
// classes get new margin parameters, a few volatility shift rows and risk factors move, and now
// and then a product is delisted or listed again. Starts from the demo data; the same seed
// gives the same days.
class Tagesdateien {
public:
    Tagesdateien(const QString& demoOrdner, unsigned seed = 1);

    // Moves on by one day and writes its files into ziel: the product file under its name, the
    // others under the names of the business day `dateitag` (yyyymmdd).
    void naechsterTag(const QString& ziel, const QString& dateitag);

    // Per day: classes whose parameter moves, volatility shift rows, risk factors; every how
    // many days a product is delisted (and listed again half that later).
    int klassenJeTag = 2, volaZeilenJeTag = 10, faktorenJeTag = 2, listungsabstand = 25;

private:
    void parameterBewegen();
    void volaBewegen();
    void faktorenBewegen();
    void listungAendern();

    QStringList produkte_, mp_, ms_, ve_, pa_;
    struct Gestrichen {
        QString produktzeile;
        QStringList mpZeilen;
    };
    std::vector<Gestrichen> gestrichen_;
    int tag_ = 0;
    std::mt19937 zufall_;
};
