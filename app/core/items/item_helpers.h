#pragma once

// Small helpers beside the item (item_helpers.cpp): geometric sums, quarters, period-map
// spans, option and record resets.

#include "app/core/items/period_map.h"

struct BYANLG; // vantrel/model_records.h

namespace vantrel {

class optionsex;
struct OutlierOptions;

// (1 - b^n) / (1 - b), or n x b when b is 1.
double GeometricSum(double b, int n);
// The quarter (1 to 4) of the absolute period; 0 for fewer than 4 periods per year. The
// 53rd week of a 53-week calendar is in quarter 4.
int GetQuarterOfPeriod(int periodsPerYear, int period);
// Last key - first key + 1; 0 for an empty map.
int GetPeriodMapSpan(const PeriodMap& values);
// ANALOG with a name, or BASS.
bool HasNewProductModel(const optionsex& lineOptions);
// Zero-fills the five work values the engine computes at the end of a BYANLG record.
void ClearByAnalogyWork(BYANLG& record);
// Whether two outlier blocks differ in any bit.
bool OutlierSettingsDiffer(const OutlierOptions& a, const OutlierOptions& b);
void ClearOutlierLogic(OutlierOptions& block);

} // namespace vantrel
