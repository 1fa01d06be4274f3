// Integer-rounded forecasts over the hierarchy: end items round their own forecasts (with the
// remainder carried forward, CItem::ComputeIntegerForecast); a group's rounded series is the
// sum of its members' rounded series over the forecast periods, in the current units.

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

PeriodMap& RoundedMap(CItem& item, bool statistical) { return item.rowTotals.Write()[statistical ? 1 : 0]; }

} // namespace

void CItemHierarchy::BuildRoundedForecasts(const std::set<int>& indexes, bool statistical) {
  const auto roundEndItem = [this, statistical](int i) {
    if (IsValidIndex(i) && At(i).IsDefinedEndItem() && At(i).HasForecast())
      At(i).ComputeIntegerForecast(statistical, nullptr);
  };
  if (indexes.empty()) {
    for (int i = 0; i < Count(); ++i) roundEndItem(i);
  } else {
    for (const int i : indexes) roundEndItem(i);
  }
  if (itemContext_ == nullptr) return;

  const int first = LastFittingPeriod() + 1;
  const int last = LastFittingPeriod() + itemContext_->GetOptions().Horizon;
  const int units = itemContext_->GetCurrentUnitsIndex();
  // Members come after their group, so walking backwards finishes inner groups first.
  for (int g = Count() - 1; g >= 0; --g) {
    if (!IsActiveGroup(g) || !At(g).HasForecast()) continue;
    PeriodMap& sums = RoundedMap(At(g), statistical);
    sums.clear();
    for (const int c : At(g).childIndexes) {
      if (!IsForecastableAt(c)) continue;
      CItem& member = At(c);
      int end = last;
      const int stop = GetDiscontinuePeriod(c, false);
      if (IsInactiveOrDiscontinued(c) && stop > 0 && stop < last) end = stop;
      // End items keep base units; a group's sums are already in the current units.
      const bool converts = member.IsConverted() && units >= 1;
      const PeriodMap& values = RoundedMap(member, statistical);
      for (int p = first; p <= end; ++p) {
        const auto found = values.find(p);
        if (found == values.end() || found->second == kMissingValue) continue;
        const double factor = converts ? member.GetUnitFactor(units, p) : 1.0;
        double& cell = sums.try_emplace(p, 0.0).first->second;
        // A missing factor makes the sum missing; it is never taken as 1.
        if (factor == kMissingValue || cell == kMissingValue)
          cell = kMissingValue;
        else
          cell += factor * found->second;
      }
    }
  }
}

void CItemHierarchy::RefreshRoundedForecasts() {
  BuildRoundedForecasts({}, true);
  BuildRoundedForecasts({}, false);
}

double CItemHierarchy::GetRoundedForecastValue(int index, int period, bool statistical) const {
  if (!IsForecastableAt(index)) return 0.0;
  if (IsInactiveOrDiscontinued(index) && GetDiscontinuePeriod(index, false) < period) return 0.0;
  return At(index).GetIntegerForecast(period, statistical, true);
}

} // namespace vantrel
