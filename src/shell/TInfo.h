#pragma once

#include "shell/Beschriftbar.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The info window: the program's title and version, and the version of its reference data.
class TInfo : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    TInfo();
    void Beschriften() override;

private:
    QLabel* titel_;
    QLabel* version_;
    QLabel* referenzdaten_;
    QPushButton* schliessen_;
};
