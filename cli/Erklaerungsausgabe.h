#pragma once

#include "batch/Berichtsjson.h"

// margin --explain as text after the result table: the report's "Erklaerung" and "Gruppen".
void erklaerungAusgeben(const Berichtsjson& bericht);
