#pragma once

#include "shell/Arbeitsmappe.h"

// The positions sheet `blatt` with the position rows of `zusatz` (from row 5 of its first
// sheet down to its first row without product) written after its own, as if they had been
// typed there: name, date and the rows of `blatt` stay as they are.
Arbeitsmappe Positionen_Anhaengen(const Arbeitsmappe& blatt, const Arbeitsmappe& zusatz);
