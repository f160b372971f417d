#pragma once

#include <QDate>
#include <QString>

// A day as the windows show it beside a caption: two-digit day, month abbreviation ("Jan.",
// "Feb.", …, "May" without point) and four-digit year; "07. Mar. 2008" for language "d",
// "Mar. 07. 2008" otherwise. Empty for an invalid date.
QString datumMitMonat(const QDate& datum, const QString& sprache);
