// The layout selector over the real document and SQLite project: a chosen layout becomes
// the active one with its number formats, opens the views it lists and closes the others,
// places them inside the window area and refreshes the selector; the add-layout entry asks
// for a new layout; a run without windows applies the options only. The layout panel's
// add, refresh and remove commands keep the layouts in the project and its database.
#include "app/commands/layouts/layout_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/commands/layouts/layout_match.h"
#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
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
    doc->Views().Bookmarks()[layout.name] = layout;
    // The outlier report is open before: the layout closes it.
    GetOrInsertViewSlot(doc->ProjectSettings().views, 5).open = true;
    frame_->mdiClientSize = std::make_pair(800, 600);
    doc->SetModified(false);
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
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Weekly review");
  EXPECT_TRUE(doc->MatchesActiveBookmark());
  EXPECT_EQ(doc->Options().Decimals, 3);
  EXPECT_EQ(doc->Options().PercentPrecision, 2);
  EXPECT_TRUE(doc->IsModified());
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
    EXPECT_TRUE(doc->Views().ActiveBookmark().empty());
    EXPECT_FALSE(doc->IsModified());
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
  EXPECT_EQ(doc->Options().Decimals, 3);
  EXPECT_TRUE(frame_->shownViews.empty());
  EXPECT_TRUE(frame_->placements.empty());
  // A name that is no layout only becomes the active name.
  EXPECT_FALSE(ApplyLayout(*doc, "Gone"));
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Gone");
}

TEST_F(LayoutSelectTest, TheLayoutTakesThePlacesAsTheyAreWhenAViewHadNoStoredPlace) {
  auto doc = ProjectWithLayout();
  // Both views of the layout show already (as the desktop's frames would say).
  for (const int kind : {kViewKindForecastReport, kViewKindItemReport}) {
    CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  // The item report had no stored place: the windows were tiled and the layout took the
  // places as they now are, the report's held inside the area.
  const CBookmark& layout = doc->Views().Bookmarks().at("Weekly review");
  ASSERT_TRUE(layout.views.contains(kViewKindForecastReport));
  ASSERT_TRUE(layout.views.at(kViewKindForecastReport).placement.has_value());
  EXPECT_EQ(layout.views.at(kViewKindForecastReport).placement->right, 800);
  EXPECT_EQ(layout.openViews, (std::set<int>{kViewKindForecastReport, kViewKindItemReport}));
  EXPECT_FALSE(layout.views.contains(5)) << "the closed outlier report is no longer kept";
}

TEST_F(LayoutSelectTest, AKeptProjectStateReordersTheHierarchyOnlyOverTheSameLevels) {
  auto doc = ProjectWithLayout();
  CBookmark& layout = doc->Views().Bookmarks().at("Weekly review");
  layout.ProjState = 1;
  layout.Hierarchy = "1-3"; // a level the project does not have
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->ProjectSettings().GetAttributeMapText(), "1-2");

  doc->Views().Bookmarks().at("Weekly review").Hierarchy = "2-1";
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->ProjectSettings().GetAttributeMapText(), "2-1");
  // A layout without the project state leaves the order alone.
  CBookmark& plain = doc->Views().Bookmarks()["Plain"];
  plain.name = "Plain";
  plain.Hierarchy = "1-2";
  ASSERT_TRUE(ApplyLayout(*doc, "Plain"));
  EXPECT_EQ(doc->ProjectSettings().GetAttributeMapText(), "2-1");
}

TEST_F(LayoutSelectTest, TheKeptViewOptionsTheViewsOwnSettingsAndTheHotListComeBack) {
  auto doc = ProjectWithLayout();
  const int p2 = doc->MainHierarchy().FindItemByPath({"NORTH", "P2"});
  ASSERT_GE(p2, 0);
  // Graph 1 is shown; the layout keeps it open with the hot list as its items.
  CViewSlot& graph = GetOrInsertViewSlot(doc->ProjectSettings().views, 1);
  graph.open = graph.frameExists = graph.frameVisible = true;
  graph.itemSet = {p2};
  CBookmark& layout = doc->Views().Bookmarks().at("Weekly review");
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
  doc->Options().OutlierStats = 2;

  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->Options().ReportSettings, layout.options.ReportSettings);
  EXPECT_EQ(doc->Options().ItemReportUnforecastedItems, 1);
  EXPECT_EQ(doc->Options().AdvDiagsPrecision, 5);
  EXPECT_EQ(doc->Options().OutlierStats, 2);
  EXPECT_EQ(doc->Options().GraphPanes[1].UseGraphGlobalScale, 1);
  const CViewSlot& shown = *doc->FindViewSlot(kViewKindItemReport);
  EXPECT_EQ(shown.title, "Items of the week");
  EXPECT_EQ(shown.inclDesc, 0);
  EXPECT_EQ(doc->HotList(), std::vector<int>{p2});
  EXPECT_EQ(frame_->hotList, std::vector<int>{p2});
  EXPECT_EQ(doc->FindViewSlot(1)->itemSet, std::set<int>{-2}) << "the graph shows the hot list again";

  // A layout without hot-list items leaves the project's hot list; with the hot list emptied
  // the graph shows no hot list.
  doc->Views().Bookmarks().at("Weekly review").hotListItems.clear();
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_EQ(doc->HotList(), std::vector<int>{p2});
  // (The apply took the places and with them the hot list as it was.)
  EXPECT_EQ(doc->Views().Bookmarks().at("Weekly review").hotListItems, std::vector<int>{p2});
  doc->SetHotList({});
  doc->Views().Bookmarks().at("Weekly review").hotListItems.clear();
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly review"));
  EXPECT_TRUE(doc->FindViewSlot(1)->itemSet.empty());
}

TEST_F(LayoutSelectTest, ANewLayoutNameNumbersOnFromTheLargestNumberOfTheLayoutNames) {
  const auto names = [](std::initializer_list<const char*> list) {
    BookmarkMap layouts;
    for (const char* name : list) layouts[name].name = name;
    return layouts;
  };
  EXPECT_EQ(MakeNewLayoutName({}), "Layout01");
  EXPECT_EQ(MakeNewLayoutName(names({"Layout01", "layout7", "Review12"})), "Layout08");
  EXPECT_EQ(MakeNewLayoutName(names({"Layout1a2"})), "Layout13") << "every digit of the name counts";
  EXPECT_EQ(MakeNewLayoutName(names({"Layout99"})), "Layout100");
  EXPECT_EQ(MakeNewLayoutName(names({"Layout99999999999999"})), "Layout2147483648")
      << "a number beyond int still gets a next one";
}

class LayoutPanelTest : public LayoutSelectTest {
 protected:
  // The forecast project with the forecast report and graph 1 shown, two decimals.
  std::unique_ptr<CScriptDoc> ProjectWithViews() {
    auto doc = ReadAndForecastSqliteProject();
    for (const int kind : {kViewKindForecastReport, 1}) {
      CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, kind);
      slot.open = slot.frameExists = slot.frameVisible = true;
    }
    doc->Options().Decimals = 2;
    doc->Options().ReportSettings.ForecastDetail = 3;
    doc->SetModified(false);
    return doc;
  }
  static std::string Table(CScriptDoc& doc) { return Db(doc).SqlTableName(data::zelt::kBookmarks); }
  static double StoredCount(CScriptDoc& doc, const std::string& where = "") {
    return Number(doc, "SELECT COUNT(*) FROM " + Table(doc) + where);
  }
  void Add(CScriptDoc& doc, const std::string& name, const std::string& description = "") {
    dialogs_->namesEntered.push_back({name, description});
    ASSERT_TRUE(OnLayoutAdd(doc)) << name;
  }
};

TEST_F(LayoutPanelTest, AnAddedLayoutKeepsTheOpenViewsWithTheirOptionsInTheProjectAndItsDatabase) {
  auto doc = ProjectWithViews();
  ASSERT_TRUE(OnUpdateLayoutAdd(*doc));
  EXPECT_FALSE(OnUpdateLayoutRemove(*doc)) << "no layout yet";
  EXPECT_FALSE(OnUpdateLayoutRefresh(*doc));
  // Cancel: nothing changes.
  EXPECT_FALSE(OnLayoutAdd(*doc));
  ASSERT_EQ(dialogs_->nameDialogs.size(), 1U);
  EXPECT_EQ(dialogs_->nameDialogs[0].title, "Add Layout...");
  EXPECT_EQ(dialogs_->nameDialogs[0].name, "Layout01");
  EXPECT_TRUE(dialogs_->nameDialogs[0].description.empty());
  EXPECT_TRUE(doc->Views().Bookmarks().empty());
  EXPECT_FALSE(doc->IsModified());

  Add(*doc, "  Weekly  ", "the Monday review");
  EXPECT_EQ(dialogs_->nameDialogs.back().namesInUse, std::set<std::string>{});
  ASSERT_TRUE(doc->Views().Bookmarks().contains("Weekly")) << "the name is trimmed";
  const CBookmark& layout = doc->Views().Bookmarks().at("Weekly");
  EXPECT_EQ(layout.description, "the Monday review");
  EXPECT_EQ(layout.openViews, (std::set<int>{kViewKindForecastReport, 1}));
  EXPECT_EQ(layout.settingsViews, (std::set<int>{kViewKindForecastReport, 1}));
  EXPECT_EQ(layout.Decimals, 2);
  EXPECT_EQ(layout.options.ReportSettings.ForecastDetail, 3) << "the report's options go with the layout";
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Weekly");
  EXPECT_TRUE(doc->MatchesActiveBookmark());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1);
  // Stored with its own step record, under its id.
  ASSERT_GT(layout.BookmarkId, 0);
  EXPECT_EQ(StoredCount(*doc,
                        " WHERE BookmarkName = 'Weekly' AND Description = 'the Monday review' AND "
                        "BookmarkId = " +
                            std::to_string(layout.BookmarkId)),
            1.0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kExport) +
                             " WHERE ExportComment = 'Save bookmark'"),
            1.0);

  // A layout of the same name replaces it, in the project and in the database; the next
  // name proposed numbers on.
  doc->Options().Decimals = 4;
  dialogs_->namesEntered.push_back({"Weekly", "changed"});
  ASSERT_TRUE(OnLayoutAdd(*doc));
  EXPECT_EQ(dialogs_->nameDialogs.back().namesInUse, std::set<std::string>{"Weekly"});
  EXPECT_EQ(doc->Views().Bookmarks().size(), 1U);
  EXPECT_EQ(doc->Views().Bookmarks().at("Weekly").Decimals, 4);
  EXPECT_EQ(StoredCount(*doc), 1.0);
  EXPECT_EQ(StoredCount(*doc, " WHERE Description = 'changed'"), 1.0);
}

TEST_F(LayoutPanelTest, RefreshTakesTheViewsAsTheyAreNowAndSavesTheLayoutAgain) {
  auto doc = ProjectWithViews();
  Add(*doc, "Weekly");
  Add(*doc, "Monthly");
  const int storedId = doc->Views().Bookmarks().at("Weekly").BookmarkId;
  // The graph is closed, the item report opened, the decimals changed.
  GetOrInsertViewSlot(doc->ProjectSettings().views, 1).open = false;
  CViewSlot& items = GetOrInsertViewSlot(doc->ProjectSettings().views, kViewKindItemReport);
  items.open = items.frameExists = items.frameVisible = true;
  doc->Options().Decimals = 5;
  doc->SetModified(false);
  ASSERT_TRUE(OnUpdateLayoutRefresh(*doc));
  // Cancelled: the layout stays as it was.
  EXPECT_FALSE(OnLayoutRefresh(*doc));
  ASSERT_EQ(dialogs_->listDialogs.size(), 1U);
  EXPECT_EQ(dialogs_->listDialogs[0].title, "Refresh Layout");
  EXPECT_EQ(dialogs_->listDialogs[0].entries, (std::vector<std::string>{"Monthly", "Weekly"}));
  EXPECT_FALSE(dialogs_->listDialogs[0].multiple);
  EXPECT_EQ(doc->Views().Bookmarks().at("Weekly").Decimals, 2);

  dialogs_->listChoices.push_back({"Weekly"});
  ASSERT_TRUE(OnLayoutRefresh(*doc));
  const CBookmark& layout = doc->Views().Bookmarks().at("Weekly");
  EXPECT_EQ(layout.openViews, (std::set<int>{kViewKindForecastReport, kViewKindItemReport}));
  EXPECT_EQ(layout.Decimals, 5);
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Weekly");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(layout.BookmarkId, storedId) << "the stored row is updated, not added";
  EXPECT_EQ(StoredCount(*doc), 2.0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kExport) +
                             " WHERE ExportComment = 'Refresh bookmark'"),
            1.0);
}

TEST_F(LayoutPanelTest, RemoveAsksForEachOfSomeLayoutsAndNotWhenAllAreChosen) {
  auto doc = ProjectWithViews();
  for (const char* name : {"Daily", "Monthly", "Weekly"}) Add(*doc, name);
  ASSERT_EQ(StoredCount(*doc), 3.0);
  ASSERT_EQ(doc->Views().ActiveBookmark(), "Weekly");
  ASSERT_TRUE(OnUpdateLayoutRemove(*doc));
  const int refreshesBefore = frame_->layoutSelectorRefreshes;
  const std::size_t questionsBefore = prompt_->Messages().size();
  doc->SetModified(false);

  // Two of three chosen: the first confirmed, the second refused.
  dialogs_->listChoices.push_back({"Monthly", "Weekly"});
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  ASSERT_TRUE(OnLayoutRemove(*doc));
  EXPECT_EQ(dialogs_->listDialogs.back().title, "Remove Layout");
  EXPECT_TRUE(dialogs_->listDialogs.back().multiple);
  std::vector<platform::PromptMessage> asked = prompt_->Messages();
  asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(questionsBefore));
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[0].text, "Layout Monthly will be removed.");
  EXPECT_EQ(asked[1].text, "Layout Weekly will be removed.");
  EXPECT_EQ(asked[0].buttons, platform::PromptButtons::OkCancel);
  EXPECT_FALSE(doc->Views().Bookmarks().contains("Monthly"));
  EXPECT_TRUE(doc->Views().Bookmarks().contains("Weekly"));
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Weekly") << "the refused one stays the active layout";
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(frame_->layoutSelectorRefreshes, refreshesBefore + 1);
  EXPECT_EQ(StoredCount(*doc), 2.0);
  EXPECT_EQ(StoredCount(*doc, " WHERE BookmarkName = 'Monthly'"), 0.0);

  // Both left chosen: removed without a question; the active name goes with its layout.
  dialogs_->listChoices.push_back({"Daily", "Weekly"});
  ASSERT_TRUE(OnLayoutRemove(*doc));
  EXPECT_EQ(prompt_->Messages().size(), questionsBefore + 2) << "no further question";
  EXPECT_TRUE(doc->Views().Bookmarks().empty());
  EXPECT_TRUE(doc->Views().ActiveBookmark().empty());
  EXPECT_EQ(StoredCount(*doc), 0.0);
  EXPECT_FALSE(OnUpdateLayoutRemove(*doc));

  // Nothing chosen, or cancelled: nothing removed.
  dialogs_->listChoices.push_back({});
  EXPECT_FALSE(OnLayoutRemove(*doc));
  EXPECT_FALSE(OnLayoutRemove(*doc));
}

TEST_F(LayoutPanelTest, WithoutAProjectDatabaseTheLayoutStaysInTheProject) {
  auto doc = ProjectWithViews();
  doc->Database().Connection().Close();
  Add(*doc, "Offline");
  EXPECT_TRUE(doc->Views().Bookmarks().contains("Offline"));
  EXPECT_EQ(doc->Views().Bookmarks().at("Offline").BookmarkId, 0) << "not stored";
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Offline");
}

TEST_F(LayoutPanelTest, TheActiveLayoutMatchesUntilTheWindowsOrFormatsChange) {
  auto doc = ProjectWithViews();
  EXPECT_FALSE(CompareWithActiveLayout(*doc).has_value()) << "no active layout";
  frame_->mdiClientSize = std::make_pair(1000, 600);
  Add(*doc, "Weekly");
  const std::optional<CBookmark> matched = CompareWithActiveLayout(*doc);
  ASSERT_TRUE(matched.has_value());
  EXPECT_EQ(matched->name, "Weekly");
  EXPECT_EQ(matched->MainFrmWidth, 1000) << "the layout keeps the area it was taken in";
  EXPECT_TRUE(doc->MatchesActiveBookmark());
  // The decimals changed: the windows no longer show the layout, and the flag says so.
  doc->Options().Decimals = 5;
  EXPECT_FALSE(CompareWithActiveLayout(*doc).has_value());
  EXPECT_FALSE(doc->MatchesActiveBookmark());
  doc->Options().Decimals = 2;
  EXPECT_TRUE(CompareWithActiveLayout(*doc).has_value());
  // A view closed.
  GetOrInsertViewSlot(doc->ProjectSettings().views, 1).open = false;
  EXPECT_FALSE(CompareWithActiveLayout(*doc).has_value());
}

TEST_F(LayoutPanelTest, APlaceTakenInOneAreaIsScaledToTheAreaItIsShownIn) {
  auto doc = ProjectWithViews();
  CBookmark layout;
  layout.name = "Small screen";
  layout.MainFrmWidth = 1000;
  layout.MainFrmHeight = 600;
  layout.openViews = {kViewKindForecastReport};
  WindowPlacement place;
  place.right = 500;
  place.bottom = 300;
  layout.views[kViewKindForecastReport].placement = place;
  doc->Views().Bookmarks()[layout.name] = layout;
  frame_->mdiClientSize = std::make_pair(2000, 1200);
  ASSERT_TRUE(ApplyLayout(*doc, "Small screen"));
  const WindowPlacement placed = frame_->placements.at(kViewKindForecastReport);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.top, 0);
  EXPECT_EQ(placed.right, 1000);
  EXPECT_EQ(placed.bottom, 600);
}

TEST_F(LayoutPanelTest, RenameKeepsTheLayoutUnderItsNewNameInTheProjectAndItsDatabase) {
  auto doc = ProjectWithViews();
  Add(*doc, "Weekly", "the Monday review");
  Add(*doc, "Monthly");
  const int storedId = doc->Views().Bookmarks().at("Weekly").BookmarkId;
  ASSERT_TRUE(OnUpdateLayoutRename(*doc).enabled);
  // Cancelled in the list, then in the name box: nothing changes.
  EXPECT_FALSE(OnLayoutRename(*doc));
  dialogs_->listChoices.push_back({"Weekly"});
  EXPECT_FALSE(OnLayoutRename(*doc));
  EXPECT_EQ(dialogs_->nameDialogs.back().title, "Rename Layout");
  EXPECT_EQ(dialogs_->nameDialogs.back().name, "Weekly");
  EXPECT_EQ(dialogs_->nameDialogs.back().description, "the Monday review");
  EXPECT_TRUE(doc->Views().Bookmarks().contains("Weekly"));

  // A name the database's column cannot hold is refused with a message, never cut short.
  dialogs_->listChoices.push_back({"Weekly"});
  dialogs_->namesEntered.push_back({std::string(151, 'x'), ""});
  EXPECT_FALSE(OnLayoutRename(*doc));
  EXPECT_EQ(prompt_->Messages().back().text, "A layout name can have at most 150 characters.");
  EXPECT_TRUE(doc->Views().Bookmarks().contains("Weekly"));

  doc->Views().SetActiveBookmark("Weekly");
  doc->SetModified(false);
  dialogs_->listChoices.push_back({"Weekly"});
  dialogs_->namesEntered.push_back({" O'Neil; review ", "kept"});
  ASSERT_TRUE(OnLayoutRename(*doc));
  EXPECT_FALSE(doc->Views().Bookmarks().contains("Weekly"));
  ASSERT_TRUE(doc->Views().Bookmarks().contains("O'Neil; review"));
  const CBookmark& renamed = doc->Views().Bookmarks().at("O'Neil; review");
  EXPECT_EQ(renamed.name, "O'Neil; review");
  EXPECT_EQ(renamed.description, "kept");
  EXPECT_EQ(renamed.BookmarkId, storedId) << "the stored row is renamed, not added";
  EXPECT_EQ(doc->Views().ActiveBookmark(), "O'Neil; review") << "the active name follows";
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(StoredCount(*doc), 2.0);
  EXPECT_EQ(StoredCount(*doc, " WHERE BookmarkName = 'O''Neil; review' AND Description = 'kept'"), 1.0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kExport) +
                             " WHERE ExportComment = 'Renamed bookmark'"),
            1.0);
}

TEST_F(LayoutPanelTest, AnAppliedLayoutTakesTheListsItHoldsNoneOfFromItsStoredRows) {
  auto doc = ProjectWithViews();
  const auto find = [&doc](const std::string& name) {
    for (int index = 0; index < doc->GetMainItemCount(); ++index) {
      if (doc->GetItem(index)->line.szName == name) return index;
    }
    return -1;
  };
  const int p1 = find("P1");
  const int p2 = find("P2");
  ASSERT_GE(p1, 0) << doc->GetItem(0)->line.szName;
  ASSERT_GE(p2, 0);
  doc->SetHotList({p2, p1});
  Add(*doc, "Weekly");
  CBookmark& layout = doc->Views().Bookmarks().at("Weekly");
  ASSERT_EQ(layout.hotListItems, (std::vector<int>{p2, p1}));
  layout.navigatorItems = {p2};
  ASSERT_TRUE(doc->Database().Layouts().SaveBookmark("Weekly", layout));
  // The project keeps the layout without its lists (as a project file that lost them), and
  // the hot list has changed since.
  layout.hotListItems.clear();
  layout.navigatorItems.clear();
  doc->SetHotList({p1});
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly"));
  std::vector<int> hot = doc->HotList();
  std::sort(hot.begin(), hot.end());
  std::vector<int> stored = {p1, p2};
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(hot, stored) << "the stored hot list is the project's again";
  EXPECT_EQ(doc->Views().Bookmarks().at("Weekly").navigatorItems, std::vector<int>{p2});

  // A list the layout holds is applied as it is; the stored rows do not replace it.
  doc->Views().Bookmarks().at("Weekly").hotListItems = {p1};
  ASSERT_TRUE(ApplyLayout(*doc, "Weekly"));
  EXPECT_EQ(doc->HotList(), std::vector<int>{p1});
}

TEST_F(LayoutPanelTest, RenameAndTheManagerWaitForAForecastAndRenameForTheShownLayout) {
  auto read = ReadSqliteProject(FlatAndRisingSales());
  EXPECT_FALSE(OnUpdateLayoutRename(*read).enabled);
  EXPECT_FALSE(OnUpdateLayoutManage(*read).enabled);
  EXPECT_EQ(OnUpdateLayoutManage(*read).reason, "Needs a forecast; not while forecasts are compared.");
  auto doc = ProjectWithViews();
  EXPECT_TRUE(OnUpdateLayoutManage(*doc).enabled)
      << "a project without layouts opens the manager on a new one";
  const CommandUpdate none = OnUpdateLayoutRename(*doc);
  EXPECT_FALSE(none.enabled);
  EXPECT_EQ(none.reason, "The windows no longer show the active layout.");
  Add(*doc, "Weekly");
  EXPECT_TRUE(OnUpdateLayoutRename(*doc).enabled);
  doc->Views().SetActiveBookmarkMatches(false);
  EXPECT_FALSE(OnUpdateLayoutRename(*doc).enabled);
}

} // namespace
} // namespace vantrel::testing
