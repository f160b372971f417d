#include "shell/Zahlformat.h"

#include <QLocale>

QString zahlAnzeigen(double wert, const QString& format) {
    const QLocale l;
    const qsizetype punkt = format.indexOf('.');
    if (punkt < 0) return l.toString(wert);
    const int stellen = int(format.size() - punkt - 1);
    QString text = l.toString(wert, 'f', stellen);
    if (!format.contains(',')) text.remove(l.groupSeparator());
    return text;
}
