/*
 * Installs Qt's own translation for the program language and replaces the previous one.
 */
#include "shell/Qtsprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

void QtSpracheSetzen(const QString& sprache) {
    // The static keeps the installed translator alive for the rest of the process.
    static std::unique_ptr<QTranslator> uebersetzung;
    // Removing the old translator first means that a failed load for the new language leaves Qt's
    // built-in English, not the old language.
    if (uebersetzung) QCoreApplication::removeTranslator(uebersetzung.get());
    uebersetzung.reset();
    const QString datei = sprache == "d" ? "qtbase_de" : sprache == "e" ? "qtbase_en" : QString();
    if (datei.isEmpty()) return;
    auto neu = std::make_unique<QTranslator>();
    // Without Qt's translations installed its dialogs stay English; the program goes on.
    if (!neu->load(datei, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(neu.get());
    uebersetzung = std::move(neu);
}
