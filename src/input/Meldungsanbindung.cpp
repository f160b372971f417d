/*
 * Passes the pricing module's reports unchanged to the dialogs and the error log. The failure text
 * is converted from UTF-8 with its explicit length, so it need not end in a null character.
 */
#include "input/Meldungsanbindung.h"

#include "shell/Dialoge.h"
#include "shell/Fehlerprotokoll.h"

void Meldungsanbindung::Fehlermeldung_Zeigen(int nummer) {
    dialoge_.Fehlermeldung_Zeigen(nummer);
}

void Meldungsanbindung::Fehlerzeile_Anhaengen(int zeilenNr, const QString& produkt, int nummer,
                                              QChar art, const QString& zusatz) {
    protokoll_.Fehlerzeile_Anhaengen(zeilenNr, produkt, nummer, art, zusatz);
}

void Meldungsanbindung::Rechenfehler_Zeigen(std::string_view text) {
    dialoge_.Hinweis_Zeigen(MeldungsArt::Fehler,
                            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
