#pragma once

#include "refdata/Feiertagseinstellungen.h"
#include "shell/Beschriftbar.h"

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class Satzfeld;
class TMain;

// The interest rates: seventeen maturity rates and the overnight rate with the two rates that
// follow it. Every value is written when its field is left; closing checks the portfolio with
// the new rates.
class TZins : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TZins(TMain& haupt);
    void Beschriften() override;
    Satzfeld* feld(const QString& name) const { return felder_.value(name); }

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    TMain& haupt_;
    Einzelsatz zinsen_;
    QHash<QString, Satzfeld*> felder_;
    QHash<QString, QLabel*> labels_; // label key → label
    QGroupBox* derivate_;
    QGroupBox* kasse_;
    QPushButton* schliessen_;
};
