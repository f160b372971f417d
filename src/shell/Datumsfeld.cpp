/*
 * A date edit whose validate and dateTimeFromText read typed text with Datumstext::lesen in the
 * stored style first, and only then fall back to QDateEdit's own parsing.
 */
#include "shell/Datumsfeld.h"

#include <QRegularExpression>

Datumsfeld::Datumsfeld(const Datumstext::Stil& stil, QWidget* eltern)
    : QDateEdit(eltern)
    , stil_(stil) {
    setCalendarPopup(true);
    setMinimumDate(QDate(2000, 1, 1));
    setDisplayFormat(stil.datumsstil == "e" ? QString("MM%1dd%1yyyy").arg(stil.trenner)
                                            : QString("dd%1MM%1yyyy").arg(stil.trenner));
}

QValidator::State Datumsfeld::validate(QString& text, int& position) const {
    // A readable date before the minimum of 1 Jan 2000 is not Acceptable here.
    if (const auto d = Datumstext::lesen(text, stil_); d && *d >= minimumDate())
        return QValidator::Acceptable;
    static const QRegularExpression angefangen("^[0-9./-]{0,10}$");
    // Up to ten digits, dots, slashes or hyphens count as unfinished, so "07.03." is not rejected
    // while still being typed.
    if (angefangen.match(text).hasMatch()) return QValidator::Intermediate;
    return QDateEdit::validate(text, position);
}

QDateTime Datumsfeld::dateTimeFromText(const QString& text) const {
    if (const auto d = Datumstext::lesen(text, stil_)) return QDateTime(*d, QTime(0, 0));
    return QDateEdit::dateTimeFromText(text);
}
