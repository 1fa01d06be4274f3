// Score tests of a fitted dynamic-regression model: candidate regressors (terms left out,
// next lags, constant, trend) and dynamics (dependent lags, Cochrane-Orcutt lags, the
// common factor restriction). Each test regresses the model's innovations on its filtered
// regressors, its lagged residuals and the candidate, and refers (n - k) R squared of that
// auxiliary regression to the chi-square distribution.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_regression.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_data.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Judges candidates against a fitted model without refitting it. Preparation loads the term data,
// computes structural residuals u and innovations e, and fills a shared matrix: column 0 holds e,
// then come the filtered regressors, then u at each residual lag. The slot after those, nBeta +
// nRho + 1, is rewritten for one candidate after another while the columns before it stay as they
// are. The common factor test replaces that whole layout, so it has to run last. A candidate with
// too few rows or a failed regression adds no result.
constexpr int kMinDegreesOfFreedom = 5;
constexpr int kMaxCommonFactorColumns = 50;

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// (n - k) R squared of column 0 on columns 1 .. k over rows [first, end); nullopt when the
// regression fails.
std::optional<double> AuxiliaryStatistic(RegressionMatrix& matrix, int k, bool constant, int first, int end) {
  // Column 0 is the dependent one, so k regressors need at least k + 1 columns. Columns beyond k
  // are ignored, which lets callers keep a wider matrix than the test at hand uses.
  if (k < 1 || static_cast<int>(matrix.size()) <= k) return std::nullopt;
  std::vector<double*> columns;
  for (int j = 0; j <= k; ++j) columns.push_back(matrix[Index(j)].data());
  std::vector<std::vector<double>> aRows(Index(k));
  std::vector<double*> a;
  for (int i = 0; i < k; ++i) {
    // The work array is triangular: row i holds k - i entries, so k = 3 gives rows of 3, 2 and 1.
    aRows[Index(i)].assign(Index(k - i), 0.0);
    a.push_back(aRows[Index(i)].data());
  }
  std::vector<double> b(Index(k + 1), 0.0);
  std::vector<double> beta(Index(k), 0.0);
  double nrsq = 0.0;
  const int status = ols(beta.data(), columns.data(), a.data(), b.data(), k, nullptr, &nrsq, nullptr, nullptr,
                         nullptr, nullptr, constant ? 1 : 0, first, end);
  if (status != 0 || !std::isfinite(nrsq)) return std::nullopt;
  return nrsq;
}

double ChiSquareProbability(double value, int df) { return cumchisq(&value, df); }

// Applies the residual filter in place: x[r] becomes x[r] minus the sum of rho times x[r - lag].
// Rows run from the last down to rhoMax so that the earlier values read are still unfiltered. With
// rho 0.5 at lag 1, the column 1, 2, 4 becomes 1, 1.5, 3; an upward pass would give 3.25 in the
// last row. Rows before rhoMax keep their raw values and must stay out of the regressions.
void QuasiDifference(std::vector<double>& column, const CModelDynRegr& model, int rhoMax, int m) {
  for (int r = m - 1; r >= rhoMax; --r) {
    for (int i = 0; i < model.nRho; ++i) {
      const int back = r - model.iLagRho[i];
      if (back >= 0) column[Index(r)] -= model.dRho[i] * column[Index(back)];
    }
  }
}

// Positions count from 1. Position 0, like one past the end, yields null, which AddCandidateColumn
// takes to mean the item's own series.
const DynRegrTermSpec* TermAt(const DynRegrModelDef& def, int position) {
  if (position < 1 || position > static_cast<int>(def.terms.size())) return nullptr;
  return &def.terms[Index(position - 1)];
}

bool AreProportional(const std::vector<double>& earlier, const std::vector<double>& column, int first,
                     int end) {
  // Rows where both columns are zero say nothing about the ratio, so the first informative row
  // sets it. Two columns that are zero throughout count as proportional.
  int r = first;
  while (r < end && earlier[Index(r)] == 0.0 && column[Index(r)] == 0.0) ++r;
  if (r == end) return true;
  const double a = earlier[Index(r)];
  const double b = column[Index(r)];
  // With a zero on just one side, no nonzero factor can link the columns.
  if (a == 0.0 || b == 0.0) return false;
  for (++r; r < end; ++r) {
    // Cross-multiplying compares ratios without dividing: for 2, 4 against 3, 6 the check is 2 * 6
    // - 3 * 4 = 0.
    if (std::abs(a * column[Index(r)] - b * earlier[Index(r)]) > 1e-25) return false;
  }
  return true;
}

} // namespace

bool IsColumnProportional(const RegressionMatrix& matrix, int first, int end, int k) {
  // Starts at column 1 because column 0 is the dependent side of the regression and may well
  // resemble a regressor.
  for (int i = 1; i < k; ++i) {
    if (AreProportional(matrix[Index(i)], matrix[Index(k)], first, end)) return true;
  }
  return false;
}

// Needs work.def, work.m and work.rhoMax to be set. It leaves two series behind: u, the dependent
// less the fitted regressors, and e, which is u less its rho-weighted lags. With u = 2, 3 and rho
// 0.5 at lag 1, the second e is 3 - 1 = 2 and adds 4 to rss. Rows of e before rhoMax stay zero and
// do not enter rss.
void ComputeRegressionResiduals(CItem& item, int itemIndex, RegressionDiagnosticsWork& work,
                                const CModelDynRegr& model, double& rss) {
  const int m = work.m;
  BuildRegressionColumns(item, itemIndex, model, *work.def, work.matrix, m, m);
  work.u.assign(Index(m), 0.0);
  work.e.assign(Index(m), 0.0);
  for (int r = 0; r < m; ++r) {
    double fitted = 0.0;
    for (int j = 0; j < model.nBeta; ++j) fitted += model.dBeta[j] * work.matrix[Index(j + 1)][Index(r)];
    work.u[Index(r)] = work.matrix[0][Index(r)] - fitted;
  }
  rss = 0.0;
  for (int r = work.rhoMax; r < m; ++r) {
    double value = work.u[Index(r)];
    for (int i = 0; i < model.nRho; ++i) {
      const int back = r - model.iLagRho[i];
      if (back >= 0) value -= model.dRho[i] * work.u[Index(back)];
    }
    work.e[Index(r)] = value;
    rss += value * value;
  }
}

// Lays out the derivatives of the innovations, up to sign: filtered regressors for the betas and
// lagged u for the rhos. Reads work.e and work.u, so ComputeRegressionResiduals must have run for
// the same model.
void BuildAuxiliaryRegression(CItem& item, int itemIndex, RegressionDiagnosticsWork& work,
                              const CModelDynRegr& model) {
  // The width is taken before the columns are rebuilt and restored afterwards, so a caller's
  // larger allocation survives. The minimum is column 0, the base columns and one candidate slot.
  const std::size_t width = std::max(work.matrix.size(), Index(model.nBeta + model.nRho + 2));
  BuildRegressionColumns(item, itemIndex, model, *work.def, work.matrix, work.m, work.m);
  work.matrix.resize(width, std::vector<double>(Index(work.m), 0.0));
  for (int j = 0; j <= model.nBeta; ++j) QuasiDifference(work.matrix[Index(j)], model, work.rhoMax, work.m);
  // Overwrites the filtered dependent series with the innovations, which are what the auxiliary
  // regression explains.
  for (int r = work.rhoMax; r < work.m; ++r) work.matrix[0][Index(r)] = work.e[Index(r)];
  for (int i = 0; i < model.nRho; ++i) {
    std::vector<double>& column = work.matrix[Index(model.nBeta + 1 + i)];
    for (int r = work.rhoMax; r < work.m; ++r) {
      const int back = r - model.iLagRho[i];
      column[Index(r)] = back >= 0 ? work.u[Index(back)] : 0.0;
    }
  }
}

// Writes the candidate into column base + 1 and returns the number of regressors to use: base + 1
// on success, base when there is no usable candidate. newFirst receives the first row to regress
// on, which moves later when the candidate starts late. The lag read is the term's own lag plus
// extraLag.
int AddCandidateColumn(CItem& item, int itemIndex, const CModelDynRegr& model,
                       RegressionDiagnosticsWork& work, int first, int& newFirst, int position,
                       int extraLag) {
  const int base = model.nBeta + model.nRho;
  newFirst = first;
  std::vector<double>& column = work.matrix[Index(base + 1)];
  std::fill(column.begin(), column.end(), 0.0);
  const DynRegrTermSpec* term = TermAt(*work.def, position);
  const int lag = (term != nullptr ? term->nLag : 0) + extraLag;

  if (term != nullptr && term->IsAutoTerm()) {
    // A residual lag stands beside the other lagged u columns, which are not filtered either, so
    // this branch returns before QuasiDifference.
    for (int r = lag; r < work.m; ++r) column[Index(r)] = work.u[Index(r - lag)];
    newFirst = std::max(first, lag);
    return base + 1;
  }
  const CItem* source = &item;
  if (term != nullptr) {
    source = item.pDoc->FindHelperItem(term->szName);
    if (source == nullptr && !IsBuiltInRegressionTerm(*term))
      source = GetRegressorItem(item, *work.def, term->szName);
    if (source == nullptr) return base;
  }
  const int start = item.GetAnalysisStartPeriod(itemIndex);
  const int maxLag = LargestDependentLag(*work.def);
  // Counts row 0 as period start + maxLag and moves the first row on by however much the lagged
  // source begins after that. With origin 5, lag 2, start 1 and maxLag 1 the shift is 5. Adding it
  // to first, rather than taking the larger, leaves room for the filter's lags when first is
  // rhoMax.
  newFirst = first + std::max(0, source->GetOrigin() + lag - start - maxLag);
  const int fitEnd = item.GetOrigin() + item.nFitOffset + item.nFitLength - 1;
  // The lagged source must reach the end of the fit: data to period 58 at lag 2 covers a fit
  // ending in 60, but not one ending in 61. On refusal newFirst goes back to the caller's row.
  if (source->GetLastPeriod(false) + lag < fitEnd || work.m - newFirst < kMinDegreesOfFreedom) {
    newFirst = first;
    return base;
  }
  GetRegressorColumn(item, itemIndex, maxLag, column, *source, lag, 0, work.m, source->GetPower());
  // The regressors in the matrix are filtered, so the candidate must be too, or the two would not
  // belong to the same transformed equation.
  QuasiDifference(column, model, work.rhoMax, work.m);
  return base + 1;
}

// Builds the regression that frees the common factor restriction. Residual autocorrelation at lag
// 1 implies y = rho y[-1] + b x - rho b x[-1], which ties the coefficient of x[-1] to the other
// two; here the lagged columns enter freely. Replaces work.matrix and returns its number of
// regressors.
int BuildCommonFactorColumns(CItem& item, int itemIndex, RegressionDiagnosticsWork& work,
                             const CModelDynRegr& model, int first) {
  const DynRegrModelDef& def = *work.def;
  const int maxLag = LargestDependentLag(def);
  RegressionMatrix& matrix = work.matrix;
  matrix.assign(1, std::vector<double>(Index(work.m), 0.0));
  for (int r = first; r < work.m; ++r) matrix[0][Index(r)] = work.e[Index(r)];

  // The deterministic columns come from the regression columns already built: the model's
  // regressor j is column j + 1 of BuildRegressionColumns.
  RegressionMatrix regressors;
  BuildRegressionColumns(item, itemIndex, model, *work.def, regressors, work.m, work.m);
  const auto append = [&](std::vector<double> column, bool keepAlways) {
    matrix.push_back(std::move(column));
    const int k = static_cast<int>(matrix.size()) - 1;
    // Drops a lagged column that repeats an earlier one, which would make the regression singular
    // and overstate the degrees of freedom. For example, x at lags 0 and 1 with residual lag 1
    // would bring in x at lag 1 twice.
    if (!keepAlways && IsColumnProportional(matrix, first, work.m, k)) matrix.pop_back();
  };
  const auto read = [&](const CItem& source, int lag) {
    std::vector<double> column(Index(work.m), 0.0);
    GetRegressorColumn(item, itemIndex, maxLag, column, source, lag, first, work.m, source.GetPower());
    return column;
  };
  // The model's own regressors go in first, unfiltered and unconditionally, so later duplicates
  // are the ones dropped.
  for (int j = 0; j < model.nBeta; ++j) append(regressors[Index(j + 1)], true);
  for (int i = 0; i < model.nRho; ++i) append(read(item, model.iLagRho[i]), false);
  for (int j = 0; j < model.nBeta; ++j) {
    const DynRegrTermSpec* term = TermAt(def, model.termPositions[Index(j)]);
    // A lagged constant or trend adds nothing new beside the unlagged columns: a lagged trend is
    // the trend less a constant.
    if (term == nullptr || term->IsConstTerm() || term->IsTrendTerm()) continue;
    const CItem* source = term->IsDependentTerm() ? &item : item.pDoc->FindHelperItem(term->szName);
    if (source == nullptr) continue;
    for (int i = 0; i < model.nRho; ++i) append(read(*source, term->nLag + model.iLagRho[i]), false);
  }
  return static_cast<int>(matrix.size()) - 1;
}

namespace {

// Sets up the work of a test battery; false without a model and definition.
bool PrepareDiagnostics(CItem& item, int itemIndex, DynRegrModelDef& def, CModelDynRegr& model,
                        RegressionDiagnosticsWork& work, std::size_t width) {
  LoadRegressionTermData(item, def, item.GetAnalysisStartPeriod(itemIndex), item.GetLastPeriod(true));
  const RegressionWindow window = GetRegressionWindow(item, itemIndex, def, model);
  // Stores a pointer, so the caller's definition must outlive the work.
  work.def = &def;
  work.rhoMax = window.maxRhoLag;
  work.m = window.rows;
  // Innovations start at row rhoMax, so without a row beyond it there is nothing to test.
  if (work.m <= work.rhoMax) return false;
  double rss = 0.0;
  ComputeRegressionResiduals(item, itemIndex, work, model, rss);
  work.matrix.resize(width, std::vector<double>(Index(work.m), 0.0));
  BuildAuxiliaryRegression(item, itemIndex, work, model);
  return true;
}

} // namespace

const CModelDynRegr* TestCandidateRegressors(CItem& item, int itemIndex, std::vector<CDynRegrTerm>& results) {
  CModelDynRegr* model = item.GetDynRegrModel();
  const DynRegrModelDef* stored = item.GetDynRegrModelDef();
  if (model == nullptr || stored == nullptr) return nullptr;
  // Term data is loaded into this copy, which leaves the item's stored definition unchanged.
  DynRegrModelDef def = *stored;
  RegressionDiagnosticsWork work;
  const int base = model->nBeta + model->nRho;
  if (!PrepareDiagnostics(item, itemIndex, def, *model, work, Index(base + 2))) return model;
  const bool constant = model->bHasConst != 0;

  std::map<std::string, int> largestLag;
  for (const DynRegrTermSpec& term : def.terms) {
    if (term.bActive != 0 && term.IsUserTerm())
      largestLag[term.szName] = std::max(largestLag[term.szName], term.nLag);
  }
  const auto test = [&](int position, int extraLag, const std::string& name, int reportLag, int kind) {
    int first = work.rhoMax;
    const int k = AddCandidateColumn(item, itemIndex, *model, work, work.rhoMax, first, position, extraLag);
    // Requires five rows beyond the regressors: 40 rows from row 1 with k = 4 leave 35. A k equal
    // to base means that no candidate column was added.
    if (k < 1 || work.m - first - k < kMinDegreesOfFreedom || k - base < 1) return;
    if (const auto value = AuxiliaryStatistic(work.matrix, k, constant, first, work.m))
      results.emplace_back(name, reportLag, kind, *value, ChiSquareProbability(*value, k - base), true);
  };

  std::set<std::string> tested;
  for (std::size_t p = 0; p < def.terms.size(); ++p) {
    const DynRegrTermSpec& term = def.terms[p];
    if (term.bActive != 0 || !term.IsUserTerm() || term.bAllZero || term.IsEventDummyTerm() || term.bConstant)
      continue;
    const bool hasSource = item.pDoc->FindHelperItem(term.szName) != nullptr ||
                           (def.termData.contains(term.szName) && !def.termData.at(term.szName).empty());
    if (!hasSource) continue;
    largestLag[term.szName] = std::max(largestLag[term.szName], term.nLag);
    // Marks the name so that the next-lag loop below does not test the same variable again.
    tested.insert(term.szName);
    test(static_cast<int>(p) + 1, 0, term.szName, term.nLag, kTermKindInactive);
  }

  // The next lag not yet in use of each variable the model uses: read at that lag, so a
  // lagged regressor is tested one period beyond its largest lag.
  for (int j = 0; j < model->nBeta; ++j) {
    const int position = model->termPositions[Index(j)];
    const DynRegrTermSpec* term = TermAt(def, position);
    if (term == nullptr || term->IsDependentTerm() || term->IsTrendTerm() || term->bAllZero ||
        term->IsEventDummyTerm() || tested.contains(term->szName))
      continue;
    tested.insert(term->szName);
    const auto found = largestLag.find(term->szName);
    const int c = found == largestLag.end() ? 1 : found->second + 1;
    // AddCandidateColumn adds the term's own lag back, so the difference is passed. With x in use
    // at lags 0 and 2, c is 3; from the lag 0 term the extra lag is 3, from the lag 2 term it is
    // 1.
    test(position, c - term->nLag, term->szName, c, kTermKindNextLag);
  }

  const auto testColumn = [&](const char* name, int kind, auto fill) {
    std::vector<double>& column = work.matrix[Index(base + 1)];
    std::fill(column.begin(), column.end(), 0.0);
    for (int r = work.rhoMax; r < work.m; ++r) column[Index(r)] = fill(r);
    if (work.m - work.rhoMax - (base + 1) < kMinDegreesOfFreedom) return;
    if (const auto value = AuxiliaryStatistic(work.matrix, base + 1, constant, work.rhoMax, work.m))
      results.emplace_back(name, 0, kind, *value, ChiSquareProbability(*value, 1), true);
  };
  // The ones need no filtering: the filter would only scale them by 1 minus the sum of the rhos,
  // and R squared ignores a nonzero scale.
  if (def.Optimize == 0 && model->bHasConst == 0)
    testColumn("_CONST", kTermKindConstOrAuto, [](int) { return 1.0; });
  bool hasTrend = false;
  for (int j = 0; j < model->nBeta; ++j) {
    const DynRegrTermSpec* term = TermAt(def, model->termPositions[Index(j)]);
    hasTrend = hasTrend || (term != nullptr && term->IsTrendTerm());
  }
  if (!hasTrend && def.Optimize == 0)
    testColumn("_TREND", kTermKindTrend, [](int r) { return static_cast<double>(r); });
  return model;
}

void TestRegressionDynamics(CItem& item, int itemIndex, std::vector<CDynRegrTerm>& results) {
  CModelDynRegr* model = item.GetDynRegrModel();
  const DynRegrModelDef* stored = item.GetDynRegrModelDef();
  if (model == nullptr || stored == nullptr) return;
  DynRegrModelDef def = *stored;
  RegressionDiagnosticsWork work;
  const int base = model->nBeta + model->nRho;
  // Bounds the common factor matrix: nBeta regressors, nRho dependent lags, their nBeta * nRho
  // products of lags, and column 0. Three betas and one rho give 2 * 4 = 8.
  const int factorWidth = std::max(model->nBeta + 2, (model->nRho + 1) * (model->nBeta + 1));
  if (!PrepareDiagnostics(item, itemIndex, def, *model, work, Index(factorWidth + 2))) return;
  const bool constant = model->bHasConst != 0;

  std::vector<int> lags;
  for (int lag = 1; lag < item.nPpc; ++lag) lags.push_back(lag);
  // Every lag up to nPpc is tried, then twice nPpc: 12 gives 1 to 12 and 24, and 1 gives 1 and 2.
  lags.push_back(item.nPpc);
  lags.push_back(2 * item.nPpc);

  for (const int lag : lags) {
    const bool inModel = std::any_of(def.terms.begin(), def.terms.end(), [&](const DynRegrTermSpec& term) {
      return term.bActive != 0 && term.szName == "_DEPENDENT" && term.nLag == lag;
    });
    if (inModel) continue;
    int first = work.rhoMax;
    // Position 0 selects no term, so the item's own series is read at this lag.
    const int k = AddCandidateColumn(item, itemIndex, *model, work, work.rhoMax, first, 0, lag);
    if (k < 1 || k == base || work.m - first - k < kMinDegreesOfFreedom) continue;
    if (const auto value = AuxiliaryStatistic(work.matrix, k, constant, first, work.m))
      results.emplace_back(item.line.szName, lag, kTermKindDependentLag, *value,
                           ChiSquareProbability(*value, 1), true);
  }

  for (const int lag : lags) {
    if (std::find(model->iLagRho, model->iLagRho + model->nRho, lag) != model->iLagRho + model->nRho)
      continue;
    std::vector<double>& column = work.matrix[Index(base + 1)];
    std::fill(column.begin(), column.end(), 0.0);
    for (int r = lag; r < work.m; ++r) column[Index(r)] = work.u[Index(r - lag)];
    // Rows before the lag have no lagged residual and hold a filler zero, so they are left out.
    const int first = std::max(lag, work.rhoMax);
    if (work.m - first - (base + 1) < kMinDegreesOfFreedom) continue;
    if (const auto value = AuxiliaryStatistic(work.matrix, base + 1, constant, first, work.m))
      results.emplace_back("_AUTO", lag, kTermKindConstOrAuto, *value, ChiSquareProbability(*value, 1), true);
  }

  // The restriction exists only with residual lags. The size limit is exclusive: 9 betas with 4
  // rhos give 5 * 10 = 50 and are skipped, while 3 rhos give 40 and are tested.
  if (factorWidth >= kMaxCommonFactorColumns || model->nRho < 1) return;
  const int h = BuildCommonFactorColumns(item, itemIndex, work, *model, work.rhoMax);
  if (h <= base || work.m - work.rhoMax - h < kMinDegreesOfFreedom) return;
  if (const auto value = AuxiliaryStatistic(work.matrix, h, constant, work.rhoMax, work.m)) {
    // Each column beyond the restricted model's base parameters is one restriction. A constant and
    // x with one residual lag give h = 4 against base 3, so d = 1.
    const int d = h - base;
    const std::string name = platform::GetResourceString(platform::kIdsCommonFactorTest) + " " +
                             platform::GetResourceString(platform::kIdsChiSquare) + "(" + std::to_string(d) +
                             ")";
    results.emplace_back(name, 0, kTermKindCommonFactor, *value, ChiSquareProbability(*value, d), false);
  }
}

} // namespace vantrel
