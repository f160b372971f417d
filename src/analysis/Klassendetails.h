#pragma once

#include "analysis/Kurven.h"

#include <QSqlDatabase>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// What the details window shows of one margin class after a calculation, read from the result
// tables of that run: one curve per position and one per class total over the scenario prices
// (the value of the class's chosen volatility scenario), the line at the underlying price, the
// pointer read-out table, the class's margin figures in the currency of its products, and the
// short option adjustments a curve's ends show.
class Klassendetails {
public:
    struct Summenpunkt {
        int Zaehler = 0;
        double wert = 0;
        double preis = 0;
    };
    struct Zeigereintrag {
        int index = 0;
        double wert = 0;
        double preis = 0;
    };
    // The figures of the class's Ausgabe1 row; amounts divided by F into the product currency.
    struct Kennzahlen {
        bool gefunden = false;
        qint64 AnzSpot = 0, AnzBack = 0, AnzNonSpread = 0;
        double SummeSpot = 0, SummeBAck = 0, AdditionalMargin_Future = 0, AdditionalMargin = 0,
               PremiumMargin = 0, FutureSpreadMargin = 0, TotalMargin = 0;
    };

    // Reads the class's rows of Ausgabe2 and Ausgabe1 and builds the curves, the price line,
    // the pointer table and the figures. Throws DatenbankFehler.
    void aufbauen(const QSqlDatabase& db, const QString& klasse, const QString& sprache,
                  const QString& ausgabewaehrung);
    // The vertical line at the underlying price from the lowest to the highest value.
    void KursLinieHinzufuegen(double preis, const QString& sprache);

    // The entry of the pointer table under x on a chart image of that width, when x lies in
    // the plot area and the entry is one of 1 … 31.
    static std::optional<int> Zeigerindex(int x, int breite, int punktzahl);

    TGraph graph;
    QString klasse;
    double MinWert = 0;
    double MaxWert = 0;
    int Punktzahl = 11;
    std::vector<Summenpunkt> Summenpunkte;
    std::array<Zeigereintrag, 32> Zeigertabelle{};
    std::optional<double> Referenzpreis;
    Kennzahlen werte;
    double F = 1;
    QStringList Hinweise; // "Short Option Adjustment: …", in the order they arose

private:
    void positionskurven(const QSqlDatabase& db);
    void summenkurven(const QSqlDatabase& db);
    void zeigertabelleFuellen();
    void kennzahlenLesen(const QSqlDatabase& db, const QString& ausgabewaehrung);
    void werteFortschreiben(double wert);
};
