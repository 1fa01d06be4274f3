// The dynamic-regression run of an item: term checks, data coverage and extension, the
// automatic search, the regression window, the regressor matrix and the fit.

#include "app/core/items/item_dynamic_regression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/utilities/year_index.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "vantrel/regression_api.h"
#include "vantrel/regression_search.h"
#include "vantrel/statistics_api.h"
#include "vantrel/status_codes.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// Fits a dynamic regression to one item by taking a definition's terms through a fixed chain of
// steps that stops at the first failure. The steps share the run record: the term list is built
// and checked, may be replaced by an automatic search, and then decides where the fitted window
// starts and how the regressor matrix is laid out. The sources supply and extend the explanatory
// series, and the engine does the search and the fit. The window step moves pointers in the
// caller's series record, so the outer method saves them first and puts them back when the run
// fails.
constexpr int kStatusOk = 2048;
constexpr int kStatusCollinear = 2054;
constexpr double kAutoValue = -9999.0;

// The message of the id with its first "%s" replaced.
std::string MessageText(int id, std::string_view argument) {
  return app::ReplaceFirst(GetResourceString(id), "%s", argument);
}

// The item's history at the period in its units, Box-Cox transformed with the line's power.
double DependentValue(const CItem& item, int period) {
  double value = item.GetSeriesValue(kSeriesHistory, period, true);
  const double power = item.line.options.dPow;
  if (power != 1.0) value = bcxf(&value, &power);
  return value;
}

// A term whose values come from an explanatory series (not reserved, not a dated dummy).
bool IsVariableTerm(const DynRegrTermSpec& term) { return term.IsUserTerm() && !term.IsEventDummyTerm(); }

// The value of a dated dummy at period t: "_PERIOD(n)" 1 in season n of each year,
// "_SPIKE(year,period)" 1 in that period, "_STEP(year,period)" 1 from that period on.
double DummyValue(const DynRegrTermSpec& term, int t, int periodsPerYear) {
  // The dummy is recognised from the term's formatted text, so this parsing depends on the form
  // FormatRegressionTerm writes.
  const std::string text = FormatRegressionTerm(term);
  int n = 0;
  int year = 0;
  if (ParseKeywordNumber("_PERIOD", text, n)) {
    if (periodsPerYear <= 1) return n == 1 ? 1.0 : 0.0;
    const int season = PeriodOfYear(periodsPerYear, t);
    return season == n ? 1.0 : 0.0;
  }
  // Periods are absolute numbers: with 12 periods a year, "_SPIKE(3,2)" is 1 only at 3 * 12 + 2 =
  // 38, and "_STEP(3,2)" is 1 from 38 on.
  if (ParseKeywordYearPeriod("_SPIKE", text, year, n)) return t == year * periodsPerYear + n ? 1.0 : 0.0;
  if (ParseKeywordYearPeriod("_STEP", text, year, n)) return t >= year * periodsPerYear + n ? 1.0 : 0.0;
  return 0.0;
}

// With no values, allZero and constant keep their initial true, so callers must test empty before
// they trust either one.
struct ValueFlags {
  bool empty = true;
  bool allZero = true;
  bool constant = true;
};

// Flags of the values of a map inside [from, to].
ValueFlags FlagsOf(const PeriodMap& values, int from, int to) {
  ValueFlags flags;
  double first = 0.0;
  // Only stored periods are visited, so a gap inside the range changes no flag. The values 0, 0, 0
  // set both allZero and constant, while 4, 4, 4 set constant alone.
  for (auto it = values.lower_bound(from); it != values.end() && it->first <= to; ++it) {
    if (flags.empty) first = it->second;
    flags.empty = false;
    flags.allZero = flags.allZero && it->second == 0.0;
    flags.constant = flags.constant && it->second == first;
  }
  return flags;
}

// The run of one item, step by step; every step answers false on a failure it has reported.
class DynRegrPath {
 public:
  DynRegrPath(CItem& item, DynRegrRun& run, DynRegrSources& sources, DynRegrEngine& engine,
              const DynRegrModelDef& definition, CModelDynRegr& model)
      : item_(item), run_(run), sources_(sources), engine_(engine), definition_(definition), model_(model) {}

  bool Run() {
    history_.clear();
    const int last = item_.GetOrigin() + item_.series[kSeriesHistory]->m_nCount - 1;
    for (int p = item_.GetOrigin(); p <= last; ++p) {
      // Only periods with a value are entered, so later steps can take the presence of a key as
      // proof that the history has a value there.
      if (item_.HasSeriesValue(kSeriesHistory, p))
        history_[p] = item_.GetSeriesValue(kSeriesHistory, p, true);
    }
    run_.terms.clear();
    // The order matters: CheckTerms fills run_.terms, Search may replace them, SetWindow derives
    // the window from the final terms, and FinalChecks and Fit read that window. The first false
    // skips the rest.
    return CheckTerms() && CheckCoverage() && Search() && SetWindow() && FinalChecks() && Fit();
  }

 private:
  void Message(int id, const std::string& text) { item_.pDoc->AddMessage(run_.itemIndex, id, text); }

  // The result is null for reserved terms and dated dummies as well as for a series that is not
  // found. Each step looks the series up again and holds no pointer across ExtendSeries.
  const PeriodMap* SeriesOf(const DynRegrTermSpec& term) {
    return IsVariableTerm(term) ? sources_.FindSeries(term.szName) : nullptr;
  }

  // An unavailable variable stops the run; an all-zero one is left out; more than one
  // constant-like regressor (a constant, a variable that never changes, a full set of
  // period dummies) makes the data collinear.
  bool CheckTerms() {
    int constants = 0;
    std::set<int> periodDummies;
    // The term is copied, so the data flags set below go into the run's list while the definition
    // stays as it was.
    for (DynRegrTermSpec term : definition_.terms) {
      if (IsVariableTerm(term)) {
        const PeriodMap* values = SeriesOf(term);
        const ValueFlags flags = values != nullptr ? FlagsOf(*values, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max())
                                                   : ValueFlags{};
        term.bNoData = flags.empty ? 1 : 0;
        term.bAllZero = (!flags.empty && flags.allZero) ? 1 : 0;
        term.bConstant = (!flags.empty && flags.constant) ? 1 : 0;
        // This test comes before the bActive test, so it applies to inactive variables too.
        if (term.bNoData) {
          Message(platform::kIdsRegressionVariableUnavailable,
                  MessageText(platform::kIdsRegressionVariableUnavailable, FormatRegressionTerm(term)));
          return false;
        }
        if (term.bAllZero) {
          Message(platform::kIdsRegressionVariableAllZero,
                  MessageText(platform::kIdsRegressionVariableAllZero, FormatRegressionTerm(term)));
          // The variable is dropped from the run's list without ending the run, so positions in
          // run_.terms can differ from those in the definition. FillTermPositions makes up for
          // that.
          continue;
        }
      }
      run_.terms.push_back(term);
      if (!term.bActive) continue;
      if (term.IsConstTerm() || term.bConstant) ++constants;
      if (term.IsKeywordTerm("_PERIOD")) {
        // The set counts a repeated dummy once. With nPpy 12, twelve different dummies add up to 1
        // in every period, exactly like a constant, so the full set counts as one.
        periodDummies.insert(term.GetPeriodDummyIndex(0));
        if (static_cast<int>(periodDummies.size()) == item_.nPpy) ++constants;
      }
      // One constant-like regressor is allowed. A constant term together with a full set of period
      // dummies makes two and stops the run.
      if (constants > 1) {
        Message(platform::kIdsCollinearData, MessageText(platform::kIdsCollinearData, item_.line.szName));
        return false;
      }
    }
    return true;
  }

  bool NeedsData() const {
    // A search brings its own terms, so it passes without looking at the list. Otherwise one
    // active term is needed that is neither an error lag nor an all-zero variable; a constant
    // alone is enough.
    if (definition_.Optimize != 0) return true;
    return std::any_of(run_.terms.begin(), run_.terms.end(), [](const DynRegrTermSpec& term) {
      return term.bActive && !term.IsAutoTerm() && !term.bAllZero;
    });
  }

  // The variables must reach the end of the horizon, or be extended by forecasting them.
  bool CheckCoverage() {
    if (!NeedsData()) return false;
    std::vector<std::string> short_;
    for (const DynRegrTermSpec& term : run_.terms) {
      if (!term.bActive || !IsVariableTerm(term)) continue;
      const PeriodMap* values = SeriesOf(term);
      // Only the last stored period is compared: a series ending at 118 is too short for a last
      // forecast period of 120. Gaps before the end are not noticed here.
      if (values != nullptr && !values->empty() && values->rbegin()->first < run_.lastForecastPeriod)
        short_.push_back(term.szName);
    }
    if (short_.empty()) return true;
    if (!definition_.AutoExtend) {
      // Every short variable gets its own message before the two general ones, so the user sees
      // all of them after one run.
      for (const std::string& name : short_)
        Message(platform::kIdsRegressionHorizonNotCovered,
                MessageText(platform::kIdsRegressionHorizonNotCovered, name));
      Message(platform::kIdsRegressionNeedsEstimates,
              GetResourceString(platform::kIdsRegressionNeedsEstimates));
      Message(platform::kIdsRegressionAutoExtendHint,
              GetResourceString(platform::kIdsRegressionAutoExtendHint));
      return false;
    }
    for (const std::string& name : short_) sources_.ExtendSeries(name, run_.lastForecastPeriod);
    item_.pDoc->MarkModifiersChanged();
    return true;
  }

  // The automatic search chooses the constant and the lags of the dependent series and the
  // error on the candidates' data.
  bool Search() {
    if (definition_.Optimize == 0) return true;
    std::vector<DynRegrTermSpec> candidates;
    for (const DynRegrTermSpec& term : run_.terms) {
      // Constants, dummies and lag terms of the definition are not candidates, so a successful
      // search drops them and adds its own choice.
      if (term.bActive && IsVariableTerm(term) && !term.bNoData && !term.bAllZero) candidates.push_back(term);
    }
    int start = run_.fitStart;
    for (const DynRegrTermSpec& term : candidates) {
      const PeriodMap* values = SeriesOf(term);
      if (values != nullptr && !values->empty()) start = std::max(start, values->begin()->first + term.nLag);
    }
    std::vector<std::vector<double>> columns;
    columns.emplace_back();
    // Column 0 is the dependent series and ends at fitEnd, while the candidate columns run on to
    // the last forecast period and are therefore longer by the periods in between.
    for (int p = start; p <= run_.fitEnd; ++p) columns[0].push_back(DependentValue(item_, p));
    for (const DynRegrTermSpec& term : candidates) {
      const PeriodMap* values = SeriesOf(term);
      // The reference points into columns and holds only until the next emplace_back, which is why
      // it is taken anew for each term.
      std::vector<double>& column = columns.emplace_back();
      for (int p = start; p <= run_.lastForecastPeriod; ++p) {
        const auto found = values->find(p + term.nLag);
        column.push_back(TransformByTermPower(found == values->end() ? 0.0 : found->second, term.dPower));
      }
    }
    DynRegrSearchResult result;
    // A failed search does not fail the run: run_.terms is still untouched here, so the
    // definition's own terms are fitted.
    if (engine_.Search(columns, item_.nPpc, result) != kStatusOk) return true;
    run_.terms = candidates;
    if (result.useConstant) run_.terms.push_back(ReservedTerm("_CONST", 0));
    // Each lag becomes a term of its own, so lags 1 and 12 add two "_DEPENDENT" terms.
    for (int lag : result.dependentLags) run_.terms.push_back(ReservedTerm("_DEPENDENT", lag));
    for (int lag : result.autoLags) run_.terms.push_back(ReservedTerm("_AUTO", lag));
    return true;
  }

  static DynRegrTermSpec ReservedTerm(const char* name, int lag) {
    DynRegrTermSpec term;
    term.szName = name;
    term.nLag = lag;
    return term;
  }

  // The fitted window starts where every lag and every stored series has a value.
  bool SetWindow() {
    // The latest start wins. With fitStart 100, a dependent lag of 12 and a variable first stored
    // at 105, the window starts at 112; with fitEnd 159 its length is 48.
    int start = run_.fitStart;
    for (const DynRegrTermSpec& term : run_.terms) {
      if (!term.bActive) continue;
      if (term.IsDependentTerm()) start = std::max(start, run_.fitStart + term.nLag);
      if (IsVariableTerm(term)) {
        const PeriodMap* values = SeriesOf(term);
        if (values != nullptr && !values->empty()) start = std::max(start, values->begin()->first);
      }
    }
    run_.windowStart = start;
    const int shift = start - run_.fitStart;
    tseries& series = *run_.series;
    series.nLen = run_.fitEnd - start + 1;
    // The offset counts from the item's origin, not from fitStart, so it can be larger than the
    // shift applied to the pointers.
    item_.nFitOffset = start - item_.GetOrigin();
    item_.nFitLength = series.nLen;
    // The arrays move by the same shift as the start, so that index 0 of each one is the period
    // windowStart. Null pointers are left null, since an offset from them would no longer test as
    // absent.
    for (double** pointer :
         {&series.pfY, &series.pfYCorrected, &series.pfPoint, &series.pfLower, &series.pfUpper}) {
      if (*pointer != nullptr) *pointer += shift;
    }
    return series.nLen > 0;
  }

  bool FinalChecks() {
    for (DynRegrTermSpec& term : run_.terms) {
      if (!term.bActive) continue;
      // The flags are taken again for the window alone. A variable that is 5 at period 90 and 0
      // from 100 on passes CheckTerms, but it is all zero in a window starting at 100 and stops
      // the run here instead of being dropped.
      ValueFlags flags;
      if (term.IsDependentTerm()) {
        flags = FlagsOf(history_, run_.windowStart, run_.fitEnd);
        term.bNoData = history_.empty() ? 1 : 0;
      } else if (IsVariableTerm(term)) {
        const PeriodMap* values = SeriesOf(term);
        if (values != nullptr) flags = FlagsOf(*values, run_.windowStart, run_.fitEnd);
        term.bNoData = flags.empty ? 1 : 0;
      } else {
        continue;
      }
      term.bAllZero = (!flags.empty && flags.allZero) ? 1 : 0;
      term.bConstant = (!flags.empty && flags.constant) ? 1 : 0;
      if (term.bNoData || term.bAllZero) {
        Message(platform::kIdsRegressionVariableUnavailable,
                MessageText(platform::kIdsRegressionVariableUnavailable, FormatRegressionTerm(term)));
        return false;
      }
    }
    return true;
  }

  // The model record from the terms: regressors with their dependent lags, then the error lags.
  void FillModelRecord(int nLen, int horizon) {
    dreg& record = model_;
    // Assigning through the dreg reference resets only that part of the model; termPositions lies
    // outside it and is refilled at the end.
    record = dreg{};
    for (const DynRegrTermSpec& term : run_.terms) {
      if (!term.bActive) continue;
      // Error lags go into their own list and take no regressor slot. A constant, a dependent lag
      // 1 and an error lag 2 give nBeta 2, nRho 1 and nMaxLagRho 2.
      if (term.IsAutoTerm()) {
        record.iLagRho[record.nRho++] = term.nLag;
        record.nMaxLagRho = std::max(record.nMaxLagRho, term.nLag);
        continue;
      }
      record.bEndo[record.nBeta] = term.IsDependentTerm() ? 1 : 0;
      // The lag is stored for every regressor, not only for the dependent ones, so readers must
      // look at bEndo to tell them apart.
      record.iEndoLag[record.nBeta] = term.nLag;
      if (term.IsConstTerm()) record.bHasConst = 1;
      ++record.nBeta;
    }
    record.SetCalendar(record.nMaxLagRho, nLen, nLen + horizon);
    FillTermPositions();
  }

  // Each fitted regressor's 1-based place among the definition's terms, which the report's
  // coefficient rows and the diagnostics read the term back through. The fitted terms are the
  // definition's without the all-zero variables, or the search's choice, so a place is looked
  // up by the term's text; a term the search added from outside the definition has none (0).
  void FillTermPositions() {
    model_.termPositions.fill(0);
    // Each place in the definition is given out once, so two terms with the same text get
    // different places.
    std::vector<bool> taken(definition_.terms.size(), false);
    int slot = 0;
    for (const DynRegrTermSpec& term : run_.terms) {
      if (!term.bActive || term.IsAutoTerm()) continue;
      const std::string text = FormatRegressionTerm(term);
      for (std::size_t i = 0; i < definition_.terms.size(); ++i) {
        if (taken[i] || !definition_.terms[i].bActive || FormatRegressionTerm(definition_.terms[i]) != text)
          continue;
        taken[i] = true;
        // If A, B and C are defined and A was dropped as all zero, B and C get the places 2 and 3.
        model_.termPositions[static_cast<std::size_t>(slot)] = static_cast<int>(i) + 1;
        break;
      }
      // The slot advances even when no match was found, which keeps the places in step with the
      // order in which FillModelRecord stored the regressors.
      if (++slot >= kMaxRegressors) break;
    }
  }

  double RegressorValue(const DynRegrTermSpec& term, int t) {
    if (term.IsConstTerm()) return 1.0;
    // The trend rises by 1 a year: with nPpy 12, period 18 gives 1.5. When nPpy is 0 the period
    // number itself is used, which avoids the division.
    if (term.IsTrendTerm()) return item_.nPpy != 0 ? static_cast<double>(t) / item_.nPpy : t;
    if (term.IsDependentTerm()) {
      const int at = t - term.nLag;
      // History after fitEnd is withheld even if it exists, so held-out values do not reach the
      // regressors. With fitEnd 159 and lag 1, period 160 still reads 159, while period 161 gets
      // 0.
      return (history_.contains(at) && at <= run_.fitEnd) ? DependentValue(item_, at) : 0.0;
    }
    if (term.IsEventDummyTerm()) return DummyValue(term, t, item_.nPpy);
    if (!IsVariableTerm(term)) return 0.0;
    const PeriodMap* values = SeriesOf(term);
    // The pointer is used without a null test because FinalChecks has stopped the run for any
    // active variable without data in the window.
    const auto found = values->find(t - term.nLag);
    double value = found == values->end() ? 0.0 : found->second;
    if (term.dPower != 1.0) value = bcxf(&value, &term.dPower);
    return value;
  }

  bool Fit() {
    tseries& series = *run_.series;
    const int nLen = series.nLen;
    const int horizon = series.nHorizon;
    FillModelRecord(nLen, horizon);
    const dreg& record = model_;
    if (record.nBeta > kMaxRegressors || record.nRho > kMaxRhoTerms) return false;
    RegressorMatrix& matrix = run_.matrix;
    // Row 0 is the dependent series, followed by the regressors and then the error lags. With
    // nBeta 2, nRho 1, nLen 48, horizon 12 and holdout 6, the matrix has 4 rows of 60 values, of
    // which 54 are marked as used.
    matrix.Create(record.nBeta + record.nRho + 1, nLen + std::max(horizon, run_.holdout),
                  run_.holdout + nLen);
    for (int j = 0; j < nLen + horizon; ++j) {
      const int t = run_.windowStart + j;
      // The dependent row has values through the fit and the holdout; later periods and gaps in
      // the history are 0.
      matrix.Row(0)[j] = (j < run_.holdout + nLen && history_.contains(t)) ? DependentValue(item_, t) : 0.0;
      int row = 1;
      // Regressors are written in the order of run_.terms, the same order FillModelRecord used, so
      // row 1 + i belongs to coefficient i. Changing one loop without the other would attach
      // coefficients to the wrong terms.
      for (const DynRegrTermSpec& term : run_.terms) {
        if (term.bActive && !term.IsAutoTerm()) matrix.Row(row++)[j] = RegressorValue(term, t);
      }
      for (const DynRegrTermSpec& term : run_.terms) {
        // Error lags have no data of their own, so their rows carry the marker value in every
        // period.
        if (term.bActive && term.IsAutoTerm()) matrix.Row(row++)[j] = kAutoValue;
      }
    }
    // There is one record per holdout period, and none for a zero or negative holdout, in which
    // case the library engine passes a null pointer on.
    item_.rollStats.assign(static_cast<std::size_t>(std::max(0, run_.holdout)), rollstat{});
    InitRollingEval(item_.rollStats.data(), static_cast<int>(item_.rollStats.size()));
    run_.status =
        engine_.Regress(series, *run_.stats, *run_.settings, model_, matrix, run_.holdout, item_.rollStats);
    if (run_.status == kStatusOk) {
      // The power is copied into the model only after a successful fit.
      model_.dPow = run_.settings->dPow;
      return true;
    }
    if (run_.status == kStatusCollinear) {
      Message(platform::kIdsCollinearData, MessageText(platform::kIdsCollinearData, item_.line.szName));
    } else {
      Message(platform::kIdsCannotFitModel,
              MessageText(platform::kIdsCannotFitModel, item_.GetModifierText(false)));
    }
    return false;
  }

  CItem& item_;
  DynRegrRun& run_;
  DynRegrSources& sources_;
  DynRegrEngine& engine_;
  const DynRegrModelDef& definition_;
  CModelDynRegr& model_;
  PeriodMap history_; // the item's history in its units
};

} // namespace

// Negative sizes become 0, so the block is then empty. All values start at 0, and a second call
// discards the earlier contents.
void RegressorMatrix::Create(int series, int values, int used) {
  nSeries = std::max(series, 0);
  nValues = std::max(values, 0);
  nCount = nSeries * nValues;
  nUsed = used;
  block.assign(static_cast<std::size_t>(nCount), 0.0);
}

void RegressorMatrix::Release() {
  block.clear();
  // Clearing alone keeps the capacity, so the vector is also asked to give its memory back.
  block.shrink_to_fit();
  nSeries = nValues = nCount = nUsed = 0;
}

int GetMaxEndogenousLag(const dreg& record) {
  int lag = 0;
  // The bound keeps the loop inside the arrays even if nBeta is larger than kMaxRegressors. With
  // dependent lags 1 and 12 and a variable lag of 24 the result is 12, while GetMaxLag gives 24;
  // without dependent lags it is 0.
  for (int i = 0; i < std::min(record.nBeta, kMaxRegressors); ++i) {
    if (record.bEndo[i] != 0) lag = std::max(lag, record.iEndoLag[i]);
  }
  return lag;
}

int GetMaxLag(const dreg& record) {
  int lag = 0;
  for (int i = 0; i < std::min(record.nBeta, kMaxRegressors); ++i) lag = std::max(lag, record.iEndoLag[i]);
  return lag;
}

// Only the powers -1, 0 and 0.5 transform. Any other power, or a value outside the function's
// domain, returns the value unchanged: power 0.5 turns 9 into 3 but leaves -4 as it is.
double TransformByTermPower(double value, double power) {
  if (power == -1.0 && value != 0.0) return 1.0 / value;
  if (power == 0.0 && value > 0.0) return std::log(value);
  if (power == 0.5 && value >= 0.0) return std::sqrt(value);
  return value;
}

bool CItem::RunDynamicRegression(DynRegrRun& run, DynRegrSources& sources, DynRegrEngine& engine) {
  CModelDynRegr* model = GetDynRegrModel();
  const DynRegrModelDef* definition = GetDynRegrModelDef();
  tseries& records = *run.series;
  const int nLen = records.nLen;
  // These are saved before the run because SetWindow advances them and shortens nLen. After a
  // success the moved pointers stay in the record.
  double* const pointers[] = {records.pfY, records.pfYCorrected, records.pfPoint, records.pfLower,
                              records.pfUpper};
  bool ok = false;
  if (model != nullptr && definition != nullptr) {
    // The run works on a copy: extension may change the stored series of the definition.
    const DynRegrModelDef copy = *definition;
    ok = DynRegrPath(*this, run, sources, engine, copy, *model).Run();
  } else {
    pDoc->AddMessage(run.itemIndex, platform::kIdsCannotFitModel,
                     app::ReplaceFirst(GetResourceString(platform::kIdsCannotFitModel), "%s",
                                       definition != nullptr ? definition->name : std::string()));
  }
  if (!ok) {
    // Expert selection takes over on the driver's window; the moved fit window stays.
    const bool reported = model == nullptr || definition == nullptr;
    // This general message follows whatever the failing step reported. The test of reported also
    // guards definition->name, as definition may be null, and a negative item index suppresses the
    // message.
    if (run.itemIndex >= 0 && !reported) {
      pDoc->AddMessage(
          run.itemIndex, platform::kIdsCannotFitModel,
          app::ReplaceFirst(GetResourceString(platform::kIdsCannotFitModel), "%s", definition->name));
    }
    // The line's own modifiers are checked again; they are kept, the definition with them.
    ValidateModifiers(run.itemIndex, GetModifierText(false), false);
    run.settings->iModelFamily = 0;
    records.nLen = nLen;
    records.pfY = pointers[0];
    records.pfYCorrected = pointers[1];
    records.pfPoint = pointers[2];
    records.pfLower = pointers[3];
    records.pfUpper = pointers[4];
  }
  // The fixed values are applied whether or not the regression succeeded.
  if (line.options.nFixedAfter != kNoPeriod)
    ApplyFixedAfter(run.itemIndex, line.options.nFixedAfter, line.options.dFixedValue);
  return ok;
}

int LibraryDynRegrEngine::Search(const std::vector<std::vector<double>>& columns, int seasonLength,
                                 DynRegrSearchResult& result) {
  CRegrEngine search(columns, seasonLength);
  // The search calls this function for its trial fits; it asks for no rolling statistics and so
  // passes null.
  search.fit = [](tseries& series, stdstat& stats, settingsex& settings, dreg& model, double* block,
                  int stride, int& rollCount) {
    // The regression entry point reads columns of nLen + horizon values.
    if (stride != series.GetArrayLength(0)) return static_cast<int>(VNT_TOO_FEW_FOR_MODEL);
    return DlkRegressionEx(&series, &stats, &settings, &model, block, &rollCount, nullptr);
  };
  CRegrModel model(0);
  int status = search.GetModel(model, false);
  bool useConstant = true;
  // The best model is asked for only after the first call succeeded. On any failure the result is
  // left untouched, and the caller then keeps its own terms.
  if (status == kStatusOk) status = search.GetBestModel(model, useConstant);
  if (status != kStatusOk) return status;
  result.useConstant = useConstant;
  result.dependentLags.assign(model.depLags.begin(), model.depLags.end());
  result.autoLags.assign(model.autoLags.begin(), model.autoLags.end());
  return status;
}

int LibraryDynRegrEngine::Regress(tseries& series, stdstat& stats, settingsex& settings, dreg& model,
                                  RegressorMatrix& matrix, int holdout, std::vector<rollstat>& rolling) {
  // The library takes the count by pointer, so it gets a local copy and the caller's holdout
  // cannot change.
  int count = holdout;
  return DlkRegressionEx(&series, &stats, &settings, &model, matrix.block.data(), &count,
                         rolling.empty() ? nullptr : rolling.data());
}

} // namespace vantrel
