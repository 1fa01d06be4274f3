// Time fence, integer forecasts and series maps of an item: the frozen adjusted forecast of
// the first horizon periods, the forecasts rounded to an integer quantum with the remainder
// carried forward, and copies of series into period maps.

#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Only the factor is tested for the missing marker, so callers look up the value first and return
// early when there is none.
double TimesFactor(double value, double factor) {
  return factor == kMissingValue ? kMissingValue : value * factor;
}

// The rounded total of the remainder in whole quanta by the rounding logic; any other logic
// keeps the previous rounded value.
double RoundToQuantum(double remainder, double quantum, int logic, double previous) {
  // With a remainder of 7 and a quantum of 5, k is 1.4: logic 0 gives 5, logic 1 gives 5 and logic
  // 2 gives 10. Adding 0.5 before floor sends halves upward for negative remainders too, so k =
  // -1.5 becomes -1.
  const double k = remainder / quantum;
  switch (logic) {
    case 0:
      return std::floor(k) * quantum;
    case 1:
      return std::floor(k + 0.5) * quantum;
    case 2:
      return std::ceil(k) * quantum;
    default:
      return previous;
  }
}

} // namespace

// The item's own fence length wins when its flag is set. With a first forecast period of 25 and a
// fence of 3 the result is 27, or 28 with the next period frozen as well.
int CItem::GetTimeFenceEndPeriod() const {
  const int fence = line.options.bTimeFence ? line.options.nTimeFence : Options().TimeFence;
  return GetFirstForecastPeriod() + fence - 1 + (Options().TimeFenceNextPeriodFrozen != 0 ? 1 : 0);
}

// Old entries go first, so a period without an adjusted value now has no entry afterwards.
void CItem::SaveForecastSnapshot() {
  timeFenceValues.Reset();
  const int first = GetFirstForecastPeriod();
  for (int p = first; p < first + GetHorizon(); ++p) SaveTimeFenceValue(p);
}

// The value is saved without the unit factor, which GetTimeFenceValue applies on reading, so the
// snapshot outlives a change of the current units.
void CItem::SaveTimeFenceValue(int period) {
  if (HasSeriesValue(kSeriesAdjusted, period))
    timeFenceValues.Write()[period] = GetSeriesValue(kSeriesAdjusted, period, false);
}

// Writes nothing and returns false when the period has no saved value, no adjusted value or no
// factor in the current units. The saved value goes back as stored, without a factor.
bool CItem::ApplyTimeFenceValue(int period) {
  const PeriodMap& values = timeFenceValues.Read();
  const auto saved = values.find(period);
  if (saved == values.end() || !HasSeriesValue(kSeriesAdjusted, period)) return false;
  if (GetCurrentUnitFactor(period) == kMissingValue) return false;
  Series(kSeriesAdjusted).GetData()[period - GetOrigin()] = saved->second;
  return true;
}

double CItem::GetTimeFenceValue(int period) const {
  const PeriodMap& values = timeFenceValues.Read();
  const auto saved = values.find(period);
  if (saved == values.end()) return kMissingValue;
  return TimesFactor(saved->second, GetCurrentUnitFactor(period));
}

void CItem::ComputeIntegerForecast(bool statistical, PeriodMap* carry) {
  const int n = statistical ? kSeriesStatistical : kSeriesAdjusted;
  // Only the totals are kept: a carry run leaves the item's integer forecasts as they are.
  PeriodMap* output = carry == nullptr ? &rowTotals.Write()[statistical ? 1 : 0] : nullptr;
  if (output != nullptr) output->clear();

  const _inivalex& o = Options();
  // A definition value of the item takes precedence over the default option; a quantum of 0 from
  // either source becomes 1, since RoundToQuantum divides by it.
  double quantum =
      GetDefinitionValueRaw("IRQ") != kMissingValue ? GetDefinitionValue("IRQ") : o.IntFCDefaultIRQ;
  if (quantum == 0.0) quantum = 1.0;

  const int forecastStart = GetFirstForecastPeriod();
  // Starting before the forecast lets earlier periods build up a remainder; a setting of -1 means
  // from the base period on and replaces the start computed here.
  int start = forecastStart - o.IntFCSeedYrs * nPpy;
  if (o.IntFCSeedYrs == -1) start = GetBasePeriod();
  const int end = forecastStart + GetHorizon() - 1;
  const int firstOutput = pDoc->GetLastFittingPeriod() + 1;

  double remainder = 0.0;
  double rounded = 0.0;
  for (int p = start; p <= end; ++p) {
    // The adjusted series decides which periods take part, even in a statistical run; a period
    // without a statistical value adds 0 but is still rounded.
    if (!HasSeriesValue(kSeriesAdjusted, p)) continue;
    remainder += HasSeriesValue(n, p) ? GetSeriesValue(n, p, false) : 0.0;
    rounded = RoundToQuantum(remainder, quantum, o.IntFCRoundLogic, rounded);
    // With quantum 10, logic 1 and forecasts 4, 4, 4 the rounded values are 0, 10, 0 and the
    // remainders 4, -2, 2: what one period rounds away, a later one makes up.
    remainder -= rounded;
    if (p < firstOutput) continue; // seeds the remainder only
    if (output != nullptr)
      (*output)[p] = rounded;
    else
      (*carry)[p] = remainder;
  }
}

// Reads what the last run of ComputeIntegerForecast without a carry map left behind; nothing is
// computed here.
double CItem::GetIntegerForecast(int period, bool statistical, bool inUnits) const {
  const PeriodMap& totals = rowTotals.Read()[statistical ? 1 : 0];
  const auto found = totals.find(period);
  if (found == totals.end()) return kMissingValue;
  return inUnits ? TimesFactor(found->second, GetCurrentUnitFactor(period)) : found->second;
}

// Entries already in `out` at other periods stay. Overrides are copied as stored whatever the
// units, and a missing factor puts the missing marker into the map instead of skipping the period.
void CItem::CopySeriesToMap(int n, int last, PeriodMap& out, bool inUnits) const {
  const bool convert = inUnits && pDoc->GetCurrentUnitsIndex() > 0 && n != kSeriesOverrides;
  for (int p = GetFirstForecastPeriod(); p <= last; ++p) {
    if (!HasSeriesValue(n, p)) continue;
    const double stored = GetSeriesValue(n, p, false);
    out[p] = convert ? TimesFactor(stored, GetCurrentUnitFactor(p)) : stored;
  }
}

void CItem::CopyHorizonToMap(int n, PeriodMap& out, bool inUnits) const {
  CopySeriesToMap(n, GetFirstForecastPeriod() + GetHorizon() - 1, out, inUnits);
}

void CItem::CopyAdjustedForecastToMap(PeriodMap& out) const { CopyHorizonToMap(kSeriesAdjusted, out, true); }

void CItem::CopyHistoryAndForecastToMap(PeriodMap& out) const {
  const bool convert = pDoc->GetCurrentUnitsIndex() > 0;
  // A last historic period of 36, a horizon of 12 and a holdout of 6 end the copy at 42.
  const int last = pDoc->GetLastHistoricPeriod() + Options().Horizon - pDoc->GetHoldout();
  for (int p = GetOrigin(); p <= last; ++p) {
    int n = kSeriesHistory;
    if (!HasSeriesValue(n, p)) n = kSeriesAdjusted;
    if (!HasSeriesValue(n, p)) continue;
    const double stored = GetSeriesValue(n, p, false);
    out[p] = convert ? TimesFactor(stored, GetCurrentUnitFactor(p)) : stored;
  }
}

// The series number is the index into the table; a number outside it gives an empty string.
std::string GetSeriesLabel(int n) {
  static constexpr int kLabelIds[] = {33537, 33394, 0,     33775, 33319, 33815, 33582,
                                      33736, 33672, 33748, 37306, 33346, 33548, 33547};
  if (n == kSeriesOriginal) return "Original";
  if (n < 0 || n >= static_cast<int>(std::size(kLabelIds))) return {};
  return platform::GetResourceString(kLabelIds[static_cast<std::size_t>(n)]);
}

} // namespace vantrel
