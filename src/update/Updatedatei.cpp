/*
 * Reads an update file into its lines: size and NUL checks first, then decoding as UTF-8 with
 * Latin-1 as the fallback, then splitting on line ends and dropping trailing blank lines.
 */
#include "update/Updatedatei.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString alsText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // A single invalid UTF-8 sequence makes the whole file read as Latin-1, which decodes any
    // byte.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    // A leading byte order mark is dropped so that it does not stick to the first field.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

} // namespace

std::optional<QStringList> Updatedatei_Lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() > kGroessteUpdatedatei)
        return std::nullopt;
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError) return std::nullopt;
    return Updatedatei_Zerlegen(bytes);
}

std::optional<QStringList> Updatedatei_Zerlegen(const QByteArray& bytes) {
    if (bytes.contains('\0')) return std::nullopt;
    QStringList zeilen = alsText(bytes).split('\n');
    for (QString& z : zeilen)
        if (z.endsWith('\r')) z.chop(1);
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty()) zeilen.removeLast();
    return zeilen;
}

bool istTextzeile(QStringView zeile) {
    for (const QChar c : zeile)
        if (c.category() == QChar::Other_Control && c != '\t') return false;
    return true;
}
