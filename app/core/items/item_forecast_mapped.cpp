// Forecasting an item on its mapped history: the history is replaced by own plus mapped
// history for the run, and the item's own history and calendar are put back afterwards,
// keeping the forecast results of the combined run at their absolute periods.

#include <array>
#include <optional>
#include <tuple>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/utilities/year_index.h"

namespace vantrel {

namespace {

// The forecast-side series the restore step keeps (history, corrected history and
// overrides are never saved or restored).
constexpr std::array<int, 9> kKeptSeries = {
    kSeriesOriginal,        kSeriesStatistical,        kSeriesAdjusted,
    kSeriesUpperOffset,     kSeriesLowerOffset,        kSeriesSafetyStock,
    kSeriesSeasonalIndexes, kSeriesInheritedOverrides, kSeriesBaseline};

// The first year and period of an absolute period number.
void SetFirstPeriod(InputItemRecord& record, int period) {
  if (record.nPpy > 0) std::tie(record.nYear, record.nPeriod) = YearAndPeriod(period, record.nPpy);
}

} // namespace

void CItem::ApplyMappedHistory(int start) {
  mappedHistoryWork.Reset();
  storedPeriodValues.Reset();
  CopyHistoryToMap(mappedHistoryWork.Write(), 1.0);

  InputItemRecord record;
  record.strDescription = strDescription;
  record.nKind = line.nKind;
  record.nPpy = nPpy;
  record.nPpc = nPpc;
  SetFirstPeriod(record, start);
  PeriodMap history;
  BuildHistoryMap(history, true, start, pDoc->GetLastHistoricPeriod());
  record.values = PeriodValueMap(history);
  if (!record.values.empty()) SetFirstPeriod(record, record.values.begin()->first);
  SetFromSeriesData(record);

  ClearForecast();
  ResizeForecastSeries(pDoc->GetHoldout(), true);
}

void CItem::CopyOriginalSeriesToMap(int start, PeriodMap& out) const {
  out.clear();
  if (!HasCompleteCalendar()) return;
  for (int p = start; p <= GetLastPeriod(false); ++p) {
    if (HasSeriesValue(kSeriesOriginal, p)) out[p] = GetSeriesValue(kSeriesOriginal, p, true);
  }
}

void CItem::RestoreHistoryAfterMapping(int firstYear, int firstPeriod, int periodsPerYear,
                                       int periodsPerCycle) {
  const int holdout = pDoc->GetHoldout();
  const int projectLast = pDoc->GetLastHistoricPeriod();
  const int end = projectLast + GetHorizon() - holdout;

  std::array<PeriodMap, kKeptSeries.size()> saved;
  for (std::size_t s = 0; s < kKeptSeries.size(); ++s) {
    const int n = kKeptSeries[s];
    const int from = n == kSeriesSafetyStock ? projectLast - holdout + 1 : GetOrigin();
    for (int p = from; p <= end; ++p) {
      if (HasSeriesValue(n, p)) saved[s][p] = GetSeriesValue(n, p, false);
    }
  }

  InputItemRecord record;
  GetSeriesData(record, false, false);
  record.values = PeriodValueMap(mappedHistoryWork.Read());
  record.nYear = firstYear;
  record.nPeriod = firstPeriod;
  record.nPpy = periodsPerYear;
  record.nPpc = periodsPerCycle;
  if (!record.values.empty()) SetFirstPeriod(record, record.values.begin()->first);
  SetFromSeriesData(record);
  ClearForecast();

  // Resizing allocates a fresh smoothing state, and the machine-learning set goes back
  // without its boosters: a booster has one owner, and the copy never shares the combined
  // run's.
  const smstate keptState = smState;
  std::optional<MACHLEARNSET> keptSet;
  if (mlSpace.pSet != nullptr) {
    keptSet.emplace(*mlSpace.pSet);
    keptSet->hWarmBooster.reset();
    keptSet->hBooster.reset();
  }
  ResizeForecastSeries(holdout, true);
  smState = keptState;
  if (keptSet) {
    mlSet = std::make_unique<MACHLEARNSET>(*keptSet);
    mlSpace.pSet = mlSet.get();
  }

  for (std::size_t s = 0; s < kKeptSeries.size(); ++s) {
    const int n = kKeptSeries[s];
    for (const auto& [p, value] : saved[s]) {
      if (p >= GetOrigin() && p <= end && HasSeriesValue(n, p)) SetSeriesValue(n, p, value, false);
    }
  }
}

} // namespace vantrel
