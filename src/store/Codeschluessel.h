#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

// Is the text ASCII alone? Its case then folds as ASCII's does, and its characters are its bytes.
inline bool nurAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

inline bool asciiKlein(QChar c) {
    return c >= u'a' && c <= u'z';
}

// The form under which codes (products, classes, groups, currencies) are looked up: without
// surrounding blanks, in upper case. A code already in that form, as the reference data's own
// codes are, comes back as it is: looking codes up is done thousands of times a run, and the
// copy that trimmed().toUpper() makes was a good part of it.
inline QString Codeschluessel(const QString& code) {
    const bool fertig = !code.isEmpty() && !code.front().isSpace() && !code.back().isSpace() &&
                        nurAscii(code) && std::none_of(code.begin(), code.end(), asciiKlein);
    return fertig ? code : code.trimmed().toUpper();
}
