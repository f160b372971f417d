/*
 * Shows the program's messages and choice dialogs as Qt standard boxes, titled with the program
 * title and parented to the stored window.
 */
#include "MeldungsDialoge.h"

#include "input/TAend_Dat.h"
#include "input/TAend_Kurs.h"
#include "shell/Programmversion.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

bool MeldungsDialoge::anzeigen(const Meldung& meldung) {
    const QString titel = Programmtitel();
    // Yes/no messages return whether Yes was pressed, whatever their kind.
    if (meldung.jaNein)
        return QMessageBox::question(eltern_, titel, meldung.text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    switch (meldung.art) {
    case MeldungsArt::Fehler:
        QMessageBox::critical(eltern_, titel, meldung.text);
        break;
    case MeldungsArt::Information:
        QMessageBox::information(eltern_, titel, meldung.text);
        break;
    // Any kind other than error or information is shown as a warning; messages that are not
    // questions always return true.
    default:
        QMessageBox::warning(eltern_, titel, meldung.text);
        break;
    }
    return true;
}

int MeldungsDialoge::Datumsaenderung_Waehlen() {
    return TAend_Dat(eltern_).exec();
}

// Closing the dialog without a choice keeps the traded prices.
int MeldungsDialoge::Preisaenderung_Waehlen() {
    // A rejected dialog's exec() gives 0, which becomes 1; choices of 1 and above pass through
    // unchanged.
    return std::max(1, TAend_Kurs(eltern_).exec());
}

QString MeldungsDialoge::Datei_Waehlen(bool speichern, const QString& filter,
                                       const QString& ordner) {
    return speichern ? QFileDialog::getSaveFileName(eltern_, QString(), ordner, filter)
                     : QFileDialog::getOpenFileName(eltern_, QString(), ordner, filter);
}
