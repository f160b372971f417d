/*
 * Switches Qt's own translated texts and the default QLocale to the program's language, and picks
 * a date separator when the machine has no locale of its own. One translator is kept across calls,
 * so each switch first removes the translator the previous call installed.
 */
#include "shell/Sprachumgebung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

void qtTexteSetzen(const QString& sprache) {
    // Kept across calls so that the next call can remove this translator from the application
    // before installing another; at most one Qt translation is installed at a time.
    static std::unique_ptr<QTranslator> uebersetzung;
    if (uebersetzung) QCoreApplication::removeTranslator(uebersetzung.get());
    uebersetzung.reset();
    // Any code other than "d" or "e" installs no translator, so Qt falls back to its built-in
    // English.
    const QString datei = sprache == "d" ? "qtbase_de" : sprache == "e" ? "qtbase_en" : QString();
    if (datei.isEmpty()) return;
    auto neu = std::make_unique<QTranslator>();
    // Without Qt's translations installed its dialogs stay English; the program goes on.
    if (!neu->load(datei, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(neu.get());
    uebersetzung = std::move(neu);
}

} // namespace

void Sprachumgebung_Setzen(const QString& sprache) {
    qtTexteSetzen(sprache);
    if (sprache == "d")
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    else if (sprache == "e")
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    else
        QLocale::setDefault(QLocale::system());
}

QChar Datumstrenner_Ohne_Systemgebietsschema(const QLocale& system, const QString& sprache) {
    // A machine locale other than C has a date order of its own, so the null QChar tells the
    // caller to keep it.
    if (system.language() != QLocale::C) return {};
    return sprache == "e" ? QChar('/') : QChar('.');
}
