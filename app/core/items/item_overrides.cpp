// Override access in both storage modes: with the project option OverrideMode83 on, the
// overrides live per period in overrideRecords and overrideCells; otherwise in series 8
// (override values) and 10 (inherited overrides).

#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Tells whether a period is overridden and with what value, and brings the adjusted series in line
// with that. In map mode the records hold texts and state while the cells hold values, and the two
// are looked up separately; in series mode the value series answer. Storing or resetting a record
// refreshes bHasOverrides but does not touch the adjusted series, which changes through
// RecomputeAdjustedForecast, SetInheritedOverrides or ClearOverrides.
constexpr double kTolerance = 1e-6;
// Given to a record that has only its second text when it is reset.
constexpr int kStatePendingReset = 2;
constexpr int kStateReset = 3;

bool HasText(const OverrideRecord& record) { return !record.strText1.empty() || !record.strText2.empty(); }

// Text alone is not enough: records of kind 3 or 5 do not count as overrides.
bool IsLiveOverride(const OverrideRecord& record) {
  return HasText(record) && record.nKind != 3 && record.nKind != 5;
}

} // namespace

bool CItem::OverrideMapMode() const { return Options().OverrideMode83 != 0; }

// Stores a value given in current units; a converted item divides by the factor, and a
// missing (or zero) factor leaves the series unchanged.
void CItem::StoreCurrentUnitsValue(int n, int period, double value) {
  const int index = ValidIndex(n, period);
  if (index < 0) return;
  if (IsConverted()) {
    const double factor = GetCurrentUnitFactor(period);
    if (factor == kMissingValue || factor == 0.0) return;
    // Series hold unconverted values: 240 in current units with a factor of 12 is stored as 20.
    value /= factor;
  }
  Series(n).SetAt(index, value);
}

bool CItem::HasOverride(int period) const {
  if (OverrideMapMode()) return overrideCells.Read().contains(period);
  const int index = ValidIndex(kSeriesOverrides, period);
  // The index is tested before the stored value is read. Only -9999 means no override, so a stored
  // 0 is a real override to zero.
  return index >= 0 && HasForecast() && StoredAt(kSeriesOverrides, index) != kMissingValue;
}

bool CItem::HasOverrideFlag(int period) const {
  if (!OverrideMapMode()) return HasOverride(period);
  // The flag belongs to the record, so a period with a cell but no record has none.
  const auto found = overrideRecords.find(period);
  return found != overrideRecords.end() && found->second.bFlag != 0;
}

double CItem::GetOverrideCellValue(int period) const {
  const auto& cells = overrideCells.Read();
  const auto found = cells.find(period);
  return found == cells.end() ? kMissingValue : found->second.dValue;
}

// The fallback depends on the mode: the adjusted forecast in map mode, 0.0 in series mode. A
// caller that must tell a zero override from none has to ask HasOverride.
double CItem::GetOverrideValue(int period) const {
  if (OverrideMapMode()) {
    return HasOverride(period) ? GetOverrideCellValue(period) : CurrentUnitsValue(kSeriesAdjusted, period);
  }
  return HasOverride(period) ? GetSeriesValue(kSeriesOverrides, period, false) : 0.0;
}

bool CItem::HasInheritedOverride(int period) const {
  if (OverrideMapMode()) return overrideCells.Read().contains(period);
  if (!HasSeriesValue(kSeriesInheritedOverrides, period) || !HasForecast()) return false;
  const double inherited = GetSeriesValue(kSeriesInheritedOverrides, period, false);
  const double baseline = GetSeriesValue(kSeriesBaseline, period, false);
  // Both values are read unconverted, so the tolerance means the same in whatever units are
  // current.
  return std::fabs(inherited - baseline) > kTolerance;
}

bool CItem::HasInheritedOverrideInHorizon() const {
  if (!bDefined || (line.nKind != kLineItem && line.nKind != kLineGroup) || nExclusion != 0) return false;
  for (int p = GetFirstForecastPeriod(); p <= GetLastForecastPeriod(false); ++p) {
    if (HasInheritedOverride(p)) return true;
  }
  return false;
}

void CItem::GetInheritedOverrides(PeriodMap& out) const {
  out.clear();
  for (int p = GetFirstForecastPeriod(); p <= GetLastForecastPeriod(false); ++p) {
    if (HasInheritedOverride(p)) out[p] = CurrentUnitsValue(kSeriesInheritedOverrides, p);
  }
}

int CItem::SetInheritedOverrides(const PeriodMap& values) {
  int applied = 0;
  for (const auto& [period, value] : values) {
    if (!HasSeriesValue(kSeriesInheritedOverrides, period)) continue;
    if (!SetSeriesValue(kSeriesInheritedOverrides, period, value, true)) continue;
    // The adjusted series follows the inherited value, so in series mode DiffersFromBase sees no
    // difference of the item's own.
    SetSeriesValue(kSeriesAdjusted, period, value, true);
    ++applied;
  }
  return applied;
}

bool CItem::HasAnyOverride() const {
  if (!OverrideMapMode()) return bHasOverrides;
  // Cells count only on a defined end item, whereas a record counts on any line, even one without
  // text.
  return (!overrideCells.Read().empty() && IsDefinedEndItem()) || !overrideRecords.empty();
}

bool CItem::UpdateHasOverrides() {
  // In series mode the flag keeps its value, and false here does not mean that there are no
  // overrides.
  if (!OverrideMapMode()) return false;
  bHasOverrides = false;
  for (const auto& entry : overrideRecords) {
    const OverrideRecord& record = entry.second;
    if (IsLiveOverride(record)) {
      bHasOverrides = true;
      break;
    }
  }
  return bHasOverrides;
}

void CItem::SetOverrideRecord(int period, const OverrideRecord& record) {
  OverrideRecord stored = record;
  // The record keeps the adjusted value as it stands at this moment, before any later
  // recomputation.
  stored.dAdjusted = CurrentUnitsValue(kSeriesAdjusted, period);
  overrideRecords[period] = std::move(stored);
  UpdateHasOverrides();
}

// Returns true only when the record had a first text. The record is marked and kept, not erased,
// while the cell is removed on a defined end item.
bool CItem::ResetOverrideAt(int period) {
  bool answer = false;
  const auto found = overrideRecords.find(period);
  if (found != overrideRecords.end()) {
    // Changes go to a copy, which SetOverrideRecord writes back, so the adjusted value and the
    // flag are refreshed as well.
    OverrideRecord copy = found->second;
    if (!copy.strText1.empty()) {
      copy.nState = kStateReset;
      copy.strText2.clear();
      answer = true;
    } else if (!copy.strText2.empty()) {
      copy.strText1.clear();
      copy.dValue2 = kMissingValue;
      copy.nState = kStatePendingReset;
    }
    SetOverrideRecord(period, copy);
  }
  if (auto* cells = overrideCells.WriteIfSet(); cells != nullptr && IsDefinedEndItem()) cells->erase(period);
  return answer;
}

bool CItem::HoldsOverrideAt(int period) const {
  if (!OverrideMapMode()) return HasOverride(period);
  const auto found = overrideRecords.find(period);
  // Stricter than a live override: the first text must be present and the record must not be
  // reset.
  return found != overrideRecords.end() && !found->second.strText1.empty() && IsLiveOverride(found->second) &&
         found->second.nState != kStateReset;
}

bool CItem::DiffersFromBase(int period) const {
  if (!HasForecast()) return false;
  if (line.nKind == kLineItem && bInactive && Options().SkipDeadSKUs != 0) return false;
  if (!HasCompleteCalendar() || !HasSeriesValue(kSeriesAdjusted, period)) return false;
  // The reference is the baseline in map mode, and the inherited series in series mode, so
  // inherited changes do not count there.
  const int base = OverrideMapMode() ? kSeriesBaseline : kSeriesInheritedOverrides;
  if (!HasSeriesValue(base, period)) return false;
  // Unlike the inherited test, this compares values in current units.
  return std::fabs(CurrentUnitsValue(kSeriesAdjusted, period) - CurrentUnitsValue(base, period)) > kTolerance;
}

bool CItem::HasAdjustedChangeInHorizon() const {
  if (!bDefined || (line.nKind != kLineItem && line.nKind != kLineGroup) || nExclusion != 0) return false;
  if (line.nKind == kLineItem && bInactive && Options().SkipDeadSKUs != 0) return false;
  if (!HasForecast()) return false;
  for (int p = GetFirstForecastPeriod(); p <= GetLastForecastPeriod(false); ++p) {
    if (HasSeriesValue(kSeriesAdjusted, p) && DiffersFromBase(p)) return true;
  }
  return false;
}

bool CItem::HasOverrideTexts() const {
  for (const auto& entry : overrideRecords) {
    if (HasText(entry.second)) return true;
  }
  return false;
}

void CItem::RecomputeAdjustedForecast(int period) {
  if (!OverrideMapMode()) {
    // -9999 in series 8 means no override there, so it counts as no value (0) rather than
    // being stored (and divided by the factor) as a forecast.
    SetSeriesValue(kSeriesAdjusted, period, GetOverrideValue(period), true);
    return;
  }
  const int units = pDoc->GetCurrentUnitsIndex();
  const auto& cells = overrideCells.Read();
  const auto cell = cells.find(period);
  double value = kMissingValue;
  if (cell != cells.end() && cell->second.dValue != kMissingValue) {
    value = cell->second.dValue;
    if (units > 0) {
      const double factor = GetUnitFactor(units, period);
      // Cell values are unconverted, so they are raised to current units because
      // StoreCurrentUnitsValue divides again: 20 with factor 12 becomes 240 and is stored as 20.
      value = factor == kMissingValue ? kMissingValue : value * factor;
    }
  } else {
    // Without a cell value the baseline returns, which undoes an override removed earlier.
    value = CurrentUnitsValue(kSeriesBaseline, period);
  }
  StoreCurrentUnitsValue(kSeriesAdjusted, period, value);
}

void CItem::ClearOverrides() {
  if (OverrideMapMode()) {
    overrideRecords.clear();
    CopySeries(kSeriesBaseline, kSeriesAdjusted);
  }
  // The fill must be -9999, since 0 would read as an override to zero in every period.
  FillSeries(kSeriesOverrides, kMissingValue);
  bHasOverrides = false;
  bHadOverrides = false;
  overrideRowValues.Reset();
}

} // namespace vantrel
