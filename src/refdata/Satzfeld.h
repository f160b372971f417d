#pragma once

#include <QLineEdit>
#include <functional>

class Einzelsatz;

// An edit bound to a number of a one-row table: it shows the value in its display format and
// writes what is typed when it is left (or Enter is pressed). A text that is no number, or a
// number the field's check refuses, puts the stored value back.
class Satzfeld : public QLineEdit {
    Q_OBJECT
public:
    // Whether a number typed may be written; a refusing check tells the user why.
    using Pruefung = std::function<bool(double)>;

    Satzfeld(Einzelsatz& satz, QString feld, QString format, QWidget* eltern,
             Pruefung pruefung = {});
    const QString& feld() const { return feld_; }
    void anzeigen();
    // Writes a changed value; true when something was written.
    bool uebernehmen();

signals:
    // The field was left (Enter, or the focus went elsewhere), after what was typed was
    // written or put back; also when nothing was typed.
    void verlassen();

protected:
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    Einzelsatz& satz_;
    QString feld_;
    QString format_;
    Pruefung pruefung_;
    bool beendet_ = false; // the editing finished while the focus was leaving
};
