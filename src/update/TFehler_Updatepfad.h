#pragma once

#include "shell/Beschriftbar.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMain;

// The update paths: the pages of the derivatives, the equities and bonds and the product file,
// the proxy, the local update directory, and whether to read always locally (the page fields
// are then locked) or through the proxy. "Übernehmen" stores them with their trailing "/",
// makes an open update window read its flags again and hands back to it. The demo data can be
// written as the update files of today into a folder of their own, to try a local update.
class TFehler_Updatepfad : public QWidget, public Beschriftbar {
    Q_OBJECT
public:
    explicit TFehler_Updatepfad(TMain& haupt);
    void Beschriften() override;
    // Opened because an update did not find its files: the window says so.
    void nichtGefunden();
    QLineEdit* feld(const QString& name) const { return felder_.value(name); }
    QCheckBox* immerLokal() const { return lokal_; }
    QCheckBox* mitProxy() const { return proxy_; }
    QPushButton* knopf(const QString& name) const { return knoepfe_.value(name); }
    QLabel* datum() const { return datum_; }

private:
    void sperren();
    void uebernehmen();
    void standardwerte();
    void durchsuchen();
    void demoSchreiben();

    TMain& haupt_;
    QHash<QString, QLineEdit*> felder_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> knoepfe_;
    QCheckBox* lokal_;
    QCheckBox* proxy_;
    QLabel* datum_;
    bool nichtGefunden_ = false;
};
