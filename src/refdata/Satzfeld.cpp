#include "refdata/Satzfeld.h"

#include "refdata/Feiertagseinstellungen.h"
#include "shell/Zahlformat.h"

#include <QFocusEvent>

Satzfeld::Satzfeld(Einzelsatz& satz, QString feld, QString format, QWidget* eltern,
                   Pruefung pruefung)
    : QLineEdit(eltern)
    , satz_(satz)
    , feld_(std::move(feld))
    , format_(std::move(format))
    , pruefung_(std::move(pruefung)) {
    setObjectName(feld_);
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        uebernehmen();
        beendet_ = true;
        emit verlassen();
    });
    anzeigen();
}

void Satzfeld::anzeigen() {
    setText(zahlAnzeigen(satz_.wert(feld_), format_));
    setModified(false);
}

bool Satzfeld::uebernehmen() {
    if (!isModified()) return false;
    setModified(false); // a message of the check takes the focus: the value is written once
    const std::optional<double> wert = zahlLesen(text());
    const bool ok = wert && (!pruefung_ || pruefung_(*wert));
    if (ok) satz_.setzen(feld_, *wert);
    anzeigen();
    return ok;
}

// Leaving the field without a change finishes no editing: it is said here.
void Satzfeld::focusOutEvent(QFocusEvent* ereignis) {
    beendet_ = false;
    QLineEdit::focusOutEvent(ereignis);
    if (!beendet_ && ereignis->reason() != Qt::PopupFocusReason) emit verlassen();
}
