#pragma once

#include <QString>
#include <algorithm>

// The form under which codes (products, classes, groups, currencies) are looked up: without
// surrounding blanks, in upper case. A code already in that form, as the reference data's own
// codes are, comes back as it is: looking codes up is done thousands of times a run, and the
// copy that trimmed().toUpper() makes was a good part of it.
inline QString Codeschluessel(const QString& code) {
    const auto grossAscii = [](QChar c) { return c.unicode() < 0x80 && !(c >= u'a' && c <= u'z'); };
    const bool fertig = !code.isEmpty() && !code.front().isSpace() && !code.back().isSpace() &&
                        std::all_of(code.begin(), code.end(), grossAscii);
    return fertig ? code : code.trimmed().toUpper();
}
