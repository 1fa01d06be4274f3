// The settings and series records an item fills for one engine run.

#include "app/core/items/item_engine_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;
using testing_support::Period;

// The fit window is read from the item at the moment of the call, so a test that changes
// nFitOffset or nFitLength has to do so before asking for the request. The default index 0 stands
// for an ordinary item; a negative one marks a working item, which changes the settings.
EngineRunRequest RequestFor(const CItem& item, int itemIndex = 0) {
  EngineRunRequest request;
  request.itemIndex = itemIndex;
  request.fitStart = item.GetOrigin() + item.nFitOffset;
  request.nLen = item.nFitLength;
  return request;
}

// The item is destroyed on return, so callers can check only the values in the settings record,
// not the line or the model they came from.
settingsex SettingsFor(FakeDocument& doc, int count, const std::string& text) {
  auto item = MakeForecastItem(doc, count, text);
  settingsex settings;
  item->FillEngineSettings(settings, RequestFor(*item));
  return settings;
}

// The first row is the baseline, and the others differ from it by one modifier or by the number of
// values. In fixedAfter, -1 means no fixed value at all, while 0 means the cut-off lies before the
// horizon, so the two must stay distinct. Counting starts at 1: with a horizon from 2022/1, a
// cut-off at 2022/4 gives 4.
TEST(ItemEngineSettings, LineModifiersAndFittedLength) {
  FakeDocument doc;
  struct Case {
    std::string text;
    int count;
    double pow;
    int manual;
    int sma;
    int fixedAfter;
    double fixedValue;
  } const cases[] = {
      {"A", 24, 1.0, 0, 0, -1, 0.0},
      {"A \\POW=LOG", 24, 0.0, 1, 0, -1, 0.0},
      {"A \\POW=SQR", 24, 0.5, 1, 0, -1, 0.0},
      {"A \\POW=INV", 24, -1.0, 1, 0, -1, 0.0},
      {"A \\POW=_AUTO", 24, -99.0, 1, 0, -1, 0.0},
      {"A", 3, 1.0, 0, 3, -1, 0.0}, // few values: the moving average spans them
      {"A", 5, 1.0, 0, 0, -1, 0.0}, // enough values: the engine chooses
      {"A \\SMA=2", 24, 1.0, 0, 2, -1, 0.0},
      // 24 values from 2020/1: the first forecast period is 2022/1.
      {"A \\FIXEDAFT(2022,1,7.5)", 24, 1.0, 0, 0, 1, 7.5},
      {"A \\FIXEDAFT(2022,4,7.5)", 24, 1.0, 0, 0, 4, 7.5},
      {"A \\ZEROAFT(2021,6)", 24, 1.0, 0, 0, 0, 0.0}, // before the horizon
  };
  for (const Case& c : cases) {
    // The count belongs in the trace because the plain text "A" occurs with 24, 3 and 5 values.
    SCOPED_TRACE(c.text + " with " + std::to_string(c.count) + " values");
    const settingsex s = SettingsFor(doc, c.count, c.text);
    EXPECT_EQ(s.dPow, c.pow);
    EXPECT_EQ(s.bManualTransform, c.manual);
    EXPECT_EQ(s.nSma, c.sma);
    EXPECT_EQ(s.nFixedAfter, c.fixedAfter);
    EXPECT_EQ(s.dFixedValue, c.fixedValue);
    // These two fields are the same for every row: no modifier in the table and no history length
    // changes them.
    EXPECT_STREQ(s.szExsm, "**");
    EXPECT_EQ(s.eDefaultXSeas, 3);
  }
}

TEST(ItemEngineSettings, ProjectOptionsAndMachineLearning) {
  FakeDocument doc;
  doc.options.UseCrostonNormal = 1;
  doc.options.NegativeForecasts = 1;
  doc.options.QuickMode = 1;
  doc.options.ZeroDemandThreshold = 5;
  auto item = MakeForecastItem(doc, 24, "A \\MLES");
  settingsex s;
  EngineRunRequest request = RequestFor(*item);
  request.requestedFamily = 4;
  request.modelMode = 2;
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.iModelFamily, 4);
  EXPECT_EQ(s.eModelMode, 2);
  EXPECT_EQ(s.bCrostonUseNormal, 1);
  EXPECT_EQ(s.bNegative, 1);
  EXPECT_EQ(s.bQuick, 1);
  EXPECT_EQ(s.nZeroDemandThreshold, 5);
  EXPECT_EQ(s.bExpTryMachLearn, 1);
  EXPECT_EQ(s.eSeasSimp, 9); // the line asks for no simplification
  EXPECT_EQ(s.nSeasSimpBucketSize, 0);

  request.itemIndex = -1; // a working item never tries machine learning
  // The record still holds 1 from the first fill, so this passes only if the fill writes the flag
  // in both cases instead of just setting it when wanted.
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.bExpTryMachLearn, 0);
}

// The flags alone do not identify the method: \FIXED=3 and a line without a model both leave all
// three at 0, and only dVSValue, 3 against 0, tells them apart.
TEST(ItemEngineSettings, SimpleMethodFromTheLinesModel) {
  FakeDocument doc;
  struct Case {
    const char* text;
    int percent, increment, delta;
    double value;
  } const cases[] = {
      {"A \\SALYP=5", 1, 0, 0, 5.0},
      {"A \\SALYDI", 0, 1, 1, 0.0},
      {"A \\FIXED=3", 0, 0, 0, 3.0}, // a fixed value: all three flags clear
      {"A", 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const settingsex s = SettingsFor(doc, 24, c.text);
    EXPECT_EQ(s.bVSPercent, c.percent);
    EXPECT_EQ(s.bVSIncrement, c.increment);
    EXPECT_EQ(s.bVSDelta, c.delta);
    EXPECT_EQ(s.dVSValue, c.value);
  }
}

TEST(ItemEngineSettings, SeasonalSimplificationUnderExpertSelection) {
  FakeDocument doc;
  doc.options.UseSeasSimp = 1;
  auto item = MakeForecastItem(doc, 24, "A");
  settingsex s;
  item->FillEngineSettings(s, RequestFor(*item));
  EXPECT_EQ(s.eSeasSimp, 9); // monthly data cannot be simplified

  // Weekly data over three years can.
  doc.periodsPerYear = 52;
  // Three years of 52 periods make 156, the number of history values set below. The project span
  // and the item's own calendar have to agree on this.
  doc.firstHistoric = Period(2020, 1, 52);
  doc.lastHistoric = Period(2022, 52, 52);
  auto weekly = std::make_unique<CItem>(&doc);
  weekly->nY1 = 2020;
  weekly->nP1 = 1;
  weekly->nPpy = 52;
  weekly->nPpc = 52;
  weekly->SetLineText("W", true);
  CVariable& history = *weekly->series[0];
  history.EnsureSize(156);
  history.m_nCount = 156;
  for (int i = 0; i < 156; ++i) history.GetData()[i] = 10.0 + i % 7;
  weekly->ResizeForecastSeries(0, true);
  weekly->FillEngineSettings(s, RequestFor(*weekly));
  EXPECT_EQ(s.eSeasSimp, 0);
  // Item, history and request are unchanged here, so the step from 0 back to 9 comes from the
  // project option alone.
  doc.options.UseSeasSimp = 0;
  weekly->FillEngineSettings(s, RequestFor(*weekly));
  EXPECT_EQ(s.eSeasSimp, 9);
}

// The first fill shows that the line's request gives logic 2. Each later block then brings in one
// condition that must turn it to 0: inherited indexes, a single fitted value, or a constant
// history.
TEST(ItemEngineSettings, OutlierLogicIsZeroedWhereItCannotWork) {
  FakeDocument doc;
  auto item = MakeForecastItem(doc, 12, "A \\OUTLIER=CORRECT");
  settingsex s;
  EngineRunRequest request = RequestFor(*item);
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.eLogic, 2);

  request.inheritsIndexes = true;
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.eLogic, 0);

  // A fresh request clears inheritsIndexes again; otherwise the zero below would not show that a
  // length of 1 is enough by itself.
  request = RequestFor(*item);
  request.nLen = 1;
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.eLogic, 0);

  // Equal after rounding to six decimals counts as constant.
  for (int i = 0; i < 12; ++i) item->series[0]->GetData()[i] = 4.0 + (i % 2) * 1e-8;
  // The values alternate between 4.0 and 4.00000001, both 4.000000 at six decimals. The request is
  // rebuilt with all 12 values, so only the constant history can zero the logic.
  item->FillEngineSettings(s, RequestFor(*item));
  EXPECT_EQ(s.eLogic, 0);
}

// The history length is added to the larger part: 10 + max(12, 2 x 8) = 26 and 10 + max(12, 2 x 3)
// = 22. The two calls cover both sides of the maximum.
TEST(ItemEngineSeries, ArrayLengthIsTheLargerOfHorizonAndTwiceTheHoldout) {
  tseries series;
  series.nLen = 10;
  series.nHorizon = 12;
  EXPECT_EQ(TSeriesArrayLength(series, 8), 26);
  EXPECT_EQ(TSeriesArrayLength(series, 3), 22);
}

class ItemEngineSeriesFill : public ::testing::Test {
 protected:
  // A 24-value item from 2020/1 with a helper "H" whose history runs 2020/1 .. 2022/6
  // (values 1, 2, 3, ...), so the last 6 horizon periods have no helper value.
  void SetUp() override {
    helper = testing_support::MakeEndItem(doc, 30, "H");
    doc.helpers["H"] = helper.get();
  }
  // The record is returned by value, but its pointers lead into the item's series and into the
  // buffers. Both must outlive the returned record, which is why the caller owns them.
  tseries Fill(CItem& item, EngineRunBuffers& buffers) {
    tseries series;
    item.FillEngineSeries(series, buffers, RequestFor(item));
    return series;
  }
  FakeDocument doc;
  std::unique_ptr<CItem> helper;
};

TEST_F(ItemEngineSeriesFill, PointersCalendarAndIndexes) {
  auto item = MakeForecastItem(doc, 24, "A");
  item->nFitOffset = 3; // fit from 2020/4
  item->nFitLength = 21;
  // This value sits in the slot where the fit window starts, so pfIndex[0] reading 0.0 below shows
  // that an old value there does not reach the engine.
  item->series[9]->GetData()[3] = 1.7;
  EngineRunBuffers buffers;
  tseries series;
  EngineRunRequest request = RequestFor(*item);
  request.withDistribution = true;
  item->FillEngineSeries(series, buffers, request);
  EXPECT_EQ(series.nLen, 21);
  EXPECT_EQ(series.nHorizon, 12);
  EXPECT_EQ(series.nPpc, 12);
  EXPECT_EQ(series.nPpy, 12);
  EXPECT_EQ(series.nY1, 2020);
  EXPECT_EQ(series.nP1, 4);
  // The history is 1, 2, 3, ..., so a window that starts three periods in begins with 4.
  EXPECT_EQ(series.pfY[0], 4.0);
  EXPECT_EQ(series.pfIndex[0], 0.0);
  EXPECT_EQ(series.pfEvents, nullptr);
  EXPECT_EQ(series.pfWeight, nullptr);
  EXPECT_EQ(series.pfStock, item->series[7]->GetData());
  ASSERT_NE(series.pSigma, nullptr);
  EXPECT_EQ(series.pSigma->nHorizon, 12);
}

// The array covers history and horizon, 24 + 12 = 36 slots, while the helper has 30 values. Index
// 29 is therefore the last one copied and index 30 the first one filled in.
TEST_F(ItemEngineSeriesFill, EventsFromTheScheduleHelper) {
  auto item = MakeForecastItem(doc, 24, "A \\EVENT=H");
  EngineRunBuffers buffers;
  const tseries series = Fill(*item, buffers);
  ASSERT_NE(series.pfEvents, nullptr);
  ASSERT_EQ(buffers.events.size(), 36u);
  EXPECT_EQ(series.pfEvents[0], 1.0);
  EXPECT_EQ(series.pfEvents[29], 30.0);
  EXPECT_EQ(series.pfEvents[30], 0.0); // no helper value: no event
}

TEST_F(ItemEngineSeriesFill, WeightsWithOnesWhereTheHelperHasNone) {
  helper->series[0]->GetData()[27] = 0.0; // a zero in the forecast part is accepted
  auto item = MakeForecastItem(doc, 24, "A \\WGT=H");
  EngineRunBuffers buffers;
  const tseries series = Fill(*item, buffers);
  ASSERT_NE(series.pfWeight, nullptr);
  EXPECT_EQ(series.pfWeight[23], 24.0);
  EXPECT_EQ(series.pfWeight[27], 0.0);
  // Slot 35 is past the helper's 30 values. A missing weight becomes 1, unlike a missing event,
  // which becomes 0, while the real zero at 27 stays as it is.
  EXPECT_EQ(series.pfWeight[35], 1.0);
  EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ItemEngineSeriesFill, ZeroWeightInHistoryDropsWeightsWithAMessage) {
  auto item = MakeForecastItem(doc, 24, "A \\WGT=H");
  // Index 5 lies in the 24 fitted periods, where one zero is enough to drop the whole array. The
  // request carries index 7, not the default 0, so the message check proves the index is passed
  // on.
  helper->series[0]->GetData()[5] = 0.0;
  EngineRunBuffers buffers;
  tseries series;
  item->FillEngineSeries(series, buffers, RequestFor(*item, 7));
  EXPECT_EQ(series.pfWeight, nullptr);
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].itemIndex, 7);
  EXPECT_EQ(doc.messages[0].id, 33268);
}

// An unknown helper is skipped silently, in contrast to a zero weight in the history, which leaves
// a message.
TEST_F(ItemEngineSeriesFill, MissingHelperLeavesTheArrayNull) {
  auto item = MakeForecastItem(doc, 24, "A \\WGT=NOPE \\EVENT=NOPE");
  EngineRunBuffers buffers;
  const tseries series = Fill(*item, buffers);
  EXPECT_EQ(series.pfWeight, nullptr);
  EXPECT_EQ(series.pfEvents, nullptr);
  EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ItemEngineSeriesFill, AnalogValuesFromTheHelperAfterTheSeasonOffset) {
  // H holds 1, 2, ..., 30 from 2020/1. Items from 2020/1 with 24 or 10 values, horizon 12.
  struct Case {
    const char* text;
    int historyCount;
    int helperFirstPeriod; // season of H's first value
    int ownHorizon;        // the model's horizon (0: none)
    int expectedCount;     // 0: no array
    double firstValue;
  } const cases[] = {
      {"A \\ANALOG=H", 24, 1, 0, 30, 1.0},    // 30 values fit in 24 + 12
      {"A \\ANALOG=H", 10, 1, 0, 22, 1.0},    // capped at 10 + 12
      {"A \\ANALOG=H", 10, 1, 25, 25, 1.0},   // the model's longer horizon raises the cap
      {"A \\ANALOGAL=H", 24, 11, 0, 28, 3.0}, // seasons aligned: 12 + 1 - 11 = 2 skipped
      {"A \\ANALOG=NOPE", 24, 1, 0, 0, 0.0},  // no such helper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.historyCount));
    // The helper is shared by all rows, so its first period is set anew each time; otherwise the
    // 11 of the aligned row would carry over into the next.
    helper->nP1 = c.helperFirstPeriod;
    auto item = MakeForecastItem(doc, c.historyCount, c.text);
    auto& model = dynamic_cast<CModelByAnalogy&>(*item->line.pModel);
    model.nPeriods = c.ownHorizon;
    EngineRunBuffers buffers;
    const tseries series = Fill(*item, buffers);
    if (c.expectedCount == 0) {
      EXPECT_EQ(series.pfAnalog, nullptr);
      continue;
    }
    ASSERT_NE(series.pfAnalog, nullptr);
    // The number of values is also written back to the model, so it has to match the buffer's
    // size.
    EXPECT_EQ(model.nAnalogLen, c.expectedCount);
    ASSERT_EQ(buffers.analog.size(), static_cast<std::size_t>(c.expectedCount));
    EXPECT_EQ(series.pfAnalog[0], c.firstValue);
    // H rises by 1 per period, so the last value follows from the first and the count. In the
    // aligned row it is 3 + 28 - 1 = 30, the end of H.
    EXPECT_EQ(series.pfAnalog[c.expectedCount - 1], c.firstValue + c.expectedCount - 1);
  }
}

TEST_F(ItemEngineSeriesFill, AnalogNeedsAGivenTotalOrHistoryAndAtLeastOneValue) {
  auto item = MakeForecastItem(doc, 0, "A \\ANALOG=H");
  auto& model = dynamic_cast<CModelByAnalogy&>(*item->line.pModel);
  EngineRunBuffers buffers;
  EXPECT_EQ(Fill(*item, buffers).pfAnalog, nullptr); // nothing to scale the analog to

  model.dTotal = 500.0; // a total of its own: the analog is passed
  EXPECT_NE(Fill(*item, buffers).pfAnalog, nullptr);

  // An aligned analog with one value, shifted past it, leaves no value: count 0.
  auto shortHelper = testing_support::MakeEndItem(doc, 1, "S");
  shortHelper->nP1 = 11;
  doc.helpers["S"] = shortHelper.get();
  auto aligned = MakeForecastItem(doc, 24, "A \\ANALOGAL=S");
  auto& alignedModel = dynamic_cast<CModelByAnalogy&>(*aligned->line.pModel);
  // A count left from earlier is planted here, so the 0 expected below shows that the fill resets
  // it even when it passes no array.
  alignedModel.nAnalogLen = 7;
  EXPECT_EQ(Fill(*aligned, buffers).pfAnalog, nullptr);
  EXPECT_EQ(alignedModel.nAnalogLen, 0);
}

TEST_F(ItemEngineSeriesFill, RollingEvaluationSizedForTheHoldout) {
  auto item = MakeForecastItem(doc, 24, "A");
  EngineRunBuffers buffers;
  tseries series;
  EngineRunRequest request = RequestFor(*item);
  request.holdout = 4;
  item->FillEngineSeries(series, buffers, request);
  EXPECT_EQ(item->rollStats.size(), 4u);
  // The same item is filled again, so the four entries of the first fill have to be removed, not
  // just left unused.
  request.holdout = 0;
  item->FillEngineSeries(series, buffers, request);
  EXPECT_TRUE(item->rollStats.empty());
}

} // namespace
} // namespace vantrel
