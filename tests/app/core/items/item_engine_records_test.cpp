// The settings and series records an item fills for one engine run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;
using testing_support::Period;

EngineRunRequest RequestFor(const CItem& item, int itemIndex = 0) {
  EngineRunRequest request;
  request.itemIndex = itemIndex;
  request.fitStart = item.GetOrigin() + item.nFitOffset;
  request.nLen = item.nFitLength;
  return request;
}

settingsex SettingsFor(FakeDocument& doc, int count, const std::string& text) {
  auto item = MakeForecastItem(doc, count, text);
  settingsex settings;
  item->FillEngineSettings(settings, RequestFor(*item));
  return settings;
}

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
    SCOPED_TRACE(c.text + " with " + std::to_string(c.count) + " values");
    const settingsex s = SettingsFor(doc, c.count, c.text);
    EXPECT_EQ(s.dPow, c.pow);
    EXPECT_EQ(s.bManualTransform, c.manual);
    EXPECT_EQ(s.nSma, c.sma);
    EXPECT_EQ(s.nFixedAfter, c.fixedAfter);
    EXPECT_EQ(s.dFixedValue, c.fixedValue);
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
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.bExpTryMachLearn, 0);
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
  doc.options.UseSeasSimp = 0;
  weekly->FillEngineSettings(s, RequestFor(*weekly));
  EXPECT_EQ(s.eSeasSimp, 9);
}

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

  request = RequestFor(*item);
  request.nLen = 1;
  item->FillEngineSettings(s, request);
  EXPECT_EQ(s.eLogic, 0);

  // Equal after rounding to six decimals counts as constant.
  for (int i = 0; i < 12; ++i) item->series[0]->GetData()[i] = 4.0 + (i % 2) * 1e-8;
  item->FillEngineSettings(s, RequestFor(*item));
  EXPECT_EQ(s.eLogic, 0);
}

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
  EXPECT_EQ(series.pfY[0], 4.0);
  EXPECT_EQ(series.pfIndex[0], 0.0);
  EXPECT_EQ(series.pfEvents, nullptr);
  EXPECT_EQ(series.pfWeight, nullptr);
  EXPECT_EQ(series.pfStock, item->series[7]->GetData());
  ASSERT_NE(series.pSigma, nullptr);
  EXPECT_EQ(series.pSigma->nHorizon, 12);
}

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
  EXPECT_EQ(series.pfWeight[35], 1.0);
  EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ItemEngineSeriesFill, ZeroWeightInHistoryDropsWeightsWithAMessage) {
  auto item = MakeForecastItem(doc, 24, "A \\WGT=H");
  helper->series[0]->GetData()[5] = 0.0;
  EngineRunBuffers buffers;
  tseries series;
  item->FillEngineSeries(series, buffers, RequestFor(*item, 7));
  EXPECT_EQ(series.pfWeight, nullptr);
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].itemIndex, 7);
  EXPECT_EQ(doc.messages[0].id, 33268);
}

TEST_F(ItemEngineSeriesFill, MissingHelperLeavesTheArrayNull) {
  auto item = MakeForecastItem(doc, 24, "A \\WGT=NOPE \\EVENT=NOPE");
  EngineRunBuffers buffers;
  const tseries series = Fill(*item, buffers);
  EXPECT_EQ(series.pfWeight, nullptr);
  EXPECT_EQ(series.pfEvents, nullptr);
  EXPECT_TRUE(doc.messages.empty());
}

} // namespace
} // namespace vantrel
