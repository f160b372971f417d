/*
 * Turns imported cells into numbers, dates or grid text, trying more than one notation because the
 * sheet may come from another installation. Date texts are read and written in the program's
 * configured date style.
 */
#include "shell/Tabellenzellen.h"

#include "calendar/Datumstext.h"
#include "shell/Programm.h"

#include <QLocale>

namespace Tabellenzellen {

using Art = Arbeitsmappe::Zelle::Art;

std::optional<double> zahl(const Arbeitsmappe::Zelle& z) {
    if (z.art == Art::Leer) return 0.0;
    if (z.art == Art::Zahl) return z.zahl;
    if (z.art == Art::Datum) return std::nullopt;
    const QString t = z.text.trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    // The C locale is tried first, so "1234.5" reads as 1234.5. Only if that fails is German
    // tried, so "1234,5" also gives 1234.5.
    double wert = QLocale::c().toDouble(t, &ok);
    if (!ok) wert = QLocale(QLocale::German).toDouble(t, &ok);
    return ok ? std::optional(wert) : std::nullopt;
}

std::optional<QDate> datum(const Arbeitsmappe::Zelle& z) {
    if (z.art == Art::Datum) return z.datum;
    return Datumstext::lesenNachTrenner(z.text, Programm::instanz().datumstextStil());
}

QString text(const Arbeitsmappe::Zelle& z) {
    return z.art == Art::Datum
               ? Datumstext::schreiben(z.datum, Programm::instanz().datumstextStil())
               : z.text;
}

} // namespace Tabellenzellen
