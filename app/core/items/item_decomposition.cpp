// Trend-cycle decomposition of an item by automatic exponential smoothing, and the item's
// correlograms.

#include "app/core/items/item_decomposition.h"

#include <algorithm>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "vantrel/statistics_api.h"
#include "vantrel/status_codes.h"

namespace vantrel {
namespace {

// Splits an item's history into level-plus-trend, seasonal, irregular and event values through a
// smoothing forecast, and takes correlograms of that history. The decomposition reshapes the item
// it is given: it clears the series, sets the model modifier and the horizon, then lets the
// forecast service fill component arrays that are copied into period maps. The correlogram
// functions leave the item unchanged and differ in the library routine they hand to a shared
// helper, which returns an empty map when there is no history or the routine fails.
constexpr int kCorrelogramLags = 48;

} // namespace

bool ForecastExSmReference(CItem& item, int itemIndex, int holdout, PeriodMap& levelTrend,
                           PeriodMap& seasonal, PeriodMap& irregular, PeriodMap& event, bool flag) {
  const ItemForecastService* service = item.pDoc->GetForecastService();
  if (service == nullptr) return false;
  item.ClearSeries(true);
  item.SetModelModifier("\\EXSM", true);
  // The horizon is at least item.nPpc periods: with nPpc 12 and an item horizon of 6, nHorizon
  // becomes 12.
  const int horizon = std::max(item.nPpc, item.GetHorizon());
  item.bOwnHorizon = true;
  item.nHorizon = horizon;
  item.ResizeForecastSeries(holdout, flag);

  const int start = std::max({item.GetAnalysisStartPeriod(itemIndex), item.pDoc->GetFirstHistoricPeriod(),
                              std::min(item.GetOrigin(), item.GetBasePeriod())});
  const int end = item.GetLastPeriod(true);
  DecompositionArrays arrays;
  arrays.firstPeriod = start;
  const auto count = static_cast<std::size_t>(std::max(0, end - start + 1));
  arrays.level.assign(count, 0.0);
  arrays.trend.assign(count, 0.0);
  // Seasonal and event are factors and start at 1, while level and trend are summands and start at
  // 0.
  arrays.seasonal.assign(count, 1.0);
  arrays.event.assign(count, 1.0);
  const int result = service->ForecastWithComponents(item, itemIndex, holdout, flag, arrays);

  if (result == 0) {
    const int lastHistory = item.GetLastHistoryPeriod(false);
    for (int period = start; period <= end; ++period) {
      const auto at = static_cast<std::size_t>(period - start);
      const double f = arrays.level[at] + arrays.trend[at];
      const double d = arrays.seasonal[at];
      const double e = arrays.event[at];
      double h = 0.0;
      if (period <= lastHistory) {
        h = item.GetHistoryValueWithMapped(period);
        // A gap in the history gets no entry in any of the four maps; periods after the history
        // get all but the irregular.
        if (h == kMissingValue) continue;
      }
      levelTrend[period] = f;
      seasonal[period] = d;
      event[period] = e;
      // Level 90, trend 10, seasonal 1.2 and event 1 give 120, so a history value of 126 leaves an
      // irregular of 1.05. A zero product gets no entry, which avoids the division.
      if (period <= lastHistory && f * d * e != 0.0) irregular[period] = h / (f * d * e);
    }
  }
  item.ClearSeries(true);
  return result == 0;
}

namespace {

PeriodMap Correlogram(const CItem& item, const CorrelogramInputs& inputs,
                      int (*compute)(const double*, const double*, int, int, int, int, double*)) {
  PeriodMap values;
  const int n = item.series[kSeriesHistory]->m_nCount;
  if (n <= 0) return values;
  const double power = inputs.power;
  // The extra slot lets a lag index the buffer directly; slot 0 is not copied out.
  std::vector<double> out(kCorrelogramLags + 1, 0.0);
  if (compute(item.series[kSeriesHistory]->Values(), &power, n, inputs.d, inputs.seasonalD, item.nPpc,
              out.data()) != VNT_OK)
    return values;
  for (int lag = 1; lag <= kCorrelogramLags; ++lag) values[lag] = out[static_cast<std::size_t>(lag)];
  return values;
}

} // namespace

CorrelogramInputs CorrelogramInputsOf(const CItem& item, int d, int seasonalD) {
  const DiagnosticsPreview& preview = item.diagnosticsPreview.Read();
  if (!preview.IsOn()) return {d, seasonalD, item.GetPower()};
  return {preview.nDiff, preview.nSeasonalDiff, preview.bFixedTransform ? preview.dPow : item.GetPower()};
}

PeriodMap ComputeAutocorrelations(const CItem& item, const CorrelogramInputs& inputs) {
  return Correlogram(item, inputs, ComputeACF);
}

PeriodMap ComputePartialAutocorrelations(const CItem& item, const CorrelogramInputs& inputs) {
  return Correlogram(item, inputs, ComputePACF);
}

} // namespace vantrel
