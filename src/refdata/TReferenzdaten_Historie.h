#pragma once

#include "history/Referenzhistorie.h"
#include "shell/Beschriftbar.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TMain;

// The recorded states of the reference data: the list, what changed between the chosen state
// and another, and the open portfolio calculated with the chosen state.
class TReferenzdaten_Historie : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TReferenzdaten_Historie(TMain& haupt);
    void Beschriften() override;

    QTableWidget* liste() const { return liste_; }
    QComboBox* vergleich() const { return vergleich_; }
    QPlainTextEdit* unterschiede() const { return unterschiede_; }
    QPushButton* berechnenKnopf() const { return berechnen_; }

private:
    void laden();
    void vergleichen();
    void berechnen();
    const Historienstand* gewaehlt() const;

    TMain& haupt_;
    std::vector<Historienstand> staende_;
    QLabel* titel_;
    QTableWidget* liste_;
    QLabel* vergleichTitel_;
    QComboBox* vergleich_;
    QPlainTextEdit* unterschiede_;
    QPushButton* berechnen_;
};
