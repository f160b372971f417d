/*
 * Turns one sheet into semicolon-separated CSV text and back. Writing finds the last filled row
 * and column, emits the whole rectangle with quoted fields where needed, and commits through
 * QSaveFile. Reading refuses files over the size limit, decodes the bytes as UTF-8 or else
 * Latin-1, picks the separator from the first line, splits the text into rows and stores each
 * non-empty field as a text cell of a single sheet named "Tabelle1". Nothing is turned back into a
 * number or date on reading: every value returns as text.
 */
#include "shell/ArbeitsmappeDateien.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace ArbeitsmappeDateien {
namespace {

// Checked by csvLesen against the file size before reading: 64 × 1024 × 1024 = 67,108,864 bytes.
constexpr qint64 kGroessteDatei = 64 * 1024 * 1024;

using Zelle = Arbeitsmappe::Zelle;

QString feld(const Zelle& z) {
    // A date is written as day.month.year; every other kind contributes its text member. A field
    // holding ';', '"' or a line feed is quoted with inner quotes doubled, so a"b becomes "a""b".
    QString text = z.art == Zelle::Art::Datum ? z.datum.toString("dd.MM.yyyy") : z.text;
    if (text.contains(';') || text.contains('"') || text.contains('\n'))
        text = '"' + text.replace("\"", "\"\"") + '"';
    return text;
}

// Splits CSV text into rows of fields; quoted fields may hold the separator,
// doubled quotes and line breaks.
std::vector<QStringList> zerlegen(const QString& text, QChar trenner) {
    std::vector<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    bool inAnfuehrung = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inAnfuehrung) {
            // Inside quotes a doubled quote stands for one literal quote, and both characters are
            // consumed; a single quote closes the quoted span.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                feld += '"';
                ++i;
            } else if (c == '"') {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
        } else if (c == '"') {
            // A quote opens a quoted span even in the middle of a field, so ab"c;d"e reads as the
            // single field abc;de.
            inAnfuehrung = true;
        } else if (c == trenner) {
            zeile << feld;
            feld.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line break, so Windows files give no empty rows between lines; a
            // lone CR also ends a row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            zeile << feld;
            feld.clear();
            zeilen.push_back(zeile);
            zeile.clear();
        } else {
            feld += c;
        }
    }
    // Keeps a last line that has no trailing break; text ending in a break adds no extra row, so
    // "a;b\r\n" gives exactly one row, and empty text gives none.
    if (!feld.isEmpty() || !zeile.isEmpty()) zeilen.push_back(zeile << feld);
    return zeilen;
}

// ";" when the first line has at least as many of them outside quotes as
// ",", as spreadsheet programs with a decimal comma write it.
QChar trennerErkennen(const QString& text) {
    int semikolons = 0;
    int kommas = 0;
    bool inAnfuehrung = false;
    // A quote toggles the state, so a line break inside a quoted field does not end the first
    // line.
    for (const QChar c : text) {
        if (c == '"') inAnfuehrung = !inAnfuehrung;
        if (inAnfuehrung) continue;
        if (c == '\n') break;
        semikolons += c == ';';
        kommas += c == ',';
    }
    // A tie with at least one semicolon chooses ';': "1,5;2,5" has two of each and splits on ';'.
    // A line with no semicolon splits on ','.
    return semikolons > 0 && semikolons >= kommas ? ';' : ',';
}

} // namespace

bool csvSchreiben(const Arbeitsmappe::Blatt& blatt, const QString& pfad, QString* fehler) {
    // Starting at -1 makes a sheet without filled cells write an empty file; Leer cells do not
    // widen the rectangle.
    int letzteZeile = -1;
    int letzteSpalte = -1;
    for (const auto& [bezug, zelle] : blatt.zellen) {
        if (zelle.art == Zelle::Art::Leer) continue;
        letzteZeile = std::max(letzteZeile, bezug.zeile);
        letzteSpalte = std::max(letzteSpalte, bezug.spalte);
    }
    QString text;
    for (int zeile = 0; zeile <= letzteZeile; ++zeile) {
        QStringList felder;
        for (int spalte = 0; spalte <= letzteSpalte; ++spalte) {
            const auto it = blatt.zellen.find({zeile, spalte});
            // Positions missing from the map become empty fields, so every row has the same number
            // of separators.
            felder << (it == blatt.zellen.end() ? QString() : feld(it->second));
        }
        text += felder.join(';') + "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly)) {
        datei.write(text.toUtf8());
        if (datei.commit()) return true;
    }
    // The reason handed back is just the path.
    if (fehler) *fehler = pfad;
    return false;
}

std::optional<std::vector<Arbeitsmappe::Blatt>> csvLesen(const QString& pfad, QString* fehler) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = pfad;
        return std::nullopt;
    }
    // Far more than any positions sheet: a larger file is refused before it fills the memory.
    if (datei.size() > kGroessteDatei) {
        if (fehler) *fehler = pfad + ": larger than 64 MB";
        return std::nullopt;
    }
    auto blaetter = csvAusDaten(datei.readAll());
    if (!blaetter && fehler) *fehler = pfad;
    return blaetter;
}

std::optional<std::vector<Arbeitsmappe::Blatt>> csvAusDaten(const QByteArray& roh) {
    // Bytes holding a NUL are refused as not text.
    if (roh.contains('\0')) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(roh);
    if (utf8.hasError()) text = QString::fromLatin1(roh);
    // A byte order mark is dropped so it does not become part of the first cell.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    Arbeitsmappe::Blatt blatt{"Tabelle1", {}, {}};
    const auto zeilen = zerlegen(text, trennerErkennen(text));
    for (int z = 0; z < static_cast<int>(zeilen.size()); ++z)
        for (int s = 0; s < zeilen[static_cast<size_t>(z)].size(); ++s) {
            const QString wert = zeilen[static_cast<size_t>(z)][s];
            // Empty fields are not stored, so the map holds only filled cells.
            if (!wert.isEmpty()) blatt.zellen[{z, s}] = Zelle::alsText(wert);
        }
    return std::vector<Arbeitsmappe::Blatt>{blatt};
}

} // namespace ArbeitsmappeDateien
