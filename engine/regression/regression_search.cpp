/*
 * Searches for lags of the dependent and of the error that improve a regression, judged by bic.
 * GetBestModel fits the starting model, then in rounds lets DoSingleRound try four extensions and
 * keeps the winner while the criterion falls. Each trial goes through DoRegression, which lays out
 * a data block and passes it to the fit callable. Models own their series arrays and are copied
 * deeply, so trials do not disturb one another. The queues and candidates are working state that
 * const methods also write, so concurrent searches need separate engines.
 */
#include "vantrel/regression_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/records/series_arrays.h"
#include "vantrel/status_codes.h"

namespace {

constexpr double kConstantStep = 1e-6;
constexpr int kCandidates = 4;
// Enough for every possible addition: two ordinary lags of each kind plus kMaxSeasonalTerms
// seasonal ones.
constexpr int kMaxRounds = 6;
constexpr int kMaxSeasonalTerms = 2;

void CopyValues(const double* from, double* to, int count) {
  if (from != nullptr && to != nullptr && count > 0) std::memcpy(to, from, sizeof(double) * count);
}

// Compares neighbours, not the overall range, so a slow drift with steps up to 1e-6 still counts
// as constant. A column with fewer than two values does too.
bool IsConstantColumn(const std::vector<double>& column, int ny) {
  const int k = std::min(ny, static_cast<int>(column.size()));
  for (int j = 1; j < k; ++j) {
    if (std::fabs(column[j] - column[j - 1]) > kConstantStep) return false;
  }
  return true;
}

} // namespace

CRegrModel::CRegrModel(int modelId) : id(modelId), holdout(0) {}

CRegrModel::CRegrModel(const CRegrModel& other)
    : id(other.id),
      holdout(other.holdout),
      depLags(other.depLags),
      autoLags(other.autoLags),
      stats(other.stats),
      regression(other.regression) {
  CopySeries(other.series);
}

CRegrModel& CRegrModel::operator=(const CRegrModel& other) {
  if (this == &other) return *this;
  id = other.id;
  holdout = other.holdout;
  depLags = other.depLags;
  autoLags = other.autoLags;
  stats = other.stats;
  regression = other.regression;
  // CopySeries sizes the arrays by this object's holdout, so it must come after that member is
  // assigned.
  CopySeries(other.series);
  return *this;
}

CRegrModel::~CRegrModel() { series.FreeArrays(); }

// Carries over the counts and five main arrays; any other array of the source is not copied. A
// source with neither pfY nor pfPoint leaves this series without arrays.
void CRegrModel::CopySeries(const tseries& other) {
  series.FreeArrays();
  series.nLen = other.nLen;
  series.nHorizon = other.nHorizon;
  series.nPpc = other.nPpc;
  series.nPpy = other.nPpy;
  series.nY1 = other.nY1;
  series.nP1 = other.nP1;
  if (other.pfY == nullptr && other.pfPoint == nullptr) return;
  vantrel::AllocSeriesArrays(series, holdout);
  CopyValues(other.pfY, series.pfY, series.nLen + holdout);
  const int length = series.GetArrayLength(holdout);
  CopyValues(other.pfPoint, series.pfPoint, length);
  CopyValues(other.pfLower, series.pfLower, length);
  CopyValues(other.pfUpper, series.pfUpper, length);
  CopyValues(other.pfStock, series.pfStock, series.nHorizon);
}

std::string CRegrModel::GetScript() const {
  std::string script;
  char term[48];
  for (int lag : depLags) {
    std::snprintf(term, sizeof term, "Dependent[-%d]", lag);
    script += term;
  }
  for (int lag : autoLags) {
    std::snprintf(term, sizeof term, "_AUTO[-%d]", lag);
    script += term;
  }
  // A model without lags is written as a single space, not an empty string. Lag 1 of the dependent
  // with error lag 12 gives Dependent[-1]_AUTO[-12].
  return script.empty() ? std::string(" ") : script;
}

CRegrEngine::CRegrEngine(const std::vector<std::vector<double>>& columns, int seasonLength)
    : columns_(columns),
      season_(seasonLength),
      ny_(columns.empty() ? 0 : static_cast<int>(columns[0].size())),
      queues_(kCandidates) {
  // Starts at 1 because column 0 is the dependent series.
  for (int i = 1; i < static_cast<int>(columns.size()); ++i) {
    if (IsConstantColumn(columns[i], ny_)) constColumns_.insert(i);
  }
  hasConstVars_ = !constColumns_.empty();
  for (int id = 1; id <= kCandidates; ++id) candidates_.emplace_back(id);
}

CRegrEngine::CRegrEngine(const CRegrEngine& other) = default;
CRegrEngine::CRegrEngine(CRegrEngine&& other) noexcept = default;
CRegrEngine::~CRegrEngine() = default;

int CRegrEngine::GetAdjDataLength(const CRegrModel& M) const {
  return ny_ - M.GetMaxDepLag() - M.GetMaxAutoLag();
}

int CRegrEngine::GetCountCoefficients(const CRegrModel& M, bool includeConst) const {
  const int explanatory = std::max(static_cast<int>(columns_.size()) - 1, 0);
  return explanatory + static_cast<int>(M.depLags.size() + M.autoLags.size()) + ConstantSwitch(includeConst);
}

// With 60 observations, largest lags of 12 and 2 and 4 coefficients, 46 periods remain and the
// result is 42. DoRegression requires more than 1.
int CRegrEngine::GetNetDataLength(const CRegrModel& M, bool includeConst) const {
  return GetAdjDataLength(M) - GetCountCoefficients(M, includeConst);
}

void CRegrEngine::SetHoldout(int h) {
  for (CRegrModel& candidate : candidates_) candidate.holdout = h;
}

int CRegrEngine::GetModel(CRegrModel& M, bool includeConst) const {
  // Fitting a copy leaves M untouched when the regression fails.
  CRegrModel trial(M);
  const int status = DoRegression(includeConst, trial);
  if (status == VNT_OK) M = trial;
  return status;
}

int CRegrEngine::DoSingleRound(bool includeConst, int /*round*/, int& seasonalCount,
                               const CRegrModel& current, CRegrModel& best) const {
  for (int i = 0; i < kCandidates; ++i) {
    candidates_[i] = current;
    // The assignment copied the id as well; it must be set again, because the winner's id selects
    // the queue to advance.
    candidates_[i].id = i + 1;
  }
  // Each candidate receives the front lag of its own queue without removing it, so a lag that
  // loses is offered again next round. When the queue is empty or seasonal terms are not offered,
  // the candidate stays a copy of current.
  if (!queues_[0].empty()) candidates_[0].AddDepLag(queues_[0].front());
  if (!queues_[1].empty()) candidates_[1].AddAutoLag(queues_[1].front());
  const bool seasonalOffered = seasonalCount < kMaxSeasonalTerms && current.depLags.size() <= 1;
  if (seasonalOffered && !queues_[2].empty()) candidates_[2].AddDepLag(queues_[2].front());
  if (seasonalOffered && !queues_[3].empty()) candidates_[3].AddAutoLag(queues_[3].front());

  const CRegrModel* chosen = nullptr;
  int status = VNT_OK;
  for (CRegrModel& candidate : candidates_) {
    status = DoRegression(includeConst, candidate);
    // Among equal criteria the earlier (lower id) candidate stays.
    if (status == VNT_OK && (chosen == nullptr || candidate < *chosen)) chosen = &candidate;
  }
  if (chosen != nullptr) {
    best = *chosen;
    std::queue<int>& queue = queues_[chosen->id - 1];
    if (!queue.empty()) {
      queue.pop();
      if (chosen->id >= 3) ++seasonalCount;
    }
  }
  // This is the status of the last candidate only. If none could be fitted, best keeps the value
  // the caller gave it, and the search then sees no improvement.
  return status;
}

int CRegrEngine::GetBestModel(CRegrModel& M, bool& includeConst) const {
  int status = GetModel(M, includeConst);
  // A singular system may come from the constant, so the fit is repeated without it. includeConst
  // is changed only if that succeeds, and the rounds then leave the constant out too.
  if (status == VNT_NOT_POSITIVE_DEFINITE && includeConst) {
    status = GetModel(M, false);
    if (status != VNT_OK) return status;
    includeConst = false;
  }
  if (status != VNT_OK) return status;

  const int s = season_;
  // Refilled on each search, as earlier rounds removed lags. With a season of 12 the ordinary
  // queues hold 1 and 2, the seasonal ones 12 and 24.
  queues_.assign(kCandidates, std::queue<int>());
  for (int lag : {1, 2}) {
    queues_[0].push(lag);
    queues_[1].push(lag);
    queues_[2].push(lag * s);
    queues_[3].push(lag * s);
  }
  int seasonalCount = 0;
  CRegrModel current(M);
  for (int round = 1; round <= kMaxRounds; ++round) {
    CRegrModel best(current);
    DoSingleRound(includeConst, round, seasonalCount, current, best);
    // A term enters only when it lowers the criterion strictly; a failed candidate does not
    // end the search while another one of its round improved the model.
    if (!(best.stats.bic < current.stats.bic)) break;
    current = best;
  }
  M = current;
  return VNT_OK;
}

int CRegrEngine::DoRegression(bool includeConst, CRegrModel& M) const {
  const int h = M.holdout;
  const int maxDepLag = M.GetMaxDepLag();
  const int aMax = M.GetMaxAutoLag();
  tseries& series = M.series;
  if (series.nHorizon < 0) return VNT_TOO_FEW_FOR_MODEL;
  // The first maxDepLag periods serve only as lagged values and the last h are held back: 120
  // observations, h 12 and lag 24 leave 84.
  const int nLen = ny_ - h - maxDepLag;
  if (nLen <= 0) return VNT_TOO_FEW_FOR_MODEL;

  series.FreeArrays();
  // nLen has to be set before AllocSeriesArrays and GetArrayLength, which size from it.
  series.nLen = nLen;
  series.nPpc = season_;
  vantrel::AllocSeriesArrays(series, h);
  const int L = series.GetArrayLength(h);

  dreg& model = M.regression;
  const int explanatory = static_cast<int>(columns_.size()) - 1;
  const int c = ConstantSwitch(includeConst);
  model.nBeta = explanatory + c + static_cast<int>(M.depLags.size());
  model.nRho = static_cast<int>(M.autoLags.size());
  model.SetCalendar(aMax, nLen, nLen + series.nHorizon);
  if (!model.GetValidDOF(h) || GetNetDataLength(M, includeConst) <= 1) return VNT_TOO_FEW_FOR_MODEL;
  // The record's coefficient arrays have fixed sizes, so this test must precede the writes below.
  if (model.nBeta > kMaxRegressors || model.nRho > kMaxRhoTerms) return VNT_TOO_FEW_FOR_MODEL;
  for (int k = 1; k <= explanatory; ++k) {
    if (static_cast<int>(columns_[k].size()) < maxDepLag + L) return VNT_TOO_FEW_FOR_MODEL;
  }

  std::fill_n(model.dBeta, kMaxRegressors, 0.0);
  std::fill_n(model.dSigBeta, kMaxRegressors, 0.0);
  std::fill_n(model.dRho, kMaxRhoTerms, 0.0);
  std::fill_n(model.dSigRho, kMaxRhoTerms, 0.0);
  std::fill_n(model.bEndo, kMaxRegressors, 0);
  std::fill_n(model.iEndoLag, kMaxRegressors, 0);
  // Lagged-dependent terms come after the explanatory columns and the constant. m is the regressor
  // index, and its data sits in block column m + 1, because column 0 is the dependent.
  int m = explanatory + c;
  for (int lag : M.depLags) {
    model.bEndo[m] = 1;
    model.iEndoLag[m] = lag;
    ++m;
  }
  int k = 0;
  for (int lag : M.autoLags) model.iLagRho[k++] = lag;
  model.nMaxLagRho = aMax;
  model.bHasConst = c;

  // The data block, each column L long, the fit starting maxDepLag periods into the data.
  const std::vector<double>& dependent = columns_[0];
  std::vector<double> block(static_cast<std::size_t>(L) * (model.nBeta + model.nRho + 1), 0.0);
  const auto column = [&](int index) { return block.data() + static_cast<std::size_t>(index) * L; };
  for (int i = 0; i < nLen; ++i) {
    column(0)[i] = dependent[i + maxDepLag];
    series.pfY[i] = column(0)[i];
  }
  for (int x = 1; x <= explanatory; ++x) {
    for (int i = 0; i < L; ++i) column(x)[i] = columns_[x][i + maxDepLag];
  }
  if (c == 1) std::fill_n(column(explanatory + 1), L, 1.0);
  m = explanatory + c;
  for (int lag : M.depLags) {
    // maxDepLag keeps the index from going negative. With maxDepLag 12 and lag 1, row 0 pairs
    // observation 12 with observation 11.
    for (int i = 0; i < nLen; ++i) column(m + 1)[i] = dependent[i + maxDepLag - lag];
    ++m;
  }

  // Local copies, so whatever the callable changes in them does not reach the engine.
  settingsex fitSettings = settings;
  int rollCount = h;
  const int status =
      fit ? fit(series, M.stats, fitSettings, model, block.data(), L, rollCount) : VNT_TOO_FEW_FOR_MODEL;
  // The 0 is no mark of failure that comparisons could rely on, so callers test the status before
  // they look at bic.
  if (status != VNT_OK) M.stats.bic = 0.0;
  return status;
}
