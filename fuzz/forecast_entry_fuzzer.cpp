// Feeds arbitrary bytes to the forecast entry points as their numeric arguments and short
// series: counts (small or raw 32-bit, so negatives and extremes come up), settings, family
// codes, events, weights and raw 64-bit history values (NaN, infinities, huge and tiny
// numbers). No input may crash, write out of bounds, leak, or return success with outputs
// that are not finite.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/ml_records.h"
#include "vantrel/new_product_api.h"
#include "vantrel/status_codes.h"

namespace {

// Reads the fuzzer's bytes front to back; zeros once they run out.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <class T>
  T Raw() {
    T value{};
    uint8_t buffer[sizeof(T)] = {};
    for (auto& b : buffer) b = Byte();
    std::memcpy(&value, buffer, sizeof(T));
    return value;
  }
  // Mostly a small count; one time in eight any 32-bit value.
  int Count(int small) { return Byte() % 8 == 0 ? Raw<int32_t>() : Byte() % small; }
  // Mostly an ordinary value; one time in eight any 64-bit pattern.
  double Value() { return Byte() % 8 == 0 ? Raw<double>() : static_cast<double>(Raw<int16_t>()) / 8.0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Caller-side arrays for one call, sized for what the counts ask (bounded so a hostile
// count is the engine's to refuse, not the harness's to allocate).
struct Arrays {
  std::vector<double> y, point, upper, lower, stock, events, weights, corrected;
};

constexpr int kMaxArray = 256;

int Bounded(long long count) { return static_cast<int>(std::clamp<long long>(count, 1, kMaxArray)); }

void CheckFinite(int status, const tseries& series) {
  if (status != VNT_OK || series.nLen < 0 || series.nHorizon < 0) return;
  const long long end = static_cast<long long>(series.nLen) + series.nHorizon;
  if (end > kMaxArray) return;
  for (long long t = 0; t < end; ++t) {
    if (!std::isfinite(series.pfPoint[t]) || !std::isfinite(series.pfUpper[t]) ||
        !std::isfinite(series.pfLower[t])) {
      std::abort(); // success reported with outputs that are not numbers
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const int entry = in.Byte() % 8;
  tseries series;
  series.nLen = in.Count(40);
  series.nHorizon = in.Count(14);
  series.nPpc = in.Count(14);
  series.nPpy = in.Count(14);
  series.nY1 = 2020;
  series.nP1 = 1 + in.Byte() % 12;
  int rollCount = in.Count(4);
  // Counts that size the harness's arrays are kept within them; negative and oversized ones
  // (beyond any real series) go through for the engine to refuse. Cycles and years size no
  // array of the caller's: they go through as they come, so cycles far longer than the
  // series come up.
  for (int* count : {&series.nLen, &series.nHorizon, &rollCount}) {
    if (*count > kMaxArray / 4 && *count <= 100'000'000) *count %= 24;
  }
  const int length = Bounded(std::max<long long>(static_cast<long long>(series.nLen) + 2LL * rollCount,
                                                 static_cast<long long>(series.nLen) + series.nHorizon));
  Arrays a;
  a.y.resize(static_cast<size_t>(length));
  for (double& v : a.y) v = in.Value();
  a.point.assign(a.y.size(), 0.0);
  a.upper.assign(a.y.size(), 0.0);
  a.lower.assign(a.y.size(), 0.0);
  a.stock.assign(a.y.size(), 0.0);
  a.corrected.assign(a.y.size(), 0.0);
  series.pfY = a.y.data();
  series.pfPoint = a.point.data();
  series.pfUpper = a.upper.data();
  series.pfLower = a.lower.data();
  series.pfStock = a.stock.data();
  const uint8_t extras = in.Byte();
  if (extras & 1) {
    a.events.resize(a.y.size());
    for (double& v : a.events) v = in.Byte() % 4 == 0 ? in.Value() : in.Byte() % 5;
    series.pfEvents = a.events.data();
  }
  if (extras & 2) {
    a.weights.resize(a.y.size());
    for (double& v : a.weights) v = in.Value();
    series.pfWeight = a.weights.data();
  }
  if (extras & 4) series.pfYCorrected = a.corrected.data();

  settingsex settings;
  settings.iModelFamily = in.Byte() % 8 == 0 ? in.Raw<int32_t>() : in.Byte() % 21;
  settings.dPow = in.Byte() % 4 == 0 ? in.Value() : 1.0;
  settings.dUpperPercentile = in.Byte() % 4 == 0 ? in.Value() : 97.5;
  settings.dLowerPercentile = in.Byte() % 4 == 0 ? in.Value() : 2.5;
  settings.eModelMode = in.Byte() % 9;
  settings.nFixedAfter = in.Byte() % 4 == 0 ? in.Count(20) : -1;
  settings.dFixedValue = in.Value();
  settings.eLogic = (extras & 8) ? in.Byte() % 4 : 0;
  settings.nMaxIterations = in.Byte() % 6;
  settings.dSigmaThreshold = in.Value();
  settings.eSeasSimp = in.Byte() % 2 == 0 ? 9 : in.Byte() % 6;
  settings.nZeroDemandThreshold = in.Count(20);
  settings.bExpTryMachLearn = 0;
  std::strcpy(settings.szExsm, "**");

  stdstat stats;
  stats.AllocOutliers(settings.nMaxIterations);
  exsm smoothing;
  boxj arima;
  _sma average;
  _dscr discrete;
  crostonstats croston;
  curvefitting curve;
  curve.iCurve = in.Byte() % 8;
  _expert expert;
  std::vector<rollstat> rolling(static_cast<size_t>(std::clamp(rollCount, 1, kMaxArray)));
  int status = VNT_OK;
  switch (entry) {
    case 0:
    case 1: {
      // Machine learning is slow: only when asked for by the family code.
      MACHLEARNSET set;
      set.bOptimize = in.Byte() % 2;
      MACHLEARNSPACE space;
      space.pSet = &set;
      space.nThreads = 1;
      status = DlkForecast7(&series, &stats, &settings, &smoothing, &arima,
                            settings.iModelFamily == 19 ? &space : nullptr, &average, &discrete, &croston,
                            &curve, rolling.data(), &rollCount, nullptr, &expert);
      break;
    }
    case 2: {
      smstate state;
      state.Alloc(series.nPpc < 0 ? 1 : std::min(series.nPpc, kMaxArray), in.Byte() % 8);
      status = DlkForecastEx(&series, &stats, &settings, &smoothing, &arima, &average, &discrete, &croston,
                             &curve, rolling.data(), &rollCount, &state, nullptr, &expert);
      break;
    }
    case 3:
      status = DlkForecastVBEZ(&series, &stats, &settings, &smoothing, &arima, &average, &discrete, &croston,
                               &curve, &expert);
      break;
    case 4:
      status = DlkForecast(&series, &stats, &settings, &smoothing, &arima, &average, &discrete, &croston);
      break;
    case 5: {
      int family = settings.iModelFamily == 19 ? 1 : settings.iModelFamily;
      const int horizon = std::min(series.nHorizon, kMaxArray);
      std::vector<double> forecasts(static_cast<size_t>(std::max(horizon, 1)));
      char text[32];
      const int count = std::min(series.nLen, static_cast<int>(a.y.size()));
      DlkForecastEZ(a.y.data(), count, series.nY1, series.nP1, series.nPpy, series.nPpc, forecasts.data(),
                    horizon, &family, text, static_cast<int>(sizeof text));
      return 0;
    }
    case 6:
      status = DlkCurveFit(&series, &stats, &settings, &curve);
      break;
    default: {
      BYANLG analogy;
      BASSDIFF bass;
      std::vector<double> analog(static_cast<size_t>(in.Byte() % 32 + 1));
      for (double& v : analog) v = in.Value();
      analogy.nAnalogLen = static_cast<int>(analog.size());
      analogy.nOffset = in.Count(20);
      analogy.nPeriods = in.Count(20);
      analogy.dTotal = in.Value();
      series.pfAnalog = analog.data();
      bass.bEstimate = in.Byte() % 2;
      bass.dPInput = in.Value();
      bass.dQInput = in.Value();
      bass.dMInput = in.Value();
      settings.iModelFamily = in.Byte() % 2 == 0 ? 16 : 17;
      status = DlkForecastNewProduct(&series, &stats, &settings, &analogy, &bass, rolling.data(), &rollCount);
      series.pfAnalog = nullptr;
      break;
    }
  }
  CheckFinite(status, series);
  return 0;
}
