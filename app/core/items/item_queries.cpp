/*
 * Stateless helpers for an item's periods and row cells. None calls another, so they need no order
 * among themselves. Two of them write, FillCalculatedRow and ResetInheritedOverrideAt, and both
 * change the caller's data. Absent input gives a neutral result such as 0, a skipped write or a
 * not-available cell.
 */
#include "app/core/items/item_queries.h"

#include <algorithm>

#include "app/core/items/model_exsm.h"
#include "app/core/items/parsed_line.h"

namespace vantrel {

int GetModelStartupPeriods(const CModel* model, int periodsPerYear) {
  if (model == nullptr) return 0;
  switch (model->GetType()) {
    case kModelDynRegr: {
      const auto& regression = static_cast<const CModelDynRegr&>(*model);
      if (regression.szDefinition.empty()) return 0;
      int dependentLag = 0;
      // The clamp keeps the loop inside the regressor tables, whatever count the model carries.
      const int terms = std::clamp(regression.nBeta, 0, kMaxRegressors);
      for (int i = 0; i < terms; ++i) {
        if (regression.bEndo[i]) dependentLag = std::max(dependentLag, regression.iEndoLag[i]);
      }
      // The two lags add up because lagged errors exist only after the lagged dependent values do:
      // lags 1 and 12 with an error lag of 2 give 14.
      return dependentLag + std::max(regression.nMaxLagRho, 0);
    }
    case kModelVerySimple: {
      const auto& simple = static_cast<const CModelVerySimple&>(*model);
      if (simple.bFixed) return 0;
      return simple.bDelta ? 2 * periodsPerYear : periodsPerYear;
    }
    case kModelBoxJ:
      return model->GetStartupLength();
    default:
      return 0;
  }
}

int GetEffectiveStartPeriod(const EffectiveStartInputs& in) {
  int firstData = in.itemStart;
  if (in.firstMappedHistory != kNoPeriod) {
    firstData = std::min(firstData, in.firstMappedHistory);
  }
  const int first = std::max(in.projectFirstHistoric, firstData);
  if (in.startOption == kNoPeriod || in.startOption > in.projectLastHistoric) {
    return first;
  }
  const int start = std::max(in.startOption, first);
  // For a project of 1 to 60 and an item starting at 25, START 40 gives 40 and START 10 gives 25;
  // if the history ends before 25, both give 25.
  const int cap = in.itemLastHistoryClipped >= first ? in.projectLastHistoric : in.itemStart;
  return std::min(start, cap);
}

void FillCalculatedRow(std::map<int, std::map<int, double>>& calculatedRows, int rowKey, double value) {
  const auto row = calculatedRows.find(rowKey);
  if (row == calculatedRows.end()) return;
  for (auto& cell : row->second) cell.second = value;
}

CellValue GetOverrideRowValue(const OverrideCellMap& entries, int period, int row, bool overrideMapMode) {
  // Row 2 outside map mode also gives 5.
  const int rowNumber = overrideMapMode ? 5 : row + 3;
  const auto found = entries.find({rowNumber, period});
  if (found != entries.end()) return found->second;
  CellValue missing;
  missing.value = kMissingValue;
  missing.bError = false;
  missing.bNotAvailable = true;
  return missing;
}

double PeriodsToYears(int n, int periodsPerYear) {
  return periodsPerYear == 0 ? static_cast<double>(n) : static_cast<double>(n) / periodsPerYear;
}

bool IsNonForecastKind(int itemKind) { return itemKind == kLineHelper || (itemKind >= 9 && itemKind <= 12); }

bool IsForecastable(bool defined, int itemKind, int exclusionCode) {
  return defined && (itemKind == 1 || itemKind == 3) && exclusionCode == 0;
}

bool ResetInheritedOverrideAt(ItemSeriesAccess& item, int period) {
  const double baseline =
      item.HasSeriesValue(kSeriesBaseline, period) ? item.GetSeriesValue(kSeriesBaseline, period) : 0.0;
  const double before = item.GetSeriesValue(kSeriesInheritedOverrides, period);
  item.SetSeriesValue(kSeriesInheritedOverrides, period, baseline);
  // The value is read back because a period without a slot ignores the write, and then nothing
  // changed.
  return item.GetSeriesValue(kSeriesInheritedOverrides, period) != before;
}

} // namespace vantrel
