#include "Befehle.h"

#include "Erklaerungsausgabe.h"
#include "Positionsquelle.h"

#include "analysis/Klassenbild.h"
#include "input/Eingabelogik.h"
#include "input/Portfolioablage.h"
#include "margin/Berechnungslauf.h"
#include "shell/AufzeichnendeDialoge.h"
#include "shell/Programm.h"
#include "store/Datenbank.h"
#include "store/DatenbankFehler.h"
#include "store/Sql.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

struct MarginOptionen {
    std::string datenbank;
    std::string portfolio;   // a positions sheet
    std::string gespeichert; // or the name of a saved portfolio
    bool aktuellesDatum = false;
    std::string waehrung = "EUR";
    std::string datumsstil;
    bool alsJson = false;
    bool schreiben = false;
    bool weiter = false;    // --keep-going
    bool erklaeren = false; // --explain
    std::string diagramm;   // --chart CLASS
    std::string bilddatei;  // --out FILE
};

json alsJson(const QVariant& v) {
    if (v.isNull()) return nullptr;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return v.toDouble();
    default:
        return v.toString().toStdString();
    }
}

json tabelle(const QSqlDatabase& db, const QString& sql) {
    json zeilen = json::array();
    QSqlQuery q = Sql::ausfuehren(db, sql);
    while (q.next()) {
        json zeile = json::object();
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            zeile[r.fieldName(i).toStdString()] = alsJson(r.value(i));
        zeilen.push_back(zeile);
    }
    return zeilen;
}

struct Lauf {
    bool gueltig = false;      // the check passed
    bool importZeilen = false; // the import reported rows
    std::optional<Margin::Ergebnis> ergebnis;
    QDate datum;
    std::vector<Fehlerzeile> fehler; // of every step, in writing order
};

// 0 calculated; 1 not calculated; 3 calculated although the import reported rows.
int exitcode(const Lauf& lauf) {
    if (!lauf.ergebnis) return 1;
    return lauf.importZeilen ? 3 : 0;
}

json fehlerzeilen(const std::vector<Fehlerzeile>& zeilen) {
    json liste = json::array();
    for (const Fehlerzeile& z : zeilen)
        liste.push_back({{"ZeilenNr", z.ZeilenNr},
                         {"ProdName", z.ProdName.toStdString()},
                         {"Nummer", z.Nummer},
                         {"Art", QString(z.Art).toStdString()},
                         {"Zusatz", z.Zusatz.toStdString()},
                         {"Beschreibung", z.Beschreibung.toStdString()},
                         {"Phase", z.Phase.toStdString()}});
    return liste;
}

json bericht(const QSqlDatabase& db, const Lauf& lauf, const AufzeichnendeDialoge& dialoge,
             bool erklaeren) {
    json meldungen = json::array();
    for (const Meldung& m : dialoge.meldungen())
        if (m.nummer != 0) meldungen.push_back(m.nummer);
    json ausgabe1 = json::array();
    if (lauf.ergebnis)
        for (size_t i = 0; i < lauf.ergebnis->Ausgabe1.size(); ++i) {
            json zeile = json::object();
            for (const auto& [name, wert] :
                 Margin::Ausgabe1Werte(lauf.ergebnis->Ausgabe1[i], static_cast<int>(i) + 1))
                zeile[name.toStdString()] = alsJson(wert);
            ausgabe1.push_back(zeile);
        }
    json b = {{"ok", lauf.ergebnis.has_value()},
              {"Berechnungsdatum", lauf.datum.toString(Qt::ISODate).toStdString()},
              {"FehlerP", fehlerzeilen(lauf.fehler)},
              {"Meldungen", meldungen},
              {"Eingabe", tabelle(db, "SELECT * FROM Eingabe ORDER BY rowid")},
              {"Ausgabe1", ausgabe1},
              {"Ausgabe2_rows", lauf.ergebnis ? lauf.ergebnis->Ausgabe2.size() : 0}};
    if (erklaeren && lauf.ergebnis) b.update(erklaerungJson(*lauf.ergebnis));
    return b;
}

void textAusgeben(const json& b) {
    std::cout << "Calculation date " << b["Berechnungsdatum"].get<std::string>() << "\n";
    for (const auto& f : b["FehlerP"])
        std::cout << "[" << f["Phase"].get<std::string>() << "] Row " << f["ZeilenNr"] << " "
                  << f["ProdName"].get<std::string>() << ": "
                  << f["Beschreibung"].get<std::string>() << "\n";
    if (!b["Meldungen"].empty()) {
        std::cout << "Messages:";
        for (const auto& n : b["Meldungen"]) std::cout << " " << n;
        std::cout << "\n";
    }
    if (b["Ausgabe1"].empty()) return;
    const char* spalten[] = {"PremiumMargin", "CurrentLiquidatingMargin", "FutureSpreadMargin",
                             "AdditionalMargin_Gruppe", "TotalMargin_Gruppe"};
    std::cout << std::left << std::setw(12) << "Group" << std::setw(14) << "Class" << std::setw(22)
              << "Class key" << std::right;
    for (const char* titel : {"Premium", "Liquidating", "Fut. spread", "Additional", "Total"})
        std::cout << std::setw(16) << titel;
    std::cout << "\n" << std::fixed << std::setprecision(2);
    const auto text = [](const json& v) {
        return v.is_null() ? std::string() : v.get<std::string>();
    };
    for (const auto& z : b["Ausgabe1"]) {
        std::cout << std::left << std::setw(12) << text(z["MarginGruppe"]) << std::setw(14)
                  << text(z["MarginKlasse"]) << std::setw(22) << text(z["MK_neu"]) << std::right;
        for (const char* spalte : spalten)
            std::cout << std::setw(16) << (z[spalte].is_null() ? 0.0 : z[spalte].get<double>());
        std::cout << "\n";
    }
}

int rechnenUndBerichten(const QString& pfad, const MarginOptionen& o);

int margin(const MarginOptionen& o) {
    if (o.portfolio.empty() == o.gespeichert.empty()) {
        std::cerr << "Give a positions sheet or --portfolio NAME\n";
        return 2;
    }
    const QString quelle = QString::fromStdString(o.datenbank);
    if (!QFileInfo(quelle).isFile()) {
        std::cerr << "File not found: " << o.datenbank << "\n";
        return 2;
    }
    if (o.gespeichert.empty())
        if (const auto grund = keinPositionsblatt(QString::fromStdString(o.portfolio))) {
            std::cerr << *grund << "\n";
            return 2;
        }
    programmEinrichten(o.datumsstil);
    QTemporaryDir arbeit;
    QString pfad = quelle;
    if (!o.schreiben) {
        pfad = arbeit.filePath("Arbeitskopie.abs");
        if (!QFile::copy(quelle, pfad)) {
            std::cerr << "Cannot copy the database to a private working copy\n";
            return 2;
        }
    }
    int ergebnis = 2;
    try {
        ergebnis = rechnenUndBerichten(pfad, o);
    } catch (const std::exception& f) {
        std::cerr << f.what() << "\n";
    }
    Datenbank::schliessen();
    return ergebnis;
}

// The positions of the sheet (import with its quiet date update and error log report) or of
// the saved portfolio (opened as the open window does, without its check); true when some
// were skipped (import rows, products that no longer exist).
bool positionenLesen(Eingabelogik& logik, const MarginOptionen& o) {
    if (o.gespeichert.empty()) {
        blattEinlesen(logik, QString::fromStdString(o.portfolio));
        return false;
    }
    const QString name = QString::fromStdString(o.gespeichert);
    const auto wahl = o.aktuellesDatum ? Portfolioablage::Datumswahl::Aktuell
                                       : Portfolioablage::Datumswahl::Gespeichert;
    const Portfolioablage::Geoeffnet g =
        Portfolioablage(logik).Oeffnen(name, wahl, QDate::currentDate(), false);
    if (!g.ok) throw std::runtime_error("No saved portfolio named " + o.gespeichert);
    return !g.fehlendeProdukte.empty();
}

// Reading, the check, and the calculation when the check passed and nothing was skipped
// (or --keep-going).
Lauf lesenUndRechnen(const QSqlDatabase& db, const MarginOptionen& o,
                     AufzeichnendeDialoge& dialoge) {
    Lauf lauf;
    {
        Eingabelogik logik(db, dialoge);
        const Fehlermitschrift mitschrift(logik);
        const bool uebersprungen = positionenLesen(logik, o);
        lauf.importZeilen = uebersprungen || mitschrift.importZeilen();
        lauf.datum = logik.zustand().Berechnungsdatum;
        lauf.gueltig = logik.Berechnung_Starten();
        lauf.fehler = mitschrift.zeilen();
    }
    if (lauf.gueltig && (!lauf.importZeilen || o.weiter))
        lauf.ergebnis =
            Margin::Berechnen(db, lauf.datum, QString::fromStdString(o.waehrung), dialoge);
    return lauf;
}

// The chart of one class of the results, with its figures, as a picture or PDF.
bool diagrammSchreiben(const QSqlDatabase& db, const MarginOptionen& o) {
    const QString klasse = QString::fromStdString(o.diagramm);
    Klassendetails d;
    d.aufbauen(db, klasse, Programm::instanz().sprache, QString::fromStdString(o.waehrung));
    if (!d.werte.gefunden) {
        std::cerr << "No margin class " << o.diagramm << " in the results\n";
        return false;
    }
    QString grund;
    if (!KlassenbildSchreiben(d, QString::fromStdString(o.bilddatei), &grund)) {
        std::cerr << grund.toStdString() << "\n";
        return false;
    }
    return true;
}

int rechnenUndBerichten(const QString& pfad, const MarginOptionen& o) {
    const QSqlDatabase db = Datenbank::oeffnen(pfad);
    AufzeichnendeDialoge dialoge(true);
    const Lauf lauf = lesenUndRechnen(db, o, dialoge);
    const json b = bericht(db, lauf, dialoge, o.erklaeren);
    if (o.alsJson) {
        std::cout << b.dump(2) << "\n";
    } else {
        textAusgeben(b);
        if (b.contains("Erklaerung")) erklaerungAusgeben(b);
    }
    if (!o.diagramm.empty() && lauf.ergebnis && !diagrammSchreiben(db, o)) return 2;
    if (lauf.gueltig && lauf.importZeilen && !o.weiter)
        std::cerr << "Not calculated: positions were skipped or unreadable (--keep-going "
                     "calculates anyway)\n";
    if (!lauf.ergebnis && !o.alsJson)
        for (const Meldung& m : dialoge.meldungen())
            if (m.nummer == 0) std::cerr << m.text.toStdString() << "\n";
    return exitcode(lauf);
}

} // namespace

void marginEinrichten(CLI::App& app, int& exitcode) {
    auto o = std::make_shared<MarginOptionen>();
    CLI::App* befehl = app.add_subcommand(
        "margin", "Import a positions sheet, check it and calculate its margin requirement");
    befehl->add_option("--db", o->datenbank, "Database file")->required();
    befehl->add_option("--currency", o->waehrung, "Output currency (default EUR)");
    befehl
        ->add_option("--date-style", o->datumsstil,
                     "Order of date texts: d (day first) or e (month first)")
        ->check(CLI::IsMember({"d", "e"}));
    befehl->add_flag("--json", o->alsJson, "One JSON object");
    befehl->add_flag("--explain", o->erklaeren,
                     "Why each class's additional margin is what it is: its scenario, the "
                     "positions' contributions and the steps to the margin; the classes' shares "
                     "of their group");
    CLI::Option* diagramm = befehl->add_option(
        "--chart", o->diagramm, "A class key of the results: its chart and figures are written");
    CLI::Option* bild =
        befehl->add_option("--out", o->bilddatei, "The chart's file, FILE.png or FILE.pdf");
    diagramm->needs(bild);
    bild->needs(diagramm);
    befehl->add_flag("--keep-going", o->weiter,
                     "Calculate even when the import reported problems (exit code 3)");
    befehl->add_flag("--write", o->schreiben,
                     "Work on the database itself instead of a private copy");
    CLI::Option* blatt =
        befehl->add_option("PORTFOLIO", o->portfolio, "Positions sheet (.xlsx or .csv)");
    CLI::Option* name = befehl->add_option("--portfolio", o->gespeichert,
                                           "A portfolio saved in the database, by name");
    befehl
        ->add_flag("--current-date", o->aktuellesDatum,
                   "With --portfolio: calculate at today's date instead of the saved one")
        ->needs(name);
    blatt->excludes(name);
    befehl->callback([o, &exitcode] { exitcode = margin(*o); });
}
