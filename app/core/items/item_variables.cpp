// Item formula variables of the item's own series, period totals, lead-time quantities,
// fit statistics and Croston model, and of its history at offsets and years back.
#include <optional>
#include <string>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// The modes choose how BindSeriesVariable gets a value once series n is known to have one at the
// period; this one reads the series itself.
constexpr int kModeSeries = 0;
constexpr int kModeLeadTimeDemand = 1;
// BindSeriesVariable has no branch for this mode, so the safety stock series is read like any
// other series.
constexpr int kModeSafetyStock = 2;
constexpr int kModeForecastPlusSafety = 3;
// Passed in place of a series number: being negative, it leads BindSeriesVariable to the keywords
// computed over periods, such as YTD.
constexpr int kPeriodKeywords = -1;

// "{label}" upper-cased of a string of the row labels.
std::string RowAlias(int stringId) {
  return MakeFormulaReference(platform::GetResourceString(stringId), true);
}

// A stored value times a factor; either missing makes the product missing.
double Scaled(double value, double factor) {
  return value == kMissingValue || factor == kMissingValue ? kMissingValue : value * factor;
}

// Names the formula does not refer to are skipped. A missing value is handed on as it is, so the
// name is still set.
void BindScalar(const ItemFormulaScope& scope, const std::string& keyword, double value) {
  if (scope.references.contains(keyword)) scope.engine.SetVariable(keyword, FormulaValue(value));
}

// The kinds of history references, in the order they are tried.
enum class HistoryKind { History, ForecastOrHistory, StatOrHistory, BaselineOrHistory, WithMapped };

// Year to go: each period of the year from `period` on gives its history, else its adjusted
// forecast, in current units; the first missing term makes the total missing.
double SumYearToGo(const CItem& item, int period) {
  // Periods below 1 lie before the calendar and would make the remainder in the year-end formula
  // negative.
  if (!item.HasCompleteCalendar() || period < 1) return 0.0;
  const int units = item.pDoc->GetCurrentUnitsIndex();
  // Periods count from 1 at the start of a year: with 12 a year, period 17 is the fifth of its
  // year, the year starts at 13 and `last` is 24.
  const int last = period - (period - 1) % item.nPpy + item.nPpy - 1;
  double total = 0.0;
  for (int at = period; at <= last; ++at) {
    double stored = 0.0;
    if (item.HasSeriesValue(kSeriesHistory, at)) {
      stored = item.GetSeriesValue(kSeriesHistory, at, false);
    } else if (item.HasSeriesValue(kSeriesAdjusted, at)) {
      stored = item.GetSeriesValue(kSeriesAdjusted, at, false);
    } else {
      // A period with neither series adds nothing, whereas a missing factor below ends the whole
      // sum.
      continue;
    }
    const double term = Scaled(stored, item.GetUnitFactor(units, at));
    if (term == kMissingValue) return kMissingValue;
    total += term;
  }
  return total;
}

// (v(p) - v(p - one year)) / v(p - one year) of history-or-adjusted forecast in units.
double YearOverYear(const CItem& item, int period) {
  // One year back is nPpy periods: 30 compares with 18 when there are 12 a year.
  const int before = period - item.nPpy;
  if (!item.HasHistoryOrSeriesValue(kSeriesAdjusted, period) ||
      !item.HasHistoryOrSeriesValue(kSeriesAdjusted, before))
    return kMissingValue;
  const double now = item.GetHistoryOrSeriesValue(kSeriesAdjusted, period, true);
  const double then = item.GetHistoryOrSeriesValue(kSeriesAdjusted, before, true);
  // The earlier value is the divisor, so 0 has no answer; a factor of 0 from sparse conversion can
  // produce that 0 as well. With 120 now and 100 then the result is 0.2.
  if (then == 0.0 || then == kMissingValue || now == kMissingValue) return kMissingValue;
  return (now - then) / then;
}

} // namespace

// Falls back to the neutral context when the item has no document or the document has no context,
// so callers get a reference without testing for null.
ItemFormulaContext& CItem::FormulaContext() const {
  ItemFormulaContext* context = pDoc != nullptr ? pDoc->GetFormulaContext() : nullptr;
  return context != nullptr ? *context : NeutralFormulaContext();
}

// Tries the keyword at each offset of the scope and sets those the formula refers to. A name left
// unset is one whose period lies before `start` or has no value. The result counts series values
// and not the period keywords; BindItemVariables ignores it and measures the growth of the
// engine's variables.
int CItem::BindSeriesVariable(const ItemFormulaScope& scope, const std::string& keyword, int n,
                              int mode) const {
  const int origin = pDoc->GetLastFittingPeriod() + 1;
  // FITST may reach back into history: with a last fitting period of 36 and 12 override history
  // periods it starts at 25, where the other names start at the first forecast period.
  const int start = platform::EqualsNoCase(keyword, "FITST") ? origin - Options().OverrideHistPeriods
                                                             : GetFirstForecastPeriod();
  const int units = pDoc->GetCurrentUnitsIndex();
  int bound = 0;
  for (const int offset : scope.offsets) {
    const std::string key = MakeOffsetReference(keyword, offset);
    if (!scope.references.contains(key)) continue;
    const int at = scope.period + offset;
    if (n >= 0) {
      if (at < start || !HasSeriesValue(n, at)) continue;
      double value = 0.0;
      // The limits are chosen by series number before the mode is looked at, and come from the
      // limit methods, not from the offset series directly.
      if (n == kSeriesLowerOffset) {
        value = GetLowerLimit(at, true);
      } else if (n == kSeriesUpperOffset) {
        value = GetUpperLimit(at, true);
      } else if (mode == kModeLeadTimeDemand) {
        // Here and for the reorder quantity, series n serves only to tell whether the period has a
        // value; the number itself comes from another method.
        value = SumAdjustedForecast(at);
      } else if (mode == kModeForecastPlusSafety) {
        value = GetForecastPlusSafetyStock(at);
      } else {
        GetSeriesValueInUnits(value, n, at, true, units);
      }
      scope.engine.SetVariable(key, FormulaValue(value));
      ++bound;
      continue;
    }
    // Keywords over periods skip the tests on `start` and on a stored value, so each referenced
    // offset gets a variable, even if its value is missing.
    if (platform::EqualsNoCase(keyword, "YTD")) {
      scope.engine.SetVariable(key, FormulaValue(SumYearOfPeriod(kSeriesAdjusted, at)));
    } else if (platform::EqualsNoCase(keyword, "QTD")) {
      scope.engine.SetVariable(key, FormulaValue(SumQuarterToPeriod(kSeriesAdjusted, at)));
    } else if (platform::EqualsNoCase(keyword, "YTG")) {
      scope.engine.SetVariable(key, FormulaValue(SumYearToGo(*this, at)));
    } else if (platform::EqualsNoCase(keyword, "YOY")) {
      scope.engine.SetVariable(key, FormulaValue(YearOverYear(*this, at)));
    } else if (platform::EqualsNoCase(keyword, "CONV")) {
      // Every offset reads the factor of the period itself, as formulas always have.
      scope.engine.SetVariable(key,
                               FormulaContext().GetConversionFactor(scope.itemIndex, scope.period, units));
    }
  }
  return bound;
}

// Binds the names in groups, each with its own condition: statistical and baseline names without
// one, forecast names with `withForecast`, limits and safety stock for defined end items or on
// request, and fit statistics by hierarchy.
int CItem::BindItemVariables(const ItemFormulaScope& scope, bool withForecast, bool withLimits) const {
  const std::size_t before = scope.engine.Variables().size();
  const ItemFormulaContext& context = FormulaContext();
  const bool limits = IsDefinedEndItem() || withLimits;
  const int sinceForecast = scope.period - GetFirstForecastPeriod();
  // The lead-time names without _ALL exist for periods inside the horizon: a first forecast period
  // of 37 and a horizon of 12 allow 37 to 48.
  const bool inLeadTime = HasCompleteCalendar() && sinceForecast >= 0 && sinceForecast < GetHorizon();
  const auto bindSeries = [&](const std::string& keyword, int n, int mode) {
    BindSeriesVariable(scope, keyword, n, mode);
  };

  // Most series are bound twice, under a fixed keyword and under the label of their row, so a
  // formula may use either name.
  bindSeries("FITST", kSeriesStatistical, kModeSeries);
  bindSeries("STAT", kSeriesStatistical, kModeSeries);
  bindSeries(RowAlias(platform::kIdsRowStatForecast), kSeriesStatistical, kModeSeries);
  bindSeries("BASE", kSeriesBaseline, kModeSeries);
  bindSeries(RowAlias(platform::kIdsRowBaseline), kSeriesBaseline, kModeSeries);
  bindSeries("INHER", kSeriesInheritedOverrides, kModeSeries);
  if (Options().OverrideMode83 != 0)
    bindSeries(RowAlias(platform::kIdsRowSingleOverride), kSeriesAdjusted, kModeSeries);
  if (pDoc->DebugKeys()) bindSeries("ORIG", kSeriesOriginal, kModeSeries);
  BindScalar(scope, "LEADTIME", GetLeadTime());
  if (withForecast) {
    bindSeries("FORECAST", kSeriesAdjusted, kModeSeries);
    bindSeries(RowAlias(platform::kIdsRowForecast), kSeriesAdjusted, kModeSeries);
    if (limits) {
      bindSeries("LOWER", kSeriesLowerOffset, kModeSeries);
      bindSeries(RowAlias(platform::kIdsRowLower), kSeriesLowerOffset, kModeSeries);
      bindSeries("UPPER", kSeriesUpperOffset, kModeSeries);
      bindSeries(RowAlias(platform::kIdsRowUpper), kSeriesUpperOffset, kModeSeries);
    }
    // The _ALL names follow the offsets of the scope, while DDLT, SAFETY, CCL and REORDER below
    // are single values for the lead time. Since the safety stock series is the presence test,
    // DDLT_ALL too needs a safety stock value at its period.
    bindSeries("DDLT_ALL", kSeriesSafetyStock, kModeLeadTimeDemand);
    if (limits) {
      bindSeries("SAFETY_ALL", kSeriesSafetyStock, kModeSafetyStock);
      bindSeries("CCL_ALL", kSeriesSafetyStock, kModeSafetyStock);
      bindSeries("REORDER_ALL", kSeriesSafetyStock, kModeForecastPlusSafety);
    }
    if (inLeadTime) {
      BindScalar(scope, "DDLT", GetLeadTimeDemand());
      if (limits) {
        const double safety = GetSafetyStockAtLeadTime();
        BindScalar(scope, "SAFETY", safety);
        BindScalar(scope, "CCL", safety);
        const double demand = GetLeadTimeDemand();
        // The missing marker is an ordinary number, so it must be tested before adding. A safety
        // stock of 20 and a demand of 80 give 100.
        BindScalar(scope, "REORDER",
                   safety == kMissingValue || demand == kMissingValue ? kMissingValue : safety + demand);
      }
    }
    for (const char* keyword : {"YTD", "QTD", "YTG", "YOY", "CONV"}) {
      // The names without offsets are checked first, so a keyword the formula does not use costs
      // no pass over the offsets.
      if (scope.baseNames.contains(keyword)) bindSeries(keyword, kPeriodKeywords, kModeSeries);
    }
  }
  // These statistics belong to the item's own fit and do not depend on `withForecast`.
  if (context.UsesDefaultHierarchy() || IsDefinedEndItem()) {
    BindScalar(scope, "MEAN", stat.ymean);
    BindScalar(scope, "SDEV", stat.ysdev);
    BindScalar(scope, "MAD", stat.mad);
    BindScalar(scope, "RMSE", stat.rawerr);
    BindScalar(scope, "BIC", stat.bic);
    BindScalar(scope, "MAPE", stat.mape);
    BindScalar(scope, "SMAPE", stat.smape);
    // The cast gives null for an item without a model as well as for another kind of model; the
    // two names then stay unset.
    if (const auto* croston = dynamic_cast<const CModelCroston*>(line.pModel.get())) {
      BindScalar(scope, "MOD_MOS", croston->dMeanX);
      BindScalar(scope, "MOD_MOI", croston->dMeanT);
    }
  }
  return static_cast<int>(scope.engine.Variables().size() - before);
}

// Walks the references of the formula, not the offsets, and works out from each name which kind of
// history and which period it means. Names that match nothing are left alone, and the result
// counts the variables set here.
int CItem::BindHistoryVariables(const ItemFormulaScope& scope, bool withForecastHistory) const {
  const int units = pDoc->GetCurrentUnitsIndex();
  const std::string mappedCode = FormulaContext().GetBracedCode(kRowKindMappedHistory);
  const std::pair<const char*, HistoryKind> keywords[] = {{"HIST", HistoryKind::History},
                                                          {"HISTFC", HistoryKind::ForecastOrHistory},
                                                          {"HISTST", HistoryKind::StatOrHistory},
                                                          {"HISTBL", HistoryKind::BaselineOrHistory},
                                                          {"FCHIST", HistoryKind::WithMapped}};
  int bound = 0;
  for (const std::string& reference : scope.references) {
    HistoryKind kind = HistoryKind::History;
    int target = 0;
    const int yearsBack = ParseNumberedName("HIST", reference);
    // A number of 2 at period 30 with 12 periods a year reads period 6. A parsed 0 falls through
    // to the names with offsets.
    if (yearsBack != static_cast<int>(kMissingValue) && yearsBack != 0) {
      target = scope.period - yearsBack * nPpy;
    } else {
      if (reference.size() < 4) continue;
      int offset = static_cast<int>(kMissingValue);
      for (const auto& [keyword, keywordKind] : keywords) {
        offset = ParseLaggedReference(reference, keyword);
        kind = keywordKind;
        // The first keyword that parses wins, and leaving the loop at once keeps `kind` paired
        // with its offset.
        if (offset != static_cast<int>(kMissingValue)) break;
      }
      // The code of the mapped history row is a second name for FCHIST; an empty code is not
      // tried.
      if (offset == static_cast<int>(kMissingValue) && !mappedCode.empty()) {
        offset = ParseLaggedReference(reference, mappedCode);
        kind = HistoryKind::WithMapped;
      }
      if (offset == static_cast<int>(kMissingValue)) continue;
      target = scope.period + offset;
    }
    const bool forecastKind = kind == HistoryKind::ForecastOrHistory || kind == HistoryKind::StatOrHistory ||
                              kind == HistoryKind::BaselineOrHistory;
    // Names that fall back to a forecast are left unset unless the caller allows them, even where
    // the period has history.
    if (forecastKind && !withForecastHistory) continue;
    // An offset that leaves the calendar names no period: the name stays unknown (ERR).
    if (target < 1) continue;

    // The value read from the item (none: an empty position, which reads as 0).
    std::optional<double> read;
    // History wins for every kind; the forecast series fill in where it has no value.
    if (HasSeriesValue(kSeriesHistory, target)) {
      read = GetSeriesValue(kSeriesHistory, target, false);
    } else if (forecastKind) {
      const int n = kind == HistoryKind::ForecastOrHistory ? kSeriesAdjusted
                    : kind == HistoryKind::StatOrHistory   ? kSeriesStatistical
                                                           : kSeriesBaseline;
      if (HasSeriesValue(n, target)) read = GetSeriesValue(n, target, false);
    }
    double value = 0.0;
    // An empty position stays 0 without asking for a factor, so a missing factor leaves a name
    // unset only when a value was read.
    if (read) {
      value = *read;
      if (units > 0) {
        const double factor = GetUnitFactor(units, target);
        if (factor == kMissingValue) continue;
        value = Scaled(value, factor);
      }
    }
    // Mapped history is added as stored, after the item's own value was converted: 100 at a factor
    // of 0.5 plus a mapped 8 gives 58. Without own history the mapped value stands alone.
    if (kind == HistoryKind::WithMapped) {
      const auto mapped = mappedHistory.Read().find(target);
      if (mapped != mappedHistory.Read().end()) {
        if (value == kMissingValue || mapped->second == kMissingValue) continue;
        value += mapped->second;
      }
    }
    if (value == kMissingValue) continue;
    scope.engine.SetVariable(reference, FormulaValue::Plain(value));
    ++bound;
  }
  return bound;
}

} // namespace vantrel
