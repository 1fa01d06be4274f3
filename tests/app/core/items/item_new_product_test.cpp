// A new product forecast by analogy: the analog's season alignment, window and scaled total.

#include "app/core/items/item_new_product.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

TEST(ItemAnalogSeasonOffset, AlignsTheAnalogsSeasonsWithTheItems) {
  struct Case {
    int launchPeriod; // 0: no launch date, the item's first period (2020/1) counts
    int analogFirstPeriod;
    bool aligned;
    const char* analog;
    int offset;
  } const cases[] = {
      {3, 11, true, "H", 4},   // launched in period 3, analog from period 11: 12 + 3 - 11
      {11, 3, true, "H", 8},   // the other way round: 11 - 3
      {0, 5, true, "H", 8},    // from the item's own first period 1: 12 + 1 - 5
      {6, 6, true, "H", 0},    // same season
      {3, 11, false, "H", 0},  // alignment not asked for
      {3, 11, true, "NOPE", 0} // no such helper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.launchPeriod) + "/" + std::to_string(c.analogFirstPeriod));
    FakeDocument doc;
    auto helper = MakeEndItem(doc, 24, "H");
    helper->nP1 = c.analogFirstPeriod;
    doc.helpers["H"] = helper.get();
    auto item = MakeEndItem(doc, 0, std::string("WIDGET \\ANALOG=") + c.analog);
    ASSERT_TRUE(item->line.pModel);
    ASSERT_EQ(item->line.pModel->GetType(), kModelByAnalogy);
    auto& model = static_cast<CModelByAnalogy&>(*item->line.pModel);
    model.bAligned = c.aligned ? 1 : 0;
    if (c.launchPeriod > 0) {
      model.nStartYear = 2021;
      model.nStartPeriod = c.launchPeriod;
      model.nPpy = 12;
    }
    EXPECT_EQ(GetAnalogSeasonOffset(*item, model), c.offset);
  }
}

// The item has 10 and 20 in the project's two historic periods (2020/1, 2020/2) and its
// own horizon of 2, so the window is 4; the analog H holds 5, 5, 10, 30 from 2020/1.
class ItemNewProductTotal : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.firstHistoric = Period(2020, 1);
    doc.lastHistoric = Period(2020, 2);
    doc.lastData = Period(2020, 2);
    analog = MakeEndItem(doc, 4, "H");
    const double values[] = {5, 5, 10, 30};
    for (int i = 0; i < 4; ++i) analog->series[0]->GetData()[i] = values[i];
    doc.helpers["H"] = analog.get();
  }
  std::unique_ptr<CItem> MakeItem(const std::string& text, int count) {
    auto item = MakeEndItem(doc, count, text);
    if (count > 0) item->series[0]->GetData()[0] = 10.0;
    if (count > 1) item->series[0]->GetData()[1] = 20.0;
    item->bOwnHorizon = true;
    item->nHorizon = 2;
    return item;
  }
  static CModelByAnalogy& Model(CItem& item) { return dynamic_cast<CModelByAnalogy&>(*item.line.pModel); }

  FakeDocument doc;
  std::unique_ptr<CItem> analog;
};

TEST_F(ItemNewProductTotal, RatioOfTheHistoryToTheAnalogsShare) {
  // s = 50, the analog's share of the two history periods (5 + 5) / 50 = 0.2: 30 / 0.2.
  auto item = MakeItem("WIDGET \\ANALOG=H", 2);
  EXPECT_EQ(GetAnalogWindowLength(*item, Model(*item)), 4);
  EXPECT_DOUBLE_EQ(ForecastNewProduct(*item, Model(*item)), 150.0);
}

TEST_F(ItemNewProductTotal, AnalogWithoutAUnitsFactorGivesNoRatio) {
  // Shown in units 1 the analog has a factor only in 2020/1: the second history period has
  // no analog value in units, so no ratio can be formed.
  testing_support::ShowInUnitsWithFactors(doc, *analog, {{Period(2020, 1), 2.0}});
  auto item = MakeItem("WIDGET \\ANALOG=H", 2);
  EXPECT_EQ(ForecastNewProduct(*item, Model(*item)), -9999.0);
}

TEST_F(ItemNewProductTotal, EngineFormAgreesWithTheRatio) {
  // The engine scales the analog by the history over the overlapping share: the same 150.
  auto item = MakeItem("WIDGET \\ANALOGEX=H", 2);
  EXPECT_DOUBLE_EQ(ForecastNewProduct(*item, Model(*item)), 150.0);
}

TEST_F(ItemNewProductTotal, WithoutHistoryTheRatioGivesTheAnalogTotal) {
  // The window is the horizon alone (2 periods): the analog's total over it, 5 + 5.
  auto item = MakeItem("WIDGET \\ANALOG=H", 0);
  EXPECT_DOUBLE_EQ(ForecastNewProduct(*item, Model(*item)), 10.0);
  auto engine = MakeItem("WIDGET \\ANALOGEX=H", 0);
  EXPECT_DOUBLE_EQ(ForecastNewProduct(*engine, Model(*engine)), 0.0); // nothing to fit the engine on
}

TEST_F(ItemNewProductTotal, MissingWhenThereIsNoAnalogOrItIsTooShort) {
  struct Case {
    const char* text;
    int analogCount;
    int ownWindow; // 0: none
  } const cases[] = {
      {"WIDGET \\ANALOG", 4, 0},      // no analog name
      {"WIDGET \\ANALOG=NOPE", 4, 0}, // no such helper
      {"WIDGET \\ANALOG=H", 1, 0},    // one analog value for two history periods
      {"WIDGET \\ANALOG=H", 4, 1},    // the model's window of one period
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.analogCount));
    analog->series[0]->m_nCount = c.analogCount;
    auto item = MakeItem(c.text, 2);
    auto* model = dynamic_cast<CModelByAnalogy*>(item->line.pModel.get());
    ASSERT_NE(model, nullptr);
    if (c.ownWindow > 0) {
      model->bHorizonGiven = 1;
      model->nPeriods = c.ownWindow;
    }
    EXPECT_EQ(ForecastNewProduct(*item, *model), -9999.0);
  }
}

TEST_F(ItemNewProductTotal, AnalogShorterAfterTheSeasonOffsetIsMissing) {
  // Analog from period 2 aligned to the item's period 1: 11 values skipped, none left.
  analog->nP1 = 2;
  auto item = MakeItem("WIDGET \\ANALOGAL=H", 2);
  EXPECT_EQ(GetAnalogSeasonOffset(*item, Model(*item)), 11);
  EXPECT_EQ(ForecastNewProduct(*item, Model(*item)), -9999.0);
}

TEST_F(ItemNewProductTotal, LaunchDateSetsTheStartOfAnItemWithoutHistory) {
  auto item = MakeItem("WIDGET \\ANALOG=H", 0);
  item->nFitOffset = 0;
  item->nFitLength = 2; // first forecast period 2020/3
  CModelByAnalogy& model = Model(*item);
  model.bStartGiven = 1;
  model.nStartYear = 2020;
  model.nStartPeriod = 7;
  model.nPpy = 12;
  EXPECT_EQ(GetNewProductStartPeriod(*item, model), Period(2020, 7));
  EXPECT_EQ(GetAnalogStartOffset(*item, model, 0), 4); // 2020/7 - 2020/3
  model.nStartPeriod = 0;                              // no valid launch date
  EXPECT_EQ(GetNewProductStartPeriod(*item, model), -1);
  EXPECT_EQ(GetAnalogStartOffset(*item, model, 0), -1 - Period(2020, 3));

  auto withHistory = MakeItem("WIDGET \\ANALOG=H", 2);
  Model(*withHistory).bStartGiven = 1;
  EXPECT_EQ(GetNewProductStartPeriod(*withHistory, Model(*withHistory)), Period(2020, 1));
  EXPECT_EQ(GetAnalogStartOffset(*withHistory, Model(*withHistory), 2), -2);
}

} // namespace
} // namespace vantrel
