#pragma once

#include <QLineEdit>

class Einzelsatz;

// An edit bound to a number of a one-row table: it shows the value in its display format and
// writes what is typed when it is left (or Enter is pressed). A text that is no number puts the
// stored value back.
class Satzfeld : public QLineEdit {
    Q_OBJECT
public:
    Satzfeld(Einzelsatz& satz, QString feld, QString format, QWidget* eltern);
    const QString& feld() const { return feld_; }
    void anzeigen();
    // Writes a changed value; true when something was written.
    bool uebernehmen();

signals:
    void geschrieben();

private:
    Einzelsatz& satz_;
    QString feld_;
    QString format_;
};
