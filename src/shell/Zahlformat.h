#pragma once

#include <QString>

// Numbers shown in a display format of the description's kind, in the local notation:
// "#0.00000" five decimals without thousands separator, ",#0.000" and ",#0.0000" three or four
// decimals with separator, "#,#." whole numbers with separator. Other codes give the number as
// it is.
QString zahlAnzeigen(double wert, const QString& format);
