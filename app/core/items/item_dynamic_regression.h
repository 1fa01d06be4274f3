#pragma once

// The dynamic-regression run of an item: the explanatory data are gathered and checked, the
// engine's automatic search chooses the lags when the definition asks for it, the regressor
// matrix is built and the regression is fitted. Every failure falls back to expert
// selection within the same run.
//
// The run reaches its explanatory series and the engine through two small interfaces so
// the forecast driver can hand in the document's data and tests a scripted engine.

#include <map>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The data block of one regression call: row 0 the dependent series, then one row per
// regressor term in term order, then one row per "_AUTO" term; every row nValues long.
struct RegressorMatrix {
  // Zero-filled block of series x values; `used` values per row are filled.
  void Create(int series, int values, int used);
  void Release();
  double* Row(int i) {
    return block.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(nValues);
  }

  std::vector<double> block;
  int nValues = 0;
  int nSeries = 0;
  int nCount = 0;
  int nUsed = 0;
};

// What the automatic search chose: a constant, the lags of the dependent series and the
// lags of the autoregressive error.
struct DynRegrSearchResult {
  bool useConstant = false;
  std::vector<int> dependentLags;
  std::vector<int> autoLags;
};

// The explanatory series of the variables a definition names: a helper item's history (or
// its adjusted forecast where it has none), a series stored with the definition, or the
// item's explanatory-variable row, by absolute period in the item's units.
class DynRegrSources {
 public:
  virtual ~DynRegrSources() = default;
  // The variable's series; null when it has none.
  virtual const std::map<int, double>* FindSeries(const std::string& name) = 0;
  // Forecasts the variable's series on so that it reaches `lastPeriod`; false when that
  // cannot be done.
  virtual bool ExtendSeries(const std::string& name, int lastPeriod) = 0;
};

// The two engine calls of the run.
class DynRegrEngine {
 public:
  virtual ~DynRegrEngine() = default;
  // Automatic search on columns (0 the dependent series, then the candidates); 2048 with
  // `result` filled on success.
  virtual int Search(const std::vector<std::vector<double>>& columns, int seasonLength,
                     DynRegrSearchResult& result) = 0;
  // The regression fit on the matrix with `holdout` rolling-evaluation entries.
  virtual int Regress(tseries& series, stdstat& stats, settingsex& settings, dreg& model,
                      RegressorMatrix& matrix, int holdout, std::vector<rollstat>& rolling) = 0;
};

// The engine library: CRegrEngine for the search, DlkRegressionEx for the fit.
class LibraryDynRegrEngine final : public DynRegrEngine {
 public:
  int Search(const std::vector<std::vector<double>>& columns, int seasonLength,
             DynRegrSearchResult& result) override;
  int Regress(tseries& series, stdstat& stats, settingsex& settings, dreg& model, RegressorMatrix& matrix,
              int holdout, std::vector<rollstat>& rolling) override;
};

// One dynamic-regression run: the driver's window and records in, the chosen terms, the
// matrix and the engine status out. The series record points at the fit start on entry.
struct DynRegrRun {
  int itemIndex = -1;
  int fitStart = 0;           // absolute period of the first fitted value
  int fitEnd = 0;             // absolute period of the last fitted value
  int lastForecastPeriod = 0; // absolute period of the horizon's end
  int holdout = 0;
  tseries* series = nullptr;
  stdstat* stats = nullptr;
  settingsex* settings = nullptr;

  std::vector<DynRegrTermSpec> terms; // the model's terms as fitted
  RegressorMatrix matrix;
  int windowStart = 0; // first fitted period after the lags moved it
  int status = 0;      // the regression's engine status, 0 when it was not called
};

// The largest dependent lag among the record's regressors (0 without one).
int GetMaxEndogenousLag(const dreg& record);
// The largest lag among the record's regressors (0 without regressors).
int GetMaxLag(const dreg& record);

// A term's series values transformed by its power: -1 the inverse (value not 0), 0 the
// logarithm (value > 0), 0.5 the square root (value >= 0); other powers and values outside
// those domains stay as they are.
double TransformByTermPower(double value, double power);

} // namespace vantrel
