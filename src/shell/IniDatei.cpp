/*
 * Reads INI text through SimpleIni, held behind the Inhalt struct so the header need not include
 * it. Bytes are decoded once on loading, as UTF-8 or else Latin-1, and passed on as UTF-8. Lookups
 * return the caller's default for anything missing. schreiben does not touch the loaded contents:
 * it reads the file again, sets one value and writes the whole file back.
 */
#include "shell/IniDatei.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
// Values are kept as UTF-8 bytes; no wide-character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

struct IniDatei::Inhalt {
    // SimpleIni's arguments: UTF-8 mode, one value per key, single-line values.
    CSimpleIniA ini{true, false, false};
};

namespace {

// Label and configuration files made on Windows are Latin-1; everything
// else is taken as UTF-8.
std::string alsUtf8(const QByteArray& roh) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(roh);
    if (utf8.hasError()) text = QString::fromLatin1(roh);
    // toStdString yields UTF-8, so SimpleIni sees UTF-8 whichever decoding applied.
    return text.toStdString();
}

QByteArray dateiinhalt(const QString& pfad) {
    QFile datei(pfad);
    // An empty path or an unreadable file gives no bytes, so every lookup returns its default.
    if (pfad.isEmpty() || !datei.open(QIODevice::ReadOnly)) return {};
    return datei.readAll();
}

} // namespace

IniDatei::IniDatei(const QString& pfad)
    : IniDatei(dateiinhalt(pfad)) {}

IniDatei::IniDatei(const QByteArray& daten)
    : inhalt_(std::make_unique<Inhalt>()) {
    inhalt_->ini.LoadData(alsUtf8(daten));
}

IniDatei::~IniDatei() = default;
IniDatei::IniDatei(IniDatei&&) noexcept = default;
IniDatei& IniDatei::operator=(IniDatei&&) noexcept = default;

QString IniDatei::text(const QString& sektion, const QString& schluessel,
                       const QString& vorgabe) const {
    const char* wert = inhalt_->ini.GetValue(sektion.toStdString().c_str(),
                                             schluessel.toStdString().c_str(), nullptr);
    // A key that is present but empty returns the empty text, not the default.
    return wert ? QString::fromUtf8(wert) : vorgabe;
}

int IniDatei::zahl(const QString& sektion, const QString& schluessel, int vorgabe) const {
    bool ok = false;
    // Trimming lets " 2 " read as 2; missing or non-numeric text gives the default.
    const int wert = text(sektion, schluessel).trimmed().toInt(&ok);
    return ok ? wert : vorgabe;
}

bool IniDatei::vorhanden(const QString& sektion, const QString& schluessel) const {
    return inhalt_->ini.GetValue(sektion.toStdString().c_str(), schluessel.toStdString().c_str(),
                                 nullptr) != nullptr;
}

bool IniDatei::schreiben(const QString& pfad, const QString& sektion, const QString& schluessel,
                         const QString& wert) {
    CSimpleIniA ini(true, false, false);
    // A missing file loads as empty, so it is created holding only this key; other entries of an
    // existing file are kept.
    ini.LoadData(alsUtf8(dateiinhalt(pfad)));
    if (ini.SetValue(sektion.toStdString().c_str(), schluessel.toStdString().c_str(),
                     wert.toStdString().c_str()) < 0)
        return false;
    std::string daten;
    if (ini.Save(daten) < 0) return false;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return false;
    datei.write(daten.data(), static_cast<qint64>(daten.size()));
    // QSaveFile replaces the file only when commit succeeds, so a failed write leaves the old file
    // unchanged.
    return datei.commit();
}
