/*
 * Registers margin-change, which splits the margin difference between two portfolio sides into the
 * steps reference data, time, prices and positions. The split is shown per class, group and
 * account. seiteLesen resolves each side, a sheet or a saved portfolio, optionally at a day, on a
 * private copy of the database. Marge_Zerlegen computes both sides and the intermediate runs.
 * ausgeben then either reports the first run that failed or prints the table or JSON, and
 * optionally writes waterfall charts.
 */
#include "Befehle.h"
#include "Datenbankbefehl.h"
#include "Historienausgabe.h"
#include "store/Lesekopie.h"

#include "batch/Margenzerlegung.h"
#include "batch/Positionsquelle.h"
#include "batch/Zerlegungsbild.h"
#include "history/Referenzhistorie.h"
#include "input/Portfolioablage.h"
#include "store/Datenbank.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <iomanip>
#include <iostream>

namespace {

using json = Berichtsjson;

// waehrung defaults to EUR. datumsstil is limited to d or e by CLI11, and threads to 0..256.
struct WechselOptionen {
    std::string datenbank, von, nach, waehrung = "EUR", datumsstil, diagramm;
    bool alsJson = false;
    int threads = 0;
};

// A usage problem, an unreadable side or a day without a state: exit code 2.
struct Abbruch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SHEET_OR_PORTFOLIO[@DATE]: an existing file is a positions sheet, whatever its name holds;
// otherwise a trailing @YYYY-MM-DD names the day, and what comes before it is a sheet when
// such a file exists, else the name of a portfolio saved in the database.
Zerlegungsseite seiteLesen(const QSqlDatabase& db, const std::string& angabe) {
    Zerlegungsseite s;
    QString name = QString::fromStdString(angabe);
    static const QRegularExpression mitTag("^(.+)@(\\d{4}-\\d{2}-\\d{2})$");
    // The file test comes first, so a file whose own name ends in @YYYY-MM-DD is taken whole as a
    // sheet. Only when no such file exists is the trailing part read as the day.
    if (const auto m = mitTag.match(name); !QFileInfo(name).isFile() && m.hasMatch()) {
        const QDate tag = QDate::fromString(m.captured(2), Qt::ISODate);
        // The pattern only checks digits. A month of 13 or a day of 32 matches the pattern but
        // fails isValid and stops the command.
        if (!tag.isValid()) throw Abbruch("No date: " + m.captured(2).toStdString());
        name = m.captured(1);
        s.stichtag = tag;
        // The day must have a state in force. Otherwise the side cannot be calculated with the
        // reference data of that day, and the command stops with exit code 2.
        const auto stand = Referenzhistorie::inKraftAm(db, tag);
        if (!stand) throw Abbruch(keinStandGrund(db, tag));
        s.stand = stand->nr;
    }
    if (QFileInfo(name).isFile()) {
        // keinPositionsblatt returns a reason when the file is not usable as a positions sheet.
        // That reason becomes the message.
        if (const auto grund = keinPositionsblatt(name)) throw Abbruch(*grund);
        s.quelle.blatt = name;
    } else if (Portfolioablage::vorhanden(db, name)) {
        s.quelle.gespeichert = name;
    } else {
        throw Abbruch("No positions sheet and no saved portfolio named " + name.toStdString());
    }
    return s;
}

// Berechnungsdatum is an empty string when the side has no run. Referenzstand is null when the
// side named no day.
json seiteJson(const Zerlegungsseite& s, const Portfolioergebnis& e, const QSqlDatabase& db) {
    json j = {{"Portfolio", e.name.toStdString()},
              {"Berechnungsdatum",
               e.lauf ? e.lauf->datum.toString(Qt::ISODate).toStdString() : std::string()}};
    const auto stand = s.stand ? Referenzhistorie::stand(db, *s.stand) : std::nullopt;
    j["Referenzstand"] = stand ? json(standJson(*stand)) : json(nullptr);
    return j;
}

std::string seiteText(const Zerlegungsseite& s, const Portfolioergebnis& e,
                      const QSqlDatabase& db) {
    // Without a day, or when the recorded state is not found, the text says "current" for the
    // reference data.
    const auto stand = s.stand ? Referenzhistorie::stand(db, *s.stand) : std::nullopt;
    return e.name.toStdString() + ", calculation date " +
           (e.lauf ? e.lauf->datum.toString(Qt::ISODate).toStdString() : std::string("-")) +
           ", reference data " +
           (stand ? "of " + standText(*stand).toStdString() : std::string("current"));
}

// Why a run was not calculated, as margin reports it.
void problemeAusgeben(const QString& was, const Portfolioergebnis& e) {
    if (!e.lauf) {
        std::cerr << was.toStdString() << ": " << e.grund.toStdString() << "\n";
        return;
    }
    std::cerr << was.toStdString() << " was not calculated:\n";
    for (const Fehlerzeile& f : e.lauf->fehler)
        std::cerr << "  [" << f.Phase.toStdString() << "] Row " << f.ZeilenNr << " "
                  << f.ProdName.toStdString() << ": " << f.Beschreibung.trimmed().toStdString()
                  << "\n";
    if (e.lauf->gueltig && e.lauf->importZeilen)
        std::cerr << "  Positions were skipped or unreadable\n";
    for (const QString& h : e.lauf->hinweise) std::cerr << "  " << h.toStdString() << "\n";
}

// Names the k-th intermediate run, each adding one step to the last. k = 1 gives "A1 (the old
// positions with the new reference data)". k = 3 appends ", at the new date" and ", with the new
// prices" before the closing parenthesis.
QString zwischenName(int k) {
    QString t = QString("A%1 (the old positions with the new reference data").arg(k);
    if (k >= 2) t += ", at the new date";
    if (k >= 3) t += ", with the new prices";
    return t + ")";
}

// tabelleAusgeben indexes this array with the positions of Schrittnamen(), so it needs an entry
// for each step name, in the same order.
const char* const kSchritttexte[] = {"Reference data", "Time", "Prices", "Positions"};

void zeileAusgeben(const std::string& name, const json& zahlen) {
    // Each row reads the TotalMargin object of a class, group or account. The row shows From, then
    // one value per step in Schrittnamen() order, then To.
    const json& t = zahlen["TotalMargin"];
    std::cout << std::left << std::setw(26) << name << std::right;
    std::cout << std::setw(16) << t["From"].get<double>();
    for (const char* s : Schrittnamen()) std::cout << std::setw(16) << t[s].get<double>();
    std::cout << std::setw(16) << t["To"].get<double>() << "\n";
}

// The step list marks the steps whose Changed flag is false. The fixed two-decimal format set for
// the header stays on std::cout for all the rows that follow.
void tabelleAusgeben(const json& z) {
    std::cout << "Steps:";
    for (size_t s = 0; s < Schrittnamen().size(); ++s)
        std::cout << (s ? ", " : " ") << kSchritttexte[s]
                  << (z["Steps"][s]["Changed"].get<bool>() ? "" : " (unchanged)");
    std::cout << "\n\nTotal margin in " << z["Currency"].get<std::string>() << "\n";
    std::cout << std::left << std::setw(26) << "" << std::right << std::setw(16) << "From";
    for (const char* t : kSchritttexte) std::cout << std::setw(16) << t;
    std::cout << std::setw(16) << "To"
              << "\n"
              << std::fixed << std::setprecision(2);
    for (const json& k : z["Classes"])
        zeileAusgeben("Class " + k["MarginClassByMaturity"].get<std::string>(), k);
    for (const json& g : z["Groups"])
        zeileAusgeben("Group " + g["MarginGroup"].get<std::string>(), g);
    zeileAusgeben("Account Total", z["Account"]);
}

// The account's waterfall, then those of the (at most five) classes that changed most.
bool diagrammSchreiben(const json& z, const std::string& datei) {
    // The bar labels are From, the four step texts and To, in that order. Zerlegung_Wasserfaelle
    // builds the waterfalls from the decomposition JSON with these labels.
    QStringList balken = {"From"};
    for (const char* t : kSchritttexte) balken << t;
    balken << "To";
    const std::vector<Wasserfall> w = Zerlegung_Wasserfaelle(z, balken);
    QString grund;
    if (WasserfaelleSchreiben(w, QString::fromStdString(datei), &grund)) return true;
    std::cerr << grund.toStdString() << "\n";
    return false;
}

int ausgeben(const QSqlDatabase& db, const Margenzerlegung& m, const Zerlegungsseite& von,
             const Zerlegungsseite& nach, const WechselOptionen& o) {
    // Looks for the first failure in the order From side, To side, then the intermediate run. A
    // side counts as failed when it has no run or its run has no result.
    const Portfolioergebnis* gescheitert = nullptr;
    QString was;
    for (const auto& [e, name] : {std::pair{&m.von, "From"}, std::pair{&m.nach, "To"}})
        if (!gescheitert && !(e->lauf && e->lauf->ergebnis)) {
            gescheitert = e;
            was = QString(name) + " (" + e->name + ")";
        }
    if (!gescheitert && m.gescheitert) {
        gescheitert = &*m.gescheitert;
        was = zwischenName(m.gescheitertBei);
    }
    // ok is false whenever a failure was found. Both sides are described either way.
    json j = {{"ok", gescheitert == nullptr},
              {"From", seiteJson(von, m.von, db)},
              {"To", seiteJson(nach, m.nach, db)}};
    if (gescheitert) {
        problemeAusgeben(was, *gescheitert);
        if (o.alsJson) {
            j["Failed"] = was.toStdString();
            // With a run, the failed run's full report goes into the JSON. Without a run, only its
            // reason does.
            if (gescheitert->lauf)
                j["Bericht"] = gescheitert->lauf->bericht;
            else
                j["Grund"] = gescheitert->grund.toStdString();
            std::cout << j.dump(2) << "\n";
        }
        // The exit code is the failed run's own, and the decomposition is not printed.
        return gescheitert->exitcode();
    }
    // Merges the decomposition's members into j, so the table and the chart read the same object
    // that --json prints.
    j.update(Zerlegung_Json(m, QString::fromStdString(o.waehrung)));
    if (o.alsJson)
        std::cout << j.dump(2) << "\n";
    else {
        std::cout << "From: " << seiteText(von, m.von, db) << "\n"
                  << "To:   " << seiteText(nach, m.nach, db) << "\n";
        tabelleAusgeben(j);
    }
    // A chart that cannot be written makes the command end with exit code 2, even after the table
    // or JSON was printed.
    if (!o.diagramm.empty() && !diagrammSchreiben(j, o.diagramm)) return 2;
    return 0;
}

int margenwechsel(const WechselOptionen& o) {
    const QString quelle = QString::fromStdString(o.datenbank);
    // A missing database file stops the command before any copy is made.
    if (!QFileInfo(quelle).isFile()) {
        std::cerr << "File not found: " << o.datenbank << "\n";
        return 2;
    }
    programmEinrichten(o.datumsstil);
    // Stays 2 when an exception leaves the block, whether it is Abbruch from seiteLesen or an
    // error of the copy or the calculation.
    int ergebnis = 2;
    try {
        // Both sides are resolved and calculated on this private copy. A side with a day reads the
        // state in force on that day through Referenzhistorie.
        Lesekopie kopie(quelle);
        const QSqlDatabase db = kopie.db();
        const Zerlegungsseite von = seiteLesen(db, o.von);
        const Zerlegungsseite nach = seiteLesen(db, o.nach);
        Laufoptionen l;
        l.waehrung = QString::fromStdString(o.waehrung);
        l.threads = o.threads;
        ergebnis = ausgeben(db, Marge_Zerlegen(db, von, nach, l), von, nach, o);
    } catch (const std::exception& f) {
        std::cerr << f.what() << "\n";
    }
    Datenbank::schliessen();
    return ergebnis;
}

} // namespace

// Registers the options; the date style and thread count are checked by CLI11, the sides only when
// the command runs.
void margenwechselEinrichten(CLI::App& app, int& exitcode) {
    auto o = std::make_shared<WechselOptionen>();
    CLI::App* befehl = app.add_subcommand(
        "margin-change",
        "Why the margin of one portfolio differs from another's: the difference split into the "
        "steps reference data, time, prices and positions, per class, group and account");
    befehl->add_option("--db", o->datenbank, "Database file")->required();
    befehl
        ->add_option("--from", o->von,
                     "The old side: a positions sheet (.xlsx or .csv; an existing file is "
                     "taken as a sheet) or the name of a saved portfolio; @YYYY-MM-DD "
                     "calculates it at that date with the reference data in force on it")
        ->required();
    befehl->add_option("--to", o->nach, "The new side, as --from")->required();
    befehl->add_option("--currency", o->waehrung, "Output currency (default EUR)");
    befehl
        ->add_option("--date-style", o->datumsstil,
                     "Order of date texts: d (day first) or e (month first)")
        ->check(CLI::IsMember({"d", "e"}));
    befehl->add_flag("--json", o->alsJson, "JSON instead of the table");
    befehl->add_option("--chart", o->diagramm,
                       "Write waterfalls of the steps (the account's and the five classes that "
                       "changed most) to FILE.png or FILE.pdf");
    befehl
        ->add_option("--threads", o->threads,
                     "Threads of the calculations (default 0: one per core)")
        ->check(CLI::Range(0, 256));
    befehl->callback([o, &exitcode] { exitcode = margenwechsel(*o); });
}
