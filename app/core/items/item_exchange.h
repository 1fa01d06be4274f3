#pragma once

// Plain records an item hands to the commands, grids and reports around it: the exchange
// form of one series, a row reference, a definition value and one outlier report row.
//
// Periods are absolute (year x periods per year + period); -9999 marks a missing number.

#include <map>
#include <set>
#include <string>

namespace vantrel {

// The exchange form of one series (helper series, event schedules, data imports).
struct ItemRecord {
  std::map<int, double> values; // by absolute period
  std::string name;
  std::string description;
  int kind = 0;
  int periodsPerCycle = 0;

  // Removes every value equal (exactly) to one of the codes; the number removed.
  int RemoveValues(const std::set<double>& codes);
  bool operator==(const ItemRecord&) const = default;
};

// Names one display row of an item: its kind (2 conversion, 3 external, 4 calculated,
// 13 explanatory) and its index.
struct RowReference {
  int nKind = 0;
  int nIndex = -1;
};

// A definition value with its two missing-value flags (both set when the value is missing).
struct DefinitionValueRecord {
  double dValue = -9999.0;
  bool bFlagA = false;
  bool bFlagB = true;
  std::string strText;
  bool operator==(const DefinitionValueRecord&) const = default;
};

// What an item needs of a display row type to take its baseline from it: the row kind
// (1 statistical forecast, 3 external, 4 calculated, 7 integer statistical forecast, 8
// archived forecast), its index, the archive row type (3, 11 or other) and lag of an archived
// row, and the row type's own values for the item by period.
struct BaselineRowType {
  int nKind = 0;
  int nIndex = 0;
  int nRowType = 0;
  int nLag = 0;
  std::map<int, double> ownValues;
  bool operator==(const BaselineRowType&) const = default;
};

// One row of the outlier report and of the compare-forecasts bar.
struct OutlierReportRow {
  int nOffset = 0;
  int nIteration = 0;
  double dErrorMean = 0.0;
  double dErrorStdDev = 0.0;
  double dValue = 0.0;
  double dCorrected = 0.0;
  bool bDetected = false; // the row comes from the engine's outlier array
  int nItemIndex = -1;
  int nPeriod = 0;
  double dPercentage = 0.0;
  int nOutlierMode = 0;
  bool operator==(const OutlierReportRow&) const = default;
};

} // namespace vantrel
