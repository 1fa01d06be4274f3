/*
 * Copies one item's key figures and per-period series into a plain output record. An unknown index
 * returns false before the record is touched; otherwise the record is reset first, so nothing from
 * an earlier fill remains. Scalars come from the item and the main hierarchy, then one pass over
 * the periods fills the maps through Keep. The maps are sparse: a period without a usable value
 * has no entry.
 */
#include "app/document/document/numeric_output_item.h"

#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

namespace {

constexpr double kMissing = -9999.0;

void Keep(std::map<int, double>& series, int period, double value) {
  // NaN compares unequal to the missing marker, so only the isfinite test stops it. The end hint
  // is cheap because the caller's periods ascend.
  if (value != kMissing && std::isfinite(value)) series.emplace_hint(series.end(), period, value);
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
  // The hierarchy is asked for the period only when the item is discontinued; otherwise the field
  // is 0.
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
  // The last period is included. If it lies before the origin, the maps stay empty and the result
  // is still true.
  for (int period = first; period <= last; ++period) {
    if (item->HasSeriesValue(kSeriesHistory, period))
      Keep(out.history, period, item->GetSeriesValue(kSeriesHistory, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesAdjusted, period))
      Keep(out.forecast, period, item->GetSeriesValue(kSeriesAdjusted, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesStatistical, period))
      Keep(out.statForecast, period, item->GetSeriesValue(kSeriesStatistical, period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesBaseline, period))
      Keep(out.baseline, period, item->GetSeriesValue(kSeriesBaseline, period, inCurrentUnits));
    // Presence is tested on the offset series, but the value stored is the limit the item works
    // out, not the offset.
    if (item->HasSeriesValue(kSeriesLowerOffset, period))
      Keep(out.lowerLimit, period, item->GetLowerLimit(period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesUpperOffset, period))
      Keep(out.upperLimit, period, item->GetUpperLimit(period, inCurrentUnits));
    if (item->HasSeriesValue(kSeriesSafetyStock, period))
      Keep(out.safety, period, item->GetSeriesValue(kSeriesSafetyStock, period, inCurrentUnits));
    // With a first forecast period of 25, period 24 takes the stored index and period 25 asks
    // GetSeasonalIndex. Both need an entry in the series.
    if (item->HasSeriesValue(kSeriesSeasonalIndexes, period))
      Keep(out.seasonalIndex, period,
           period < firstForecast ? item->GetSeriesValue(kSeriesSeasonalIndexes, period, false)
                                  : item->GetSeasonalIndex(index, period));
  }
  return true;
}

} // namespace vantrel
