/*
 * Shows a small update progress window: a text line across the top, and below it a progress bar
 * beside a status label.
 */
#include "update/TUpdate_Database.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

TUpdate_Database::TUpdate_Database()
    : zeile_(new QLabel(this))
    , balken_(new QProgressBar(this))
    , status_(new QLabel(this)) {
    setWindowTitle("Update");
    zeile_->setObjectName("Label2");
    balken_->setObjectName("ProgressBar1");
    status_->setObjectName("Label3");
    balken_->setMinimumWidth(280);
    status_->setMinimumWidth(260);
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(16, 14, 16, 14);
    raster->addWidget(zeile_, 0, 0, 1, 2);
    raster->addWidget(balken_, 1, 0);
    raster->addWidget(status_, 1, 1);
}

void TUpdate_Database::closeEvent(QCloseEvent* ereignis) {
    // Closing is refused until frei_ is set.
    if (frei_)
        ereignis->accept();
    else
        ereignis->ignore();
}
