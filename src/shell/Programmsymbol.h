#pragma once

#include <QIcon>
#include <QImage>

// The program's own symbol: a rounded square with a magnifying glass, drawn for any size.
QImage programmsymbolBild(int groesse);

// The symbol for the window frames, in the sizes the desktop asks for.
QIcon programmsymbol();
