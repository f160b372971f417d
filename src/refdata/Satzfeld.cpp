#include "refdata/Satzfeld.h"

#include "refdata/Feiertagseinstellungen.h"
#include "shell/Zahlformat.h"

#include <QLocale>

Satzfeld::Satzfeld(Einzelsatz& satz, QString feld, QString format, QWidget* eltern)
    : QLineEdit(eltern)
    , satz_(satz)
    , feld_(std::move(feld))
    , format_(std::move(format)) {
    setObjectName(feld_);
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (uebernehmen()) emit geschrieben();
    });
    anzeigen();
}

void Satzfeld::anzeigen() {
    setText(zahlAnzeigen(satz_.wert(feld_), format_));
    setModified(false);
}

bool Satzfeld::uebernehmen() {
    if (!isModified()) return false;
    const QString t = text().trimmed().remove(QLocale().groupSeparator());
    bool ok = false;
    double wert = QLocale().toDouble(t, &ok);
    if (!ok) wert = QLocale::c().toDouble(t, &ok);
    if (ok) satz_.setzen(feld_, wert);
    anzeigen();
    return ok;
}
