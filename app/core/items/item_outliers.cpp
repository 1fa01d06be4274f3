// Outlier table of an item: the engine's outlier array kept by absolute period, the outlier
// mode that governs it, and the rows of the outlier report and the compare-forecasts bar.
// Offsets count from the item's base period, which mapped history can move earlier.

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/settings/inival.h"

namespace vantrel {

// Turns the engine's outlier array into sorted records and a map from absolute period to corrected
// value, which the queries, report and bar read. CollectOutliers has to run after the engine has
// filled stat, since the other methods see only what it stored. The mode is the line's own Logic
// when the line sets one, else the project's, and it decides whether stored values are shown.
// Report rows take their period data from the hierarchy or the records, while bar rows come from
// the item's own map.
int CItem::GetOutlierMode() const {
  return line.options.bOutlier ? line.options.Outliers.Logic : Options().Outliers.Logic;
}

int CItem::CollectOutliers() {
  // Both views are emptied before the mode is tested, so turning outliers off leaves nothing old
  // behind.
  outlierRecords.clear();
  outlierValues.Reset();
  if (GetOutlierMode() == 0) {
    stat.FreeOutliers();
    return 0;
  }
  // A null array or a negative count becomes an empty range, which assign accepts.
  const int count = stat.pOutliers == nullptr ? 0 : std::max(stat.nIterations, 0);
  outlierRecords.assign(stat.pOutliers, stat.pOutliers + count);
  // Iteration order matters within one offset, because the loop below overwrites: iterations 1 and
  // 2 correcting offset 5 to 120 and 110 leave 110 in the map.
  std::stable_sort(outlierRecords.begin(), outlierRecords.end(),
                   [](const outlierentry& a, const outlierentry& b) {
                     return a.nOffset != b.nOffset ? a.nOffset < b.nOffset : a.nIteration < b.nIteration;
                   });
  const int base = GetBasePeriod();
  for (const outlierentry& entry : outlierRecords)
    outlierValues.Write()[base + entry.nOffset] = entry.dCorrected;
  // This counts records, not periods; two iterations on one period count as 2.
  return static_cast<int>(outlierRecords.size());
}

bool CItem::IsOutlierPeriod(int period) const {
  const int mode = GetOutlierMode();
  return (mode == 1 || mode == 2) && outlierValues.Read().contains(period);
}

double CItem::GetOutlierValue(int period) const {
  // The test must come first, since at() throws for an absent period.
  if (!IsOutlierPeriod(period)) return kMissingValue;
  return outlierValues.Read().at(period);
}

int CItem::CountOutliers() const {
  if (!HasForecast()) return 0;
  const int base = GetBasePeriod();
  const int fitEnd = GetFirstForecastPeriod();
  // Leaving here keeps the two bounds below in order, as distance needs.
  if (base >= fitEnd) return 0;
  const PeriodMap& values = outlierValues.Read();
  return static_cast<int>(std::distance(values.lower_bound(base), values.lower_bound(fitEnd)));
}

OutlierOptions& CItem::GetOutlierSettings(OutlierOptions& out) const {
  out = Options().Outliers;
  // Only Logic is taken from the line; the other settings stay the project's.
  if (line.options.bOutlier) out.Logic = line.options.Outliers.Logic;
  return out;
}

std::vector<OutlierReportRow> CItem::GetOutlierReportRows(int itemIndex) const {
  std::vector<OutlierReportRow> rows;
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  if (hierarchy == nullptr) return rows;
  if (hierarchy->CountOutliers(itemIndex) == 0 && !hierarchy->IsDetectMode(itemIndex)) return rows;

  const int fitEnd = GetFirstForecastPeriod();
  int last = fitEnd + GetHorizon() - 1;
  if (hierarchy->IsDiscontinued(itemIndex)) {
    const int stop = hierarchy->GetDiscontinuePeriod(itemIndex);
    // A discontinue period can only shorten the report: with fitEnd 61 and horizon 12 the last
    // period is 72, and a stop at 65 makes it 65. A negative stop changes nothing.
    if (stop >= 0) last = std::min(last, stop);
  }
  const int base = GetBasePeriod();
  const int mode = GetOutlierMode();
  // The detailed form gives one row per engine record, so a period can appear several times; the
  // form below gives one row per period.
  if (IsDefinedEndItem() && Options().OutlierStats != 0) {
    for (const outlierentry& entry : outlierRecords) {
      const int period = base + entry.nOffset;
      if (period > last) continue;
      rows.push_back({entry.nOffset, entry.nIteration, entry.dErrorMean, entry.dErrorStdDev, entry.dValue,
                      entry.dCorrected, true, itemIndex, period, kMissingValue, mode});
    }
    return rows;
  }
  for (int p = base; p < fitEnd && p <= last; ++p) {
    if (!hierarchy->IsOutlierAt(itemIndex, p)) continue;
    rows.push_back({0, 0, 0.0, 0.0, GetHistoryValueWithMapped(p), hierarchy->GetOutlierValueAt(itemIndex, p),
                    false, itemIndex, p, dParetoPercentage, mode});
  }
  return rows;
}

std::vector<OutlierReportRow> CItem::GetOutlierBarRows(int itemIndexColumn) const {
  std::vector<OutlierReportRow> rows;
  const int fitEnd = GetFirstForecastPeriod();
  const int last = GetLastHistoryPeriod(true);
  const int mode = GetOutlierMode();
  for (const auto& [p, corrected] : outlierValues.Read()) {
    if (p < GetBasePeriod() || p >= fitEnd || p > last) continue;
    // The row is filled by position, so its order must match the fields of OutlierReportRow.
    rows.push_back({0, 0, 0.0, 0.0, GetHistoryValueWithMapped(p), GetOutlierValue(p), false, itemIndexColumn,
                    p, dParetoPercentage, mode});
  }
  return rows;
}

} // namespace vantrel
