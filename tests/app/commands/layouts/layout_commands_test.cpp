// The layout selector over the real document and SQLite project: a chosen layout becomes
// the active one with its number formats, opens the views it lists and closes the others,
// places them inside the window area and refreshes the selector; the add-layout entry asks
// for a new layout; a run without windows applies the options only.
#include "app/commands/layouts/layout_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/document/document/view_registry.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class LayoutSelectTest : public SqliteProjectTest {
 protected:
  // The forecast project with one layout: the forecast report and the item report open, the
  // report's place reaching beyond an 800 x 600 window area, three decimals.
  std::unique_ptr<CScriptDoc> ProjectWithLayout() {
    auto doc = ReadAndForecastSqliteProject();
    CBookmark layout;
    layout.name = "Weekly review";
    layout.Decimals = 3;
    layout.PercentPrecision = 2;
    layout.openViews = {kViewKindForecastReport, kViewKindItemReport};
    WindowPlacement place;
    place.showCmd = 1;
    place.left = 10;
    place.top = 20;
    place.right = 5000;
    place.bottom = 400;
    layout.views[kViewKindForecastReport].placement = place;
    doc->bookmarks[layout.name] = layout;
    // The outlier report is open before: the layout closes it.
    GetOrInsertViewSlot(doc->projectSettings.views, 5).open = true;
    frame_->mdiClientSize = std::make_pair(800, 600);
    doc->modified = false;
    return doc;
  }
  bool Shown(int kind) const {
    return std::find(frame_->shownViews.begin(), frame_->shownViews.end(), kind) != frame_->shownViews.end();
  }
};

TEST_F(LayoutSelectTest, AChosenLayoutOpensItsViewsInsideTheAreaAndBecomesTheActiveOne) {
  auto doc = ProjectWithLayout();
  ASSERT_TRUE(OnUpdateLayoutSelect(*doc));
  // The selector's entry: five blanks before the name.
  ASSERT_TRUE(OnLayoutSelect(*doc, "     Weekly review"));
  EXPECT_EQ(doc->activeBookmark, "Weekly review");
  EXPECT_TRUE(doc->MatchesActiveBookmark());
  EXPECT_EQ(doc->options.Decimals, 3);
  EXPECT_EQ(doc->options.PercentPrecision, 2);
  EXPECT_TRUE(doc->modified);
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1);
  EXPECT_TRUE(Shown(kViewKindForecastReport));
  EXPECT_TRUE(Shown(kViewKindItemReport));
  EXPECT_TRUE(doc->FindViewSlot(kViewKindItemReport)->open);
  EXPECT_FALSE(doc->FindViewSlot(5)->open) << "a view the layout does not list is closed";
  // The right edge is held at the area's width; the rest of the place is the stored one.
  const WindowPlacement placed = frame_->placements.at(kViewKindForecastReport);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
  EXPECT_EQ(placed.right, 800);
  EXPECT_EQ(placed.bottom, 400);
  EXPECT_TRUE(dispatcher_->Pending().empty());
}

TEST_F(LayoutSelectTest, TheAddEntryOrAnUnknownNameAsksForANewLayoutAndChangesNothing) {
  for (const std::string text : {"Add Layout...", "  Monthly  ", ""}) {
    SCOPED_TRACE(text);
    auto doc = ProjectWithLayout();
    EXPECT_FALSE(OnLayoutSelect(*doc, text));
    ASSERT_EQ(dispatcher_->Pending().size(), 1U);
    EXPECT_EQ(dispatcher_->Pending().front().id, ID_LAYOUT_ADD);
    EXPECT_TRUE(doc->activeBookmark.empty());
    EXPECT_FALSE(doc->modified);
    EXPECT_TRUE(frame_->shownViews.empty());
    EXPECT_EQ(frame_->layoutSelectorRefreshes, 0);
  }
}

TEST_F(LayoutSelectTest, TheSelectorWaitsForTheForecastAndARunWithoutWindowsTakesTheOptionsOnly) {
  auto read = ReadSqliteProject(FlatAndRisingSales());
  EXPECT_FALSE(OnUpdateLayoutSelect(*read)) << "state 2: no forecast yet";

  RunAsBatch();
  auto doc = ProjectWithLayout();
  EXPECT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->options.Decimals, 3);
  EXPECT_TRUE(frame_->shownViews.empty());
  EXPECT_TRUE(frame_->placements.empty());
  // A name that is no layout only becomes the active name.
  EXPECT_FALSE(ApplyLayout(*doc, "Gone"));
  EXPECT_EQ(doc->activeBookmark, "Gone");
}

TEST_F(LayoutSelectTest, TheLayoutTakesThePlacesAsTheyAreWhenAViewHadNoStoredPlace) {
  auto doc = ProjectWithLayout();
  // Both views of the layout show already (as the desktop's frames would say).
  for (const int kind : {kViewKindForecastReport, kViewKindItemReport}) {
    CViewSlot& slot = GetOrInsertViewSlot(doc->projectSettings.views, kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  // The item report had no stored place: the windows were tiled and the layout took the
  // places as they now are, the report's held inside the area.
  const CBookmark& layout = doc->bookmarks.at("Weekly review");
  ASSERT_TRUE(layout.views.contains(kViewKindForecastReport));
  ASSERT_TRUE(layout.views.at(kViewKindForecastReport).placement.has_value());
  EXPECT_EQ(layout.views.at(kViewKindForecastReport).placement->right, 800);
  EXPECT_EQ(layout.openViews, (std::set<int>{kViewKindForecastReport, kViewKindItemReport}));
  EXPECT_FALSE(layout.views.contains(5)) << "the closed outlier report is no longer kept";
}

TEST_F(LayoutSelectTest, AKeptProjectStateReordersTheHierarchyOnlyOverTheSameLevels) {
  auto doc = ProjectWithLayout();
  CBookmark& layout = doc->bookmarks.at("Weekly review");
  layout.ProjState = 1;
  layout.Hierarchy = "1-3"; // a level the project does not have
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->projectSettings.GetAttributeMapText(), "1-2");

  doc->bookmarks.at("Weekly review").Hierarchy = "2-1";
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->projectSettings.GetAttributeMapText(), "2-1");
  // A layout without the project state leaves the order alone.
  CBookmark& plain = doc->bookmarks["Plain"];
  plain.name = "Plain";
  plain.Hierarchy = "1-2";
  ASSERT_TRUE(ApplyLayout(*doc, "Plain"));
  EXPECT_EQ(doc->projectSettings.GetAttributeMapText(), "2-1");
}

TEST_F(LayoutSelectTest, TheKeptViewOptionsTheViewsOwnSettingsAndTheHotListComeBack) {
  auto doc = ProjectWithLayout();
  const int p2 = doc->MainHierarchy().FindItemByPath({"NORTH", "P2"});
  ASSERT_GE(p2, 0);
  // Graph 1 is shown; the layout keeps it open with the hot list as its items.
  CViewSlot& graph = GetOrInsertViewSlot(doc->projectSettings.views, 1);
  graph.open = graph.frameExists = graph.frameVisible = true;
  graph.itemSet = {p2};
  CBookmark& layout = doc->bookmarks.at("Weekly review");
  layout.openViews.insert(1);
  layout.settingsViews = {kViewKindForecastReport, kViewKindItemReport, 1, 11};
  layout.options.ReportSettings.InclGraph = 1;
  layout.options.ReportSettings.ForecastDetail = 3;
  layout.options.ItemReportUnforecastedItems = 1;
  layout.options.AdvDiagsPrecision = 5;
  layout.options.OutlierStats = 7; // the outlier report's settings are not kept
  layout.graphs[0].items = {-2};
  layout.graphs[0].options.UseGraphGlobalScale = 1;
  CViewSlot& itemReport = layout.views[kViewKindItemReport];
  itemReport.kind = kViewKindItemReport;
  itemReport.title = "Items of the week";
  itemReport.inclDesc = 0;
  layout.UseHotList = 1;
  layout.hotListItems = {p2};
  doc->options.OutlierStats = 2;

  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->options.ReportSettings, layout.options.ReportSettings);
  EXPECT_EQ(doc->options.ItemReportUnforecastedItems, 1);
  EXPECT_EQ(doc->options.AdvDiagsPrecision, 5);
  EXPECT_EQ(doc->options.OutlierStats, 2);
  EXPECT_EQ(doc->options.GraphPanes[1].UseGraphGlobalScale, 1);
  const CViewSlot& shown = *doc->FindViewSlot(kViewKindItemReport);
  EXPECT_EQ(shown.title, "Items of the week");
  EXPECT_EQ(shown.inclDesc, 0);
  EXPECT_EQ(doc->HotList(), std::vector<int>{p2});
  EXPECT_EQ(frame_->hotList, std::vector<int>{p2});
  EXPECT_EQ(doc->FindViewSlot(1)->itemSet, std::set<int>{-2}) << "the graph shows the hot list again";

  // A layout without hot-list items leaves the project's hot list; with the hot list emptied
  // the graph shows no hot list.
  doc->bookmarks.at("Weekly review").hotListItems.clear();
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->HotList(), std::vector<int>{p2});
  // (The apply took the places and with them the hot list as it was.)
  EXPECT_EQ(doc->bookmarks.at("Weekly review").hotListItems, std::vector<int>{p2});
  doc->SetHotList({});
  doc->bookmarks.at("Weekly review").hotListItems.clear();
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_TRUE(doc->FindViewSlot(1)->itemSet.empty());
}

} // namespace
} // namespace vantrel::testing
