#pragma once

#include "store/Codeschluessel.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

// How the calculation compares the texts and numbers of its rows. The described statements
// filter with "like" on a literal (equality without regard to case) and treat an empty value
// as equal to nothing; quantities of the pairing lists are whole numbers.
namespace Margin {

// Empty, or only blanks.
inline bool leer(const QString& text) {
    return QStringView(text).trimmed().isEmpty();
}

// Equal without regard to case; an empty value equals nothing.
inline bool gleich(const QString& a, const QString& b) {
    return !leer(a) && a.compare(b, Qt::CaseInsensitive) == 0;
}
// The same against a literal of ASCII letters ("O", "C"), without making a string of it. A
// value of ASCII characters alone, as nearly every one is, folds its case as ASCII does.
template <std::size_t N> bool gleich(const QString& a, const char (&literal)[N]) {
    const auto gross = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    if (nurAscii(a))
        return a.size() == qsizetype(N - 1) &&
               std::equal(a.begin(), a.end(), literal, [&](QChar x, char y) {
                   return gross(x.unicode()) == gross(char16_t(y));
               });
    return !leer(a) && a.compare(QLatin1StringView(literal, N - 1), Qt::CaseInsensitive) == 0;
}

// The form under which codes (classes, groups, products) are looked up.
inline QString schluessel(const QString& code) {
    return Codeschluessel(code);
}

// Ascending as the database sorts texts: the empty value (NULL) first.
inline int textOrdnung(const QString& a, const QString& b,
                       Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    return a.compare(b, cs);
}

// A quantity as the integer columns of the work lists hold it: rounded, halves to even.
inline long long ganzzahl(double x) {
    return static_cast<long long>(std::nearbyint(x));
}

// SELECT DISTINCT: a row is added unless an equal one is there; the first keeps its place. The
// search starts at the last row added: the rows come sorted, so an equal one is mostly near.
template <typename Zeile> void anhaengenWennNeu(std::vector<Zeile>& zeilen, Zeile z) {
    if (std::find(zeilen.rbegin(), zeilen.rend(), z) == zeilen.rend())
        zeilen.push_back(std::move(z));
}

// An empty amount reads as 0.
inline double z(const std::optional<double>& wert) {
    return wert.value_or(0.0);
}

} // namespace Margin
