/*
 * Paints the program symbol with QPainter onto a transparent ARGB image: a filled rounded square
 * with a white ring and a handle. programmsymbol collects several sizes into one QIcon.
 */
#include "shell/Programmsymbol.h"

#include <QPainter>

QImage programmsymbolBild(int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 by 64 grid.
    maler.scale(groesse / 64.0, groesse / 64.0);
    maler.setBrush(QColor(24, 78, 110));
    maler.setPen(Qt::NoPen);
    maler.drawRoundedRect(2, 2, 60, 60, 12, 12);
    maler.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    maler.setBrush(Qt::NoBrush);
    maler.drawEllipse(QPointF(30, 30), 16, 16);
    maler.drawLine(QPointF(40, 40), QPointF(52, 52));
    return bild;
}

QIcon programmsymbol() {
    QIcon symbol;
    // Each size is drawn separately rather than scaled from one bitmap; QIcon picks the closest
    // one.
    for (const int groesse : {16, 32, 64, 128})
        symbol.addPixmap(QPixmap::fromImage(programmsymbolBild(groesse)));
    return symbol;
}
