#pragma once

#include "batch/Berichtsjson.h"
#include "shell/Beschriftbar.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// Why the margin differs between a saved portfolio and the one just calculated: the table of
// the steps (classes, groups, account total) and the account total's waterfall, as
// margin-change gives them. It only shows a split made elsewhere.
class TVergleich : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TVergleich(QWidget* eltern = nullptr);

    void Beschriften() override;
    // The split as Zerlegung_Json gives it, between the sides of those names.
    void zeigen(const Berichtsjson& zerlegung, const QString& von, const QString& nach);

    QTableWidget* tabelle() const { return tabelle_; }
    QLabel* diagramm() const { return diagramm_; }

private:
    void diagrammZeichnen();

    QLabel* titel_;
    QLabel* seiten_;
    QTableWidget* tabelle_;
    QLabel* diagramm_;
    QPushButton* schliessen_;
    Berichtsjson zerlegung_;
    QString von_, nach_;
};
