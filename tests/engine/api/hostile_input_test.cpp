// The exported entry points under hostile and careless input: every bad argument gets a
// clear status and writes nothing out of bounds, unknown families are not reported as a
// success, and no call reports success with outputs that are not finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/series_fixture.h"
#include "vantrel/expert_record.h"
#include "vantrel/forecast_api.h"
#include "vantrel/ml_records.h"
#include "vantrel/new_product_api.h"
#include "vantrel/regression_api.h"
#include "vantrel/status_codes.h"
#include "vantrel/xml_api.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Caller-side records and arrays of one call; outputs start at -1 so untouched ones show.
struct Call : vantrel::testing::CallerSeries {
  explicit Call(int nLen = 24, int horizon = 6, int ppc = 12)
      : CallerSeries(std::vector<double>(static_cast<size_t>(nLen)), horizon, ppc,
                     {.spare = 16, .stockLength = nLen + horizon + 16}) {
    for (int t = 0; t < nLen; ++t) history[static_cast<size_t>(t)] = 20.0 + 5.0 * std::sin(t * 0.5) + t % 3;
    Monthly();
    settings.bExpTryMachLearn = 0;
    SearchSmoothingForm();
  }
  int Forecast7(int family) {
    settings.iModelFamily = family;
    return DlkForecast7(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &curve, nullptr, rollCount, nullptr, nullptr);
  }
  bool OutputsFinite() const {
    for (int t = 0; t < series.nLen + series.nHorizon; ++t) {
      if (!std::isfinite(point[t]) || !std::isfinite(upper[t]) || !std::isfinite(lower[t])) return false;
    }
    return true;
  }
  bool OutputsUntouched() const {
    for (const std::vector<double>* output : {&point, &upper, &lower, &stock}) {
      if (std::any_of(output->begin(), output->end(), [](double value) { return value != -1.0; }))
        return false;
    }
    return true;
  }
  int ForecastVBEZ() {
    return DlkForecastVBEZ(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
  }
  // The short form, on the thread's shared context.
  int ForecastShort(int family) {
    settings.iModelFamily = family;
    return DlkForecast(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // DlkForecast7 with a machine-learning space and set of its own.
  int Forecast7WithSpace(int family) {
    settings.iModelFamily = family;
    space.pSet = &set;
    space.nThreads = 1;
    return DlkForecast7(&series, &stats, &settings, nullptr, nullptr, &space, nullptr, nullptr, nullptr,
                        &curve, nullptr, rollCount, nullptr, &expert);
  }

  std::vector<double> weights;
  curvefitting curve;
  int* rollCount = nullptr;
  MACHLEARNSET set;
  MACHLEARNSPACE space;
  _expert expert;
};

struct BadArgument {
  const char* name;
  int family;
  std::function<void(Call&)> spoil;
  int expected;
};

// Each row spoils one argument of an otherwise sound DlkForecast7 call.
TEST(HostileInputTest, Forecast7RefusesBadArguments) {
  static int negativeRolls = -5;
  const std::vector<BadArgument> rows = {
      {"negative horizon, Box-Jenkins", 2, [](Call& c) { c.series.nHorizon = -1; }, VNT_STATS_INVALID_INPUT},
      {"periods per cycle -12", 0, [](Call& c) { c.series.nPpc = -12; }, VNT_STATS_INVALID_INPUT},
      {"periods per cycle -3", 1, [](Call& c) { c.series.nPpc = -3; }, VNT_STATS_INVALID_INPUT},
      {"periods per year -5", 19, [](Call& c) { c.series.nPpy = -5; }, VNT_STATS_INVALID_INPUT},
      {"rolling count -5", 0, [](Call& c) { c.rollCount = &negativeRolls; }, VNT_STATS_INVALID_INPUT},
      {"negative history length", 0, [](Call& c) { c.series.nLen = -1; }, VNT_STATS_INVALID_INPUT},
      {"horizon INT_MAX", 1, [](Call& c) { c.series.nHorizon = INT_MAX; }, VNT_STATS_INVALID_INPUT},
      {"null history", 0, [](Call& c) { c.series.pfY = nullptr; }, VNT_STATS_INVALID_INPUT},
      {"null point array", 0, [](Call& c) { c.series.pfPoint = nullptr; }, VNT_STATS_INVALID_INPUT},
      {"null upper array", 0, [](Call& c) { c.series.pfUpper = nullptr; }, VNT_STATS_INVALID_INPUT},
      {"null lower array", 0, [](Call& c) { c.series.pfLower = nullptr; }, VNT_STATS_INVALID_INPUT},
      {"upper percentile NaN", 4, [](Call& c) { c.settings.dUpperPercentile = kNaN; },
       VNT_STATS_INVALID_INPUT},
      {"power infinite", 1, [](Call& c) { c.settings.dPow = kInf; }, VNT_STATS_INVALID_INPUT},
      {"outlier logic 7", 1, [](Call& c) { c.settings.eLogic = 7; }, VNT_STATS_INVALID_INPUT},
      {"NaN in the history, smoothing", 1, [](Call& c) { c.history[5] = kNaN; }, VNT_STATS_INVALID_INPUT},
      {"inf in the history, mode 7", 11, [](Call& c) { c.history[5] = kInf; }, VNT_STATS_INVALID_INPUT},
      {"NaN in the history, curve", 12, [](Call& c) { c.history[5] = kNaN; }, VNT_STATS_INVALID_INPUT},
      {"-inf in the history, given orders", 13, [](Call& c) { c.history[0] = -kInf; },
       VNT_STATS_INVALID_INPUT},
      {"NaN in the history, average", 4, [](Call& c) { c.history[23] = kNaN; }, VNT_STATS_INVALID_INPUT},
      {"NaN in the history, machine learning", 19, [](Call& c) { c.history[3] = kNaN; },
       VNT_STATS_INVALID_INPUT},
      {"infinite weight", 1,
       [](Call& c) {
         c.weights.assign(30, 1.0);
         c.weights[4] = kInf;
         c.series.pfWeight = c.weights.data();
       },
       VNT_INVALID_WEIGHT},
  };
  for (const BadArgument& row : rows) {
    SCOPED_TRACE(row.name);
    Call call;
    row.spoil(call);
    EXPECT_EQ(call.Forecast7(row.family), row.expected);
    EXPECT_TRUE(call.OutputsUntouched());
  }
}

// The entry points and families a history reaches, each run on a call's records.
struct Entry {
  const char* name;
  std::function<int(Call&)> run;
};

// The regression entry point over the call's history and a time-index regressor.
int RegressOnTime(Call& c) {
  const int length = c.series.nLen + c.series.nHorizon;
  std::vector<double> data(2 * static_cast<std::size_t>(length), 0.0);
  for (int t = 0; t < length; ++t) {
    data[static_cast<std::size_t>(t)] = t < c.series.nLen ? c.history[static_cast<std::size_t>(t)] : 0.0;
    data[static_cast<std::size_t>(length + t)] = t;
  }
  dreg model;
  model.nBeta = 1;
  int rolls = 0;
  return DlkRegressionEx(&c.series, &c.stats, &c.settings, &model, data.data(), &rolls, nullptr);
}

// Forecast by analogy from an analogous series equal to the call's history; the history
// itself is given its neighbour's value at `period`, so only the analogous series is spoilt.
int AnalogyFromHistory(Call& c, int period) {
  std::vector<double> analog = c.history;
  c.history[static_cast<std::size_t>(period)] = c.history[static_cast<std::size_t>(period) - 1];
  c.series.pfAnalog = analog.data();
  BYANLG analogy;
  analogy.nAnalogLen = static_cast<int>(analog.size());
  c.settings.iModelFamily = 16;
  const int status =
      DlkForecastNewProduct(&c.series, &c.stats, &c.settings, &analogy, nullptr, nullptr, nullptr);
  c.series.pfAnalog = nullptr;
  return status;
}

// A history value beyond single precision could only come back clamped (the booster holds
// single precision and every output is capped there): every entry point and family refuses
// it as an input error, as it refuses a value that is not a number, and writes nothing.
TEST(HostileInputTest, HistoriesBeyondSinglePrecisionAreRefused) {
  constexpr int kSpoilt = 20;
  const std::vector<Entry> entries = {
      {"expert selection", [](Call& c) { return c.Forecast7(0); }},
      {"expert selection with machine learning",
       [](Call& c) {
         c.settings.bExpTryMachLearn = 1;
         return c.Forecast7WithSpace(0);
       }},
      {"smoothing", [](Call& c) { return c.Forecast7(1); }},
      {"Box-Jenkins", [](Call& c) { return c.Forecast7(2); }},
      {"moving average", [](Call& c) { return c.Forecast7(4); }},
      {"discrete", [](Call& c) { return c.Forecast7(5); }},
      {"Croston", [](Call& c) { return c.Forecast7(6); }},
      {"smoothing variant", [](Call& c) { return c.Forecast7(11); }},
      {"curve", [](Call& c) { return c.Forecast7(12); }},
      {"Box-Jenkins given orders", [](Call& c) { return c.Forecast7(13); }},
      {"simple method", [](Call& c) { return c.Forecast7(14); }},
      {"machine learning", [](Call& c) { return c.Forecast7WithSpace(19); }},
      {"DlkForecastEx",
       [](Call& c) {
         return DlkForecastEx(&c.series, &c.stats, &c.settings, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
       }},
      {"DlkForecastVBEZ", [](Call& c) { return c.ForecastVBEZ(); }},
      {"DlkForecast", [](Call& c) { return c.ForecastShort(1); }},
      {"DlkForecastEZ",
       [](Call& c) {
         int family = 0;
         return DlkForecastEZ(c.history.data(), c.series.nLen, 2020, 1, 12, 12, c.stock.data(),
                              c.series.nHorizon, &family, nullptr, 0);
       }},
      {"DlkCurveFit", [](Call& c) { return DlkCurveFit(&c.series, &c.stats, &c.settings, &c.curve); }},
      {"DlkForecastNewProduct, history", [](Call& c) { return AnalogyFromHistory(c, 30); }},
      {"DlkForecastNewProduct, analogous series", [](Call& c) { return AnalogyFromHistory(c, kSpoilt); }},
      {"DlkRegressionEx", RegressOnTime},
  };
  const double beyond = std::nextafter(static_cast<double>(FLT_MAX), kInf);
  for (const Entry& entry : entries) {
    for (const double value : {1e298, 1e300, -1e300, 1e308, beyond, -beyond, kInf, -kInf, kNaN}) {
      SCOPED_TRACE(std::string(entry.name) + ", " + std::to_string(value));
      Call call(48);
      call.history[kSpoilt] = value;
      EXPECT_EQ(entry.run(call), VNT_STATS_INVALID_INPUT);
      EXPECT_TRUE(call.OutputsUntouched());
    }
  }
  Call largest(48);
  largest.history[kSpoilt] = FLT_MAX;
  EXPECT_EQ(largest.Forecast7(4), VNT_OK) << "the largest single-precision value is taken";
}

// Machine learning needs its space with a set, and a year and a cycle of at least one period
// each (a lag of 0 would hand the booster the very value it is to predict). A call that asks
// for machine learning without them is refused and writes nothing.
TEST(HostileInputTest, MachineLearningWithoutWhatItNeedsIsRefused) {
  const std::vector<Entry> entries = {
      {"no space", [](Call& c) { return c.Forecast7(19); }},
      {"space without a set",
       [](Call& c) {
         c.settings.iModelFamily = 19;
         MACHLEARNSPACE empty;
         return DlkForecast7(&c.series, &c.stats, &c.settings, nullptr, nullptr, &empty, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
       }},
      {"DlkForecast7CS without a set",
       [](Call& c) {
         c.settings.iModelFamily = 19;
         return DlkForecast7CS(&c.series, &c.stats, &c.settings, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
       }},
      {"short form, no space", [](Call& c) { return c.ForecastShort(19); }},
      {"periods per year 0",
       [](Call& c) {
         c.series.nPpy = 0;
         return c.Forecast7WithSpace(19);
       }},
      {"periods per cycle 0",
       [](Call& c) {
         c.series.nPpc = 0;
         return c.Forecast7WithSpace(19);
       }},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    Call call(48);
    EXPECT_EQ(entry.run(call), VNT_STATS_INVALID_INPUT);
    EXPECT_TRUE(call.OutputsUntouched());
  }
  // Expert selection leaves machine learning out of its contest instead.
  Call expert(48);
  expert.series.nPpy = 0;
  expert.settings.bExpTryMachLearn = 1;
  ASSERT_EQ(expert.Forecast7WithSpace(0), VNT_OK);
  EXPECT_NE(expert.settings.iModelFamily, 19);
  EXPECT_EQ(expert.expert.nMLOOSTests, 0);
  EXPECT_TRUE(expert.OutputsFinite());
}

// Runs DlkForecast7 with a smoothing state of the caller's, as the application passes one.
int Forecast7WithState(Call& c, int family, smstate& state) {
  c.settings.iModelFamily = family;
  return DlkForecast7(&c.series, &c.stats, &c.settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, &state, nullptr);
}

// A cycle the history cannot hold leaves a series no seasonal form (seasonal simplification
// included): every family forecasts it as it forecasts the shortest such cycle, one period
// longer than the history, and nothing is sized by the cycle. A million periods on 48 values
// are forecast at once; they used to take many minutes.
TEST(HostileInputTest, CyclesLongerThanTheHistoryForecastWithoutSeasonality) {
  constexpr int kLength = 48;
  constexpr int kHorizon = 6;
  for (const int family : {0, 1, 2, 4, 5, 6, 11, 13, 14}) {
    for (const int cycle : {60, 1'000'000}) {
      SCOPED_TRACE("family " + std::to_string(family) + ", cycle " + std::to_string(cycle));
      Call shortest(kLength, kHorizon, kLength + 1);
      Call longer(kLength, kHorizon, cycle);
      smstate shortestState, longerState;
      const int status = Forecast7WithState(longer, family, longerState);
      EXPECT_EQ(status, Forecast7WithState(shortest, family, shortestState));
      EXPECT_EQ(longer.settings.iModelFamily, shortest.settings.iModelFamily);
      EXPECT_EQ(longer.point, shortest.point);
      EXPECT_EQ(longer.upper, shortest.upper);
      EXPECT_EQ(longer.lower, shortest.lower);
      EXPECT_EQ(longer.stock, shortest.stock);
      EXPECT_EQ(longerState.bSSEvents, 0) << "no seasonal simplification";
      EXPECT_LE(longerState.ppc, kLength + kHorizon + 1);
    }
  }
  const std::vector<Entry> entries = {
      {"machine learning", [](Call& c) { return c.Forecast7WithSpace(19); }},
      {"DlkForecastVBEZ", [](Call& c) { return c.ForecastVBEZ(); }},
      {"DlkForecast", [](Call& c) { return c.ForecastShort(1); }},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    Call call(kLength, kHorizon, 1'000'000);
    EXPECT_EQ(entry.run(call), VNT_OK);
    EXPECT_TRUE(call.OutputsFinite());
  }
}

// The first period's place in its year positions the seasonal buckets: a place far beyond
// any year must not overflow them (it did, with nP1 near INT_MAX).
TEST(HostileInputTest, FirstPeriodFarBeyondItsYearPositionsTheBuckets) {
  Call call(48, 6, 13);
  call.series.nP1 = INT_MAX;
  EXPECT_EQ(call.Forecast7(1), VNT_OK);
  EXPECT_TRUE(call.OutputsFinite());
}

// A rolling array with a rolling count of 0 holds no held-back value to score: the families
// that run one forecast origin anyway must not score the period after the history (they
// read past it).
TEST(HostileInputTest, RollingArrayWithoutARollingCountScoresNothing) {
  for (const char* entry : {"Box-Jenkins", "dynamic regression"}) {
    SCOPED_TRACE(entry);
    Call call(48);
    std::vector<rollstat> rolling(4);
    int rolls = 0;
    int status = 0;
    if (std::string(entry) == "Box-Jenkins") {
      call.settings.iModelFamily = 2;
      status = DlkForecast7(&call.series, &call.stats, &call.settings, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, rolling.data(), &rolls, nullptr, nullptr);
    } else {
      std::vector<double> data(2 * 54, 1.0);
      for (int t = 0; t < 54; ++t) data[static_cast<std::size_t>(54 + t)] = t;
      std::copy(call.history.begin(), call.history.end(), data.begin());
      dreg model;
      model.nBeta = 1;
      status = DlkRegressionEx(&call.series, &call.stats, &call.settings, &model, data.data(), &rolls,
                               rolling.data());
    }
    EXPECT_EQ(status, VNT_OK);
    for (const rollstat& lead : rolling) EXPECT_EQ(lead.nMad, 0);
  }
}

TEST(HostileInputTest, CurveFamilyWithoutCurveRecordIsRefused) {
  Call call;
  call.settings.iModelFamily = 12;
  EXPECT_EQ(DlkForecast7(&call.series, &call.stats, &call.settings, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            VNT_STATS_INVALID_INPUT);
  EXPECT_TRUE(call.OutputsUntouched());
}

TEST(HostileInputTest, UnknownFamiliesAreNoUsableFamily) {
  for (int family : {3, 7, 8, 9, 10, 15, 16, 17, 18, 20, -1, 1000}) {
    SCOPED_TRACE(family);
    Call call;
    EXPECT_EQ(call.Forecast7(family), VNT_EXPERT_NO_FAMILY);
  }
  std::vector<double> history(24, 5.0), forecasts(6, -1.0);
  int family = 99;
  EXPECT_EQ(DlkForecastEZ(history.data(), 24, 2020, 1, 12, 12, forecasts.data(), 6, &family, nullptr, 0),
            VNT_EXPERT_NO_FAMILY);
}

TEST(HostileInputTest, ForecastEzRefusesBadCounts) {
  std::vector<double> history(24, 5.0), forecasts(6, -1.0);
  struct Row {
    const char* name;
    int nPpy, nPpc, horizon;
  };
  for (const Row& row : {Row{"periods per year -5", -5, 12, 6}, Row{"periods per cycle -12", 12, -12, 6},
                         Row{"horizon INT_MAX", 12, 12, INT_MAX}}) {
    SCOPED_TRACE(row.name);
    int family = 19;
    EXPECT_EQ(DlkForecastEZ(history.data(), 24, 2020, 1, row.nPpy, row.nPpc, forecasts.data(), row.horizon,
                            &family, nullptr, 0),
              VNT_STATS_INVALID_INPUT);
  }
}

// A hold far beyond the horizon holds nothing; it used to wrap around and hold everything.
TEST(HostileInputTest, FixedAfterIntMaxHoldsNothing) {
  Call call;
  call.settings.nFixedAfter = INT_MAX;
  call.settings.dFixedValue = 777.0;
  ASSERT_EQ(call.Forecast7(1), VNT_OK);
  for (int t = 0; t < 30; ++t) EXPECT_NE(call.point[t], 777.0) << t;
}

TEST(HostileInputTest, ArrayLengthOfExtremeCountsDoesNotOverflow) {
  tseries series;
  series.nLen = INT_MAX;
  series.nHorizon = INT_MAX;
  EXPECT_EQ(series.GetArrayLength(INT_MAX), INT_MAX);
  dreg model;
  model.t1 = INT_MIN;
  model.t2 = INT_MAX;
  EXPECT_TRUE(model.GetValidDOF(0));
}

// Finite inputs whose fits overflow: the call fails with a status (the fallbacks run), or
// succeeds with finite outputs; never success with NaN or infinities.
TEST(HostileInputTest, FitsThatOverflowDoNotReportSuccess) {
  {
    SCOPED_TRACE("curve fit on a constant DBL_MAX history");
    Call call;
    std::fill(call.history.begin(), call.history.end(), DBL_MAX);
    const int status = call.Forecast7(12);
    EXPECT_NE(status, VNT_OK);
  }
  for (int family : {0, 1, 2, 4, 11, 13}) {
    SCOPED_TRACE("history times 1e300, family " + std::to_string(family));
    Call call;
    for (double& value : call.history) value *= 1e300;
    const int status = call.Forecast7(family);
    if (status == VNT_OK) {
      EXPECT_TRUE(call.OutputsFinite());
    }
  }
  {
    SCOPED_TRACE("Bass with p = q = 2");
    Call call;
    BYANLG analogy;
    BASSDIFF bass;
    bass.bEstimate = 0;
    bass.dPInput = 2.0;
    bass.dQInput = 2.0;
    bass.dMInput = 1e300;
    call.settings.iModelFamily = 17;
    const int status =
        DlkForecastNewProduct(&call.series, &call.stats, &call.settings, &analogy, &bass, nullptr, nullptr);
    if (status == VNT_OK) {
      EXPECT_TRUE(call.OutputsFinite());
    }
  }
}

// Regression: an endogenous lag must lie inside the history (it used to size an allocation).
TEST(HostileInputTest, RegressionRefusesEndogenousLagsBeyondTheHistory) {
  for (int lag : {1'000'000'000, INT_MAX}) {
    SCOPED_TRACE(lag);
    Call call(24, 6, 1);
    std::vector<double> data(2 * 30);
    for (int t = 0; t < 30; ++t) {
      data[static_cast<size_t>(t)] = t < 24 ? call.history[static_cast<size_t>(t)] : 0.0;
      data[static_cast<size_t>(30 + t)] = t;
    }
    dreg model;
    model.nBeta = 1;
    model.bEndo[0] = 1;
    model.iEndoLag[0] = lag;
    int rolls = 0;
    EXPECT_EQ(
        DlkRegressionEx(&call.series, &call.stats, &call.settings, &model, data.data(), &rolls, nullptr),
        VNT_TOO_FEW_FOR_MODEL);
  }
}

TEST(HostileInputTest, RegressionRefusesDataThatIsNotFinite) {
  Call call(24, 6, 1);
  std::vector<double> data(2 * 30, 1.0);
  for (int t = 0; t < 30; ++t) data[static_cast<size_t>(30 + t)] = t;
  data[40] = kNaN;
  dreg model;
  model.nBeta = 1;
  int rolls = 0;
  EXPECT_EQ(DlkRegressionEx(&call.series, &call.stats, &call.settings, &model, data.data(), &rolls, nullptr),
            VNT_STATS_INVALID_INPUT);
}

// Distinct event codes in every period, and a fourth code beyond the three periods: the
// extended indices need one slot more than the periods (heap overflow before).
TEST(HostileInputTest, DistinctEventCodesInEveryPeriodFitTheSmoothingState) {
  const char* request =
      "<forecast><settingsEx iModelFamily=\"1\"/><series nLen=\"3\" nHorizon=\"1\" nPpc=\"1\"><pfY><v>5</v>"
      "<v>6</v><v>7</v></pfY><pfEvents><v>1</v><v>2</v><v>3</v><v>4</v></pfEvents></series></forecast>";
  std::vector<char> answer(1 << 16);
  DlkForecastXMLMem(request, answer.data(), static_cast<int>(answer.size()), 0);

  for (const char* entry : {"DlkForecastVBEZ", "DlkForecast", "DlkForecastEx with a small state"}) {
    SCOPED_TRACE(entry);
    Call call(12, 4, 1);
    std::vector<double> events(16);
    for (int t = 0; t < 16; ++t) events[static_cast<size_t>(t)] = t + 1;
    call.series.pfEvents = events.data();
    call.settings.iModelFamily = 1;
    int status = 0;
    if (std::string(entry) == "DlkForecastVBEZ") {
      exsm model;
      status = DlkForecastVBEZ(&call.series, &call.stats, &call.settings, &model, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr);
    } else if (std::string(entry) == "DlkForecast") {
      status =
          DlkForecast(&call.series, &call.stats, &call.settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
      smstate state;
      state.Alloc(1, 1);
      status = DlkForecastEx(&call.series, &call.stats, &call.settings, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, &state, nullptr, nullptr);
      EXPECT_GE(state.nXsi, 2);
      for (int i = 0; i < state.nXsi; ++i) EXPECT_TRUE(std::isfinite(state.xseas[i])) << i;
    }
    EXPECT_EQ(status, VNT_OK);
    EXPECT_TRUE(call.OutputsFinite());
  }
}

} // namespace
