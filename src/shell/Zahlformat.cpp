/*
 * Shows numbers in the user's locale with the decimals a format code asks for, and reads typed
 * numbers with the C locale as fallback.
 */
#include "shell/Zahlformat.h"

#include <QLocale>

QString zahlAnzeigen(double wert, const QString& format) {
    const QLocale l;
    const qsizetype punkt = format.indexOf('.');
    if (punkt < 0) return l.toString(wert);
    // The decimals are the characters after the point: "#0.00000" gives 5.
    const int stellen = int(format.size() - punkt - 1);
    QString text = l.toString(wert, 'f', stellen);
    if (!format.contains(',')) text.remove(l.groupSeparator());
    return text;
}

std::optional<double> zahlLesen(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double wert = QLocale().toDouble(t, &ok);
    if (!ok) wert = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional(wert) : std::nullopt;
}
