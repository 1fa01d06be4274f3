// DlkForecastEZ: the forecast over plain arrays, with a short model text.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/export_guard.h"
#include "engine/api/model_text_ez.h"
#include "engine/api/model_text_format.h"
#include "engine/driver/input_checks.h"
#include "engine/models/family.h"
#include "engine/records/series_arrays.h"
#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/ml_records.h"

namespace vantrel {
namespace {

// Codes count from 1, so code 1 is kNames[0], LINE, and code 6 is NEWPROD. Any other code gives
// null, which ShortModelText turns into no text.
const char* CurveName(int curve) {
  static constexpr const char* kNames[] = {"LINE", "QUAD", "EXPO", "GROW", "SCURVE", "NEWPROD"};
  return curve >= 1 && curve <= 6 ? kNames[curve - 1] : nullptr;
}

} // namespace

// Writes the form letters, then a, with b and c only where the model has a trend or a seasonal
// form that uses them. Trend 1 with seasonal 0 gives (a,b); trend 0 with seasonal 2 gives (a,c).
std::string ShortSmoothingText(const exsm& model) {
  // The braces make a string of these two characters; parentheses would take the first letter as a
  // repeat count.
  std::string text{TrendLetter(model.trend), SeasonalLetter(model.seasonal)};
  if (model.bConstLevel) text += "-CL";
  text += "(" + FixedText(model.a, 3);
  if (model.trend >= 1 && model.trend <= 3) text += "," + FixedText(model.b, 3);
  if (model.seasonal == 1 || model.seasonal == 2) text += "," + FixedText(model.c, 3);
  return text + ")";
}

// An empty optional means there is no text for the family or curve; DlkForecastEZ then leaves the
// caller's buffer as it was.
std::optional<std::string> ShortModelText(const ShortTextModels& models, const MACHLEARNSET& ml, int family) {
  switch (family) {
    case kFamilySmoothing:
      return ShortSmoothingText(models.smoothing);
    case kFamilyBoxJenkins: {
      const boxj& m = models.arima;
      std::string text =
          "ARIMA(" + std::to_string(m.p) + "," + std::to_string(m.d) + "," + std::to_string(m.q) + ")";
      // One nonzero seasonal order is enough to write all three: 1,1,1 with 0,1,1 gives
      // ARIMA(1,1,1)*(0,1,1).
      if (m.sp != 0 || m.sd != 0 || m.sq != 0) {
        text += "*(" + std::to_string(m.sp) + "," + std::to_string(m.sd) + "," + std::to_string(m.sq) + ")";
      }
      return text;
    }
    case kFamilyMovingAverage:
      return "SMA(" + std::to_string(models.average.nTerms) + ")";
    case kFamilyDiscrete:
      // The cut applies to the smoothing part alone, so the whole text has at most 39 characters
      // with the Poisson prefix and 38 with NegBin.
      return std::string(models.discrete.dist != 0 ? "Poisson " : "NegBin ") +
             ShortSmoothingText(models.discrete.exsmModel).substr(0, 31);
    case kFamilyCroston:
      return "INTER(" + FixedText(models.croston.dMeanT, 2) + "," + FixedText(models.croston.dMeanX, 2) + ")";
    case kFamilyCurveFit:
      if (const char* name = CurveName(models.curve.iCurve)) return std::string(name);
      return std::nullopt;
    case kFamilyMachineLearning:
      return "ML(" + std::to_string(ml.nDepthUsed) + "," + std::to_string(ml.nRoundsUsed) + ")";
    default:
      return std::nullopt;
  }
}

} // namespace vantrel

namespace {

// Arrays of a series made from plain arguments, released with the series.
struct OwnedSeries {
  tseries series;
  // Runs on every way out of the entry point, exceptions included. It also runs when the counts
  // are refused before allocation, so FreeArrays must accept a series without arrays.
  ~OwnedSeries() { series.FreeArrays(); }
};

} // namespace

extern "C" VNT_API int DlkForecastEZ(const double* history, int nLen, int nY1, int nP1, int nPpy, int nPpc,
                                     double* forecasts, int nHorizon, int* family, char* text,
                                     int textCapacity) {
  return vantrel::GuardedEntry([&] {
    // A null forecast array is accepted only with a horizon of 0, where both copies of forecasts
    // below are empty.
    if (history == nullptr || family == nullptr || nLen < 1 || nHorizon < 0 ||
        (nHorizon > 0 && forecasts == nullptr)) {
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    }
    OwnedSeries owned;
    tseries& series = owned.series;
    series.nLen = nLen;
    series.nHorizon = nHorizon;
    series.nPpc = nPpc;
    series.nPpy = nPpy;
    series.nY1 = nY1;
    series.nP1 = nP1;
    // Counts are checked before they size any array.
    if (const int status = vantrel::CheckSeriesCounts(series, 0); status != VNT_OK) return status;
    vantrel::AllocSeriesArrays(series, 0);
    std::copy(history, history + nLen, series.pfY);
    // The forecasts start as the caller's, so a call that writes none (a refused history)
    // hands them back unchanged.
    std::copy(forecasts, forecasts + nHorizon, series.pfPoint + nLen);

    settingsex settings;
    // Clears every field, including any value a constructor may have set, so settings not assigned
    // below are zero. It must stay ahead of the assignments.
    std::memset(static_cast<void*>(&settings), 0, sizeof settings);
    settings.dPow = 1.0;
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    settings.iModelFamily = *family;
    std::strcpy(settings.szExsm, "**");
    settings.eDefaultXSeas = 3;
    settings.eSeasSimp = 9;
    settings.nFixedAfter = -1;
    settings.bExSmUseDoubleIndex = 1;
    settings.bExSmNormalizeComps = 1;
    settings.nZeroDemandThreshold = -(nPpy + 1); // the zero-demand rule is off
    settings.bExpTryConstLevel = 1;
    settings.bEnhancedExpertHoldout = 1;
    settings.bExpTryMachLearn = 1;

    stdstat stats;
    vantrel::ShortTextModels models;
    _expert expert;
    MACHLEARNSET set;
    MACHLEARNSPACE space;
    // The set stays in this frame because the text below reads its depth and rounds after the
    // forecast.
    space.pSet = &set;
    // DlkForecast7 has its own guard, so a failure inside it arrives here as a status and the
    // copying back below still takes place.
    const int status =
        DlkForecast7(&series, &stats, &settings, &models.smoothing, &models.arima, &space, &models.average,
                     &models.discrete, &models.croston, &models.curve, nullptr, nullptr, nullptr, &expert);
    // The text describes the family left in the settings after the call, which need not be the one
    // the caller passed in.
    if (status == VNT_OK && text != nullptr && textCapacity > 0) {
      if (const auto modelText = vantrel::ShortModelText(models, set, settings.iModelFamily)) {
        // Zeroing the whole buffer and copying at most textCapacity - 1 characters leaves a
        // terminator. With a capacity of 8, ARIMA(1,1,1) is cut to ARIMA(1.
        std::memset(text, 0, static_cast<std::size_t>(textCapacity));
        modelText->copy(text, static_cast<std::size_t>(textCapacity - 1));
      }
    }
    // Forecasts and family are written back whatever the status. The earlier returns for bad
    // arguments or counts leave both untouched.
    std::copy(series.pfPoint + nLen, series.pfPoint + nLen + nHorizon, forecasts);
    *family = settings.iModelFamily;
    return status;
  });
}
