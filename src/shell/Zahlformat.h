#pragma once

#include <QString>
#include <optional>

// Numbers shown in a display format of the description's kind, in the local notation:
// "#0.00000" five decimals without thousands separator, ",#0.000" and ",#0.0000" three or four
// decimals with separator, "#,#." whole numbers with separator. Other codes give the number as
// it is.
QString zahlAnzeigen(double wert, const QString& format);

// A number typed by the user: in the local notation (with or without its thousands
// separators, "1.234,5" in German), else with "." as decimal point ("3.5" is 3.5 in any
// language). Nothing for a text that is no number.
std::optional<double> zahlLesen(const QString& text);
