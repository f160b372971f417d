#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Date texts of the grid, the settings windows and imported sheets. The grid
// keeps them in the local order of the date style: day first ("d", e.g.
// 07.03.2008) or month first ("e", e.g. 03/07/2008), with the locale's
// separator. The program's own style is Programm::datumstextStil().
namespace Datumstext {

struct Stil {
    QString datumsstil = "d";
    QChar trenner = '.';
};

// No date was given: an empty or blank text, or one of the forms an empty
// date entry mask leaves ("..", "  .  .  ", "//", "  /  /  "). Any other text
// is a date or an error.
bool istLeer(const QString& text);

// Reads a date text in the order of the style; day, month and year may have
// one or two digits (a two-digit year means 1950-2049), any of ".", "/" or
// "-" separates them; an ISO date (2008-03-07) is read as well. Nothing for an
// empty form or a text that is no date.
std::optional<QDate> lesen(const QString& text, const Stil& stil);

// A date text written by another installation (a sheet): its separator tells
// its order, "." day first and "/" month first, whatever the local style;
// other separators follow the style.
std::optional<QDate> lesenNachTrenner(const QString& text, const Stil& stil);

// Two-digit day and month, four-digit year, in the local order.
QString schreiben(const QDate& datum, const Stil& stil);

} // namespace Datumstext
