#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QPainter;

// One drawing of a page written as a PNG picture or, by the file's ending, a landscape PDF page
// scaled to fit. False with the reason when the file cannot be written.
bool SeiteSchreiben(const QString& datei, const QSize& groesse,
                    const std::function<void(QPainter&, const QRect&)>& zeichnen,
                    QString* fehler = nullptr);
