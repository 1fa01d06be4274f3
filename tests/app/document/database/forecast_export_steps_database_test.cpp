// The forecast pipeline's export steps over the document's real project database, on SQLite
// and on the private PostgreSQL server: the export record and roadmap step of a forecast, the
// check that the latest step is the project's current one, the project's overrides written to
// the committed table, its row types written, and the reloaded-overrides mark; and, at the
// project's close, the baseline assignments it counts and the override rows it settles; and
// the project's layouts stored with their item lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/database_forecast_steps.h"
#include "app/document/document/state/bookmark.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// January 2022: the first forecast period of the flat project, whose origin is December 2021.
constexpr int kDecember2021 = kJanuary2022 - 1;

class ForecastExportStepsDatabaseTest : public BothEnginesProjectTest {
 protected:
  static std::unique_ptr<DatabaseForecastSteps> StepsOver(CScriptDoc& doc) {
    return std::make_unique<DatabaseForecastSteps>(doc.MainHierarchy(), &doc.Database());
  }
};

TEST_P(ForecastExportStepsDatabaseTest, AForecastsStepIsCurrentUntilTheOriginMoves) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ASSERT_EQ(GetOriginPeriodIndex(*doc), kDecember2021);
  auto steps = StepsOver(*doc);
  EXPECT_FALSE(steps->IsLastStepCurrent()) << "the export wrote no roadmap step";

  const double before = Number(*doc, "SELECT COUNT(*) FROM ZELT_Roadmap");
  EXPECT_TRUE(steps->AddExport(kDecember2021, "Generate stat forecast"));
  EXPECT_TRUE(steps->IsExportStepOpen());
  EXPECT_TRUE(steps->AddRoadmapStep(1));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Roadmap"), before + 1);
  EXPECT_EQ(Number(*doc,
                   "SELECT COUNT(*) FROM ZELT_Roadmap r, ZELT_Export e WHERE r.ExportId = e.ExportId "
                   "AND r.Step_Type = 1 AND e.Abs_Period_Orig = " +
                       std::to_string(kDecember2021) + " AND e.ExportComment = 'Generate stat forecast'"),
            1);
  EXPECT_TRUE(steps->IsLastStepCurrent());

  // A month more of history: the step belongs to the previous origin.
  doc->Calendar().lastPeriod += 1;
  EXPECT_FALSE(steps->IsLastStepCurrent());
}

// The export of the project's overrides writes under the origin's latest step of the
// project, and opens one (type 9) when the origin has none.
TEST_P(ForecastExportStepsDatabaseTest, TheOverrideExportOpensTheOriginsStep) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  ASSERT_GE(p1, 0);
  doc->GetItem(p1)->bHasOverrides = true;
  const std::string overrideSteps =
      "SELECT COUNT(*) FROM ZELT_Roadmap r, ZELT_Export e WHERE r.ExportId = e.ExportId AND r.Step_Type = 9 "
      "AND e.Abs_Period_Orig = " +
      std::to_string(kDecember2021);
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Roadmap"), 0);

  auto steps = StepsOver(*doc);
  EXPECT_TRUE(steps->AddExport(kDecember2021, "Exporting reloaded in-place overrides"));
  EXPECT_TRUE(steps->ExportProjectOverrides());
  EXPECT_EQ(Number(*doc, overrideSteps), 1);
  // The origin has its step now: a second export opens none.
  EXPECT_TRUE(steps->ExportProjectOverrides());
  EXPECT_EQ(Number(*doc, overrideSteps), 1);
}

TEST_P(ForecastExportStepsDatabaseTest, RowTypesAreWrittenAndNoLongerPending) {
  auto doc = ReadForecastAndExport();
  ExtType promotion;
  promotion.name = "Promotion";
  promotion.Display = 1;
  doc->ProjectSettings().Rows(kRowExternal).rows.push_back(promotion);
  ExtType price;
  price.name = "Price";
  doc->ProjectSettings().Rows(kRowExplanatory).rows.push_back(price);
  ExtType margin;
  margin.name = "Margin";
  doc->ProjectSettings().Rows(kRowCalculated).rows.push_back(margin);
  doc->Database().Exports().SetPending(PendingExport::ExternalTypes);

  EXPECT_TRUE(StepsOver(*doc)->ExportExternalTypes());
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Calc_Glob_Types WHERE Description = 'Margin'"), 1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Types WHERE Description = 'Promotion'"), 1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Expl_Vars_Types WHERE Description = 'Price'"), 1);
  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::ExternalTypes));
}

TEST_P(ForecastExportStepsDatabaseTest, TheReloadedOverridesMarkStaysWithTheDatabase) {
  auto doc = ReadForecastAndExport();
  EXPECT_FALSE(StepsOver(*doc)->ReloadedOverridesMarked());
  StepsOver(*doc)->MarkReloadedOverrides();
  EXPECT_TRUE(StepsOver(*doc)->ReloadedOverridesMarked());
}

TEST_P(ForecastExportStepsDatabaseTest, BaselineAssignmentsWithAStoredTypeAreCounted) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  EXPECT_EQ(database.Archive().CountBaselineAssignments(), 0);
  // P1 takes its baseline from external-data type 2, P2 from a calculated row without a
  // stored type.
  const auto assign = [&](const std::string& product, int kind, int type) {
    ASSERT_TRUE(Db(*doc).ExecuteSql("UPDATE " + Db(*doc).SqlTableName(data::zelt::kItems) +
                                        " SET ExtType = ?, ExtTypeId = ? WHERE ItemId = ?",
                                    true,
                                    {std::int64_t{kind}, std::int64_t{type},
                                     std::int64_t{doc->GetItem(FindByName(*doc, product))->nDbItemId}}));
  };
  assign("P1", 3, 2);
  assign("P2", 4, 0);
  EXPECT_EQ(database.Archive().CountBaselineAssignments(), 1);
  assign("P2", 4, 7);
  EXPECT_EQ(database.Archive().CountBaselineAssignments(), 2);
}

// At the close, the roadmap steps added since the last save without a saved override go,
// and so do the project's in-place rows up to the end of the horizon.
TEST_P(ForecastExportStepsDatabaseTest, ClosingDiscardsWhatWasNotSavedAndKeepsTheInPlaceRows) {
  auto doc = ReadForecastAndExport();
  ASSERT_GT(doc->SaveState().LastSavedExportId(), 0);
  auto steps = StepsOver(*doc);
  EXPECT_TRUE(steps->AddExport(kDecember2021, "Generate stat forecast"));
  EXPECT_TRUE(steps->AddRoadmapStep(1));
  // The committed override table the close settles.
  ASSERT_TRUE(Db(*doc).Schema().EnsureOverridesTable());
  data::OverrideEntry entry;
  entry.nPeriod = kJanuary2022;
  entry.nRow = 1;
  entry.strText1 = "=25";
  entry.dValue = data::kMissingOverrideValue;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(FindByName(*doc, "P1"), entry, false, true));
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Roadmap"), 1);
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 1);

  doc->Database().Connection().SettleOverridesAtClose();
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Roadmap"), 0);
  // The in-place row is the only copy of its override: it stays for the next run.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 1);
}

TEST_P(ForecastExportStepsDatabaseTest, LayoutsAreStoredWithTheirItemLists) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  CBookmark layout;
  layout.name = "Weekly";
  layout.description = "the weekly review";
  layout.hotListItems = {p1, p2, p1};
  layout.navigatorItems = {p2};
  layout.views[1] = CViewSlot{};
  layout.graphs[0].items = {p2};
  layout.graphs[1].items = {p1}; // the layout does not show this graph window
  std::map<std::string, CBookmark> layouts{{layout.name, layout}};
  ASSERT_TRUE(doc->Database().Layouts().SaveBookmarks(layouts))
      << ::testing::PrintToString(MessageTexts(*doc));

  const auto id = [&](int index) { return std::to_string(doc->GetItem(index)->nDbItemId); };
  EXPECT_EQ(Number(*doc,
                   "SELECT COUNT(*) FROM ZELT_Bookmarks b, ZELT_Export e WHERE b.ExportId = e.ExportId "
                   "AND b.BookmarkName = 'Weekly' AND e.ExportComment = 'Save bookmarks'"),
            1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Bookmark_HotList"), 2) << "P1 once";
  EXPECT_EQ(Number(*doc, "SELECT ItemId FROM ZELT_Bookmark_NavLayout"), doc->GetItem(p2)->nDbItemId);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Bookmark_GraphItems"), 1);
  EXPECT_EQ(
      Number(*doc, "SELECT COUNT(*) FROM ZELT_Bookmark_GraphItems WHERE GraphId = 0 AND ItemId = " + id(p2)),
      1);

  // Saved again with another hot list: the same layout, its list replaced.
  layouts.at("Weekly").hotListItems = {p2};
  layouts.at("Weekly").description = "reviewed weekly";
  ASSERT_TRUE(doc->Database().Layouts().SaveBookmarks(layouts));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Bookmarks"), 1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Bookmarks WHERE Description = 'reviewed weekly'"), 1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Bookmark_HotList"), 1);
  EXPECT_EQ(Number(*doc, "SELECT ItemId FROM ZELT_Bookmark_HotList"), doc->GetItem(p2)->nDbItemId);
  EXPECT_EQ(layouts.at("Weekly").BookmarkId, Number(*doc, "SELECT BookmarkId FROM ZELT_Bookmarks"))
      << "the layout keeps its stored id";

  // Loaded back as the project load does: the lists the layout uses, by the items' indexes.
  std::map<std::string, CBookmark> loaded{{"Weekly", CBookmark{}}};
  loaded.at("Weekly").views[1] = CViewSlot{};
  loaded.at("Weekly").views[13] = CViewSlot{};
  ASSERT_TRUE(doc->Database().Layouts().LoadBookmarks(loaded));
  EXPECT_EQ(loaded.at("Weekly").hotListItems, std::vector<int>{p2});
  EXPECT_EQ(loaded.at("Weekly").navigatorItems, std::vector<int>{p2});
  EXPECT_EQ(loaded.at("Weekly").graphs[0].items, std::set<int>{p2});
  EXPECT_TRUE(loaded.at("Weekly").graphs[1].items.empty()) << "never stored for window 1";
}

INSTANTIATE_TEST_SUITE_P(Engines, ForecastExportStepsDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
