/*
 * Fits a dynamic regression whose history exists twice: in the series, and in model form as column
 * 0 of the regression data. RegressionEx sets up a context and chooses between a single fit and
 * the outlier passes. Both routes go through RunRegression, which attaches the records to the
 * context, and FitInContext, which checks the model against the data and calls the core. During
 * the passes each correction of the series is repeated in column 0 so that the two stay in step.
 */
#include "engine/driver/regression_driver.h"

#include <map>
#include <vector>

#include "engine/driver/forecast_driver.h"
#include "engine/driver/outlier_passes.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/transforms.h"

namespace vantrel {
namespace {

constexpr double kZero = 1e-25;

// Zero counts as invalid too, because the dependent column is divided by these weights. Only the
// nLen history weights are examined.
bool HasNonPositiveWeight(const tseries& series) {
  if (series.pfWeight == nullptr) return false;
  for (int t = 0; t < series.nLen; ++t) {
    if (series.pfWeight[t] <= 0.0) return true;
  }
  return false;
}

bool HistoryIsPositive(const tseries& series) {
  if (series.pfY == nullptr) return true;
  for (int t = 0; t < series.nLen; ++t) {
    if (series.pfY[t] < kZero) return false;
  }
  return true;
}

// Whether the model's counts and lags fit the records and the data: every lag the core
// reads must lie inside the columns.
bool ModelFitsData(const dreg& model, const tseries& series, const RegressionData& data, int rolling) {
  // The counts are checked before the loops below, which use them as bounds for the model's lag
  // arrays.
  if (model.nBeta < 0 || model.nBeta > kMaxRegressors || model.nRho < 0 || model.nRho > kMaxRhoTerms)
    return false;
  if (series.nLen < 1 || series.nHorizon < 0 || rolling < 0 || rolling > series.nHorizon) return false;
  if (data.block == nullptr || data.stride < series.nLen + series.nHorizon) return false;
  for (int k = 0; k < model.nRho; ++k) {
    // With nLen 24, lags 1 to 23 are accepted and 24 is refused, since no history period would
    // have a predecessor that far back. Endogenous lags share the upper bound but may be 0.
    if (model.iLagRho[k] < 1 || model.iLagRho[k] >= series.nLen) return false;
  }
  for (int m = 0; m < model.nBeta; ++m) {
    // An endogenous lag reaches back into the history, so it is shorter than the history.
    if (model.bEndo[m] != 0 && (model.iEndoLag[m] < 0 || model.iEndoLag[m] >= series.nLen)) return false;
  }
  return series.pfPoint != nullptr && series.pfLower != nullptr && series.pfUpper != nullptr &&
         (series.nHorizon == 0 || series.pfStock != nullptr);
}

int FitInContext(RunContext& context, tseries& series, settingsex& settings, dreg& model,
                 const RegressionData& data, bool dependentDivided) {
  // The power is settled before LoadRunSettings, so the context and the transform agree on it. The
  // outlier passes later use the context's power to transform corrected values.
  if (!HistoryIsPositive(series)) settings.dPow = 1.0;
  TransformSpec transform;
  transform.dPower = settings.dPow;
  const int rolling = GetRollingCount(context);
  LoadRunSettings(series, context);
  if (HasNonPositiveWeight(series)) return SetStatus(context, VNT_INVALID_WEIGHT);
  if (!ModelFitsData(model, series, data, rolling)) return SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
  // The result is read back from the context after the fit, so a status left by an earlier pass
  // has to be taken out first.
  TakeStatus(context);
  // The extra entry is column 0, the dependent variable. With 3 regressors and 2 lag terms there
  // are 6 pointers, columns 0 to 5.
  std::vector<double*> columns(static_cast<std::size_t>(model.nBeta + model.nRho) + 1);
  for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = data.Column(static_cast<int>(c));
  const DynamicRegressionCall call{columns.data(), rolling, rolling > 0 ? context.pRollStats : nullptr,
                                   dependentDivided};
  FitDynamicRegression(context, model, call, series, transform);
  // A fit that overflowed has no usable forecast, whatever it reported.
  if (GetStatus(context) == VNT_OK && !FiniteOutputs(series, series.nLen + series.nHorizon)) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
  }
  return GetStatus(context);
}

// The outlier passes of a regression: a corrected period also corrects column 0 of the
// data; the first value each period had is kept so detection without correction can put
// the data back before its final run.
int RegressionWithOutliers(RunContext& context, tseries& series, stdstat& stats, settingsex& settings,
                           dreg& model, const RegressionData& data) {
  // This goes before the division below: RunRegression returns VNT_INVALID_WEIGHT for such
  // weights, and column 0 is left untouched.
  if (HasNonPositiveWeight(series)) return RunRegression(context, &series, &stats, &settings, &model, data);
  double* dependent = data.Column(0);
  // Column 0 is divided by the weights once here, not again in every pass.
  if (series.pfWeight != nullptr) {
    for (int t = 0; t < series.nLen; ++t) dependent[t] /= series.pfWeight[t];
  }
  std::map<int, double> kept;
  const int logic = settings.eLogic;
  const auto runDriver = [&](DriverPass pass) {
    // Under logic 1 the final run uses the caller's history, so column 0 must go back to it as
    // well. The kept values were already divided by the weights and are written back as they are.
    // Under logic 2 the corrections stay.
    if (pass == DriverPass::Final && logic == 1) {
      for (const auto& [period, value] : kept) dependent[period] = value;
    }
    return DriverPassOutcome{RunRegression(context, &series, &stats, &settings, &model, data, true), false};
  };
  const auto onCorrected = [&](int period) {
    // emplace does nothing for a period already present. If period 7 goes from 100 to 80 and later
    // to 75, the map still holds 100.
    kept.emplace(period, dependent[period]);
    // The fitted value is transformed first and divided by the weight second, which brings it to
    // the form the rest of column 0 has. pfPoint still holds the fit of the pass that chose this
    // period.
    double value = BoxCox(context, series.pfPoint[period], context.settings.dPow);
    if (series.pfWeight != nullptr) value /= series.pfWeight[period];
    dependent[period] = value;
  };
  const OutlierPassRecords records{&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr};
  return RunOutlierPasses(context, records, OutlierVariant::Regression, runDriver, onCorrected).status;
}

} // namespace

// The records are attached on every call, so a shared context works without preparation by the
// caller. It is detached only after the status has been read. RegressionEx sets bFullCall, which
// keeps the records attached from one pass to the next until it detaches them itself.
int RunRegression(RunContext& context, tseries* series, stdstat* stats, settingsex* settings, dreg* model,
                  const RegressionData& data, bool dependentDivided) {
  context.pSeries = series;
  context.pStdStat = stats;
  context.pSettings = settings;
  const int status = FitInContext(context, *series, *settings, *model, data, dependentDivided);
  if (context.bFullCall == 0) DetachRunRecords(context);
  return status;
}

int RegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model,
                 const RegressionData& data, int* rollCount, rollstat* rolling) {
  RunContext context;
  InitRunContextBasic(context, series, stats, settings, rolling, rollCount);
  context.bFullCall = 1;
  int status;
  if (settings->eLogic == 0 || series->pfYCorrected == nullptr) {
    status = RunRegression(context, series, stats, settings, model, data);
  } else {
    status = RegressionWithOutliers(context, *series, *stats, *settings, *model, data);
  }
  DetachRunRecords(context);
  return status;
}

std::function<int(tseries&, stdstat&, settingsex&, dreg&, double*, int, int&)> RegressionCandidateFitter() {
  return [](tseries& series, stdstat& stats, settingsex& settings, dreg& model, double* block, int stride,
            int& rollCount) {
    // The block is wrapped, not copied, so the outlier passes write their changes to column 0 into
    // the caller's own data.
    const RegressionData data{block, stride};
    return RegressionEx(&series, &stats, &settings, &model, data, &rollCount, nullptr);
  };
}

} // namespace vantrel
