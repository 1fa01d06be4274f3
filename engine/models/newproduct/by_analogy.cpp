#include <algorithm>
#include <climits>
#include <vector>

#include "engine/models/newproduct/new_product.h"
#include "engine/records/series_arrays.h"
#include "vantrel/expert_record.h"

namespace vantrel {
namespace {

// The series array length for the context's rolling count: no write goes past it.
int ArrayLength(const RunContext& context, const tseries& series) {
  return series.GetArrayLength(GetRollingCount(context));
}

// The scale total of the analog from the table of offset and given total; false when the
// overlap carries no analog volume and no total is given.
bool ScaleTotal(BYANLG& model) {
  const bool given = model.dTotal != kNotAvailable;
  if (model.nOffset < 0) {
    if (given) {
      model.dScaleTotal =
          model.dRestShare != 0.0 ? (model.dTotal - model.dHistOverlapSum) / model.dRestShare : kNotAvailable;
    } else {
      if (model.dOverlapShare == 0.0) return false;
      model.dScaleTotal = model.dHistOverlapSum / model.dOverlapShare;
    }
  } else {
    model.dScaleTotal = given ? model.dTotal : model.dAnalogSum;
  }
  return true;
}

// The record's results of an extension pass go into the caller's record.
void CopyResults(const BYANLG& from, BYANLG& to) {
  to.dHistSum = from.dHistSum;
  to.dAnalogSum = from.dAnalogSum;
  to.dAnalogFutureSum = from.dAnalogFutureSum;
  to.dHistOverlapSum = from.dHistOverlapSum;
  to.dAnalogOverlapSum = from.dAnalogOverlapSum;
  to.dOverlapShare = from.dOverlapShare;
  to.dRestShare = from.dRestShare;
  to.dScaleTotal = from.dScaleTotal;
}

} // namespace

int ForecastFromAnalog(RunContext& context, tseries& series, settingsex&, BYANLG& model, const double* y, int,
                       int, int N) {
  model.bFitted = 0;
  const double* analog = series.pfAnalog;
  if (analog == nullptr) return SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
  const int nLen = series.nLen;
  model.dAnalogSum = model.dAnalogFutureSum = model.dHistOverlapSum = model.dAnalogOverlapSum = 0.0;
  model.dHistSum = 0.0;
  for (int t = 0; t < nLen; ++t) model.dHistSum += y[t];

  // Offsets and period counts come from the caller: summed wide and kept within int.
  const auto within = [](long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
  };
  const int S = within(static_cast<long long>(nLen) + model.nOffset);
  const int E = model.nPeriods <= 0 ? within(static_cast<long long>(nLen) + series.nHorizon)
                                    : within(static_cast<long long>(S) + model.nPeriods);
  for (int k = S; k < E && k - S < model.nAnalogLen; ++k) {
    model.dAnalogSum += analog[k - S];
    if (k >= nLen) model.dAnalogFutureSum += analog[k - S];
  }
  if (model.dAnalogSum == 0.0) return SetStatus(context, VNT_TOO_FEW_FOR_MODEL);
  for (int k = S; k < std::min(E, nLen) && k - S < model.nAnalogLen; ++k) {
    model.dHistOverlapSum += y[k];
    model.dAnalogOverlapSum += analog[k - S];
  }
  model.dOverlapShare = model.dAnalogOverlapSum / model.dAnalogSum;
  model.dRestShare = 1.0 - model.dOverlapShare;
  model.dScaleTotal = model.dTotal;
  if (!ScaleTotal(model)) return SetStatus(context, VNT_TOO_FEW_FOR_MODEL);

  const int end = std::min(N, ArrayLength(context, series));
  for (int t = 0; t < end; ++t) {
    double value = 0.0;
    if (t < S) {
      value = t < nLen ? y[t] : 0.0;
    } else if (t - S < model.nAnalogLen) {
      value = analog[t - S] / model.dAnalogSum * model.dScaleTotal;
    }
    if (series.pfPoint != nullptr) series.pfPoint[t] = value;
    if (series.pfUpper != nullptr) series.pfUpper[t] = value;
    if (series.pfLower != nullptr) series.pfLower[t] = value;
  }
  model.bFitted = 1;
  return SetStatus(context, VNT_OK);
}

int FitByAnalogy(RunContext& context, tseries& series, settingsex& settings, BYANLG& model, const double* y,
                 int start, int T, int N, const ExpertForecaster& forecaster) {
  const int nLen = series.nLen;
  const int H = series.nHorizon;
  const int A = model.nAnalogLen;
  if (!model.bExtendAnalog || A >= nLen + H)
    return ForecastFromAnalog(context, series, settings, model, y, start, T, N);

  if (A < nLen) {
    // The analog cannot serve: the series is forecast by expert selection instead.
    settings.iModelFamily = 0;
    model.bFitted = 0;
    settingsex copy = settings;
    const int status = forecaster(series, copy);
    settings.iModelFamily = copy.iModelFamily;
    return SetStatus(context, status);
  }

  // First pass: the analog scaled on its own, over its own length.
  model.bFitted = 0;
  BYANLG first = model;
  double historySum = 0.0;
  for (int t = 0; t < T; ++t) historySum += y[t];
  if (historySum != 0.0) first.dTotal = kNotAvailable;
  first.nPeriods = A;
  const int firstEnd = std::min(T + model.nOffset + A, ArrayLength(context, series));
  {
    tseries view = series;
    view.nHorizon = model.nOffset + A;
    const int status = ForecastFromAnalog(context, view, settings, first, y, start, T, firstEnd);
    if (status != VNT_OK) return status;
  }

  // The extended history: the series, then the scaled analog, forecast to nLen + H.
  tseries extended;
  extended.nLen = A;
  extended.nHorizon = nLen + H - A;
  extended.nPpc = series.nPpc;
  extended.nPpy = series.nPpy;
  extended.nY1 = series.nY1;
  extended.nP1 = series.nP1;
  AllocSeriesArrays(extended, 0);
  for (int t = 0; t < A; ++t) extended.pfY[t] = t < nLen ? series.pfY[t] : series.pfPoint[t];
  settingsex expertSettings = settings;
  expertSettings.iModelFamily = 0;
  const int forecastStatus = forecaster(extended, expertSettings);
  if (forecastStatus != VNT_OK) {
    extended.FreeArrays();
    return SetStatus(context, forecastStatus);
  }

  // Second pass with the extended analog of the caller's period count.
  const int P = std::max(std::min(model.nPeriods, nLen + H), 0);
  std::vector<double> extendedAnalog(static_cast<size_t>(P));
  for (int i = 0; i < P; ++i) extendedAnalog[i] = i < A ? extended.pfY[i] : extended.pfPoint[i];
  extended.FreeArrays();
  BYANLG second = model;
  second.nAnalogLen = P;
  second.nPeriods = P;
  double* const savedAnalog = series.pfAnalog;
  series.pfAnalog = P > 0 ? extendedAnalog.data() : nullptr;
  const int status = ForecastFromAnalog(context, series, settings, second, y, start, T, N);
  series.pfAnalog = savedAnalog;
  settings.iModelFamily = 16;
  CopyResults(second, model);
  model.bFitted = second.bFitted; // a failed second pass is not reported as fitted
  model.nPeriods = P;
  model.nAnalogLen = A;
  return status;
}

} // namespace vantrel
