/*
 * Finds and moves the Alt-key letter of label texts. A single "&" marks the next character, and
 * "&&" is a literal ampersand that the scans step over.
 */
#include "shell/Kuerzel.h"

namespace {

// The index of the marked letter, -1 when there is none.
qsizetype markiert(const QString& text) {
    // The bound i + 1 < size ignores a trailing "&". For "A&&B &C", the pair at index 1 is skipped
    // and 6 ('C') is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return i + 1;
        ++i;
    }
    return -1;
}

} // namespace

QChar kuerzel(const QString& text) {
    const qsizetype i = markiert(text);
    return i < 0 ? QChar() : text[i].toLower();
}

QString kuerzelUebertragen(const QString& vorlage, const QString& text) {
    // Doubling every '&' in the plain text first means each '&' in ergebnis starts an escaped
    // pair, which the loop skips whole.
    QString ergebnis = QString(text).replace('&', "&&");
    const QChar c = kuerzel(vorlage);
    if (c.isNull()) return ergebnis;
    for (qsizetype i = 0; i < ergebnis.size(); ++i) {
        if (ergebnis[i] == '&') {
            ++i;
            continue;
        }
        // Matches ignoring case. With vorlage "&Datei" and text "Neue Daten", the first 'd' is
        // found at index 5, giving "Neue &Daten".
        if (ergebnis[i].toLower() == c) return ergebnis.insert(i, '&');
    }
    return ergebnis;
}
