#pragma once

#include "shell/Arbeitsmappe.h"

// The positions sheet `blatt` with the position rows of `zusatz` (from row 5 of its first
// sheet down to its first row without product) written after its own, as if they had been
// typed there: name, date and the rows of `blatt` stay as they are.
Arbeitsmappe Positionen_Anhaengen(const Arbeitsmappe& blatt, const Arbeitsmappe& zusatz);

// The name and date of `blatt` with only the position rows of `zusatz`, from row 5: added rows
// read on their own under the sheet's name and date.
Arbeitsmappe Positionen_Unter_Kopf(const Arbeitsmappe& blatt, const Arbeitsmappe& zusatz);
