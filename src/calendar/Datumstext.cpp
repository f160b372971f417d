/*
 * Reads and writes date texts in day-first ("d") or month-first ("e") order. lesen first tries a
 * fast split into three digit groups. It falls back to two regular expressions that also accept
 * spaces around separators. lesenNachTrenner picks the order from the separator, and schreiben
 * writes zero-padded fields.
 */
#include "calendar/Datumstext.h"

#include <QRegularExpression>
#include <array>

namespace Datumstext {
namespace {

// Three groups of ASCII digits between two single separators, as almost every date text is.
struct Dreiteilung {
    // Digits per group are in stellen, and the two separators in trenner.
    std::array<int, 3> wert{};
    std::array<qsizetype, 3> stellen{};
    std::array<QChar, 2> trenner;
};

// Each group takes 1 to 4 ASCII digits, and any single character separates groups. For example,
// "07.03.2008" gives wert {7,3,2008}, stellen {2,2,4} and trenner {'.','.'}. A fifth digit is
// taken as a separator, so "12345-1-1" fails here.
std::optional<Dreiteilung> dreiteilen(QStringView t) {
    Dreiteilung d;
    qsizetype i = 0;
    for (size_t teil = 0; teil < 3; ++teil) {
        if (teil > 0) {
            if (i >= t.size()) return std::nullopt;
            d.trenner[teil - 1] = t[i++];
        }
        const qsizetype anfang = i;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9' && i - anfang < 4; ++i)
            d.wert[teil] = d.wert[teil] * 10 + (t[i].unicode() - u'0');
        d.stellen[teil] = i - anfang;
        // An empty group, as in "1..2", is not this shape.
        if (d.stellen[teil] == 0) return std::nullopt;
    }
    // Trailing characters after the third group also reject the shape.
    if (i != t.size()) return std::nullopt;
    return d;
}

std::optional<QDate> gueltig(const QDate& d) {
    return d.isValid() ? std::optional(d) : std::nullopt;
}

bool lokalerTrenner(QChar c) {
    return c == u'.' || c == u'/' || c == u'-';
}

// The texts of that shape without the regular expressions below, which cost more than the rest
// of preparing a row: the same date for every text it answers, and no answer (the outer
// nothing) for a text of another shape, which the expressions then read.
std::optional<std::optional<QDate>> schnellLesen(QStringView t, const Stil& stil) {
    const auto d = dreiteilen(t);
    if (!d) return std::nullopt;
    const auto [w, n, trenner] = *d;
    // ISO form with a four-digit year. An impossible date such as 2008-02-30 gives an inner
    // nothing, which lesen returns without trying the expressions.
    if (n[0] == 4 && trenner[0] == u'-' && trenner[1] == u'-' && n[1] <= 2 && n[2] <= 2)
        return gueltig(QDate(w[0], w[1], w[2]));
    // Other shapes, such as a three-digit year or a space as separator, go to the regular
    // expressions.
    if (n[0] > 2 || n[1] > 2 || (n[2] != 2 && n[2] != 4) || !lokalerTrenner(trenner[0]) ||
        !lokalerTrenner(trenner[1]))
        return std::nullopt;
    // Two-digit years: 49 becomes 2049, 50 becomes 1950.
    const int jahr = n[2] == 2 ? w[2] + (w[2] < 50 ? 2000 : 1900) : w[2];
    // In "e", "03/07/2008" is March 7; in "d" it is July 3.
    return gueltig(stil.datumsstil == "e" ? QDate(jahr, w[0], w[1]) : QDate(jahr, w[1], w[0]));
}

} // namespace

bool istLeer(const QString& text) {
    const QString t = text.trimmed();
    // The spaced mask forms are compared untrimmed, since trimming "  .  .  " leaves ". ." rather
    // than "..".
    return t.isEmpty() || t == ".." || t == "//" || text == "  .  .  " || text == "  /  /  ";
}

std::optional<QDate> lesen(const QString& text, const Stil& stil) {
    if (istLeer(text)) return std::nullopt;
    // Once the fast path recognises the shape its answer stands, even an invalid date.
    if (const auto schnell = schnellLesen(QStringView(text).trimmed(), stil)) return *schnell;
    const QString t = text.trimmed();
    static const QRegularExpression iso("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$");
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    static const QRegularExpression lokal(
        "^(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{2}|\\d{4})$");
    const auto m = lokal.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const int erste = m.captured(1).toInt();
    const int zweite = m.captured(2).toInt();
    int jahr = m.captured(3).toInt();
    if (m.captured(3).size() == 2) jahr += jahr < 50 ? 2000 : 1900;
    const QDate d =
        stil.datumsstil == "e" ? QDate(jahr, erste, zweite) : QDate(jahr, zweite, erste);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

std::optional<QDate> lesenNachTrenner(const QString& text, const Stil& stil) {
    Stil eigener = stil;
    if (text.contains('.'))
        eigener = {"d", '.'};
    else if (text.contains('/'))
        eigener = {"e", '/'};
    return lesen(text, eigener);
}

QString schreiben(const QDate& datum, const Stil& stil) {
    // An invalid date gives an empty text.
    if (!datum.isValid()) return {};
    const QString tag = QString("%1").arg(datum.day(), 2, 10, QChar('0'));
    const QString monat = QString("%1").arg(datum.month(), 2, 10, QChar('0'));
    // The year is padded to four digits; for example, year 800 gives "0800".
    const QString jahr = QString("%1").arg(datum.year(), 4, 10, QChar('0'));
    return stil.datumsstil == "e" ? monat + stil.trenner + tag + stil.trenner + jahr
                                  : tag + stil.trenner + monat + stil.trenner + jahr;
}

} // namespace Datumstext
