// The item's model-definition lookups, forecast values at a period, filter values, comments,
// statuses, the in-play test, bound-modifier removal, trend and seasonality words and the
// event-schedule and weight-series options.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "item_test_support.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

TEST(ItemDefinitionLookup, FindsTheNamedDefinitionOfItsOwnFamilyInAnyCase) {
  FakeDocument doc;
  doc.componentDefs["TrendOnly"].TrendType = 2;
  doc.dynRegrDefs["Promo"].AutoExtend = true;
  doc.machLearnDefs["Weekly"].MaxDepth = 4;
  struct Case {
    const char* line;
    bool component, dynRegr, machLearn;
  };
  const Case cases[] = {
      {"A \\COMP=TRENDONLY", true, false, false}, // mixed-case key, capitals in the line
      {"A \\DR=promo", false, true, false},
      {"A \\ML=Weekly", false, false, true},
      {"A \\COMP=Missing", false, false, false}, // no such definition
      {"A \\SMA=3", false, false, false},        // not a definition family
      {"A", false, false, false},                // expert selection: no model
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto item = MakeEndItem(doc, 12, c.line);
    EXPECT_EQ(item->GetComponentModelDef() == &doc.componentDefs["TrendOnly"], c.component);
    EXPECT_EQ(item->GetDynRegrModelDef() == &doc.dynRegrDefs["Promo"], c.dynRegr);
    EXPECT_EQ(item->GetMachLearnDefinition() == &doc.machLearnDefs["Weekly"], c.machLearn);
  }
  // A model of another family gets no definition even when one of that name exists.
  doc.componentDefs["Promo"] = CompModelDef{};
  auto regression = MakeEndItem(doc, 12, "A \\DR=Promo");
  EXPECT_EQ(regression->GetComponentModel(), nullptr);
  EXPECT_EQ(regression->GetComponentModelDef(), nullptr);
  ASSERT_NE(regression->GetDynRegrModel(), nullptr);
  EXPECT_EQ(regression->GetMachLearnModel(), nullptr);
}

TEST(ItemDefinitionLookup, NewComponentDefinitionDefaults) {
  const CompModelDef definition;
  EXPECT_EQ(definition.TrendPercent, 100.0);
  for (double target : {definition.TrendValue, definition.TrendEndPoint, definition.TrendTotalForecast,
                        definition.TrendCurrentYear})
    EXPECT_EQ(target, -9999.0);
  EXPECT_EQ(definition.StartingPointType, 1);
  EXPECT_EQ(definition.EventIndices, 1);
}

// 36 months of history from 2020/1, forecast side sized for a horizon of 12 (48 values), the
// adjusted forecast i + 100 at index i.
std::unique_ptr<CItem> ForecastItem(FakeDocument& doc, const char* line = "A") {
  auto item = MakeEndItem(doc, 36, line);
  item->ResizeForecastSeries(0, true);
  for (int i = 0; i < 48; ++i) item->series[kSeriesAdjusted]->GetData()[i] = i + 100.0;
  return item;
}

TEST(ItemForecastValue, WindowDeadItemsAndRememberedValues) {
  FakeDocument doc;
  auto item = ForecastItem(doc);
  item->dataPath = {"North", "A"}; // a converted item: units factors apply
  item->nFitOffset = 2;
  const int origin = Period(2020, 1);
  struct Case {
    int index;
    double want;
  };
  // Before the fit offset and from the end of series 4 on there is no value.
  for (const Case& c : {Case{1, -9999.0}, Case{2, 102.0}, Case{47, 147.0}, Case{48, -9999.0}}) {
    EXPECT_EQ(item->GetForecastValueAt(origin + c.index), c.want) << c.index;
    EXPECT_EQ(item->HasForecastValueAt(origin + c.index), c.want != -9999.0) << c.index;
  }
  // An inactive end item with SkipDeadSKUs ends with its fit window.
  item->bInactive = true;
  doc.options.SkipDeadSKUs = 1;
  EXPECT_EQ(item->GetForecastValueAt(origin + 37), 137.0); // offset 2 + length 36
  EXPECT_EQ(item->GetForecastValueAt(origin + 38), -9999.0);
  doc.options.SkipDeadSKUs = 0;
  EXPECT_EQ(item->GetForecastValueAt(origin + 45), 145.0);
  // A remembered forecast wins, also outside the window.
  item->storedPeriodValues.Write()[origin + 1] = 7.5;
  EXPECT_EQ(item->GetForecastValueAt(origin + 1), 7.5);
  EXPECT_TRUE(item->HasForecastValueAt(origin + 1));
  // In units with a factor: factor x stored; a missing factor gives -9999.
  doc.unitsIndex = 1;
  item->SetUnitConstant(1, 2.0);
  EXPECT_EQ(item->GetForecastValueAt(origin + 10), 220.0);
  item->SetUnitConstant(1, -9999.0);
  EXPECT_EQ(item->GetForecastValueAt(origin + 10), -9999.0);
  // Without a complete calendar only remembered values count.
  item->nPpc = 0;
  EXPECT_FALSE(item->HasForecastValueAt(origin + 10));
  EXPECT_EQ(item->GetForecastValueAt(origin + 1), 7.5);
}

TEST(ItemForecastValue, InPlayFollowsFitLengthNewProductsAndDeadRules) {
  struct Case {
    int fitLength, newProducts, skipDead;
    bool inactive;
    bool want;
  };
  const Case cases[] = {
      {36, 0, 0, false, true}, {0, 0, 0, false, false}, {0, 1, 0, false, true}, // series 4 has 48
      {36, 0, 1, true, false}, {36, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    FakeDocument doc;
    auto item = ForecastItem(doc);
    item->nFitLength = c.fitLength;
    item->bInactive = c.inactive;
    doc.options.NewProductsForecasting = c.newProducts;
    doc.options.SkipDeadSKUs = c.skipDead;
    EXPECT_EQ(item->IsForecastInPlay(), c.want) << c.fitLength << c.newProducts << c.skipDead << c.inactive;
  }
  // A group with inactive descendants is out while dead items are kept.
  FakeDocument doc;
  auto group = ForecastItem(doc, "_GROUP=G");
  ASSERT_EQ(group->line.nKind, kLineGroup);
  group->bHasInactiveDescendant = true;
  group->nFitLength = 36;
  EXPECT_FALSE(group->IsForecastInPlay());
}

TEST(ItemSmallQueries, CellsFiltersAndComments) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 12);
  item->calcRowCells.Write()[3][Period(2021, 1)].strFormula = "={A}*2";
  EXPECT_EQ(item->GetRowCellText(3, Period(2021, 1)), "={A}*2");
  EXPECT_EQ(item->FindRowCell(3, Period(2021, 2)), nullptr);
  EXPECT_EQ(item->GetRowCellText(4, Period(2021, 1)), "");

  item->attributeValues.push_back({5, 2.5, "red"});
  EXPECT_EQ(item->GetFilterValue(0).strValue, "red");
  for (int slot : {-1, 1}) {
    const AttributeValue missing = item->GetFilterValue(slot);
    EXPECT_EQ(missing.nValue, -9999);
    EXPECT_EQ(missing.dValue, -9999.0);
    EXPECT_TRUE(missing.strValue.empty());
  }

  EXPECT_EQ(item->GetFirstCommentText(), "");
  item->comments.push_back({});
  item->comments.back().strText = "  Promo\r\n\tin  May   ";
  item->comments.push_back({});
  item->comments.back().strText = "second";
  EXPECT_EQ(item->GetFirstCommentText(), "Promo in May");
  item->comments.front().strText = std::string(150, 'x');
  EXPECT_EQ(item->GetFirstCommentText().size(), 100u);
}

TEST(ItemSmallQueries, NavigatorText) {
  FakeDocument doc;
  CAppSettings& settings = doc.settings;
  auto item = MakeEndItem(doc, 12, "A \\LEADTIME=2");
  item->attributeValues.push_back({0, 0.0, "Blue widget"});
  item->attributeValues.push_back({});
  struct Case {
    int showDescription;
    bool details;
    int collaboration;
    int slot;
    bool comments;
    const char* want;
  };
  const Case cases[] = {
      {0, false, 0, 0, false, "A"},
      {0, false, 0, 0, true, "A\xE2\x97\xA5"},
      {0, true, 0, 0, false, "A \\LEADTIME=2. "}, // the writer keeps the point
      {0, true, 1, 0, false, "A "},               // collaboration: no limits
      {1, false, 0, 0, true, "A - Blue widget"},
      {1, false, 0, 1, false, "A"},             // empty text
      {1, false, 0, 5, false, "A"},             // no such slot
      {1, false, 0, -1, true, "A\xE2\x97\xA5"}, // no slot: the plain label
      {1, true, 0, 0, false, "A - Blue widget \\LEADTIME=2.  "},
  };
  for (const Case& c : cases) {
    settings.Options.ShowNavItemDesc = c.showDescription;
    doc.showScriptDetail = c.details;
    doc.collaborationType = c.collaboration;
    item->comments.assign(c.comments ? 1 : 0, ItemComment{});
    EXPECT_EQ(item->GetNavigatorText(c.slot), c.want)
        << c.showDescription << c.details << c.collaboration << c.slot;
  }
}

TEST(ItemSmallQueries, StatusNameTouchAndExtraValue) {
  FakeDocument doc;
  doc.statusDefinitions[2] = {"Reviewed", 7};
  auto item = MakeEndItem(doc, 12);
  const int marksAfterCreation = doc.statusMarks;
  ASSERT_EQ(item->status.nStatus, 1);
  EXPECT_EQ(item->GetStatusName(), "NA");
  EXPECT_EQ(item->GetStatusExtraValue(), 0);

  EXPECT_TRUE(item->TouchStatus());
  EXPECT_EQ(item->status.nStatus, 2);
  EXPECT_EQ(item->status.changedBy, "planner");
  EXPECT_EQ(doc.statusMarks, marksAfterCreation + 1);
  EXPECT_EQ(item->GetStatusName(), "Reviewed");
  EXPECT_EQ(item->GetStatusExtraValue(), 7);

  item->status.changedBy = "earlier";
  item->status.confirmedBy = "boss";
  EXPECT_FALSE(item->TouchStatus()); // re-stamped, confirmation untouched
  EXPECT_EQ(item->status.changedBy, "planner");
  EXPECT_EQ(item->status.confirmedBy, "boss");
  EXPECT_EQ(doc.statusMarks, marksAfterCreation + 1);

  item->status.nStatus = 0;
  item->status.changedBy = "x";
  EXPECT_FALSE(item->TouchStatus());
  EXPECT_TRUE(item->status.changedBy.empty());
  EXPECT_EQ(item->status.changedAt.GetStatus(), platform::OleDate::Status::Null);
}

TEST(ItemSmallQueries, RemoveBoundModifiersWarnsForEachLimit) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 12, "A \\LEADTIME=2");
  item->line.options.bUpper = 1;
  item->line.options.dUpper = 95.0;
  item->levelKeys = {"North", "A"};
  ASSERT_TRUE(item->line.options.bUpper && item->line.options.bLeadTime) << item->line.nResult;
  EXPECT_EQ(item->RemoveBoundModifiers(0), 2);
  EXPECT_FALSE(item->line.options.bLower || item->line.options.bUpper || item->line.options.bLeadTime);
  ASSERT_EQ(doc.itemMessages.size(), 4u);
  EXPECT_EQ(doc.itemMessages[1].second, "   North > A > NULL"); // keys padded to the depth
  EXPECT_EQ(doc.itemMessages[0].first, item.get());

  auto plain = MakeEndItem(doc, 12, "B");
  EXPECT_EQ(plain->RemoveBoundModifiers(1), 0);
  EXPECT_EQ(doc.itemMessages.size(), 4u);
}

// Resource words in a language table of their own, so each text is told apart.
class ItemDescriptions : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLanguageStringTable(
        std::make_shared<const platform::StringTable>(platform::StringTable{{33642, "none"},
                                                                            {33573, "linear"},
                                                                            {34208, "curved"},
                                                                            {33841, "yes"},
                                                                            {33477, "exponential"},
                                                                            {33411, "damped"},
                                                                            {33631, "multiplicative"},
                                                                            {33313, "additive"}}));
  }
  void TearDown() override { platform::SetLanguageStringTable(nullptr); }
};

TEST_F(ItemDescriptions, TrendAndSeasonalityByFamily) {
  FakeDocument doc;
  doc.componentDefs["Flat"].TrendType = 0;
  doc.componentDefs["Flat"].SeasIndices = 0;
  doc.componentDefs["Straight"].TrendType = 2;
  doc.componentDefs["Bent"].TrendType = 4;
  struct Case {
    const char* line;
    int fittedTrend, fittedSeasonal; // a smoothing fit's trend and seasonal codes
    const char* trend;
    const char* seasonality;
  };
  const Case cases[] = {
      {"A", 0, 0, "", ""},
      {"A \\EXSM=NN", 0, 0, "none", "none"},
      {"A \\EXSM=LM", 1, 2, "linear", "multiplicative"},
      {"A \\EXSM=DA", 2, 1, "damped", "additive"},
      {"A \\EXSM=EN", 3, 0, "exponential", "none"},
      {"A \\EXSM", 4, 0, "none", "none"}, // automatic form before its fit
      {"A \\SMA=3", 0, 0, "none", "none"},
      {"A \\ML=Weekly", 0, 0, "NA", "NA"},
      {"A \\COMP=flat", 0, 0, "none", "none"},
      {"A \\COMP=Straight", 0, 0, "linear", "yes"},
      {"A \\COMP=Bent", 0, 0, "curved", "yes"},
      {"A \\COMP=Missing", 0, 0, "", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto item = MakeEndItem(doc, 12, c.line);
    item->smState.trend = 0.5;
    if (auto* smoothing = dynamic_cast<CModelExSm*>(item->line.pModel.get()); smoothing != nullptr) {
      smoothing->trend = c.fittedTrend;
      smoothing->seasonal = c.fittedSeasonal;
    }
    EXPECT_EQ(item->GetTrendDescription(), c.trend);
    EXPECT_EQ(item->GetSeasonalityDescription(), c.seasonality);
  }
  // A component model whose last fit found no trend says none whatever its definition says.
  auto fitted = MakeEndItem(doc, 12, "A \\COMP=Straight");
  fitted->smState.trend = 0.0;
  EXPECT_EQ(fitted->GetTrendDescription(), "none");
}

TEST(ItemLineOptions, EventScheduleDropsModelsThatTakeNoEvents) {
  struct Case {
    const char* line;
    int wantType; // the model type after the change (the parser picks one for EVENT lines)
  };
  const Case cases[] = {
      {"A \\SMA=3", kModelExSm}, {"A \\EXSM=LA", kModelExSm}, {"A \\ML=Weekly", kModelMachLearn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FakeDocument doc;
    auto item = MakeEndItem(doc, 12, c.line);
    item->ResizeForecastSeries(0, true);
    item->bForecastPending = false;
    EXPECT_EQ(item->SetEventSchedule("PROMO"), 0);
    ASSERT_NE(item->line.pModel, nullptr);
    EXPECT_EQ(item->line.pModel->GetType(), c.wantType) << item->line.szText;
    // A machine-learning model takes its events from its definition, so its line keeps none.
    EXPECT_EQ(item->line.options.szEvents, c.wantType == kModelMachLearn ? "" : "PROMO");
    EXPECT_EQ(item->line.szText.find("SMA"), std::string::npos) << item->line.szText;
    EXPECT_TRUE(item->bForecastPending);
    EXPECT_EQ(item->GetFitLength(), 0); // the forecast side was emptied
  }
  // The same schedule on a line already in canonical form changes nothing: no re-forecast.
  FakeDocument doc;
  auto item = MakeEndItem(doc, 12, "A \\EVENT=PROMO");
  item->line.Normalize();
  item->bForecastPending = false;
  item->SetEventSchedule("PROMO");
  EXPECT_FALSE(item->bForecastPending);
}

TEST(ItemLineOptions, WeightSeriesMustExistAndHaveNoZeroInTheHistory) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 12);
  EXPECT_EQ(item->SetWeightVariable("W"), 33268); // no such helper
  auto weights = MakeEndItem(doc, 24, "W");
  doc.helpers["W"] = weights.get();
  weights->series[0]->GetData()[5] = 0.0; // inside the item's history
  EXPECT_EQ(item->SetWeightVariable("W"), 33268);
  EXPECT_EQ(item->line.szText, "WIDGET");
  weights->series[0]->GetData()[5] = 3.0;
  weights->series[0]->GetData()[20] = 0.0; // after the item's history: allowed
  EXPECT_EQ(item->SetWeightVariable("W"), 0);
  EXPECT_TRUE(item->line.options.bWeights);
  EXPECT_NE(item->line.szText.find("\\WGT=W"), std::string::npos) << item->line.szText;
}

TEST(ItemLineOptions, ModifierTextComesFromTheCanonicalWriter) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 12, "A   \\leadtime=2   \\EXSM=LA");
  ASSERT_EQ(item->line.nResult, 0);
  // Model part first, options after it, each followed by one blank.
  EXPECT_EQ(item->GetModifierText(false).find("\\EXSM=LA"), 0u) << item->GetModifierText(false);
  EXPECT_NE(item->GetModifierText(false).find("\\LEADTIME=2"), std::string::npos);
  doc.collaborationType = 1; // collaboration projects take limits from definitions
  EXPECT_EQ(item->GetModifierText(false).find("LEADTIME"), std::string::npos);
}

} // namespace
} // namespace vantrel
