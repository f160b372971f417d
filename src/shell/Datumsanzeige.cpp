/*
 * Formats a valid date with an English month abbreviation, day first for language "d" and month
 * first for any other language.
 */
#include "shell/Datumsanzeige.h"

QString datumMitMonat(const QDate& datum, const QString& sprache) {
    static const char* const monate[] = {"Jan.", "Feb.", "Mar.", "Apr.", "May",  "Jun.",
                                         "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
    if (!datum.isValid()) return {};
    const QString tag = QString("%1").arg(datum.day(), 2, 10, QChar('0'));
    // month() runs from 1 to 12, so subtracting 1 indexes the twelve entries.
    const QString monat = monate[datum.month() - 1];
    const QString jahr = QString::number(datum.year());
    return sprache == "d" ? tag + ". " + monat + " " + jahr : monat + " " + tag + ". " + jahr;
}
