// Automatic search of the dynamics of a dynamic-regression model: CRegrEngine holds the data
// and runs the search, CRegrModel is one candidate. Starting from the caller's explanatory
// series the search adds lags of the dependent series and of the autoregressive error,
// first-order and seasonal, one term per round, keeping a term only when it lowers the
// Bayesian information criterion. Exported classes with standard-library types in their
// signatures: the caller and the library share one standard library.
#pragma once

#include <functional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

class VNT_API CRegrModel {
 public:
  explicit CRegrModel(int id = 0);
  CRegrModel(const CRegrModel& other);
  CRegrModel& operator=(const CRegrModel& other);
  ~CRegrModel();

  // Ordered by the Bayesian information criterion of the last fit, smaller first.
  bool operator<(const CRegrModel& other) const { return stats.bic < other.stats.bic; }
  void AddDepLag(int lag) { depLags.insert(lag); }
  void AddAutoLag(int lag) { autoLags.insert(lag); }
  int GetMaxDepLag() const { return depLags.empty() ? 0 : *depLags.rbegin(); }
  int GetMaxAutoLag() const { return autoLags.empty() ? 0 : *autoLags.rbegin(); }
  // "Dependent[-l]" per dependent lag, then "_AUTO[-l]" per error lag, ascending, with no
  // separator; " " for a model with neither.
  std::string GetScript() const;

  int id;      // 0 for callers' models; 1 to 4 the engine's working candidates
  int holdout; // periods at the end of the dependent kept out of the fit
  std::set<int> depLags;
  std::set<int> autoLags;
  tseries series; // arrays owned by the model
  stdstat stats;
  dreg regression;

 private:
  void CopySeries(const tseries& other);
};

class VNT_API CRegrEngine {
 public:
  // columns[0] is the dependent series (transformed by its power), the rest the explanatory
  // series. The engine keeps a reference: the caller keeps them alive and unchanged.
  CRegrEngine(const std::vector<std::vector<double>>& columns, int seasonLength);
  CRegrEngine(const CRegrEngine& other);
  CRegrEngine(CRegrEngine&& other) noexcept;
  ~CRegrEngine();

  // Fits M with its present terms; M is unchanged on failure.
  int GetModel(CRegrModel& M, bool includeConst) const;
  // Runs the search from M and leaves the best model, fitted, in M. includeConst is cleared
  // when the starting fit needed to drop the constant.
  int GetBestModel(CRegrModel& M, bool& includeConst) const;
  bool IsValid(const CRegrModel& M, bool includeConst) const { return GetNetDataLength(M, includeConst) > 1; }
  bool HasConstVars() const { return hasConstVars_; }
  int GetAdjDataLength(const CRegrModel& M) const;
  int GetCountCoefficients(const CRegrModel& M, bool includeConst) const;
  int GetNetDataLength(const CRegrModel& M, bool includeConst) const;
  // The holdout of the working candidates (each round copies the current model over them).
  void SetHoldout(int h);

  settingsex settings; // the settings of every candidate fit
  // Fits one candidate on the data block (columns of `stride` values) with rollCount rolling
  // evaluations; the regression entry points set their full regression call here. Without
  // one every fit fails with VNT_TOO_FEW_FOR_MODEL.
  std::function<int(tseries& series, stdstat& stats, settingsex& settings, dreg& model, double* block,
                    int stride, int& rollCount)>
      fit;

 private:
  int DoRegression(bool includeConst, CRegrModel& M) const;
  int DoSingleRound(bool includeConst, int round, int& seasonalCount, const CRegrModel& current,
                    CRegrModel& best) const;
  int ConstantSwitch(bool includeConst) const { return includeConst && !hasConstVars_ ? 1 : 0; }

  const std::vector<std::vector<double>>& columns_;
  bool hasConstVars_ = false;
  std::set<int> constColumns_;
  int season_;
  int ny_;
  mutable std::vector<CRegrModel> candidates_;
  mutable std::vector<std::queue<int>> queues_;
  mutable std::queue<int> scratch_;
};
