#pragma once

#include "refdata/Feiertagseinstellungen.h"
#include "shell/Beschriftbar.h"

#include <QHash>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Satzfeld;
class TMain;

// The conversion rates (units per euro) and the output currency of the next calculation, which
// is chosen here and lasts until the program ends.
class TWaehrung : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TWaehrung(TMain& haupt);
    void Beschriften() override;
    Satzfeld* kurs(const QString& waehrung) const { return kurse_.value(waehrung); }
    QRadioButton* ausgabewaehrung(const QString& waehrung) const;

    static const QStringList& waehrungen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    TMain& haupt_;
    Einzelsatz waehrung_;
    QHash<QString, Satzfeld*> kurse_;
    QGroupBox* kursgruppe_;
    QGroupBox* ausgabe_;
    QButtonGroup* wahl_;
    QLabel* titel_;
    QPushButton* schliessen_;
};
