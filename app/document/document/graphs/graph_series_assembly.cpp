/*
 * Turns the styles of a graph window into the series to draw, with their values by period.
 * BuildGraphSeries takes the active item and the window's displayed styles when the item list is
 * empty, and otherwise makes one series per listed item or per item name. Both paths work on
 * copies of the styles and get item values through FillSeriesStyle, which picks the source by
 * series code. Stacking comes last, because it replaces a series' own values with running sums,
 * while the tips and shares made before it need the own values. The window's run state carries the
 * stacking flags out of the single-item path, and the period window and share switch into the
 * multi-item path.
 */
#include "app/document/document/graphs/graph_series_assembly.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/item_decomposition.h"
#include "app/core/items/row_kinds.h"
#include "app/core/utilities/colour_text.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"
#include "vantrel/statistics_api.h"
#include "vantrel/status_codes.h"

namespace vantrel {
namespace {

constexpr int kHotListText = 33541;
constexpr int kTotalText = 33797;
// Red sits in the low byte: 0xF9 is 249, 0xD6 is 214 and 0x3D is 61.
constexpr Colour kFirstMultiItemColour = 0x3DD6F9; // RGB 249, 214, 61
// A multi-item graph turns the hue by a third of the golden step per series.
constexpr double kMultiItemHueDivisor = 3.0;

// The missing-value marker, NaN and infinities all count as no value, so a period holding one
// becomes a gap instead of a point or a summand.
bool Present(double value) { return value != kGraphMissingValue && std::isfinite(value); }

// Values arrive in period order nearly always: appending at the end skips the search.
void Put(CSeriesStyle& style, int period, double value) {
  if (!Present(value)) return;
  auto& values = style.Values;
  // A period that is repeated or out of order takes the second branch, where the later value
  // replaces the earlier one. The multi-item series relies on this when its forecast overlaps its
  // history.
  if (values.empty() || values.rbegin()->first < period)
    values.emplace_hint(values.end(), period, value);
  else
    values[period] = value;
}

// Both ends are included, and a range whose end lies before its start copies nothing. Periods
// without a value stay absent from the map rather than becoming 0.
void CopySeries(const CItem& item, int n, int from, int to, CSeriesStyle& style) {
  for (int p = from; p <= to; ++p)
    if (item.HasSeriesValue(n, p)) Put(style, p, item.GetSeriesValue(n, p, true));
}

template <class Value>
void CopyComputed(int from, int to, CSeriesStyle& style, Value value) {
  for (int p = from; p <= to; ++p) Put(style, p, value(p));
}

// Gives null for a position outside the list, such as the order -1 of a new style. The pointer
// refers to an element of the row list, so use it at once, as the callers here do, and do not keep
// it across a change of the rows.
const ExtType* RowAt(const CScriptDoc& doc, int category, int position) {
  const auto& rows = doc.ProjectSettings().Rows(category).rows;
  return position >= 0 && position < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(position)]
                                                                   : nullptr;
}

// The style's order is a position in the row list, whereas the item's data is looked up by the
// row's own index, so the row has to be found first. A null row leaves the style empty.
void CopyRow(const CItem& item, int rowKind, const ExtType* row, CSeriesStyle& style) {
  if (!row) return;
  for (const auto& [period, value] : item.GetRowDataMap(RowReference{rowKind, row->index}))
    Put(style, period, value);
}

// History less fitted values over the fit, by period.
std::map<int, double> FittedErrors(const CItem& item, const GraphPeriods& g) {
  std::map<int, double> errors;
  // The loop ends before the first forecast period, so held-out history gives no errors. A period
  // needs both values: history 120 with a fitted value of 110 gives 10, and a period lacking
  // either is left out.
  for (int p = g.first; p < g.firstForecast; ++p) {
    if (!item.HasSeriesValue(kSeriesHistory, p) || !item.HasSeriesValue(kSeriesAdjusted, p)) continue;
    const double history = item.GetSeriesValue(kSeriesHistory, p, true);
    const double fitted = item.GetSeriesValue(kSeriesAdjusted, p, true);
    if (Present(history) && Present(fitted)) errors[p] = history - fitted;
  }
  return errors;
}

// The autocorrelations (lags 1 to 48, as far as the values reach) of the fitted errors in
// period order, with the project's differencing; nothing when the engine finds none.
void ErrorCorrelogram(const std::vector<double>& values, const CScriptDoc& doc, int periodsPerCycle,
                      CSeriesStyle& style) {
  constexpr int kLags = 48;
  // With fewer than three values the style stays empty and the engine is not called.
  if (values.size() < 3) return;
  const double power = 1.0;
  // One element more than the number of lags, because the results are read at index 1 to 48 and
  // index 0 is passed over.
  double out[kLags + 1] = {};
  const int n = static_cast<int>(values.size());
  if (ComputeACF(values.data(), &power, n, doc.Options().AdvDiagsDiff, doc.Options().AdvDiagsSDiff,
                 periodsPerCycle, out) != VNT_OK)
    return;
  // The lag takes the place of the period as the key in Values. Twenty errors give lags 1 to 19,
  // since a lag must be smaller than the number of values.
  for (int lag = 1; lag <= std::min(kLags, n - 1); ++lag) Put(style, lag, out[lag]);
}

// Drops the periods and keeps their order, so a gap between two errors closes up and the lags
// computed from the result count values, not calendar periods.
std::vector<double> ValuesOf(const std::map<int, double>& values) {
  std::vector<double> out;
  for (const auto& [period, value] : values) out.push_back(value);
  return out;
}

// The series codes the item's display-row filler gives: weights, time fence, analogue profile,
// forecast history, alternative forecasts, mapped history and the multi-item forecast history.
bool IsRowFillerCode(int code) {
  // FillSeriesStyle tests these codes ahead of its switch, so a code added here no longer reaches
  // a case there.
  return code == kGraphSeriesWeights || code == kGraphSeriesTimeFence || code == kGraphSeriesAnalogProfile ||
         code == kGraphSeriesForecastHistory || code == kGraphSeriesAlternative ||
         code == kGraphSeriesMappedHistory || code == kGraphSeriesMultiItemForecastHistory ||
         code == kGraphSeriesTrendCycle;
}

// The row category whose row at the style's order a row-type series shows; 0 for none.
int RowCategoryOf(int code) {
  if (code == kGraphSeriesConverted) return kRowUnits;
  // The two range tests need the codes from the statistical to the forecast variant to be numbered
  // without foreign codes between them.
  if (code >= kGraphSeriesPreviousStatistical && code <= kGraphSeriesPreviousForecast)
    return kRowPreviousForecast;
  if (code >= kGraphSeriesLeadTimeStatistical && code <= kGraphSeriesLeadTimeForecast)
    return kRowLeadTimeForecast;
  return 0;
}

// Fills the style the way the grid fills the display row of the same code, through the
// item's collection; texts by period (weights, analogue values) become the period labels.
bool FillThroughRowFiller(CScriptDoc& doc, int itemIndex, const std::string& rowName, CSeriesStyle& style) {
  // The document's item index and the index inside the item's collection are different numbers;
  // the hierarchy wants the second, so it is converted for the call below.
  CItemHierarchy* hierarchy = doc.GetItemCollection(itemIndex).GetHierarchy();
  if (!hierarchy) return false;
  RowDef row;
  row.nKind = style.type;
  row.nIndex = style.Order;
  row.name = rowName;
  if (!hierarchy->FillRowValues(doc.GetIndexInCollection(itemIndex), row)) return false;
  // Values are added to what the style holds; FillSeriesStyle has emptied it before calling.
  for (const auto& [period, value] : row.values) Put(style, period, value);
  style.PeriodLabels.clear();
  // Texts are kept just for periods whose value passed the missing-value test, so no label belongs
  // to a point that is not drawn.
  for (const auto& [period, text] : row.texts)
    if (style.Values.contains(period)) style.PeriodLabels[period] = text;
  return true;
}

// The item's rounded forecasts over the forecast periods, as the integer forecast rows show them.
void CopyIntegerForecast(CScriptDoc& doc, int itemIndex, bool statistical, const GraphPeriods& g,
                         CSeriesStyle& style) {
  CItemHierarchy* hierarchy = doc.GetItemCollection(itemIndex).GetHierarchy();
  if (!hierarchy) return;
  const int index = doc.GetIndexInCollection(itemIndex);
  // The rounded value comes from the hierarchy, not from the item's own series, which is why the
  // collection index is needed here too.
  for (int p = g.firstForecast; p <= g.lastForecast; ++p)
    Put(style, p, hierarchy->GetRoundedForecastValue(index, p, statistical));
}

// The single override series of the one-row override mode: the item's override by period.
void CopyItemOverrides(const CItem& item, const GraphPeriods& g, CSeriesStyle& style) {
  // The override test keeps periods without an override as gaps.
  for (int p = g.firstForecast; p <= g.lastForecast; ++p)
    if (item.HasOverride(p)) Put(style, p, item.GetOverrideValue(p));
}

// Accepts a null pointer, so callers can pass the result of GetItem directly. Lines that are
// neither items nor groups are left out of multi-item graphs and their totals.
bool IsDataSeries(const CItem* item) {
  return item && item->HasCompleteCalendar() &&
         (item->line.nKind == kLineItem || item->line.nKind == kLineGroup);
}

} // namespace

// With history in periods 1 to 36, a holdout of 6 and a horizon of 12, the forecast runs from 36 -
// 6 + 1 = 31 to 36 - 6 + 12 = 42. Periods 31 to 36 then belong to both history and forecast. A
// horizon of 0 or less ends the forecast at 30, before its start, and loops over it do nothing.
GraphPeriods GetGraphPeriods(const CScriptDoc& doc) {
  GraphPeriods periods;
  periods.first = doc.Calendar().FirstHistoricPeriod();
  periods.lastHistoric = doc.Calendar().LastHistoricPeriod();
  periods.firstForecast = periods.lastHistoric - doc.Calendar().Holdout + 1;
  periods.lastForecast = periods.lastHistoric - doc.Calendar().Holdout + std::max(doc.Options().Horizon, 0);
  return periods;
}

// Replaces the style's values with those of the item for the style's code and returns whether
// there are any. False therefore covers a missing item, an incomplete calendar, an unknown code
// and a series without data alike, and the values are empty in each case. Texts and drawing
// settings stay, except that the row filler renews the period labels.
bool FillSeriesStyle(CScriptDoc& doc, int itemIndex, CSeriesStyle& style) {
  style.Values.clear();
  const CItem* item = doc.GetItem(itemIndex);
  if (!item || !item->HasCompleteCalendar()) return false;
  const GraphPeriods g = GetGraphPeriods(doc);
  if (IsRowFillerCode(style.type)) {
    // Alternative forecasts are kept under "ALT" and their number; the compare-forecasts
    // bar's forecast under the name it gives the style.
    const bool compared =
        style.type == kGraphSeriesAlternative && item->comparisonRows.Read().contains(style.Name);
    const std::string name =
        style.type == kGraphSeriesAlternative && !compared ? "ALT" + std::to_string(style.Order) : style.Name;
    return FillThroughRowFiller(doc, itemIndex, name, style) && !style.Values.empty();
  }
  // Here the order is a position in the project's rows of that category, and the name passed on is
  // the row's, not the style's.
  if (const int category = RowCategoryOf(style.type); category != 0) {
    const ExtType* row = RowAt(doc, category, style.Order);
    return row && FillThroughRowFiller(doc, itemIndex, row->name, style) && !style.Values.empty();
  }
  // Fitted series end here, one period before the forecast starts, while history runs on through
  // the holdout.
  const int fittedEnd = g.firstForecast - 1;
  // Gives the height at which events and outliers are marked, so that the marks lie on the drawn
  // line.
  const auto historyOrForecast = [item](int p) {
    return item->GetHistoryOrSeriesValue(kSeriesAdjusted, p, true);
  };
  switch (style.type) {
    case 0:
      CopySeries(*item, kSeriesHistory, g.first, g.lastHistoric, style);
      break;
    case 1:
      CopySeries(*item, kSeriesAdjusted, g.first, fittedEnd, style);
      break;
    case 3:
      CopySeries(*item, kSeriesCorrected, g.first, g.lastHistoric, style);
      break;
    case 4:
      CopySeries(*item, kSeriesAdjusted, g.firstForecast, g.lastForecast, style);
      break;
    case 6:
      CopyComputed(g.first, fittedEnd, style, [item](int p) { return item->GetLowerLimit(p, true); });
      break;
    case 7:
      CopyComputed(g.first, fittedEnd, style, [item](int p) { return item->GetUpperLimit(p, true); });
      break;
    case 8:
      CopyComputed(g.firstForecast, g.lastForecast, style,
                   [item](int p) { return item->GetLowerLimit(p, true); });
      break;
    case 9:
      CopyComputed(g.firstForecast, g.lastForecast, style,
                   [item](int p) { return item->GetUpperLimit(p, true); });
      break;
    case 10:
      CopySeries(*item, kSeriesOriginal, g.firstForecast, g.lastForecast, style);
      break;
    case 11:
      CopySeries(*item, kSeriesStatistical, g.firstForecast, g.lastForecast, style);
      break;
    case 12:
      CopySeries(*item, kSeriesBaseline, g.firstForecast, g.lastForecast, style);
      break;
    case 13:
      CopySeries(*item, kSeriesInheritedOverrides, g.firstForecast, g.lastForecast, style);
      break;
    case kGraphSeriesEvents:
      // An event is marked on the history or forecast at its period.
      for (int p = g.first; p <= g.lastForecast; ++p) {
        const double event = item->GetEventValue(p);
        // An event value of 0 means no event at the period. The value tested is the event's, but
        // the one stored is the history or forecast.
        if (Present(event) && event != 0.0) Put(style, p, historyOrForecast(p));
      }
      break;
    case kGraphSeriesOutliers:
      // Outliers are looked for in history alone, holdout included; the forecast periods after it
      // are not visited.
      for (int p = g.first; p <= g.lastHistoric; ++p)
        if (item->IsOutlierPeriod(p)) Put(style, p, historyOrForecast(p));
      break;
    case kGraphSeriesIntegerForecast:
    case kGraphSeriesIntegerStatistical:
      CopyIntegerForecast(doc, itemIndex, style.type == kGraphSeriesIntegerStatistical, g, style);
      break;
    case kGraphSeriesOverrides:
      // One override row: the item's own overrides; numbered rows: the records of row Order.
      if (doc.Options().OverrideMode83 != 0) {
        // In this mode the override series of order 1 is filled and other orders stay empty, which
        // makes the function return false for them.
        if (style.Order == 1) CopyItemOverrides(*item, g, style);
        break;
      }
      // The records are compared with the item index as well as the row, because the item being
      // filled need not be the one the list was made for.
      for (const OverrideRecord& record : doc.OverrideEditing().ActiveItemOverrides())
        if (record.nItem == itemIndex && record.nRow == style.Order)
          Put(style, record.nPeriod, record.dValue);
      break;
    case 19:
      CopyRow(*item, kRowKindExternal, RowAt(doc, kRowExternal, style.Order), style);
      break;
    case 20:
      CopyRow(*item, kRowKindCalculated, RowAt(doc, kRowCalculated, style.Order), style);
      break;
    case kGraphSeriesExplanatory:
      CopyRow(*item, kRowKindExplanatory, RowAt(doc, kRowExplanatory, style.Order), style);
      break;
    case kGraphSeriesFittedErrors:
      for (const auto& [period, error] : FittedErrors(*item, g)) Put(style, period, error);
      break;
    case kGraphSeriesErrorAcf:
      // The correlogram is built from the same errors that the fitted-errors series shows, so a
      // change to FittedErrors alters both.
      ErrorCorrelogram(ValuesOf(FittedErrors(*item, g)), doc, item->nPpc, style);
      break;
    case kGraphSeriesAcf:
    case kGraphSeriesPacf: {
      // While the Box-Jenkins settings are open the graph shows the series as their
      // differencing and transform would give it.
      const CorrelogramInputs inputs =
          CorrelogramInputsOf(*item, doc.Options().AdvDiagsDiff, doc.Options().AdvDiagsSDiff);
      // Both kinds take the same inputs and differ just in the function called; their keys are
      // lags, not periods.
      const PeriodMap lags = style.type == kGraphSeriesAcf ? ComputeAutocorrelations(*item, inputs)
                                                           : ComputePartialAutocorrelations(*item, inputs);
      for (const auto& [lag, value] : lags) Put(style, lag, value);
      break;
    }
    case kGraphSeriesMultiItem: // history, then forecast
      CopySeries(*item, kSeriesHistory, g.first, g.lastHistoric, style);
      // Runs after the history copy on purpose: in a holdout the two ranges overlap and the
      // forecast replaces the history there, periods 31 to 36 in the example at GetGraphPeriods.
      CopySeries(*item, kSeriesAdjusted, g.firstForecast, g.lastForecast, style);
      break;
    case kGraphSeriesMultiItemFitted: // fitted values, then forecast
      CopySeries(*item, kSeriesAdjusted, g.first, g.lastForecast, style);
      break;
    case kGraphSeriesCumulativeHistory:
    case kGraphSeriesCumulativeForecast: {
      // History is summed to the last historic period and the forecast from its own first period,
      // starting at 0, so the forecast sum does not continue the history sum.
      const int n = style.type == kGraphSeriesCumulativeHistory ? kSeriesHistory : kSeriesAdjusted;
      const int from = style.type == kGraphSeriesCumulativeHistory ? g.first : g.firstForecast;
      const int to = style.type == kGraphSeriesCumulativeHistory ? g.lastHistoric : g.lastForecast;
      double sum = 0.0;
      for (int p = from; p <= to; ++p) {
        if (!item->HasSeriesValue(n, p)) continue;
        const double value = item->GetSeriesValue(n, p, true);
        // A missing value leaves a gap and the sum carries on after it: 5, missing, 3 gives 5, no
        // point, 8.
        if (!Present(value)) continue;
        sum += value;
        style.Values[p] = sum;
      }
      break;
    }
    default:
      return false;
  }
  return !style.Values.empty();
}

namespace {

// Display is required in both cases; the codes that are always offered are merely excused from
// Avail.
bool IsDrawn(const CSeriesStyle& style) {
  return style.Display && (style.Avail || IsAlwaysOfferedCode(style.type));
}

// BuildSingleItem uses this to leave out outlier marks and explanatory summaries when no base line
// is drawn for them to go with.
bool HasDrawnHistoryType(const SeriesStyleMap& map) {
  return std::any_of(map.begin(), map.end(), [](const auto& entry) {
    return IsLineBaseCode(entry.first.first) && IsDrawn(entry.second);
  });
}

// The interval band stays without values; its two limits carry them.
void AddInterval(CScriptDoc& doc, const CSeriesStyle& band, int lowerCode, int lowerName, int upperCode,
                 int upperName, SeriesStyleMap& result) {
  // The band gives the interval its one legend entry; the limits below switch theirs off.
  CSeriesStyle shown = band;
  shown.Values.clear();
  shown.ShowLegend = true;
  result.Assign(shown);
  const std::pair<int, std::pair<int, int>> limits[] = {{lowerCode, {lowerName, 33582}},
                                                        {upperCode, {upperName, 33815}}};
  for (const auto& [code, texts] : limits) {
    // Each limit starts as a copy of the band, so it takes over the band's order, colour and pen
    // settings. A limit without values is left out, but the band entry remains.
    CSeriesStyle limit = band;
    limit.type = code;
    limit.ShowLegend = false;
    limit.Name = platform::GetResourceString(texts.first);
    limit.Description = platform::GetResourceString(texts.second);
    if (FillSeriesStyle(doc, doc.GetActiveIndex(), limit)) result.Assign(limit);
  }
}

std::string Tip(const CScriptDoc& doc, const std::string& name, double value) {
  return name + " " + FormatValue(doc, value);
}

// Stacks the styles of one drawing kind: each but the first adds the running sums of those
// before it, positives on positives and negatives on negatives.
void StackSingleItem(const CScriptDoc& doc, SeriesStyleMap& result, int kind) {
  int first = 0;
  int last = 0;
  // Without a period range for this drawing kind there is nothing to stack.
  if (!result.GetPeriodRangeOfStyle(kind, first, last)) return;
  std::map<int, double> positive;
  std::map<int, double> negative;
  bool firstStyle = true;
  for (auto& [key, style] : result) {
    if (style.Style != kind) continue;
    // The first style of the kind keeps its values untouched and merely starts the sums. For the
    // later ones the whole range is filled, including periods where they have no value.
    if (!firstStyle) {
      for (int i = first; i <= last; ++i) {
        const auto own = style.Values.find(i);
        double value = 0.0;
        if (own != style.Values.end()) {
          value = own->second;
          // The tip has to be made before the sum is added, so that it shows the series' own value
          // and not the height of the stack.
          style.PeriodLabels[i] = Tip(doc, style.Name, value);
          // The sign of the own value picks the sums. Values 10, 5 and -3 at one period become 10,
          // 15 and -3.
          const auto& sums = value < 0.0 ? negative : positive;
          if (const auto sum = sums.find(i); sum != sums.end()) value += sum->second;
        } else if (const auto sum = positive.find(i); sum != positive.end()) {
          // A period without an own value takes the positive sum, so the series adds no thickness
          // there; with no sum either it becomes 0.
          value = sum->second;
        }
        style.Values[i] = value;
      }
    }
    firstStyle = false;
    // The stored values already contain the earlier sums, so they replace the sums instead of
    // being added to them.
    for (const auto& [period, value] : style.Values) (value >= 0.0 ? positive : negative)[period] = value;
  }
}

SeriesStyleMap BuildSingleItem(CScriptDoc& doc, const SeriesStyleMap& styles, const GraphOptions& options,
                               GraphRunState& run) {
  // The flags live in the window's run state and outlast this call, so they are cleared before
  // each build. They are set again just for graph type 0.
  run.StackedBarsInUse = false;
  run.StackedAreasInUse = false;
  if (options.GraphType == 0) {
    for (const auto& [key, style] : styles) {
      if (!style.Display) continue;
      run.StackedBarsInUse |= style.Style == kSeriesStyleStackedBars;
      run.StackedAreasInUse |= style.Style == kSeriesStyleStackedArea;
    }
  }
  const bool historyShown = HasDrawnHistoryType(styles);
  SeriesStyleMap result;
  for (const auto& [key, style] : styles) {
    // Codes that carry no values get through even when they are not drawn.
    if (!IsDrawn(style) && !IsNonValueCode(style.type)) continue;
    // Works on a copy, so the document's own style map keeps its drawing kinds and values.
    CSeriesStyle p = style;
    // One displayed series with stacked bars turns all stacked bars into plain ones, and the plain
    // bars are then stacked together. Series set to plain bars from the start join the same stack.
    // Areas work the same way.
    if (run.StackedBarsInUse && p.Style == kSeriesStyleStackedBars) p.Style = kSeriesStyleBars;
    if (run.StackedAreasInUse && p.Style == kSeriesStyleStackedArea) p.Style = kSeriesStyleArea;
    switch (p.type) {
      case kGraphSeriesHistoricInterval:
        AddInterval(doc, p, kGraphSeriesLowerHistoric, 34238, kGraphSeriesUpperHistoric, 34239, result);
        break;
      case kGraphSeriesConfidenceInterval:
        AddInterval(doc, p, kGraphSeriesLowerConfidence, 34240, kGraphSeriesUpperConfidence, 34241, result);
        break;
      case kGraphSeriesOutliers:
        if (historyShown && FillSeriesStyle(doc, doc.GetActiveIndex(), p)) result.Assign(p);
        break;
      case kGraphSeriesUser:
        // Goes into the result without being filled, with the values the style holds.
        result.Assign(p);
        break;
      case kGraphSeriesExplanatorySummary:
        if (!historyShown) break;
        // The helper is found by the style's name, and its history series is read up to the last
        // forecast period, so its future values are drawn too. It is added even if the copy finds
        // no values.
        if (const CItem* helper = FindHelper(doc, p.Name)) {
          p.Values.clear();
          const GraphPeriods g = GetGraphPeriods(doc);
          CopySeries(*helper, kSeriesHistory, g.first, g.lastForecast, p);
          result.Assign(p);
        }
        break;
      default:
        if (FillSeriesStyle(doc, doc.GetActiveIndex(), p)) result.Assign(p);
        break;
    }
  }
  // Stacking waits until all series are in the result, because the sums depend on their order
  // there and on the common period range.
  if (run.StackedBarsInUse) StackSingleItem(doc, result, kSeriesStyleBars);
  if (run.StackedAreasInUse) StackSingleItem(doc, result, kSeriesStyleArea);
  return result;
}

struct MultiItemPlan {
  bool includesPast = false; // history, fitted values or forecast history
  bool forecasts = false;
  int code = 0;
  int style = kSeriesStyleLine;
};

// Chooses one code and one drawing kind for all series of a multi-item graph. With forecasts and
// something past, history goes before fitted values, and these before forecast history: fitted
// values and forecasts without history give the fitted code. Grouped graphs use the
// history-then-forecast code for such a pair. If both stacking options are on, bars win over
// areas.
MultiItemPlan PlanOf(const GraphOptions& o, bool grouped) {
  MultiItemPlan plan;
  plan.includesPast = o.InclHistory != 0 || o.InclFitted != 0 || o.InclFCHist != 0;
  plan.forecasts = o.InclForecasts != 0;
  if (plan.includesPast && plan.forecasts) {
    plan.code = grouped || o.InclHistory != 0 ? kGraphSeriesMultiItem
                : o.InclFitted != 0           ? kGraphSeriesMultiItemFitted
                                              : kGraphSeriesMultiItemForecastHistory;
  } else {
    plan.code = plan.forecasts ? kGraphSeriesForecast : kGraphSeriesHistory;
  }
  plan.style = o.GraphStackedBars != 0    ? kSeriesStyleBars
               : o.GraphStackedAreas != 0 ? kSeriesStyleArea
                                          : kSeriesStyleLine;
  return plan;
}

// A window of 5 to 20 cuts 1 to 42 down to 5 to 20. A window outside the range, such as 50 to 60,
// gives 50 to 42, which the loops and PeriodTotals::Reset treat as empty.
std::pair<int, int> Clamped(const GraphRunState& run, int from, int to) {
  if (run.PeriodWindow) {
    from = std::max(from, run.PeriodWindowFirst);
    to = std::min(to, run.PeriodWindowLast);
  }
  return {from, to};
}

// The flag separates a total that is really 0 from a period where no hot list item has a value;
// callers draw or add the total just when it is set.
double HotListTotal(const CScriptDoc& doc, int period, bool& present) {
  double total = 0.0;
  present = false;
  for (int index : doc.HotList()) {
    const CItem* item = doc.GetItem(index);
    if (!IsDataSeries(item) || !item->HasHistoryOrSeriesValue(kSeriesAdjusted, period)) continue;
    const double value = item->GetHistoryOrSeriesValue(kSeriesAdjusted, period, true);
    if (!Present(value)) continue;
    total += value;
    present = true;
  }
  return total;
}

// The total of every listed series by period, over a contiguous range of periods.
class PeriodTotals {
 public:
  // Has to be called before Add, as it fixes the range and clears the totals. A range that ends
  // before it starts leaves no slots.
  void Reset(int first, int last) {
    first_ = first;
    const std::size_t count = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    totals_.assign(count, 0.0);
    // Presence is kept apart from the sum because values can cancel out: 5 and -5 total 0 but are
    // still data.
    present_.assign(count, 0);
  }
  void Add(int period, double value) {
    // The period is not checked here, so it must lie within the range given to Reset.
    const std::size_t at = Slot(period);
    totals_[at] += value;
    present_[at] = 1;
  }
  // The total at the period, or null when no series has a value there.
  const double* Find(int period) const {
    // Unlike Add, this takes any period. An object that was not reset has no slots and gives null
    // throughout.
    if (period < first_ || period - first_ >= static_cast<int>(totals_.size())) return nullptr;
    const std::size_t at = Slot(period);
    return present_[at] != 0 ? &totals_[at] : nullptr;
  }
  double ShareOf(double value, int period) const {
    const double* total = Find(period);
    // A value of 25 in a total of 200 gives 0.125; a missing or zero total gives 0 instead of a
    // division by zero.
    return total == nullptr || *total == 0.0 ? 0.0 : value / *total;
  }

 private:
  std::size_t Slot(int period) const { return static_cast<std::size_t>(period - first_); }
  int first_ = 0;
  std::vector<double> totals_;
  std::vector<char> present_;
};

PeriodTotals SumPeriodTotals(const CScriptDoc& doc, const GraphOptions& o, const GraphRunState& run,
                             const std::vector<int>& items, const GraphPeriods& g) {
  PeriodTotals totals;
  const bool past = o.InclHistory != 0 || o.InclFitted != 0 || o.InclFCHist != 0;
  const auto [from, to] = Clamped(run, past && o.InclForecasts != 0 ? g.first : g.firstForecast,
                                  o.InclForecasts != 0 ? g.lastForecast : g.lastHistoric);
  totals.Reset(from, to);
  for (int index : items) {
    // The hot list entry is no item index; its sum is added as one more series beside the listed
    // items.
    if (index == kGraphHotListTotal) {
      for (int p = from; p <= to; ++p) {
        bool present = false;
        const double value = HotListTotal(doc, p, present);
        if (present) totals.Add(p, value);
      }
      continue;
    }
    const CItem* item = doc.GetItem(index);
    if (!IsDataSeries(item)) continue;
    for (int p = from; p <= to; ++p) {
      if (!item->HasHistoryOrSeriesValue(kSeriesAdjusted, p)) continue;
      const double value = item->GetHistoryOrSeriesValue(kSeriesAdjusted, p, true);
      if (Present(value)) totals.Add(p, value);
    }
  }
  return totals;
}

void KeepDataOnly(const GraphOptions& o, const GraphPeriods& g, CSeriesStyle& style) {
  // Cuts from the first forecast period, so with a holdout the history of the held-out periods
  // goes as well.
  if (o.ShowDataOnly != 0) style.Values.erase(style.Values.lower_bound(g.firstForecast), style.Values.end());
}

void KeepWindow(const GraphRunState& run, CSeriesStyle& style) {
  if (!run.PeriodWindow) return;
  // Both ends of the window are kept.
  std::erase_if(style.Values, [&run](const auto& entry) {
    return entry.first < run.PeriodWindowFirst || entry.first > run.PeriodWindowLast;
  });
}

// Stacks every series on those before it over the common period range; a missing value
// counts as 0.
void StackMultiItem(SeriesStyleMap& result) {
  int first = 0;
  int last = 0;
  if (!result.GetPeriodRange(first, last)) return;
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  // Running sums by period; NaN marks a sum no series has reached yet.
  const double none = std::numeric_limits<double>::quiet_NaN();
  // Positive and negative sums are kept apart, so negatives grow downwards from zero and do not
  // eat into the positive stack.
  std::vector<double> positive(count, none);
  std::vector<double> negative(count, none);
  for (auto& [key, style] : result) {
    std::map<int, double> stacked;
    // The iterator moves forward together with the period, which saves a search per period; it
    // depends on Values being sorted.
    auto own = style.Values.lower_bound(first);
    for (int j = first; j <= last; ++j) {
      double value = 0.0;
      if (own != style.Values.end() && own->first == j) {
        if (Present(own->second)) value = own->second;
        ++own;
      }
      // The own value's sign selects the sum before anything is added, and a missing value counts
      // as positive. At one period 4, -2, missing and 3 become 4, -2, 4 and 7.
      double& sum = (value < 0.0 ? negative : positive)[static_cast<std::size_t>(j - first)];
      if (!std::isnan(sum)) value += sum;
      sum = value;
      stacked.emplace_hint(stacked.end(), j, value);
    }
    // Values outside the common range (none in practice) stay as they were.
    for (auto at = style.Values.begin(); at != style.Values.end(); ++at)
      if (at->first < first || at->first > last) stacked.insert(*at);
    // Each series now has a value at all periods of the range, which is why the tips made earlier
    // also cover periods without an own value.
    style.Values = std::move(stacked);
  }
}

struct ItemGroup {
  int count = 0;
  std::map<int, double> values;
};

std::map<std::string, ItemGroup> GroupItemsByName(const CScriptDoc& doc, const std::vector<int>& items,
                                                  int from, int to) {
  std::map<std::string, ItemGroup> groups;
  for (int index : items) {
    const CItem* item = doc.GetItem(index);
    if (!IsDataSeries(item)) continue;
    // Names must match exactly, letter case included. The map sorts by name, and that order later
    // sets the order and colour of the group series.
    ItemGroup& group = groups[item->line.szName];
    // Counts the item even when it has no values in the range, so the number shown after the name
    // is the number of items.
    ++group.count;
    for (int p = from; p <= to; ++p) {
      if (!item->HasHistoryOrSeriesValue(kSeriesAdjusted, p)) continue;
      const double value = item->GetHistoryOrSeriesValue(kSeriesAdjusted, p, true);
      if (Present(value)) group.values[p] += value;
    }
  }
  return groups;
}

CSeriesStyle MultiItemStyle(const SeriesStyleMap& styles, const GraphOptions& o, const MultiItemPlan& plan,
                            int j, Colour colour) {
  const auto history = styles.find({kGraphSeriesHistory, 0});
  // The window's history style lends pen width, points and similar settings; a plain history style
  // stands in when the map has none.
  CSeriesStyle p =
      history != styles.end() ? history->second : CSeriesStyle(kGraphSeriesHistory, 0, 0, true, true, 2);
  p.Values.clear();
  p.PeriodLabels.clear();
  p.Avail = true;
  p.type = plan.code;
  // All series of the graph share one code, so the order is what keeps their map keys apart.
  p.Order = j;
  p.Style = plan.style;
  p.Display = true;
  // The first series is not scaled automatically; later ones are, unless true scale is on.
  p.AutoScale = o.TrueScale == 0 && j > 0;
  // Colour type 1 makes the custom colour count; otherwise the series would get the default colour
  // of its code.
  p.ColorType = 1;
  p.CustomColor = colour;
  return p;
}

// Gives each group or listed item its colour, values and tips, and stacks them at the end if
// asked. Values are cut to the wanted periods before the tips are written, and the tips are
// written before stacking.
SeriesStyleMap BuildMultiItem(CScriptDoc& doc, const SeriesStyleMap& styles, const GraphOptions& o,
                              const GraphRunState& run, const std::vector<int>& items) {
  const GraphPeriods g = GetGraphPeriods(doc);
  const bool stacks = o.GraphStackedBars != 0 || o.GraphStackedAreas != 0;
  PeriodTotals totals;
  // The totals need a pass over all listed items, so they are summed just when a stacked graph
  // shows shares. Otherwise the object stays empty and no total heads a tip.
  if (stacks && run.ShareOfTotal) totals = SumPeriodTotals(doc, o, run, items, g);
  SeriesStyleMap result;
  Colour colour = kFirstMultiItemColour;
  // Takes the value by reference because normalising rewrites it. The text is made first and shows
  // the original: 25 in a total of 200 appears as 25 with its share, and the stored value becomes
  // 0.125.
  const auto valueTip = [&](double& value, int period) {
    std::string tip = " " + FormatValue(doc, value);
    if (run.ShareOfTotal) tip += " (" + FormatPercent(doc, totals.ShareOf(value, period)) + ")";
    if (o.GraphNormalize != 0) value = totals.ShareOf(value, period);
    return tip;
  };
  if (o.GraphGroupByName != 0) {
    const MultiItemPlan plan = PlanOf(o, true);
    const int from = o.InclHistory != 0 ? g.first : g.firstForecast;
    const int to = o.InclForecasts != 0 ? g.lastForecast : g.lastHistoric;
    int j = 0;
    for (auto& [name, group] : GroupItemsByName(doc, items, from, to)) {
      CSeriesStyle p = MultiItemStyle(styles, o, plan, j, colour);
      // Three items named Bolt give the series name "Bolt(3)".
      p.Name = p.Description = name + "(" + std::to_string(group.count) + ")";
      p.Values = std::move(group.values);
      KeepDataOnly(o, g, p);
      if (stacks) {
        // The group's labels cover just the periods where it has a value, while the branch for
        // single items labels the whole range.
        for (auto& [period, value] : p.Values)
          p.PeriodLabels.emplace_hint(p.PeriodLabels.end(), period, p.Name + valueTip(value, period));
      }
      result.Assign(std::move(p));
      colour = RotateHueGolden(colour, kMultiItemHueDivisor);
      ++j;
    }
  } else {
    const MultiItemPlan plan = PlanOf(o, false);
    // The total heads the tip of the first series that reaches the period.
    const std::string totalText = platform::GetResourceString(kTotalText);
    // One mark per period from the first historic to the last forecast one; the maximum with 0
    // avoids a negative count turning into a huge size.
    std::vector<char> totalShown(static_cast<std::size_t>(std::max(g.lastForecast - g.first + 1, 0)), 0);
    const auto slot = [&g](int period) { return static_cast<std::size_t>(period - g.first); };
    for (std::size_t at = 0; at < items.size(); ++at) {
      // The order is the position in the list, but the colour turns just for series that are
      // added. If the second of three entries is skipped, the others get orders 0 and 2 and the
      // first two colours.
      const int j = static_cast<int>(at);
      const int index = items[at];
      CSeriesStyle p = MultiItemStyle(styles, o, plan, j, colour);
      if (index == kGraphHotListTotal) {
        const int to = plan.code == kGraphSeriesMultiItem ? g.lastForecast : g.lastHistoric;
        for (int period = g.first; period <= to; ++period) {
          bool present = false;
          const double value = HotListTotal(doc, period, present);
          if (present) Put(p, period, value);
        }
        p.Name = p.Description = platform::GetResourceString(kHotListText);
      } else {
        // A negative index other than the hot list entry is dropped before GetItem sees it.
        if (index < 0 || !IsDataSeries(doc.GetItem(index))) continue;
        // The result is not tested, so an item without values still gets its series and keeps its
        // place in the graph.
        FillSeriesStyle(doc, index, p);
        KeepWindow(run, p);
        // The names are set after filling, since the row filler reads the style's name as its row
        // name.
        p.Name = p.Description = o.GraphFullPath != 0 ? doc.GetItemCollection(index).GetItemPathText(
                                                            doc.GetIndexInCollection(index), -1)
                                                      : doc.GetItem(index)->line.szName;
      }
      KeepDataOnly(o, g, p);
      if (stacks) {
        // Starts at the first graph period, so the iterator stays in step with the loop even if
        // the series has earlier values.
        auto own = p.Values.lower_bound(g.first);
        for (int period = g.first; period <= g.lastForecast; ++period) {
          std::string tip;
          if (const double* total = totals.Find(period); total != nullptr && !totalShown[slot(period)]) {
            // Marks the period as done, so the total appears in one tip per period and not in that
            // of each stacked series.
            totalShown[slot(period)] = 1;
            tip = totalText + " " + FormatValue(doc, *total) + "\n";
          }
          tip += p.Name;
          // A period without an own value gets the name alone, with no number or share.
          if (own != p.Values.end() && own->first == period) {
            tip += valueTip(own->second, period);
            ++own;
          }
          p.PeriodLabels.emplace_hint(p.PeriodLabels.end(), period, std::move(tip));
        }
      }
      result.Assign(std::move(p));
      colour = RotateHueGolden(colour, kMultiItemHueDivisor);
    }
  }
  // Has to stay last: tips, shares and normalised values above are all taken from the unstacked
  // values.
  if (stacks) StackMultiItem(result);
  return result;
}

} // namespace

SeriesStyleMap BuildGraphSeries(CScriptDoc& doc, int graphIndex, const std::vector<int>& items) {
  // An index outside the five windows falls back to the first.
  const int index = graphIndex >= 0 && graphIndex < kGraphWindowCount ? graphIndex : 0;
  const SeriesStyleMap& styles = doc.Views().GraphComponents()[static_cast<std::size_t>(index)];
  // The pane options are counted from 1 for the graph windows, so window 0 reads pane 1, while the
  // style maps and run states start at 0.
  const GraphOptions& options = doc.Options().GraphPanes[static_cast<std::size_t>(index) + 1];
  // Taken by reference, so the stacking flags set in the single-item path reach the document.
  GraphRunState& run = doc.Views().GraphSwitches()[static_cast<std::size_t>(index)];
  return items.empty() ? BuildSingleItem(doc, styles, options, run)
                       : BuildMultiItem(doc, styles, options, run, items);
}

} // namespace vantrel
