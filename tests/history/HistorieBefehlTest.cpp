// The history of the reference data through the command-line tool: updates of three days leave
// three states, `margin --as-of` calculates each day as it was calculated that day, `history`
// lists, shows, compares and prunes them.

#include "Historienumgebung.h"

namespace {

using namespace historientest;

// Three days of updates, each day's margin calculated right after its update; then every day
// again from the history, after the later updates.
TEST_F(Historie, AsOfCalculatesEachDayAsItWasCalculatedThatDay) {
    const QStringList tage = {"2026-11-18", "2026-11-19", "2026-11-20"};
    std::vector<QJsonObject> anDemTag;
    aktualisieren("2026-11-19", "20261118", "410.0000");
    anDemTag.push_back(json(margin({"--date", tage[0]})));
    aktualisieren("2026-11-20", "20261119", "420.0000",
                  [](QString&, QString&, QString& ve, QString& pa) {
                      ve = spaltenErsetzen(ve, "OINX      C    0  0.8000  0.000", 32, " 24.250");
                      pa = spaltenErsetzen(pa, "FPWM 27 2", 11, "0.95");
                  });
    anDemTag.push_back(json(margin({"--date", tage[1]})));
    // Monday's update reads Friday's files; the weekly option is delisted.
    aktualisieren("2026-11-23", "20261120", "430.0000",
                  [](QString& produkte, QString& mp, QString&, QString&) {
                      produkte = ohneZeilen(produkte, "OSW2;");
                      mp = ohneZeilen(mp, "OSW2");
                  });
    anDemTag.push_back(json(margin({"--date", tage[2]})));

    for (int i = 0; i < 3; ++i) {
        const CliLauf l = margin({"--as-of", tage[i]});
        ASSERT_EQ(l.exitcode, 0) << l.fehler.toStdString();
        const QJsonObject j = json(l);
        EXPECT_EQ(j["Ausgabe1"], anDemTag[size_t(i)]["Ausgabe1"]) << tage[i].toStdString();
        EXPECT_EQ(j["Berechnungsdatum"].toString(), tage[i]);
        EXPECT_EQ(j["Referenzstand"]["Datum"].toString(), tage[i]);
        EXPECT_EQ(j["Referenzstand"]["Quelle"].toString(), "update");
        if (i > 0) {
            EXPECT_NE(j["Ausgabe1"], anDemTag[size_t(i - 1)]["Ausgabe1"]);
        }
    }
    // A day without a state of its own takes the last before it; the text names it.
    const CliLauf samstag =
        cli({"margin", "--db", db, "--as-of", "2026-11-21", ordner.datei("p.csv")});
    EXPECT_EQ(samstag.exitcode, 0) << samstag.fehler.toStdString();
    EXPECT_TRUE(samstag.ausgabe.startsWith("Reference data of 2026-11-20 (update, state"))
        << samstag.ausgabe.toStdString();
    // Reading past states changed nothing: the current data is still the last update's.
    EXPECT_EQ(json(margin({"--date", tage[2]}))["Ausgabe1"], anDemTag[2]["Ausgabe1"]);

    const CliLauf zufrueh = margin({"--as-of", "2026-11-16"});
    EXPECT_EQ(zufrueh.exitcode, 2);
    EXPECT_TRUE(zufrueh.fehler.contains("2026-11-16 or before: the first is of 2026-11-17"))
        << zufrueh.fehler.toStdString();
}

TEST_F(Historie, ListDiffAndPrune) {
    aktualisieren("2026-11-19", "20261118", "410.0000");
    aktualisieren("2026-11-20", "20261119", "420.0000",
                  [](QString& produkte, QString& mp, QString& ve, QString& pa) {
                      produkte = ohneZeilen(produkte, "OSW2;");
                      mp = ohneZeilen(mp, "OSW2");
                      ve = spaltenErsetzen(ve, "OINX      C    0  0.8000  0.000", 32, " 24.250");
                      pa = spaltenErsetzen(pa, "FPWM 27 2", 11, "0.95");
                  });

    const QJsonArray liste =
        QJsonDocument::fromJson(cli({"history", "list", "--db", db, "--json"}).ausgabe.toUtf8())
            .array();
    ASSERT_EQ(liste.size(), 3);
    QStringList tage;
    for (const auto& s : liste) {
        tage << s.toObject()["Datum"].toString();
        EXPECT_EQ(s.toObject()["Quelle"].toString(), "update");
    }
    EXPECT_EQ(tage, QStringList({"2026-11-17", "2026-11-18", "2026-11-19"}));
    // A product gone, and one row each of the class, the volatility shifts and the risk
    // factors changed (removed and added): the rows that moved up do not count.
    EXPECT_EQ(liste[2].toObject()["Aenderungen"].toInt(), 7);

    const CliLauf d = cli({"history", "diff", "--db", db, "--json", "2026-11-18", "2026-11-19"});
    ASSERT_EQ(d.exitcode, 0) << d.fehler.toStdString();
    const QJsonObject v = json(d);
    EXPECT_EQ(v["ProdukteEntfernt"], QJsonArray({"OSW2"}));
    EXPECT_EQ(v["ProdukteNeu"], QJsonArray());
    EXPECT_EQ(
        v["MarginParameter"],
        QJsonArray({QJsonObject{
            {"Schluessel", "FSXA"}, {"Feld", "MarginParameter"}, {"Alt", 410}, {"Neu", 420}}}));
    EXPECT_EQ(v["VolaShifts"],
              QJsonArray({QJsonObject{
                  {"Klasse", "(type I)"}, {"Neu", 0}, {"Entfernt", 0}, {"Geaendert", 1}}}));
    EXPECT_EQ(
        v["Risikofaktoren"],
        QJsonArray({QJsonObject{
            {"Schluessel", "FPWM FEB27"}, {"Feld", "Faktor"}, {"Alt", 0.92}, {"Neu", 0.95}}}));
    EXPECT_EQ(v["Zinsen"], QJsonArray());
    const CliLauf text = cli({"history", "diff", "--db", db, "2026-11-18", "2026-11-19"});
    EXPECT_TRUE(text.ausgabe.contains("Products removed: OSW2")) << text.ausgabe.toStdString();
    EXPECT_TRUE(text.ausgabe.contains("FSXA MarginParameter: 410 -> 420"))
        << text.ausgabe.toStdString();

    const QJsonObject vorher = json(margin({"--as-of", "2026-11-18"}));
    const CliLauf p = cli({"history", "prune", "--db", db, "--before", "2026-11-18"});
    ASSERT_EQ(p.exitcode, 0) << p.fehler.toStdString();
    EXPECT_EQ(p.ausgabe.trimmed(), "Removed 1 states");
    EXPECT_EQ(json(margin({"--as-of", "2026-11-18"}))["Ausgabe1"], vorher["Ausgabe1"]);
    EXPECT_EQ(margin({"--as-of", "2026-11-17"}).exitcode, 2);
    // The newest state stays whatever the date.
    EXPECT_EQ(
        json(cli({"history", "prune", "--db", db, "--before", "2030-01-01", "--json"}))["Entfernt"],
        1);
    EXPECT_EQ(
        QJsonDocument::fromJson(cli({"history", "list", "--db", db, "--json"}).ausgabe.toUtf8())
            .array()
            .size(),
        1);
    EXPECT_EQ(json(margin({"--as-of", "2026-11-19"}))["Ausgabe1"],
              json(margin({"--date", "2026-11-19"}))["Ausgabe1"]);
}

} // namespace
