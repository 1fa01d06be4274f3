// The item's half of filling a display row: the period range of the row kind and the value
// (and cell text) of each period.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/core/items/compare_maps.h"
#include "app/core/items/item.h"
#include "app/core/items/item_component_model.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_decomposition.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/model_exsm.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Fills one display row for an item. CItem::FillRowValues builds a short-lived RowFiller, and its
// Fill picks a path from the row's kind number. Ordinary kinds get an inclusive period range from
// Range and then one pass over it in FillPeriods, which writes numbers to the row's values and,
// for some kinds, cell text to its texts. Diagnostics, stored comparison rows, decompositions and
// kinds left to the hierarchy take paths of their own. The item itself is only read, so a
// decomposition that has to forecast again works on a copy.
constexpr int kErrorAutocorrelationLags = 36;
// Stands for "no discontinue period": a std::min with it leaves the other bound as it is.
constexpr int kUnbounded = std::numeric_limits<int>::max();

bool In(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Kinds the hierarchy fills (external, calculated, explanatory, converted, period locks).
bool IsHierarchyKind(int kind) {
  // Both ranges are inclusive. Kind 26 falls between them on purpose of the tests here: it is a
  // period row with its own case in FillPeriods.
  return In(kind, {2, 5, 44, 46, 53}) || (kind >= 18 && kind <= 25) || (kind >= 27 && kind <= 30);
}

std::string Text(int id) { return platform::GetResourceString(id); }

// Both ends are inclusive periods. A negative first, or a last below first, makes FillPeriods
// write nothing.
struct RowRange {
  int first = 0;
  int last = 0;
};

} // namespace

namespace {

// The row context: the item, its hierarchy view and the document values used throughout.
class RowFiller {
 public:
  // Keeps references only, so the item, hierarchy and row must outlive the filler, and item.pDoc
  // must be set because it is dereferenced here.
  RowFiller(const CItem& item, int itemIndex, const ItemHierarchyQueries& hierarchy, RowDef& row)
      : item_(item),
        index_(itemIndex),
        hierarchy_(hierarchy),
        row_(row),
        doc_(*item.pDoc),
        options_(doc_.GetOptions()) {}

  bool Fill();

 private:
  bool NonForecastItem() const { return IsNonForecastKind(item_.line.nKind); }
  bool Forecastable() const { return IsForecastable(item_.bDefined, item_.line.nKind, item_.nExclusion); }
  // Decides whose bounds apply: when true, FirstPeriod and LastPeriod use the document's last
  // fitting period for many kinds instead of the item's own fit.
  bool GroupedOrDead() const { return doc_.ProjectHasGroups() || options_.SkipDeadSKUs != 0; }
  int FirstForecast() const { return item_.GetFirstForecastPeriod(); }
  int LastHistory() const { return item_.GetLastHistoryPeriod(false); }
  // The model's start-up periods have no fitted value, so an analysis start of 10 with 12 start-up
  // periods gives 22.
  int FirstFitted() const {
    const int start = item_.GetAnalysisStartPeriod(index_);
    return start + GetModelStartupPeriods(item_.line.pModel.get(), item_.nPpy);
  }

  bool FillDiagnostics();
  std::optional<RowRange> Range() const;
  // Null when the option is off, the name is empty or no helper item is found; callers test for
  // it.
  const CItem* AnalogHelper() const {
    if (item_.line.options.bAnalog == 0 || item_.line.options.szAnalog.empty()) return nullptr;
    return doc_.FindHelperItem(item_.line.options.szAnalog);
  }
  // Null for an item without a model as well as for one with another kind of model, since
  // dynamic_cast passes null through.
  const CModelByAnalogy* ByAnalogy() const {
    return dynamic_cast<const CModelByAnalogy*>(item_.line.pModel.get());
  }
  // The analog's values are moved so its launch lines up with the item's start.
  int AnalogShift(const CItem* analog) const {
    // With an item origin of 40, an analog origin of 10 and an nOffset of 5 the shift is 25, so
    // the analog's period 15 lands on 40. Without an analog or such a model nothing is moved.
    const CModelByAnalogy* model = ByAnalogy();
    if (analog == nullptr || model == nullptr) return 0;
    return item_.GetOrigin() - (analog->GetOrigin() + model->nOffset);
  }
  int FirstPeriod() const;
  std::optional<int> LastPeriod() const;
  void FillPeriods(const RowRange& range);
  void FillEvent(int period);
  void FillForecastSide(int period, double& runningTotal);
  void FillDecomposition(const RowRange& range);
  std::string Format(double value) const;
  double Current(int n, int period) const { return item_.GetSeriesValue(n, period, true); }
  // A missing value leaves no entry in the map, so callers may pass one without testing it first.
  void Put(int period, double value) {
    if (value != kMissingValue) row_.values[period] = value;
  }

  const CItem& item_;
  int index_;
  const ItemHierarchyQueries& hierarchy_;
  RowDef& row_;
  // Must stay declared before options_, whose initialiser already uses it; members are initialised
  // in order of declaration.
  const ItemDocumentContext& doc_;
  const _inivalex& options_;
};

// Values below 1000 show ModelPrecision significant digits; larger ones the project's
// precision.
std::string RowFiller::Format(double value) const {
  // The test uses the magnitude, so -1500 is treated like 1500. The clamp at 0 keeps a negative
  // count of decimals from reaching FormatFixed.
  const int decimals = std::abs(value) < 1000.0
                           ? std::max(0, DecimalsForSignificantDigits(value, options_.ModelPrecision))
                           : doc_.GetProjectPrecision();
  return FormatFixed(decimals, value);
}

bool RowFiller::FillDiagnostics() {
  // These settings come before the switch because kind 36 needs them too: it returns false below,
  // and FillPeriods then formats its text with nPrecision.
  row_.bVisible = true;
  row_.bVisible2 = true;
  row_.nPrecision = options_.AdvDiagsPrecision;
  row_.bShowLabels = options_.AdvDiagsShowLabels != 0;
  int d = 0;
  int seasonalD = 0;
  // Both values stay 0 for any other model and for an item without one.
  if (const auto* bj = dynamic_cast<const CModelBoxJ*>(item_.line.pModel.get())) {
    d = bj->d;
    seasonalD = bj->sd;
  }
  switch (row_.nKind) {
    case 38:
      row_.values = ComputeAutocorrelations(item_, {d, seasonalD, item_.GetPower()});
      row_.bShowLabels = true;
      return true;
    case 39:
      row_.values = ComputePartialAutocorrelations(item_, {d, seasonalD, item_.GetPower()});
      row_.bShowLabels = true;
      return true;
    case 37:
      // The keys here are lags 1 to 36, not periods, and lag 0 is left out. The array is indexed
      // by the lag itself, so it needs at least 37 elements.
      for (int lag = 1; lag <= kErrorAutocorrelationLags; ++lag) row_.values[lag] = item_.stat.eacf[lag];
      row_.bShowLabels = true;
      return true;
    // These two kinds get only the display settings above; no values are written for them here.
    case 42:
    case 43:
      return true;
    default:
      return false; // 36 goes on as a period row
  }
}

int RowFiller::FirstPeriod() const {
  const int kind = row_.nKind;
  // Kinds outside this list begin with the forecast, those in it with history. A kind 4 row of a
  // non-forecast item uses the item's own first forecast period even in a grouped project.
  if (!In(kind, {0, 1, 3, 6, 7, 14, 15, 16, 26, 31, 36, 40, 47, 48, 50, 51, 52})) {
    if (kind == 4 && NonForecastItem()) return FirstForecast();
    return GroupedOrDead() ? doc_.GetLastFittingPeriod() + 1 : FirstForecast();
  }
  int first = doc_.GetFirstHistoricPeriod();
  // Items with a derived forecast keep the document's first historic period. For the others,
  // fitted rows start where the fit does, and an item that cannot be forecast gets -1, which
  // FillPeriods takes as "nothing to fill".
  if (!hierarchy_.IsForecastDerived(index_)) {
    if (kind == 1 && row_.nIndex == 1)
      first = Forecastable() ? item_.GetOrigin() + item_.nFitOffset : -1;
    else if (In(kind, {1, 6, 7, 36}))
      first = Forecastable() ? FirstFitted() : -1;
  }
  // Skips leading gaps: if history starts at period 8 and has no value until 11, the row starts at
  // 11. When no period has a value, the start found above is kept.
  if (In(kind, {3, 14, 16, 47, 52})) {
    for (int p = std::max(first, item_.GetFirstHistoryPeriod(false)); p <= LastHistory(); ++p) {
      if (item_.GetHistoryValueWithMapped(p) != kMissingValue) return std::max(first, p);
    }
  }
  // Takes the first usable entry the iteration meets, which is the earliest as long as the map is
  // ordered by period.
  if (kind == 50) {
    for (const auto& [period, value] : item_.mappedHistory.Read()) {
      if (period >= first && value != kMissingValue) return period;
    }
  }
  return first;
}

// No value means that the item cannot show this kind at all, and Fill then returns false.
std::optional<int> RowFiller::LastPeriod() const {
  const int kind = row_.nKind;
  const int lastForecast = item_.GetLastForecastPeriod(true);
  if (kind == 0) return NonForecastItem() ? LastHistory() : doc_.GetLastDataPeriod();
  // Kind 0 has been handled above, so a non-forecast item without a forecast keeps just one more
  // kind here, 26.
  if (NonForecastItem()) {
    if (item_.HasForecast()) return lastForecast;
    if (kind == 26) return LastHistory();
    return std::nullopt;
  }
  if (In(kind, {4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 26, 31, 33, 34, 35, 41, 48, 49, 51, 52})) {
    // A negative discontinue period counts as none. With a last forecast period of 36, a stop at
    // 30 ends the row at 30, and a stop of -1 leaves it at 36.
    const int stop = hierarchy_.IsDiscontinued(index_) ? hierarchy_.GetDiscontinuePeriod(index_) : kUnbounded;
    const int cap = item_.HasForecast() ? lastForecast : LastHistory();
    return std::min(stop < 0 ? kUnbounded : stop, cap);
  }
  if (kind == 47 || kind == 50) return doc_.GetLastHistoricPeriod();
  if (In(kind, {1, 3, 6, 7, 16, 36, 40})) {
    // The item's own last fitted period: origin 10, offset 2 and length 24 end at 35, as both ends
    // count.
    if (!GroupedOrDead()) return item_.GetOrigin() + item_.nFitOffset + item_.nFitLength - 1;
    return doc_.GetLastFittingPeriod();
  }
  return lastForecast;
}

std::optional<RowRange> RowFiller::Range() const {
  const std::optional<int> last = LastPeriod();
  if (!last) return std::nullopt;
  RowRange range{FirstPeriod(), *last};
  if (row_.nKind == 0 && NonForecastItem()) range.first = item_.GetOrigin();
  // A weights helper can reach beyond the end LastPeriod chose, so the row runs to the last
  // forecast period even for a discontinued item.
  if (row_.nKind == 15 && item_.line.options.bWeights != 0 &&
      doc_.FindHelperItem(item_.line.options.szWeights))
    range.last = item_.GetLastForecastPeriod(true);
  // FillPeriods reads the analog at its own, unshifted periods. The range therefore has to reach
  // back to the analog's origin, or its early values would never be read.
  if (row_.nKind == 45 && ByAnalogy() != nullptr) {
    if (const CItem* analog = AnalogHelper()) {
      range.last = item_.GetLastForecastPeriod(true);
      range.first = std::min(range.first, analog->GetOrigin());
    }
  }
  return range;
}

// Writes the height of an event marker and its text. A comparison row (index 1) is filled only
// while the compare bar is visible.
void RowFiller::FillEvent(int period) {
  const bool comparing = row_.nIndex == 1;
  const auto& compared = item_.compareMaps.Read()[kCompareEvents];
  if (comparing && !doc_.IsCompareBarVisible()) return;
  const double code = item_.GetEventValue(period);
  const bool inCompared = comparing && compared.contains(period);
  // A comparison row still handles a period whose current code is 0 if the compared events contain
  // it.
  if (code == 0.0 && !inCompared) return;
  // The compared value comes first. Otherwise the marker sits on the adjusted forecast from the
  // first forecast period on, and on the history value before it.
  if (inCompared)
    Put(period, compared.at(period));
  else
    Put(period, period >= FirstForecast() ? Current(kSeriesAdjusted, period)
                                          : item_.GetHistoryValueWithMapped(period));

  const double index = item_.GetEventFactor(period);
  // Without a factor the marker keeps its value but gets no text.
  if (index == kMissingValue) return;
  std::string text;
  // Reached with code 0 when only the comparison has an event here, and also by tiny codes such as
  // 0.0000001.
  if (RoundToDecimals(code, 6) == 0.0) {
    text = Text(platform::kIdsNoEvents);
  } else if (const auto name = doc_.GetEventCodeName(code)) {
    // A known code with an empty name shows its number after the generic label, and so does an
    // unknown code below, with another number format.
    text =
        name->empty() ? Text(platform::kIdsEventCode) + " " + FormatNumberTrimZeros(code, 10, false) : *name;
  } else {
    text = Text(platform::kIdsEventCode) + " " + FormatNumberTrimmed(code);
  }
  row_.texts[period] = text + " " + Format(index);
}

// Must be called in rising period order, because runningTotal carries over from one call to the
// next. Kinds without a case, such as 31 and 32, write nothing here.
void RowFiller::FillForecastSide(int period, double& runningTotal) {
  const bool hasAdjusted = item_.HasSeriesValue(kSeriesAdjusted, period);
  switch (row_.nKind) {
    case 4:
      if (hasAdjusted) Put(period, Current(kSeriesAdjusted, period));
      break;
    case 10:
    case 11:
    case 12: {
      const int n = row_.nKind == 10   ? kSeriesOriginal
                    : row_.nKind == 11 ? kSeriesStatistical
                                       : kSeriesBaseline;
      if (item_.HasSeriesValue(n, period)) Put(period, Current(n, period));
      break;
    }
    case 13:
      if (item_.HasInheritedOverride(period)) Put(period, Current(kSeriesInheritedOverrides, period));
      break;
    case 8:
      if (item_.HasSeriesValue(kSeriesLowerOffset, period)) Put(period, item_.GetLowerLimit(period, true));
      break;
    case 9:
      if (item_.HasSeriesValue(kSeriesUpperOffset, period)) Put(period, item_.GetUpperLimit(period, true));
      break;
    case 33:
    case 34:
    case 35: {
      // A period without an adjusted value adds nothing to the total and gets no cell.
      if (!hasAdjusted) break;
      runningTotal += Current(kSeriesAdjusted, period);
      const double stock = item_.GetSafetyStockInUnits(period);
      // With forecasts of 10 and 12 and a stock of 5 in the second period, that period shows 22
      // for kind 33, 5 for kind 34 and 27 for kind 35.
      if (row_.nKind == 33) Put(period, runningTotal);
      if (row_.nKind == 34) Put(period, stock);
      if (row_.nKind == 35 && stock != kMissingValue) Put(period, runningTotal + stock);
      break;
    }
    case 17: {
      // In OverrideMode83 every row index reads the cells of row 5; otherwise index 1 reads row 4,
      // index 2 row 5 and so on.
      const int overrideRow = options_.OverrideMode83 != 0 ? 5 : row_.nIndex + 3;
      // If several cells match the row and period, the last one met wins, since Put overwrites.
      for (const auto& [key, cell] : item_.overrideCells.Read()) {
        if (cell.nRow == overrideRow && cell.nPeriod == period) Put(period, cell.dValue);
      }
      break;
    }
    case 41:
      if (hasAdjusted) {
        runningTotal += Current(kSeriesAdjusted, period);
        Put(period, runningTotal);
      }
      break;
    default:
      break;
  }
}

void RowFiller::FillPeriods(const RowRange& range) {
  const int kind = row_.nKind;
  double runningTotal = 0.0;
  // The cumulative forecast continues from total history: history of 100 and forecasts of 10 and
  // 12 show 110 and 122.
  if (kind == 41) runningTotal = item_.SumHistoryWithMapped();
  const CItem* weights =
      item_.line.options.bWeights != 0 ? doc_.FindHelperItem(item_.line.options.szWeights) : nullptr;
  const int start = item_.GetAnalysisStartPeriod(index_);
  const CItem* analog = AnalogHelper();
  const int analogShift = AnalogShift(analog);
  // The test on range.first turns the -1 of FirstPeriod into an empty row. Rising order matters
  // for the running totals.
  for (int p = range.first; p <= range.last && range.first >= 0; ++p) {
    const bool hasHistory = item_.HasSeriesValue(kSeriesHistory, p);
    switch (kind) {
      case 14:
        FillEvent(p);
        break;
      case 15:
        if (weights != nullptr && weights->HasSeriesValue(kSeriesHistory, p)) {
          const double w = weights->GetSeriesValue(kSeriesHistory, p, false);
          Put(p, w);
          row_.texts[p] = Text(platform::kIdsWordWeight) + " " + Format(w);
        }
        break;
      case 0:
        if (hasHistory) {
          Put(p, Current(kSeriesHistory, p));
          if (NonForecastItem()) {
            // In a non-forecast item the history value is read as an event code, so the cell shows
            // the event's name. Code 0 gets an empty text, and a code without a name gets none.
            const double code = Current(kSeriesHistory, p);
            if (const auto name = doc_.GetEventCodeName(code))
              row_.texts[p] = code == 0.0 ? std::string() : *name;
          }
        }
        break;
      case 1:
        if (row_.nIndex == 1) {
          if (const auto found = item_.compareMaps.Read()[kCompareFitted].find(p);
              found != item_.compareMaps.Read()[kCompareFitted].end())
            Put(p, found->second);
        } else if (item_.HasForecastValueAt(p)) {
          Put(p, item_.GetForecastValueAt(p));
        }
        break;
      case 3:
        if (p < start) break;
        // The corrected value goes before the item's own history, and it is used even where the
        // item has no history at this period.
        if (hierarchy_.IsOutlierCorrectedAt(index_, p) || hierarchy_.IsOutlierFlaggedAt(index_, p))
          Put(p, hierarchy_.GetCorrectedHistoryValue(index_, p));
        else if (hasHistory)
          Put(p, Current(kSeriesHistory, p));
        break;
      case 6:
      case 7: {
        const int n = kind == 6 ? kSeriesLowerOffset : kSeriesUpperOffset;
        if (p >= start && item_.HasSeriesValue(n, p))
          Put(p, kind == 6 ? item_.GetLowerLimit(p, true) : item_.GetUpperLimit(p, true));
        break;
      }
      case 16:
        // Index 1 shows the outliers of the comparison; the other rows need document state 3 or
        // higher and an outlier source, and mark the actual value.
        if (row_.nIndex == 1) {
          const auto& compared = item_.compareMaps.Read()[kCompareOutliers];
          if (doc_.IsCompareBarVisible() && compared.contains(p)) {
            Put(p, compared.at(p));
            row_.texts[p] = "Outlier - Comparison " + FormatFixed(doc_.GetProjectPrecision(), compared.at(p));
          }
        } else if (doc_.GetDocumentState() >= 3 &&
                   (doc_.GetOutlierMode() != 0 || hierarchy_.HasOutlierLogic()) &&
                   hierarchy_.HasOutlierAt(index_, p)) {
          const double actual = item_.GetHistoryValueWithMapped(p);
          Put(p, actual);
          row_.texts[p] = Text(platform::kIdsWordOutlier) + " " + Format(actual);
        }
        break;
      case 36:
        // The error is actual minus adjusted: 120 against 100 gives 20. Both series must have the
        // period.
        if (hasHistory && item_.HasSeriesValue(kSeriesAdjusted, p)) {
          const double actual = Current(kSeriesHistory, p);
          const double error = actual - Current(kSeriesAdjusted, p);
          Put(p, error);
          row_.texts[p] = Text(platform::kIdsWordActual) + " " + FormatFixed(row_.nPrecision, actual) +
                          "\r\n" + row_.label + " " + FormatFixed(row_.nPrecision, error);
        }
        break;
      case 40:
        if (hasHistory) {
          runningTotal += Current(kSeriesHistory, p);
          Put(p, runningTotal);
        }
        break;
      case 45:
        if (analog != nullptr && analog->HasSeriesValue(kSeriesHistory, p)) {
          const double value = analog->GetSeriesValue(kSeriesHistory, p, false);
          // The value is read at p but stored at the shifted period, so cells can land outside the
          // range being walked.
          Put(p + analogShift, value);
          row_.texts[p + analogShift] = Text(platform::kIdsWordAnalog) + " " + Format(value);
        }
        break;
      case 47:
        Put(p, item_.GetHistoryValueWithMapped(p));
        break;
      case 50:
        if (const auto found = item_.mappedHistory.Read().find(p); found != item_.mappedHistory.Read().end())
          Put(p, found->second);
        break;
      case 26:
        // History wins; the adjusted series only fills periods that have none.
        if (hasHistory)
          Put(p, Current(kSeriesHistory, p));
        else if (item_.HasSeriesValue(kSeriesAdjusted, p))
          Put(p, Current(kSeriesAdjusted, p));
        break;
      case 51:
        if (item_.HasSeriesValue(kSeriesAdjusted, p)) Put(p, Current(kSeriesAdjusted, p));
        break;
      case 52: {
        // Like kind 26, but a mapped history value also counts as history.
        const double value = item_.GetHistoryValueWithMapped(p);
        if (value != kMissingValue)
          Put(p, value);
        else if (item_.HasSeriesValue(kSeriesAdjusted, p))
          Put(p, Current(kSeriesAdjusted, p));
        break;
      }
      default:
        // The kinds left over live on the forecast side only, so earlier periods of the range are
        // passed over.
        if (p >= FirstForecast()) FillForecastSide(p, runningTotal);
        break;
    }
  }
}

// Replaces the row's values as a whole, so it has to run after FillPeriods. An item without
// history is left untouched.
void RowFiller::FillDecomposition(const RowRange& range) {
  if (item_.GetHistoryCount(false) <= 0) return;
  // The forecast runs on a copy because this item is const and must keep its results.
  CItem copy(item_, true);
  PeriodMap levelTrend;
  PeriodMap seasonal;
  PeriodMap irregular;
  PeriodMap event;
  ForecastExSmReference(copy, index_, doc_.GetHoldout(), levelTrend, seasonal, irregular, event, true);
  if (row_.nKind == 32) {
    row_.values = irregular;
    return;
  }
  row_.values = levelTrend;
  // With both a component model and its stored definition, the level path of that model replaces
  // the level trend set above.
  const CompModelDef* stored = item_.GetComponentModelDef();
  if (item_.GetComponentModel() == nullptr || stored == nullptr) return;
  CItem component(item_, true);
  CompModelDef def = *stored;
  stdstat stats;
  exsm smoothing;
  smstate state;
  ComponentModelOutputs outputs;
  PeriodMap path;
  // The outputs hold a pointer to this local map, so it must live until the forecast has returned.
  outputs.levelPath = &path;
  ComponentRun run;
  run.itemIndex = index_;
  run.holdout = doc_.GetHoldout();
  ForecastComponentModel(component, run, def, stats, smoothing, state, outputs);
  row_.values = path;
  // Cuts the path after range.last and keeps that period itself: with a last period of 36, entries
  // from 37 on go. The start is not trimmed.
  row_.values.erase(row_.values.upper_bound(range.last), row_.values.end());
}

// The order of the tests matters: stored comparison rows and diagnostics must leave before a
// period range is asked for.
bool RowFiller::Fill() {
  const int kind = row_.nKind;
  if (kind == 49) {
    // A name without stored values still counts as handled; the row's values then stay as they
    // were.
    if (const auto found = item_.comparisonRows.Read().find(row_.name);
        found != item_.comparisonRows.Read().end())
      row_.values = found->second;
    return true;
  }
  // Kind 36 is the one for which FillDiagnostics returns false, so it goes on as a period row with
  // its settings in place.
  if (In(kind, {36, 37, 38, 39, 42, 43}) && FillDiagnostics()) return true;
  // Nothing is filled here for these kinds; the result only tells whether the item is a
  // non-forecast one.
  if (IsHierarchyKind(kind)) return NonForecastItem();
  const std::optional<RowRange> range = Range();
  if (!range) return false;
  FillPeriods(*range);
  if (kind == 31 || kind == 32) FillDecomposition(*range);
  return true;
}

} // namespace

bool CItem::FillRowValues(int itemIndex, const ItemHierarchyQueries& hierarchy, RowDef& row) const {
  return RowFiller(*this, itemIndex, hierarchy, row).Fill();
}

} // namespace vantrel
