/*
 * Formats a recorded state of the reference data for the history output, as a JSON object or as
 * one line of text. It also words the reason why no state is in force on a day: either nothing is
 * recorded at all, or the earliest recorded state is of a later day.
 */
#include "Historienausgabe.h"

nlohmann::json standJson(const Historienstand& s) {
    return {{"Nr", s.nr},
            {"Datum", s.datum.toString(Qt::ISODate).toStdString()},
            {"Quelle", Referenzhistorie::quellenname(s.quelle).toStdString()},
            {"Aenderungen", s.aenderungen}};
}

QString standText(const Historienstand& s) {
    return QString("%1 (%2, state %3)")
        .arg(s.datum.toString(Qt::ISODate), Referenzhistorie::quellenname(s.quelle))
        .arg(s.nr);
}

std::string keinStandGrund(const QSqlDatabase& db, const QDate& tag) {
    const auto alle = Referenzhistorie::staende(db);
    const std::string t = tag.toString(Qt::ISODate).toStdString();
    if (alle.empty()) return "No state of the reference data is recorded, none for " + t;
    // The earliest date is searched over all states rather than taken from the front, so the
    // message holds whatever order staende returns.
    QDate erster = alle.front().datum;
    for (const Historienstand& s : alle) erster = std::min(erster, s.datum);
    return "No state of the reference data is recorded for " + t + " or before: the first is of " +
           erster.toString(Qt::ISODate).toStdString();
}
