#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress of an update: a first line, the bar and the status text beside it. It exists
// only while an update runs; only the update closes it.
class TUpdate_Database : public QWidget {
    Q_OBJECT
public:
    TUpdate_Database();
    QLabel* zeile() const { return zeile_; }
    QLabel* status() const { return status_; }
    QProgressBar* balken() const { return balken_; }
    // The update is over: the window may close.
    void freigeben() { frei_ = true; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    QLabel* zeile_;
    QProgressBar* balken_;
    QLabel* status_;
    bool frei_ = false;
};
