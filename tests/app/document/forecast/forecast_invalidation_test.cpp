// Forecasts marked out of date, item forecasts reset, the project's effective outlier mode,
// the period dates of the project database and comments added to items, over a document
// read from a real CSV.
#include "app/document/forecast/forecast_invalidation.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Two products under one region, each with three monthly values from 2020/1, so the tests have two
// end items, Bolt and Nut, to find by name.
constexpr const char* kSales =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n"
    "East,Bolt,b,2020,1,12,12,1,2,3\n"
    "East,Nut,n,2020,1,12,12,4,5,6\n";

class ForecastInvalidationTest : public ReadDataTest {
 protected:
  // Reading can post commands, so the queue is run until it is empty. A message left over from the
  // read could otherwise be taken by ForecastPosted for one that the test caused.
  std::unique_ptr<CScriptDoc> ReadProject() {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("stale.csv", kSales)}).sources;
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    return doc;
  }
  // Looks through the queue without running or removing anything. A post therefore stays visible
  // for the rest of the test, and a check that nothing was posted has to come before the call that
  // posts.
  bool ForecastPosted() const {
    for (const CommandMessage& message : dispatcher_->Pending())
      if (message.id == ID_DATA_FORECAST) return true;
    return false;
  }
  static void SetOutlierModifier(CItem& item, int mode) {
    item.line.options.bOutlier = 1;
    item.line.options.Outliers.Logic = mode;
  }
};

TEST_F(ForecastInvalidationTest, ABulkInvalidationDropsTheStateAndPostsOnlyWhenAsked) {
  auto doc = ReadProject();
  // The test starts from a made forecast, a cleared pending flag and one cached value, so that
  // each change checked below comes from the call.
  doc->SetProjectState(kStateForecastMade);
  const int bolt = FindByName(*doc, "Bolt");
  doc->GetItem(bolt)->bForecastPending = false;
  doc->Views().ActiveHistoryCache()[1] = 2.0;
  // The last argument, true, holds back the post only; the state, mode, item flags and caches
  // change all the same.
  MarkForecastsPending(*doc, kForecastModeBulk, true);
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
  EXPECT_EQ(doc->RunState().PendingMode(), kForecastModeBulk);
  EXPECT_TRUE(doc->GetItem(bolt)->bForecastPending);
  EXPECT_TRUE(doc->Views().ActiveHistoryCache().empty()) << "the comparison caches are emptied";
  EXPECT_FALSE(ForecastPosted()) << "no post was asked for";

  // The first call dropped the state to kStateDataRead, so the made forecast is put back before
  // the request is repeated with posting allowed.
  doc->SetProjectState(kStateForecastMade);
  MarkForecastsPending(*doc, kForecastModeBulk, false);
  EXPECT_TRUE(ForecastPosted());
}

TEST_F(ForecastInvalidationTest, AConditionalInvalidationPostsOnlyWithAutomaticRecalculation) {
  auto doc = ReadProject();
  MarkForecastsPending(*doc, kForecastModeConditional, false);
  EXPECT_EQ(doc->RunState().PendingMode(), kForecastModeBulk) << "without forecasts nothing changes";

  doc->SetProjectState(kStateForecastMade);
  doc->Options().AutoRecalc = 0;
  MarkForecastsPending(*doc, kForecastModeConditional, false);
  // Unlike a bulk request, a conditional one leaves the project state alone and records just the
  // mode.
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  EXPECT_EQ(doc->RunState().PendingMode(), kForecastModeConditional);
  EXPECT_FALSE(ForecastPosted());

  doc->Options().AutoRecalc = 1;
  MarkForecastsPending(*doc, kForecastModeConditional, true);
  EXPECT_FALSE(ForecastPosted()) << "no post, even with automatic recalculation";
  // No forecast message is queued up to this point, so the one found next belongs to this call.
  MarkForecastsPending(*doc, kForecastModeConditional, false);
  EXPECT_TRUE(ForecastPosted());
}

TEST_F(ForecastInvalidationTest, ResettingForecastsSparesExcludedItems) {
  auto doc = ReadProject();
  CItem& bolt = *doc->GetItem(FindByName(*doc, "Bolt"));
  CItem& nut = *doc->GetItem(FindByName(*doc, "Nut"));
  // Both items start alike, with a finished forecast and a fit length other than 0, which leaves
  // the exclusion as the one difference when the reset runs.
  for (CItem* item : {&bolt, &nut}) {
    item->bForecastPending = false;
    item->nFitLength = 3;
  }
  nut.nExclusion = 1;
  ResetAllItemForecasts(*doc);
  EXPECT_TRUE(bolt.bForecastPending);
  EXPECT_EQ(bolt.nFitLength, 0);
  EXPECT_FALSE(nut.bForecastPending) << "an excluded item is left alone";
  EXPECT_EQ(nut.nFitLength, 3);
}

TEST_F(ForecastInvalidationTest, TheEffectiveOutlierModeIsTheStrongestOfTheEndItems) {
  auto doc = ReadProject();
  doc->Options().Outliers.Logic = 0;
  doc->Options().Outliers.MaxIterations = 7; // the rest of the block is the project's
  UpdateEffectiveOutlierSettings(*doc);
  EXPECT_EQ(GetEffectiveOutlierSettings(*doc).Logic, 0);
  SetOutlierModifier(*doc->GetItem(FindByName(*doc, "Bolt")), 1);
  UpdateEffectiveOutlierSettings(*doc);
  EXPECT_EQ(GetEffectiveOutlierSettings(*doc).Logic, 1);
  EXPECT_EQ(GetEffectiveOutlierSettings(*doc).MaxIterations, 7);
  // Bolt keeps its mode 1, so the modes are now 0 for the project, 1 and 2, and the strongest is
  // 2.
  SetOutlierModifier(*doc->GetItem(FindByName(*doc, "Nut")), 2);
  UpdateEffectiveOutlierSettings(*doc);
  EXPECT_EQ(GetEffectiveOutlierSettings(*doc).Logic, 2);

  doc->SetProjectState(kStateScriptDefined); // no data: the settings stay as they were
  OutlierOptions kept = doc->SideTables().EffectiveOutliers();
  // A recalculation from the items would give 2 again, so finding 9 after the update shows that
  // the recorded settings were not touched.
  kept.Logic = 9;
  doc->SideTables().RecordEffectiveOutliers(kept);
  UpdateEffectiveOutlierSettings(*doc);
  EXPECT_EQ(GetEffectiveOutlierSettings(*doc).Logic, 9);
}

// The third argument is the number of periods in a year, and the half day is noon. Quarter 3 of 4
// begins in July, which gives 45292 + 182 + 0.5 = 45474.5.
TEST(ForecastInvalidationPeriodDates, QuartersAndMonthsAreNoonOfTheirFirstDay) {
  // 2024-01-01 is OLE day 45292; July 1 is 182 days later, February 1 31 days later.
  EXPECT_DOUBLE_EQ(app::PeriodToOleDate(2024, 3, 4), 45474.5);
  EXPECT_DOUBLE_EQ(app::PeriodToOleDate(2024, 2, 12), 45323.5);
  EXPECT_DOUBLE_EQ(app::PeriodToOleDate(2024, 1, 12), 45292.5);
  // With 52 periods a year the result is not a date but the period index, 52 x 2024 + 3 = 105251.
  EXPECT_DOUBLE_EQ(app::PeriodToOleDate(2024, 3, 52), 105251.0);
  EXPECT_DOUBLE_EQ(app::PeriodToOleDate(2024, 5, 4), 0.0) << "there is no fifth quarter";
  EXPECT_DOUBLE_EQ(app::PeriodToOleDate(2024, 13, 12), 0.0);
}

TEST_F(ForecastInvalidationTest, ACommentIsAddedAtTheOriginAndAnEmptyOneAsksForTheWindow) {
  auto doc = ReadProject();
  const int bolt = FindByName(*doc, "Bolt");
  // The item index -1 passed below stands for the active item, so Bolt has to be made active
  // first.
  doc->AssignActiveIndex(bolt);
  doc->SetModified(false);
  database_->connected = false; // a project without a database keeps its comments in its files
  EXPECT_TRUE(AddItemComment(*doc, -1, "Promotion in March"));
  ASSERT_EQ(doc->GetItem(bolt)->comments.size(), 1u);
  const ItemComment& comment = doc->GetItem(bolt)->comments[0];
  EXPECT_EQ(comment.strText, "Promotion in March");
  EXPECT_EQ(comment.nOrigin, GetForecastOriginPeriod(*doc));
  EXPECT_EQ(comment.nExportId, 0);
  EXPECT_TRUE(comment.created.IsValid());
  EXPECT_FALSE(comment.bLoaded);
  EXPECT_TRUE(doc->IsModified());

  doc->SetModified(false);
  // An empty text opens the add-comment window, which a run without a main window cannot.
  EXPECT_FALSE(AddItemComment(*doc, bolt, ""));
  EXPECT_EQ(frame_->commentWindowOpenings.size(), 1u);
  EXPECT_TRUE(HasMessage(*doc, "add-comment window"));
  EXPECT_EQ(doc->GetItem(bolt)->comments.size(), 1u);
  // The document counts as modified even though the call returned false and added no comment.
  EXPECT_TRUE(doc->IsModified());
  // Item indexes end at the count less 1, so the count itself is the first index outside the main
  // items.
  EXPECT_FALSE(AddItemComment(*doc, doc->GetMainItemCount(), "nowhere")) << "only main items take comments";
}

} // namespace
} // namespace vantrel::testing
