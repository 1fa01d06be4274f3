#include "app/document/editing/comparison_forecast.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/core/hierarchy/effective_history_start.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/compare_maps.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/quiet_messages.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"

namespace vantrel {
namespace {

bool IsMissing(double value) { return value == kMissingValue; }

bool IsDefinedGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

std::string Trimmed(std::string_view text) { return std::string(app::TrimWhiteSpace(text)); }

// The copy's modifier text with its model part, as the bar shows it: one blank between
// modifiers.
std::string CopyText(CItem& copy) {
  std::string text = Trimmed(copy.GetModifierText(false));
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return text;
}

// The value series of the item from its first forecast period to the end of its horizon, in
// the current units.
PeriodMap ForecastOf(const CItem& item, int series) {
  PeriodMap values;
  item.CopySeriesToMap(series, item.GetLastForecastPeriod(true), values, true);
  return values;
}

// A group's outlier corrections over the project's history, as the group's own forecast
// fitted with them.
PeriodMap GroupCorrections(CScriptDoc& doc, int index) {
  PeriodMap corrections;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  for (int p = doc.Calendar().FirstHistoricPeriod(); p <= doc.Calendar().LastHistoricPeriod(); ++p) {
    if (hierarchy.IsOutlierCorrectedAt(index, p))
      corrections[p] = hierarchy.GetCorrectedHistoryValue(index, p);
  }
  return corrections;
}

// The sum over the children of `parent` that have a forecast of their model forecast, with
// `standIn` in place of the child at `replaced` (-1: none).
PeriodMap ChildrenSum(CScriptDoc& doc, int parent, int replaced, const CItem* standIn) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  std::vector<int> children;
  hierarchy.GetChildIndexes(parent, children);
  PeriodMap sum;
  for (const int child : children) {
    const CItem* item = child == replaced ? standIn : hierarchy.GetItem(child);
    if (item != nullptr && item->HasForecast()) AddPeriodValues(sum, ForecastOf(*item, kSeriesOriginal));
  }
  return sum;
}

// The item's share of its parent's forecast: each comparison value over the members' sum
// (the copy in the item's place) times the parent's statistical forecast; periods without
// both are dropped.
PeriodMap TopDownShare(CScriptDoc& doc, int index, const CItem& copy, const PeriodMap& forecast) {
  const CItem& item = *doc.MainHierarchy().GetItem(index);
  const CItem* parent = doc.MainHierarchy().GetItem(item.nParent);
  if (parent == nullptr) return {};
  const PeriodMap parentForecast = ForecastOf(*parent, kSeriesStatistical);
  const PeriodMap total = ChildrenSum(doc, item.nParent, index, &copy);
  PeriodMap share;
  for (const auto& [p, value] : forecast) {
    const auto t = total.find(p);
    const auto whole = parentForecast.find(p);
    if (t == total.end() || whole == parentForecast.end() || IsMissing(value) || IsMissing(t->second) ||
        IsMissing(whole->second) || t->second == 0.0)
      continue;
    share[p] = value / t->second * whole->second;
  }
  return share;
}

// The copy's fitted values without the periods its model consumes at the start.
PeriodMap FittedValues(const CItem& copy) {
  PeriodMap fitted = copy.compareMaps.Read()[kCompareFitted];
  const int startup = GetModelStartupPeriods(copy.line.pModel.get(), copy.nPpy);
  if (startup > 0 && HasAnyValue(fitted)) {
    const int end = fitted.begin()->first + startup;
    fitted.erase(fitted.begin(), fitted.lower_bound(end));
  }
  return fitted;
}

// The copy's history at each period it found an outlier.
PeriodMap OutlierValues(const CItem& copy) {
  PeriodMap outliers;
  for (const auto& [p, value] : copy.outlierValues.Read()) {
    if (copy.IsOutlierPeriod(p)) outliers[p] = copy.GetSeriesValue(kSeriesHistory, p, true);
  }
  return outliers;
}

// The copy's history or forecast at each period its event schedule marks.
PeriodMap EventValues(const CItem& copy, int start) {
  PeriodMap events;
  if (copy.GetEventScheduleItem() == nullptr) return events;
  for (int p = start; p <= copy.GetLastForecastPeriod(true); ++p) {
    const double code = copy.GetEventValue(p);
    if (!IsMissing(code) && code != 0.0)
      events[p] = copy.GetHistoryOrSeriesValue(kSeriesStatistical, p, true);
  }
  return events;
}

} // namespace

ComparisonCopyResult LoadComparisonCopy(CScriptDoc& doc, int index, CItem& copy, std::string text) {
  const QuietMessages quiet;
  const CItem& item = *doc.MainHierarchy().GetItem(index);
  copy.CopyFrom(item, true);
  copy.bComparisonCopy = true;
  (void)copy.SetModelModifier("", false);
  RemoveStandaloneModifier(text, "EXPERT");
  if (item.IsDefinedEndItem()) {
    // Group flags mean nothing on an end item.
    for (std::string_view flag : {"TOPDOWN", "INDEXES", "CALL"}) RemoveStandaloneModifier(text, flag);
  }
  // A top-down group compares top-down unless the text says otherwise by its own flag.
  if (IsDefinedGroup(item) && item.GetTopDown() && !app::ContainsModifier(text, "TOPDOWN"))
    text += " " + ModelTextOfKeyword("TOPDOWN");
  copy.outlierValues.Reset();
  ComparisonCopyResult result;
  const int refused = copy.ValidateModifiers(-1, Trimmed(text), false);
  if (refused != 0) result.refusal = FormatLineMessage(refused, item.line.szName + " " + Trimmed(text));
  result.text = CopyText(copy);
  return result;
}

ComparisonSeries ForecastComparisonCopy(CScriptDoc& doc, int index, CItem& copy) {
  const QuietMessages quiet;
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const CItem& item = *hierarchy.GetItem(index);
  const int holdout = doc.Calendar().Holdout;
  const bool group = IsDefinedGroup(item);
  const PeriodMap corrections = group ? GroupCorrections(doc, index) : PeriodMap{};
  if (group) copy.outlierValues.Set(corrections);

  // The copy's history begins where the item's does in the hierarchy: a START or mapped
  // history above it counts too.
  const int start = std::max(GetEffectiveFirstHistoryPeriod(hierarchy, index), copy.GetFitStartPeriod());
  CutHistoryBefore(copy, start);
  copy.ResizeForecastSeries(holdout, true);
  // A failed forecast leaves the copy without one: the comparison then shows nothing.
  (void)copy.RunForecast(-1, start, holdout, true, nullptr);
  ComparisonSeries series;
  series.forecast = ForecastOf(copy, kSeriesOriginal);
  if (group && copy.line.bTopDown == 0) {
    if (hierarchy.InheritsTopDown(index)) {
      series.forecast = ChildrenSum(doc, index, -1, nullptr);
    } else {
      // Bottom up: the members' sum stands wherever the group has one.
      for (const auto& [p, value] : ForecastOf(item, kSeriesStatistical)) series.forecast[p] = value;
    }
  } else if (!group && hierarchy.InheritsTopDown(index)) {
    series.forecast = TopDownShare(doc, index, copy, series.forecast);
  }
  series.fitted = FittedValues(copy);
  series.outliers = group ? corrections : OutlierValues(copy);
  series.events = EventValues(copy, start);
  return series;
}

void StoreComparison(CItem& item, const std::string& rowName, const ComparisonSeries& series) {
  std::map<std::string, PeriodMap>& rows = item.comparisonRows.Write();
  rows.clear();
  rows[rowName] = series.forecast;
  const auto keep = [](const PeriodMap& values) { return HasAnyValue(values) ? values : PeriodMap{}; };
  std::array<PeriodMap, 4>& maps = item.compareMaps.Write();
  maps[kCompareFitted] = keep(series.fitted);
  maps[kCompareOutliers] = keep(series.outliers);
  maps[kCompareEvents] = keep(series.events);
}

void ClearComparison(CItem& item) {
  item.comparisonRows.Reset();
  item.compareMaps.Reset();
}

} // namespace vantrel
