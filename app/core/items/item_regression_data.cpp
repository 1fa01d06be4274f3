// Dynamic-regression term data, the engine's regressor tables, the estimation window and the
// data columns the diagnostics regress.

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/item_regression.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_data.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/year_index.h"
#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr int kKindRowSeries = 12;

// Sets the all-zero and constant flags from the values in [first, last].
void SetDataFlags(DynRegrTermSpec& term, const PeriodMap& data, int first, int last) {
  // Presence is judged on the whole map, the other two flags on the window alone. Data lying
  // wholly outside the window is therefore present, yet counts as all zero and constant.
  term.bNoData = data.empty() ? 1 : 0;
  bool allZero = true;
  bool constant = true;
  bool any = false;
  double value = 0.0;
  for (auto it = data.lower_bound(first); it != data.end() && it->first <= last; ++it) {
    if (it->second != 0.0) allZero = false;
    // Comparing neighbours is enough: 3, 3, 5 fails at the 5, and a single value passes as
    // constant.
    if (any && it->second != value) constant = false;
    value = it->second;
    any = true;
  }
  term.bAllZero = allZero ? 1 : 0;
  term.bConstant = constant ? 1 : 0;
}

// The 0/1 values of an event dummy over [first, last]; false when the term is none.
bool FillEventDummy(const DynRegrTermSpec& term, int periodsPerYear, int first, int last, PeriodMap& out) {
  const std::string text = FormatRegressionTerm(term);
  int n = 0;
  int year = 0;
  int period = 0;
  if (ParseKeywordNumber("_PERIOD", text, n)) {
    for (int p = first; p <= last; ++p) {
      const int position = PeriodOfYear(periodsPerYear, p);
      out[p] = position == n ? 1.0 : 0.0;
    }
    return true;
  }
  // The step form is tried only when the spike form does not parse, so past the return below,
  // spike alone tells which of the two was read.
  const bool spike = ParseKeywordYearPeriod("_SPIKE", text, year, period);
  if (!spike && !ParseKeywordYearPeriod("_STEP", text, year, period)) return false;
  // With 12 periods a year, a parsed year of 3 and period of 4 give 40. A spike is then 1 at 40
  // alone, a step is 1 from 40 on.
  const int at = year * periodsPerYear + period;
  for (int p = first; p <= last; ++p) out[p] = spike ? (p == at ? 1.0 : 0.0) : (p >= at ? 1.0 : 0.0);
  return true;
}

// A series of kind 12 over [first, last] with the values (0 where the map has none).
std::unique_ptr<CItem> MakeRowSeries(ItemDocumentContext* doc, const std::string& name, int first, int last,
                                     int periodsPerYear, int periodsPerCycle, const PeriodMap& values) {
  auto series = std::make_unique<CItem>(doc);
  series->SetLineText(name, true);
  series->line.nKind = kKindRowSeries;
  series->nPpy = periodsPerYear;
  series->nPpc = periodsPerCycle;
  series->nY1 = YearIndexOfPeriod(periodsPerYear, first);
  series->nP1 = PeriodOfYear(periodsPerYear, first);
  // Periods 10 to 12 give a count of 3 with period 10 in slot 0. When last lies before first the
  // count is 0 and the copy loop does not run.
  const int count = std::max(0, last - first + 1);
  CVariable& history = *series->series[kSeriesHistory];
  history.EnsureSize(count);
  history.m_nCount = count;
  for (int p = first; p <= last; ++p) {
    const auto found = values.find(p);
    history.GetData()[p - first] = found == values.end() ? 0.0 : found->second;
  }
  return series;
}

} // namespace

// Terms that need no entry in termData. Event dummies are not among them: they go through the
// lookup in LoadRegressionTermData like named variables.
bool IsBuiltInRegressionTerm(const DynRegrTermSpec& term) {
  return term.IsAutoTerm() || term.IsDependentTerm() || term.IsConstTerm() || term.IsTrendTerm();
}

// FillRegressionSpec, GetRegressionWindow and BuildRegressionColumns all select terms through this
// test, which keeps their counts and columns in step. It reads bAllZero, so the flags must be
// loaded first.
bool IsUsedRegressionTerm(const DynRegrTermSpec& term) {
  return term.bActive != 0 && (IsBuiltInRegressionTerm(term) || !term.bAllZero);
}

// BuildRegressionColumns shifts its rows by this lag, so that the longest dependent lag still
// reads from the analysis start and not from before it.
int LargestDependentLag(const DynRegrModelDef& def) {
  int lag = 0;
  for (const DynRegrTermSpec& term : def.terms) {
    if (IsUsedRegressionTerm(term) && term.IsDependentTerm()) lag = std::max(lag, term.nLag);
  }
  return lag;
}

// The hierarchy's start wins when it is not negative. A negative index, or a document without a
// hierarchy, leads to the item's own fit start.
int CItem::GetAnalysisStartPeriod(int itemIndex) const {
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  if (itemIndex >= 0 && hierarchy != nullptr) {
    const int start = hierarchy->GetStartPeriod(itemIndex);
    if (start >= 0) return start;
  }
  return GetFitStartPeriod();
}

// Rebuilds the term data and flags for the window. The sources are tried in a fixed order, helper
// item, event dummy, then the item's explanatory row, and the first that knows the name wins. Data
// is stored by name, so two lags of one variable share an entry.
DynRegrModelDef& LoadRegressionTermData(const CItem& item, DynRegrModelDef& def, int first, int last) {
  def.termData.clear();
  const ItemDocumentContext& doc = *item.pDoc;
  for (DynRegrTermSpec& term : def.terms) {
    // A name that no source knows keeps this flag and gets no entry in termData.
    term.bNoData = 1;
    term.bAllZero = 0;
    term.bConstant = 0;
    if (IsBuiltInRegressionTerm(term)) {
      term.bNoData = 0;
      term.bConstant = term.IsConstTerm() ? 1 : 0;
      continue;
    }
    PeriodMap data;
    if (const CItem* helper = doc.FindHelperItem(term.szName)) {
      if (def.AutoExtend)
        helper->CopyHistoryAndForecastToMap(data);
      else
        helper->CopyHistoryToMap(data, 1.0);
      // The flags must be taken before the move below, which hands the map's contents over.
      SetDataFlags(term, data, first, last);
      def.termData[term.szName] = std::move(data);
      continue;
    }
    if (FillEventDummy(term, item.nPpy, first, last, data)) {
      term.bNoData = 0;
      def.termData[term.szName] = std::move(data);
      continue;
    }
    const int row = doc.FindExplanatoryRowIndex(term.szName);
    if (row >= 0 && item.explanatoryRows.Read().contains(row)) {
      data = item.explanatoryRows.Read().at(row);
      SetDataFlags(term, data, first, last);
      def.termData[term.szName] = std::move(data);
    }
  }
  return def;
}

// Turns the used terms into engine slots, with error lags in the rho table and the rest in the
// beta table. It reads bConstant and bAllZero, so it belongs after LoadRegressionTermData. The
// counts are reset first because the loop appends; without that a second call would add the terms
// twice.
void FillRegressionSpec(CModelDynRegr& model, const DynRegrModelDef& def) {
  model.nBeta = 0;
  model.nRho = 0;
  model.nMaxLagRho = 0;
  model.bHasConst = 0;
  model.nLeftOut = 0;
  int position = 0;
  for (const DynRegrTermSpec& term : def.terms) {
    // Positions count from 1 and include the terms left out. If the second of three regressors is
    // unused, slots 0 and 1 hold positions 1 and 3.
    ++position;
    if (!IsUsedRegressionTerm(term)) {
      ++model.nLeftOut;
      continue;
    }
    if (term.IsAutoTerm()) {
      if (model.nRho >= kMaxRhoTerms) continue;
      model.iLagRho[model.nRho++] = term.nLag;
      // GetModelStartupPeriods adds this maximum to the largest dependent lag.
      model.nMaxLagRho = std::max(model.nMaxLagRho, term.nLag);
      continue;
    }
    if (model.nBeta >= kMaxRegressors) continue;
    const int slot = model.nBeta++;
    model.termPositions[static_cast<std::size_t>(slot)] = position;
    model.bEndo[slot] = 0;
    model.iEndoLag[slot] = 0;
    // A series that is constant over the window acts as an intercept, so it sets the flag too, but
    // it still occupies its slot.
    if (term.IsConstTerm() || term.bConstant) {
      model.bHasConst = 1;
    } else if (term.IsDependentTerm()) {
      model.bEndo[slot] = 1;
      model.iEndoLag[slot] = term.nLag;
    }
  }
  model.bHasRegressors = model.nBeta > 0;
}

// Finds the first period at which the terms have data, then the row counts that follow from it. It
// takes nRho and nBeta from the model, so FillRegressionSpec must run before it. It also writes to
// the model, setting bHasConst.
RegressionWindow GetRegressionWindow(const CItem& item, int itemIndex, const DynRegrModelDef& def,
                                     CModelDynRegr& model) {
  RegressionWindow window;
  const int start = item.GetAnalysisStartPeriod(itemIndex);
  int s = start;
  for (const DynRegrTermSpec& term : def.terms) {
    if (!IsUsedRegressionTerm(term)) continue;
    if (term.IsAutoTerm()) {
      window.maxRhoLag = std::max(window.maxRhoLag, term.nLag);
      continue;
    }
    if (term.IsConstTerm() || term.bConstant) model.bHasConst = 1;
    if (term.IsConstTerm()) continue;
    if (term.IsDependentTerm()) {
      // With an analysis start of 10, a dependent lag of 2 moves the window to 12. The start only
      // ever moves later.
      s = std::max(s, start + term.nLag);
    } else if (const CItem* helper = item.pDoc->FindHelperItem(term.szName)) {
      s = std::max(s, helper->GetOrigin() + term.nLag);
    } else if (term.IsTrendTerm() || term.IsEventDummyTerm()) {
      s = std::max(s, start);
    } else if (const auto data = def.termData.find(term.szName);
               data != def.termData.end() && !data->second.empty()) {
      s = std::max(s, data->second.begin()->first);
    }
  }
  const int holdout = item.pDoc->GetHoldout();
  // Both ends count: history to 60, a holdout of 6 and a start of 13 leave periods 13 to 54, which
  // is 60 + 1 - 6 - 13 = 42 rows. A late start can make this zero or negative.
  window.rows = item.GetLastPeriod(false) + 1 - holdout - s;
  window.rowsWithHorizon = window.rows + item.GetHorizon();
  window.start = s;
  // The extra column is the dependent series, which BuildRegressionColumns puts in column 0.
  window.columns = model.nRho + model.nBeta + 1;
  // Leaves room for the horizon or the holdout after the fit rows, whichever is longer.
  window.capacity = std::max(window.rows + item.GetHorizon(), window.rows + holdout);
  return window;
}

void GetRegressorColumn(const CItem& item, int itemIndex, int maxDependentLag, std::vector<double>& column,
                        const CItem& source, int lag, int firstRow, int endRow, double power) {
  const int s0 = item.GetAnalysisStartPeriod(itemIndex);
  // The column grows but never shrinks. A negative endRow is raised to 0 before the cast, which
  // would otherwise turn it into a huge size.
  if (column.size() < static_cast<std::size_t>(std::max(endRow, 0)))
    column.resize(static_cast<std::size_t>(endRow), 0.0);
  const int lastHistory = source.GetLastPeriod(false);
  for (int r = std::max(firstRow, 0); r < endRow; ++r) {
    // With a start of 10 and a largest dependent lag of 3, row 0 stands for period 13: lag 1 reads
    // period 12 and lag 3 reads period 10.
    const int t = s0 + maxDependentLag + r - lag;
    double value = 0.0;
    if (source.HasCompleteCalendar()) {
      // Up to the last history period only history is read, and after it only the adjusted
      // forecast. A period with neither stays 0.
      if (t >= source.GetOrigin() && t <= lastHistory && source.HasSeriesValue(kSeriesHistory, t))
        value = source.GetSeriesValue(kSeriesHistory, t, true);
      else if (t > lastHistory && source.HasSeriesValue(kSeriesAdjusted, t))
        value = source.GetSeriesValue(kSeriesAdjusted, t, true);
    }
    if (power != 1.0) value = bcxf(&value, &power);
    column[static_cast<std::size_t>(r)] = value;
  }
}

bool BuildRegressionColumns(CItem& item, int itemIndex, const CModelDynRegr& model, DynRegrModelDef& def,
                            RegressionMatrix& columns, int dependentRows, int termRows) {
  // Cleared first so that the result at the end reflects errors raised during this call and not
  // earlier ones.
  ClearStatError();
  const auto rows = static_cast<std::size_t>(std::max({dependentRows, termRows, 0}));
  const int maxLag = LargestDependentLag(def);
  // Space for the error lags is included, although the loop below skips those terms.
  columns.assign(static_cast<std::size_t>(model.nBeta + model.nRho + 1), std::vector<double>(rows, 0.0));
  GetRegressorColumn(item, itemIndex, maxLag, columns[0], item, 0, 0, dependentRows, item.GetPower());

  // The deterministic series behind "_CONST" (1), "_TREND" (period / PPY) and the dummies.
  const int start = item.GetAnalysisStartPeriod(itemIndex);
  const int last = item.GetLastPeriod(true);
  std::unique_ptr<CItem> constant;
  std::unique_ptr<CItem> trend;
  // These vectors own the generated series; source is a bare pointer, so its owner must live until
  // the column has been copied.
  std::vector<std::unique_ptr<CItem>> dummies;
  std::size_t next = 1;
  for (const DynRegrTermSpec& term : def.terms) {
    if (!IsUsedRegressionTerm(term) || term.IsAutoTerm() || next >= columns.size()) continue;
    const CItem* source = item.pDoc->FindHelperItem(term.szName);
    double power = source != nullptr ? source->GetPower() : 1.0;
    if (source == nullptr && term.IsConstTerm()) {
      if (!constant) {
        PeriodMap ones;
        for (int p = start; p <= last; ++p) ones[p] = 1.0;
        constant = MakeRowSeries(item.pDoc, "_CONST", start, last, item.nPpy, item.nPpc, ones);
      }
      source = constant.get();
    } else if (source == nullptr && term.IsEventDummyTerm()) {
      // A dummy regresses as its 0/1 values, the same data the loader gives it (not as the
      // trend column).
      PeriodMap values;
      FillEventDummy(term, item.nPpy, start, last, values);
      dummies.push_back(MakeRowSeries(item.pDoc, term.szName, start, last, item.nPpy, item.nPpc, values));
      source = dummies.back().get();
    } else if (source == nullptr && term.IsTrendTerm()) {
      if (!trend) {
        PeriodMap years;
        // At 12 periods a year, period 30 gives 2.5. The test on nPpy avoids a division by zero.
        for (int p = start; p <= last; ++p)
          years[p] = item.nPpy > 0 ? static_cast<double>(p) / item.nPpy : 0.0;
        trend = MakeRowSeries(item.pDoc, "_TREND", start, last, item.nPpy, item.nPpc, years);
      }
      source = trend.get();
    } else if (source == nullptr && term.IsDependentTerm()) {
      // A lagged dependent term reads the item itself with the item's power, so it is on the same
      // scale as column 0.
      source = &item;
      power = item.GetPower();
    } else if (source == nullptr && !IsBuiltInRegressionTerm(term)) {
      source = GetRegressorItem(item, def, term.szName);
    }
    if (source == nullptr) continue;
    // Dependent lags stop at their own row count, while the other regressors may run further, for
    // instance over the horizon.
    const int end = term.IsDependentTerm() ? dependentRows : termRows;
    GetRegressorColumn(item, itemIndex, maxLag, columns[next++], *source, term.nLag, 0, end, power);
  }
  return GetStatError() > 2048;
}

const CItem* GetRegressorItem(CItem& item, DynRegrModelDef& def, const std::string& name) {
  // A cached series is returned as it was built, so later changes to termData do not reach it
  // while the entry stays in workItems.
  if (const auto cached = item.workItems.Read().find(name); cached != item.workItems.Read().end())
    return cached->second.get();
  const auto found = def.termData.find(name);
  if (found == def.termData.end() || found->second.empty()) return nullptr;
  // A reference, so a forecast extension below also lengthens the definition's own data.
  PeriodMap& data = found->second;
  // An origin of 1, offset 12, fit length 48 and horizon 12 give 72, the last period of the
  // horizon.
  const int last = item.GetOrigin() + item.nFitOffset + item.nFitLength + item.GetHorizon() - 1;
  const int dataLast = data.rbegin()->first;
  if (dataLast < last) ExtendSeriesByForecast(*item.pDoc, data, item.nPpy, item.nPpc, last - dataLast, "");
  auto working = MakeRowSeries(item.pDoc, name, data.begin()->first, last, item.nPpy, item.nPpc, data);
  // The pointer is taken before the move. The object stays where it is, owned by workItems, and
  // the pointer is valid until that entry is dropped.
  const CItem* result = working.get();
  item.workItems.Write()[name] = std::move(working);
  return result;
}

int ExtendSeriesByForecast(ItemDocumentContext& doc, PeriodMap& values, int periodsPerYear,
                           int periodsPerCycle, int periods, const std::string& modifierText) {
  const ItemForecastService* service = doc.GetForecastService();
  // Empty values return the same code as a missing service, and the map stays untouched.
  if (service == nullptr || values.empty()) return kNoForecastService;
  const int first = values.begin()->first;
  const int last = values.rbegin()->first;
  std::unique_ptr<CItem> local =
      MakeRowSeries(&doc, "Local", first, last, periodsPerYear, periodsPerCycle, values);
  // MakeRowSeries assigned kind 12, which is never forecast, so the kind is replaced before the
  // service sees the item.
  local->line.nKind = kLineItem;
  local->bDefined = true;
  local->bOwnHorizon = true;
  local->nHorizon = periods;
  if (!modifierText.empty()) {
    const std::string text = modifierText.front() == '\\' ? modifierText : "\\" + modifierText;
    local->ValidateModifiers(-1, text, false);
  }
  local->ResizeForecastSeries(0, true);
  const int result = service->Forecast(*local, -1, 0, false);
  // The result code is handed back without steering this loop: whichever adjusted values exist are
  // copied, and periods without one are passed over.
  for (int p = local->GetFirstForecastPeriod(); p <= local->GetLastPeriod(true); ++p) {
    if (local->HasSeriesValue(kSeriesAdjusted, p))
      values[p] = local->GetSeriesValue(kSeriesAdjusted, p, true);
  }
  local->ClearSeries(true);
  return result;
}

} // namespace vantrel
