#pragma once

#include "shell/Beschriftbar.h"
#include "update/Updateart.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QStatusBar;
class TMain;

// The update window: five start buttons (derivatives, equities and bonds, the full update,
// volatility shifts, risk factors), the update path window, the status bar. An update runs with
// the progress window open; while it runs the window stays responsive, a second update cannot
// start and closing only brings the progress to the front. After an update, closing makes the
// input read the reference data again and bring its rows up to date.
class TxUpdate : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TxUpdate(TMain& haupt);
    void Beschriften() override;
    QPushButton* knopf(const QString& name) const { return knoepfe_.value(name); }
    QStatusBar* statusleiste() const { return statusleiste_; }
    // The local and proxy flags of the configuration, read again.
    void einstellungenLesen();
    // Runs one update (no kind: the full update) after the button's confirmation; also what
    // the start buttons do.
    void starten(std::optional<Updateart> art);

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void Abhaengige_Fenster_Schliessen();

    TMain& haupt_;
    bool lokal_ = false;
    bool proxy_ = false;
    bool importGelaufen_ = false;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> knoepfe_;
    QStatusBar* statusleiste_;

    friend class Updatefortschritt;
};
