/*
 * Reads a token file into pairs of a name and the token's SHA-256, and checks an Authorization
 * header against every pair. Only hashes are kept, so every value compared has the same 32 bytes.
 */
#include "service/Zugang.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace {

QByteArray hash(const QByteArray& token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

// All bytes are combined with OR of their XOR and there is no early exit, so the time does not
// depend on where two hashes differ. A difference in length alone also makes the result unequal.
bool gleich(const QByteArray& a, const QByteArray& b) {
    unsigned char unterschied = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

} // namespace

Zugang Zugang::ausDatei(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("Cannot read the token file " + pfad.toStdString());
    Zugang z;
    QSet<QString> namen;
    int nummer = 0;
    while (!datei.atEnd()) {
        // The number counts blank and "#" lines too, so an error names the line as it stands in
        // the file.
        ++nummer;
        const QString zeile = QString::fromUtf8(datei.readLine()).trimmed();
        if (zeile.isEmpty() || zeile.startsWith('#')) continue;
        // Runs of whitespace split the line, so "alice" and a token separated by several spaces
        // give exactly two parts.
        const QStringList teile = zeile.split(QRegularExpression("\\s+"));
        const std::string wo = pfad.toStdString() + " line " + std::to_string(nummer);
        if (teile.size() != 2) throw std::runtime_error(wo + ": not NAME TOKEN");
        if (namen.contains(teile[0])) throw std::runtime_error(wo + ": the name is given twice");
        if (teile[1].size() < 16)
            throw std::runtime_error(wo + ": a token has at least 16 characters");
        namen.insert(teile[0]);
        z.schluessel_.push_back({teile[0].toStdString(), hash(teile[1].toUtf8())});
    }
    if (z.schluessel_.empty()) throw std::runtime_error(pfad.toStdString() + " holds no token");
    return z;
}

std::optional<std::string> Zugang::pruefen(const std::string& authorization) const {
    const std::string vorsatz = "Bearer ";
    // The prefix is compared exactly, so a differently cased "bearer " is refused.
    if (authorization.compare(0, vorsatz.size(), vorsatz) != 0) return std::nullopt;
    const QByteArray gezeigt =
        hash(QByteArray::fromStdString(authorization.substr(vorsatz.size())));
    std::optional<std::string> name;
    // The loop does not stop at a match, and only the first matching name in file order is kept.
    for (const Schluessel& s : schluessel_)
        if (gleich(gezeigt, s.hash) && !name) name = s.name;
    return name;
}
