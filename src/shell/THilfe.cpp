/*
 * Shows the help pages in a top-level window around a QTextBrowser. oeffnen maps a help file path
 * and a topic number to an HTML page in a folder beside that file, then loads it. When no page is
 * found it keeps an error text for the caller instead. The window title follows the loaded page's
 * document title.
 */
#include "shell/THilfe.h"

#include "shell/IniDatei.h"
#include "shell/Programm.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THilfe::THilfe(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new QTextBrowser(this)) {
    setObjectName("Hilfe");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    // A link followed inside the help names its page in the title as well.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
    resize(760, 620);
}

QString THilfe::seitenpfad(const QString& hilfedatei, int thema) {
    const QFileInfo datei(hilfedatei);
    // completeBaseName drops only the last suffix, so "/x/a.b.hlp" gives the folder "/x/a.b/".
    const QString ordner = datei.absolutePath() + "/" + datei.completeBaseName() + "/";
    const QString themenseite = ordner + QString::number(thema) + ".html";
    // Topic 12 gives ".../12.html" when that file exists and "index.html" otherwise; topic 0
    // always goes to the start page.
    return thema != 0 && QFileInfo::exists(themenseite) ? themenseite : ordner + "index.html";
}

bool THilfe::oeffnen(const QString& hilfedatei, int thema) {
    const QString pfad = hilfedatei.isEmpty() ? QString() : seitenpfad(hilfedatei, thema);
    // The fallback index.html may itself be missing, so the chosen path is checked again here.
    if (pfad.isEmpty() || !QFileInfo::exists(pfad)) {
        fehlertext_ = IniDatei(Programm::instanz().labeldatei)
                          .text("Allgemein", "L_HilfeFehlt", "Die Hilfe wurde nicht gefunden:") +
                      " " + (pfad.isEmpty() ? hilfedatei : pfad);
        return false;
    }
    browser_->setSource(QUrl::fromLocalFile(pfad));
    return true;
}

void THilfe::keyPressEvent(QKeyEvent* ereignis) {
    // Only a plain Escape closes the window; with modifiers the key goes on to QWidget's default
    // handling.
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

QString THilfe::seite() const {
    return browser_->source().toLocalFile();
}
