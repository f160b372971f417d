#pragma once

#include "batch/Berichtsjson.h"

#include <QString>

// What a caller wants first of a calculated portfolio, named so that it is understood without
// knowing the result table: the account's margin requirement as the results window shows it
// (the "Account Total" row's TotalMargin_Gruppe, in the output currency; the row's
// TotalMargin is the margin before the offsets within margin groups) and, per margin group and
// per class key, the figures of the results window's grid:
//
//   {"Currency", "TotalMargin", "PremiumMargin", "CurrentLiquidatingMargin",
//    "FuturesSpreadMargin", "AdditionalMargin",
//    "Groups": [{"MarginGroup", <the five figures summed over its classes>, "Classes": [keys]}],
//    "Classes": [{"MarginGroup" (null without group), "MarginClass", "MarginClassByMaturity",
//                 <the five figures>}]}
//
// TotalMargin and AdditionalMargin are the grid's TotalMargin_Gruppe and
// AdditionalMargin_Gruppe: the margin in the scenario chosen for the class's group.
Berichtsjson anforderungJson(const Berichtsjson& ausgabe1, const QString& waehrung);
