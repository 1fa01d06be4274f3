#pragma once

// Records of the item analyses: the component model's run arguments and outputs, the
// dynamic-regression estimation window and data matrix, the diagnostics' result rows and the
// display-row definition an item fills.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vantrel/series_records.h"

namespace vantrel {

// The arguments of one component-model run.
struct ComponentRun {
  int itemIndex = -1;
  bool applyMappedHistory = false; // hand the item's mapped history to the base fit
  int holdout = 0;
  bool reuse = false;            // refit with the given smoothing parameters
  sigmavalues* safety = nullptr; // the engine safety record to fill, or null
};

// Period maps a component-model run fills (absolute period -> value).
struct ComponentModelOutputs {
  std::map<int, double> forecast;
  std::map<int, double> lower; // offsets
  std::map<int, double> upper;
  std::map<int, double> safety;
  std::map<int, double> seasonalFactors; // one cycle, by period
  std::map<int, double>* levelPath = nullptr;
};

// The estimation window of a dynamic-regression model.
struct RegressionWindow {
  int maxRhoLag = 0; // largest Cochrane-Orcutt lag
  int rows = 0;      // N
  int rowsWithHorizon = 0;
  int start = 0;    // absolute period of the window start
  int columns = 0;  // nRho + nBeta + 1
  int capacity = 0; // max(N + horizon, N + holdout)
};

// Columns of doubles indexed by row.
using RegressionMatrix = std::vector<std::vector<double>>;

struct DynRegrModelDef;

// The working data of one run of the regression diagnostics: the definition with its term
// data loaded, the matrix (m rows; rows before rhoMax unused), the residuals u and the
// innovations e of the model.
struct RegressionDiagnosticsWork {
  DynRegrModelDef* def = nullptr;
  RegressionMatrix matrix;
  std::vector<double> u;
  std::vector<double> e;
  int rhoMax = 0;
  int m = 0;
};

// One result row of the regression diagnostics.
class CDynRegrTerm {
 public:
  CDynRegrTerm() = default;
  CDynRegrTerm(std::string termName, int termLag, int termKind, double value, double probability, bool flags)
      : name(std::move(termName)),
        lag(termLag),
        kind(termKind),
        testValue(value),
        prob(probability),
        flagA(flags ? 1 : 0),
        flagB(flags ? 1 : 0) {}
  virtual ~CDynRegrTerm() = default;

  std::string name;
  unsigned char reserved = 0;
  int lag = 0;
  int kind = 0;
  double testValue = 0.0; // (n - k) R squared of the auxiliary regression
  double prob = 0.0;      // chi-square cumulative probability of the test value
  unsigned char flagA = 1;
  unsigned char flagB = 1;
};

// Kind codes of the result rows.
inline constexpr int kTermKindCommonFactor = 0;
inline constexpr int kTermKindDependentLag = 1;
inline constexpr int kTermKindInactive = 3;
inline constexpr int kTermKindTrend = 4;
inline constexpr int kTermKindNextLag = 5;
inline constexpr int kTermKindConstOrAuto = 6;

// A display row as the item fills it: kind and index in, values and texts out.
struct RowDef {
  int nKind = 0;
  int nIndex = 0;    // 1: the comparison variant; the override row number for kind 17
  std::string name;  // "ALT%d" for alternative rows
  std::string label; // shown in cell texts
  bool bVisible = false;
  bool bVisible2 = false;
  bool bShowLabels = false;
  int nPrecision = 2;
  std::map<int, double> values;
  std::map<int, std::string> texts;
};

} // namespace vantrel
