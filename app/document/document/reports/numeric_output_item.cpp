#include "app/document/document/reports/numeric_output_item.h"

#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/inival.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

namespace {

constexpr double kMissing = -9999.0;

void Keep(std::map<int, double>& series, int period, double value) {
  if (value != kMissing && std::isfinite(value)) series.emplace_hint(series.end(), period, value);
}

// A limit is the forecast plus its offset, none where the forecast has no value, and not
// below zero unless the project allows negative forecasts - the item's own limit rule.
double LimitOf(double forecast, double offset, bool negativeForecasts) {
  if (forecast == kMissing) return kMissing;
  const double limit = forecast + offset;
  return limit <= 0.0 && !negativeForecasts ? 0.0 : limit;
}

// A group's values in the base (default) units, summed over its members: a group stores
// its aggregate in the units it was shown in, which are not the base units once other
// units are chosen. History and forecasts are the hierarchy's aggregates; the statistical
// and baseline forecasts, the limits' offsets and the safety stock are the end items' base
// values summed. Only periods at which the group holds the series are replaced, so the
// group keeps its own span; fitted values (forecasts before the first forecast period) stay
// the group's own.
void SumGroupInBaseUnits(const CItemHierarchy& hierarchy, const CItem& group, int index,
                         data::ZeltOutputItem& out) {
  const int firstForecast = group.GetFirstForecastPeriod();
  const bool negativeForecasts = group.pOptions != nullptr && group.pOptions->NegativeForecasts != 0;
  const auto replace = [](std::map<int, double>& series, const auto& value) {
    for (auto it = series.begin(); it != series.end();) {
      const double summed = value(it->first);
      if (summed == kMissing || !std::isfinite(summed)) {
        it = series.erase(it);
      } else {
        it->second = summed;
        ++it;
      }
    }
  };
  const auto aggregate = [&](int series) {
    return [&hierarchy, index, series](int period) {
      return hierarchy.GetAggregateValue(index, series, period, 0);
    };
  };
  const auto endItems = [&](int series) {
    return
        [&hierarchy, index, series](int period) { return hierarchy.SumEndItemValues(index, series, period); };
  };
  const auto forecastAt = [&](int period) {
    return period < firstForecast ? group.GetSeriesValue(kSeriesAdjusted, period, false)
                                  : hierarchy.GetAggregateValue(index, kSeriesAdjusted, period, 0);
  };
  replace(out.history, aggregate(kSeriesHistory));
  replace(out.forecast, forecastAt);
  replace(out.statForecast, endItems(kSeriesStatistical));
  replace(out.baseline, endItems(kSeriesBaseline));
  replace(out.safety, endItems(kSeriesSafetyStock));
  replace(out.lowerLimit, [&](int period) {
    return LimitOf(forecastAt(period), hierarchy.SumEndItemValues(index, kSeriesLowerOffset, period),
                   negativeForecasts);
  });
  replace(out.upperLimit, [&](int period) {
    return LimitOf(forecastAt(period), hierarchy.SumEndItemValues(index, kSeriesUpperOffset, period),
                   negativeForecasts);
  });
}

} // namespace

bool FillNumericOutputItem(CScriptDoc& doc, int index, data::ZeltOutputItem& out, bool inCurrentUnits) {
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  out = data::ZeltOutputItem{};
  out.description = item->strDescription;
  out.periodsPerYear = item->nPpy > 0 ? item->nPpy : 1;
  out.firstHistoryPeriod = item->GetFirstHistoryPeriod(false);
  out.firstFitPeriod = item->GetOrigin() + item->nFitOffset;
  out.fitLength = item->nFitLength;
  out.firstFittedPeriod = hierarchy.GetFirstFittedPeriod(index);
  out.discontinued = hierarchy.IsDiscontinued(index, false);
  out.discontinuePeriod = out.discontinued ? hierarchy.GetDiscontinuePeriod(index, false) : 0;
  out.seasonalExSmModel = item->HasSeasonalExSmModel();
  out.paretoClass = item->nParetoClass;
  out.classLetter = item->GetClassLetter();
  out.paretoPercentage = item->dParetoPercentage;
  out.paretoRank = item->nParetoRank;
  out.paretoPercentile = item->dParetoPercentile;
  const int first = item->GetOrigin();
  const int last = item->GetLastPeriod(true);
  const int firstForecast = item->GetFirstForecastPeriod();
  for (int period = first; period <= last; ++period) {
    if (item->HasSeriesValue(kSeriesHistory, period))
      Keep(out.history, period, item->GetSeriesValue(kSeriesHistory, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesAdjusted, period))
      Keep(out.forecast, period, item->GetSeriesValue(kSeriesAdjusted, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesStatistical, period))
      Keep(out.statForecast, period, item->GetSeriesValue(kSeriesStatistical, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesBaseline, period))
      Keep(out.baseline, period, item->GetSeriesValue(kSeriesBaseline, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesLowerOffset, period))
      Keep(out.lowerLimit, period, item->GetLowerLimit(period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesUpperOffset, period))
      Keep(out.upperLimit, period, item->GetUpperLimit(period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesSafetyStock, period))
      Keep(out.safety, period, item->GetSeriesValue(kSeriesSafetyStock, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesSeasonalIndexes, period))
      Keep(out.seasonalIndex, period,
           period < firstForecast ? item->GetSeriesValue(kSeriesSeasonalIndexes, period, false)
                                  : item->GetSeasonalIndex(index, period));
  }
  if (!inCurrentUnits && !item->IsDefinedEndItem()) SumGroupInBaseUnits(hierarchy, *item, index, out);
  return true;
}

} // namespace vantrel
