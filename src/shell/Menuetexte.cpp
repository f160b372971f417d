/*
 * Supplies built-in menu captions in German, keyed by label-file keys such as "L_1_2". The "&" in
 * each text marks the Alt letter.
 */
#include "shell/Menuetexte.h"

#include <QHash>

QString eingebauterMenuetext(const QString& schluessel) {
    // The hash is built on the first call only, and C++ makes that static initialisation happen
    // once even across threads. The order of entries has no effect.
    static const QHash<QString, QString> texte = {
        {"L_1", "&Datei"},
        {"L_1_1", "&Neu"},
        {"L_1_2", "Ö&ffnen"},
        {"L_1_3", "&Speichern"},
        {"L_1_5", "Daten-&Import aus Excel"},
        {"L_1_6", "Daten-&Export in Excel"},
        {"L_1_7", "&Alle Eingaben überprüfen"},
        {"L_1_8", "Be&rechnungen starten"},
        {"L_1_11", "&Beenden"},
        {"L_2", "&Einstellungen"},
        {"L_2_1", "&Produkte"},
        {"L_2_2", "Margin-&Klasse"},
        {"L_2_3", "Margin-&Gruppe"},
        {"L_2_12", "&Update"},
        {"L_2_5", "&Zins"},
        {"L_2_6", "&Währung"},
        {"L_2_7", "&Feiertage"},
        {"L_2_13", "Referenzdaten-&Historie"},
        {"L_2_9", "&Sprache"},
        {"L_2_9_1", "&deutsch"},
        {"L_2_9_2", "&englisch"},
        {"L_2_11", "&Eingabetabellenposition speichern"},
        {"Export1", "Pemby-&Datenbank-Export"},
        {"L_4", "&Fenster"},
        {"L_4_1", "Über&lappend"},
        {"L_4_2", "&Nebeneinander"},
        {"L_4_3", "Nä&chstes Fenster"},
        {"L_4_4", "&Vorheriges Fenster"},
        {"L_4_5", "&Schließen"},
        {"L_3", "&Hilfe"},
        {"L_3_1", "&Inhalt"},
        {"L_3_3", "Inf&o ..."},
        {"L_3_4", "&Guided Tour"},
    };
    // An unknown key yields an empty QString, which is QHash::value's default.
    return texte.value(schluessel);
}
