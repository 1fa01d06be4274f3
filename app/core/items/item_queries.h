#pragma once

// Small item queries that the forecast driver and the hierarchy ask early: start-up periods
// of the model, the effective start period, the fit start, calculated-row and override-row
// cells, period and kind tests, and the reset of an inherited override.
//
// They take plain values or the narrow ItemSeriesAccess view, so the item record calls them
// with its own members and tests call them without one.
//
// Item kinds: 1 end item, 3 group, 4 end of group, 2 and 9 to 12 helper and row kinds that
// are never forecast. Series numbers: 10 inherited overrides, 11 baseline.

#include <map>
#include <utility>

#include "app/core/items/cell_value.h"
#include "app/core/items/model.h"
#include "app/core/items/options.h"
#include "app/core/items/series_numbers.h"

namespace vantrel {

// The item's value series as these queries need them.
class ItemSeriesAccess {
 public:
  virtual ~ItemSeriesAccess() = default;
  virtual bool HasSeriesValue(int series, int period) const = 0;
  // The stored value (base units); 0 when the series has no value there.
  virtual double GetSeriesValue(int series, int period) const = 0;
  // Stores the value when the series has a slot at the period.
  virtual void SetSeriesValue(int series, int period, double value) = 0;
};

// Periods the model consumes at the start of the data: dynamic regression with a definition:
// the largest lag of the dependent series among the regressors plus the largest
// Cochrane-Orcutt lag; simple methods: 0 for a fixed value, one year for the
// same-as-last-year methods, two years for those with a delta; Box-Jenkins: the model's
// start-up length; otherwise (and without a model) 0.
int GetModelStartupPeriods(const CModel* model, int periodsPerYear);

struct EffectiveStartInputs {
  int projectFirstHistoric = 0;
  int projectLastHistoric = 0;
  int itemStart = 0;                  // the item's first history period
  int firstMappedHistory = kNoPeriod; // first mapped-history period, or none
  int startOption = kNoPeriod;        // the line's START period, or none
  int itemLastHistoryClipped = 0;     // the item's last history period, clipped to the project
};

// F = the later of the project's first historic period and the item's first data period
// (its start, or its first mapped-history period when earlier). Without a START (or with one
// after the project's last historic period): F. Otherwise the later of START and F, capped at
// the project's last historic period when the item has history from F on, else at its start.
int GetEffectiveStartPeriod(const EffectiveStartInputs& inputs);

// The fit offset that makes the fit start at the period.
inline int SetFitStart(int period, int itemStart) { return period - itemStart; }

// Every cell of the calculated row with the key (row key -> period -> value) gets the value.
void FillCalculatedRow(std::map<int, std::map<int, double>>& calculatedRows, int rowKey, double value);

// Override entries keyed by (override row number, period).
using OverrideCellMap = std::map<std::pair<int, int>, CellValue>;

// The cell of the override row at the period: the entry's value, flags and text, or -9999
// with the not-available flag and no text. The override row number is 5 in override-map mode,
// else row + 3.
CellValue GetOverrideRowValue(const OverrideCellMap& entries, int period, int row, bool overrideMapMode);

// n / periodsPerYear; n itself when periodsPerYear is 0.
double PeriodsToYears(int n, int periodsPerYear);

// Kinds 2 and 9 to 12 are never forecast.
bool IsNonForecastKind(int itemKind);

// Defined (active), an end item or a group, and no exclusion code.
bool IsForecastable(bool defined, int itemKind, int exclusionCode);

// Inherited override := baseline at the period (0 when the baseline has no value there);
// true when the stored value changed.
bool ResetInheritedOverrideAt(ItemSeriesAccess& item, int period);

} // namespace vantrel
