#pragma once

#include "history/Referenzhistorie.h"

#include <QSqlDatabase>
#include <QString>
#include <nlohmann/json.hpp>
#include <string>

// How the tool names a recorded state of the reference data.
nlohmann::json standJson(const Historienstand& s);
QString standText(const Historienstand& s); // "2027-01-14 (update, state 3)"

// Why no state is in force on the day: none recorded at all, or the first is of a later day.
std::string keinStandGrund(const QSqlDatabase& db, const QDate& tag);
