#pragma once

// The fit statistics a forecast leaves in an item (`CItem::stat`), in the one order the
// numeric output's columns and the forecast report's within-sample table show them: each with
// its column and precision keys of the report options, whether it depends on the fit, where
// its value is kept and the labels the two reports give it.

#include <cstdint>
#include <span>

#include "app/core/settings/report_options.h"
#include "vantrel/series_records.h"

namespace vantrel {

class CItem;

struct FitStatisticEntry {
  int outputHeading; // the numeric output's column heading
  int reportLabel;   // the forecast report's label; 0: the report does not show it
  std::int32_t ReportOptions::*column;
  std::int32_t ReportOptions::*precision; // null: a whole number
  bool needsFit;
  double stdstat::*real;
  int stdstat::*whole;
  bool percent;        // a percentage in the item report
  bool minusOneIsNone; // -1 stands for no value
  // The item's own answer instead of the fit statistic: a group that corrects outliers
  // takes its history's mean and deviation with the corrected values.
  double (CItem::*ofItem)(int itemIndex) const;
};

std::span<const FitStatisticEntry> FitStatisticTable();

// The entry's value for the item (collection index `itemIndex`).
double FitStatisticValue(const FitStatisticEntry& entry, const CItem& item, int itemIndex);

} // namespace vantrel
