/*
 * Turns exceptions that escape event handlers into message boxes and, while the object lives, is
 * the registered display for calculation errors.
 */
#include "Anwendung.h"

#include "shell/Programmversion.h"

#include <QMessageBox>
#include <QThread>

Anwendung::Anwendung(int& argc, char** argv)
    : QApplication(argc, argv) {
    RechenfehleranzeigeSetzen(this);
}

Anwendung::~Anwendung() {
    RechenfehleranzeigeSetzen(nullptr);
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const Rechenfehler&) {
        // Its text was shown when it arose.
    } catch (const std::exception& f) {
        QMessageBox::critical(activeWindow(), Programmtitel(), QString::fromUtf8(f.what()));
    }
    // When an exception is caught, the event is reported as not handled.
    return false;
}

void Anwendung::Rechenfehler_Zeigen(std::string_view text) {
    // Calls from any other thread are dropped, since widgets may only be used on the GUI thread.
    if (QThread::currentThread() != thread()) return;
    QMessageBox::critical(activeWindow(), Programmtitel(),
                          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
