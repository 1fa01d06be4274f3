// The navigator's search box over a project read into a real SQLite project database: path
// search by position, text search through the detail texts with Enter stepping on, "Not
// found" after the last match, typing under the MaxAutoFind rules, and hostile texts.
#include "app/ui/navigator/navigator_search_box.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/navigator_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/navigator/recording_navigator_views.h"

namespace vantrel::testing {
namespace {

// Runs the search box against a four-item project and a recording view that stands in for the
// control. A hit selects an entry, the view's onSelect callback stores that selection and
// navigates to it, and so the active item follows the search. PathOf() and ActivePath() turn
// handles and the active item into key paths for comparison. The registry's lastFound carries the
// search position from one call to the next, so the order of searches matters and tests set it to
// 0 to start over.
class NavigatorSearchBoxTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skipped base setup provides no database to read, so doc_ stays null here.
    if (IsSkipped()) return;
    std::string csv = std::string(kTwoLevelHeader) + ",M1,M2,M3\n";
    // "bolts" stands in two items of different groups, R1>C1 and R2>C3, which gives the stepping
    // tests a second match; "screws" stands in one.
    csv += "R1,C1,bolts,2020,1,12,12,1,2,3\n";
    csv += "R1,C2,nuts,2020,1,12,12,1,2,3\n";
    csv += "R2,C3,bolts,2020,1,12,12,1,2,3\n";
    csv += "R2,P0017,screws,2020,1,12,12,1,2,3\n";
    doc_ = ReadSqliteProject(csv);
    ASSERT_GT(doc_->GetMainItemCount(), 0) << ::testing::PrintToString(MessageTexts(*doc_));
    // Both display flags are set before the refresh, so that the detail texts it prepares for
    // searching include name and description.
    doc_->Views().Navigator().display.name = true;
    doc_->Views().Navigator().display.description = true;
    RefreshNavigatorDetails(*doc_);
    // The control's selection notice, as the frame handles it.
    view_.onSelect = [this](NavigatorHandle entry) {
      // The selection has to be stored first, because NavigateToSelectedEntry() gets only the
      // document and reads the entry from there.
      doc_->Views().Navigator().Select(entry);
      ui::NavigateToSelectedEntry(*doc_);
    };
  }
  // "R2>C3" for an entry, "none" for 0.
  std::string PathOf(NavigatorHandle entry) const {
    if (entry == 0) return "none";
    const CItem* item = doc_->GetItem(doc_->Views().Navigator().registry.ItemIndex(entry));
    std::string path;
    for (const std::string& key : item->GetLevelKeys()) {
      // A level the item does not use holds the text "NULL" as its key and is left out of the
      // path.
      if (key == "NULL") continue;
      path += (path.empty() ? "" : ">") + key;
    }
    return path;
  }
  std::string ActivePath() const {
    // Goes from the active item to its tree entry and back through the registry, so "none" means
    // either no active item or one without an entry.
    const CItem* item = doc_->GetItem(doc_->GetActiveIndex());
    return item == nullptr ? "none" : PathOf(item->hNavigatorItem);
  }

  std::unique_ptr<CScriptDoc> doc_;
  RecordingSearchView view_;
  // Declared after view_, since members are initialized in declaration order and the box is built
  // from the view.
  ui::NavigatorSearchBox box_{view_};
};

TEST_F(NavigatorSearchBoxTest, APathSelectsByPositionAndTextSearchesTheDetails) {
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "R2 > C3")), "R2>C3");
  EXPECT_EQ(ActivePath(), "R2>C3") << "the selection navigates";
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "P0017")), "R2>P0017");
  EXPECT_EQ(ActivePath(), "R2>P0017");
  // The only "screws" item is the one just selected; a search going on behind it would miss it.
  doc_->Views().Navigator().registry.lastFound = 0;
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "screws")), "R2>P0017") << "the description is searched too";
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "R1\tC2")), "R1>C2") << "levels separated by a tab";
  EXPECT_TRUE(view_.statusTexts.empty());
  EXPECT_EQ(view_.enabled.back(), true);
}

TEST_F(NavigatorSearchBoxTest, EnterStepsThroughTheMatchesThenSaysNotFoundAndStartsAgain) {
  const std::string notFound = platform::GetResourceString(platform::kIdsNotFound);
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "bolts")), "R1>C1");
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "bolts")), "R2>C3") << "Enter again: the next match";
  EXPECT_TRUE(view_.statusTexts.empty());
  // Both matches are used up, so the third Enter returns 0 and writes the one status text; the
  // fourth begins at R1>C1 again.
  EXPECT_EQ(box_.OnSearchFind(doc_.get(), "bolts"), 0u);
  EXPECT_EQ(view_.statusTexts, (std::vector<std::string>{notFound}));
  EXPECT_EQ(ActivePath(), "R2>C3") << "no match leaves the selection";
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "bolts")), "R1>C1")
      << "after the last match: from the first again";
  // R1>C1 fits this pattern as well but was the last hit, so R2>C3 comes next. The lower-case c
  // also shows that case is ignored.
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "c? bolts")), "R2>C3")
      << "wildcards search on from the last hit";
}

TEST_F(NavigatorSearchBoxTest, HostileTextsFindNothingAndNeverCrash) {
  const std::string longText(10000, 'x');
  for (const std::string& text :
       {std::string("[("), std::string("\\"), std::string(">"), std::string("R1>>C1"),
        std::string("R1 > NoSuchGroup"), longText, longText + ">" + longText}) {
    // Position and status log are cleared for each text, so the count of one below belongs to this
    // search alone.
    doc_->Views().Navigator().registry.lastFound = 0;
    view_.statusTexts.clear();
    EXPECT_EQ(box_.OnSearchFind(doc_.get(), text), 0u) << text.substr(0, 20);
    EXPECT_EQ(view_.statusTexts.size(), 1u) << "an unmatched text says so";
  }
  doc_->Views().Navigator().registry.lastFound = 0;
  EXPECT_NE(box_.OnSearchFind(doc_.get(), "*"), 0u) << "a lone asterisk matches every detail text";
  // Position is not reset here: the search goes on behind the previous hit and still finds a later
  // item.
  EXPECT_NE(box_.OnSearchFind(doc_.get(), "**"), 0u);
  EXPECT_EQ(box_.OnSearchFind(doc_.get(), ""), 0u) << "an empty text searches nothing";
  EXPECT_EQ(box_.OnSearchFind(nullptr, "bolts"), 0u) << "no project, no search";
}

TEST_F(NavigatorSearchBoxTest, TypingSearchesFromTheFirstItemOnlyWhereMaxAutoFindAllows) {
  const int details = doc_->Views().Navigator().registry.DetailCount();
  ASSERT_GT(details, 0);
  // An empty optional means that no search ran, unlike a handle of 0, which means one ran without
  // a match.
  EXPECT_FALSE(box_.OnSearchChange(doc_.get(), "bolts", -1).has_value())
      << "the default: typing never searches";
  EXPECT_FALSE(box_.OnSearchChange(doc_.get(), "bol", 0).has_value()) << "fewer than four characters";
  EXPECT_FALSE(box_.OnSearchChange(doc_.get(), "bolts", details).has_value()) << "as many texts as the limit";
  // The limit must exceed the number of detail texts: a limit equal to the count is refused, one
  // more is accepted. A limit of 0 lifts this bound but not the minimum text length.
  ASSERT_TRUE(box_.OnSearchChange(doc_.get(), "bolts", details + 1).has_value());
  EXPECT_EQ(PathOf(box_.LastTyped()), "R1>C1");
  EXPECT_EQ(PathOf(box_.OnSearchFind(doc_.get(), "bolts")), "R2>C3") << "Enter goes on from the typed hit";
  // The last hit was R2>C3, yet typing finds R1>C1, because it ignores the position that Enter
  // goes on from.
  EXPECT_EQ(PathOf(*box_.OnSearchChange(doc_.get(), "bolts ", 0)), "R1>C1")
      << "one more character: from the first";
  EXPECT_TRUE(ui::AutoFindAllowed(0, 1000000));
  EXPECT_FALSE(ui::AutoFindAllowed(-5, 0));
}

TEST_F(NavigatorSearchBoxTest, AnEmptyTreeDisablesTheSearchControls) {
  box_.UpdateSearchControls(doc_.get());
  EXPECT_EQ(view_.enabled.back(), true);
  // Called with true, the fill leaves the tree without entries, although the project still has its
  // items; the controls follow the tree.
  FillNavigatorTree(*doc_, true);
  box_.UpdateSearchControls(doc_.get());
  EXPECT_EQ(view_.enabled.back(), false);
  box_.UpdateSearchControls(nullptr);
  EXPECT_EQ(view_.enabled.back(), false);
}

} // namespace
} // namespace vantrel::testing
