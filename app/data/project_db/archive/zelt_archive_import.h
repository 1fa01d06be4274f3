// Archived forecasts imported from another project database: one statistics row with its
// forecast rows held in memory between the read from the source and the write here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel::data {

// One ZELT_Forecasts row: the forecast id, the target period and FC_Original ..
// FC_CumConfLimit in column order.
struct ForecastValueRow {
  int forecastId = 0;
  int absPeriod = 0;
  std::array<double, 8> values{};
};

// One source ZELT_Stats row of a matched item, with its forecast rows.
struct ForecastStatsRecord {
  int sourceExportId = 0;
  int sourceForecastId = 0;
  int itemIndex = -1; // the document item
  std::string model;
  int fcN = 0;
  int fcLbdf = 0;
  // FC_Complexity .. FC_FStat in column order, FC_LBDF left out (as ZeltItemValues).
  std::array<double, 16> statistics{};
  std::vector<ForecastValueRow> rows;
};

// Whether the override formula is a plain number ("=12.5", "-3"), which needs no
// conversion to its value.
bool HasConstantFormula(const OverrideEntry& entry);
// The formula becomes "=" and the entry's value, written with "." and without trailing
// zeros.
void SetFormulaToValue(OverrideEntry& entry);

} // namespace vantrel::data
