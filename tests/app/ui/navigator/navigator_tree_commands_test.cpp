// The navigator's tree commands: levels worked out by hand on a three-level tree, the
// Shift + expand all subtree, the expanded descendants a drag carries, and the frame's
// commands on a project read into a real SQLite project database.
#include "app/ui/navigator/navigator_tree_commands.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/document/document/view_registry.h"
#include "app/document/navigation/document_navigator.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::ui {
namespace {

// A (B (C (D), E), F), G: depths A 1, B 2, C 3, D 4, E 3, F 2, G 1.
struct ThreeLevels {
  NavigatorTree tree;
  NavigatorHandle a, b, c, d, e, f, g;
  ThreeLevels() {
    // Parents go in before their children, because each call needs the handle that an earlier one
    // returned. The last argument runs from 0 to 6 in tree order.
    a = tree.Insert(kNavigatorRoot, "A", 0, 1, 0);
    b = tree.Insert(a, "B", 0, 1, 1);
    c = tree.Insert(b, "C", 0, 1, 2);
    d = tree.Insert(c, "D", 0, 1, 3);
    e = tree.Insert(b, "E", 0, 1, 4);
    f = tree.Insert(a, "F", 0, 1, 5);
    g = tree.Insert(kNavigatorRoot, "G", 0, 1, 6);
  }
  // Joins the labels of the open entries in tree order, so a test can compare the state of the
  // whole tree with one string: "AB" means A and B are open and the rest closed. A leaf counts too
  // once it is marked open.
  std::string Expanded() const {
    std::string out;
    for (const NavigatorHandle h : tree.InOrder())
      if (tree.IsExpanded(h)) out += tree.Find(h)->label;
    return out;
  }
};

TEST(NavigatorTreeCommandsTest, LevelsFollowTheSelectedEntrysDepth) {
  ThreeLevels t;
  EXPECT_EQ(GetItemDepth(t.tree, t.c), 3);
  EXPECT_EQ(GetItemDepth(t.tree, kNavigatorRoot), 0);
  // Each row runs one command with C, at depth 3, selected. An entry ends up open when its depth
  // is below the level: level 3 opens depths 1 and 2, which are A, B, F and G, and level 2 leaves
  // only A and G open.
  const struct {
    int command;
    int level;
    const char* expanded; // after ExpandTreeToLevel with C selected
    const char* selected;
  } cases[] = {
      {ID_NAV_EXPAND_TO_CURRENT, 3, "ABFG", "C"},           // depths 1 and 2 open, C kept
      {ID_NAV_COLLAPSE_TO_PARENT, 2, "AG", "B"},            // the parent becomes the selection
      {ID_NAV_EXPAND_BELOW_CURRENT, 4, "ABCEFG", "C"},      // depths 1 to 3
      {ID_NAV_EXPAND_ALL, kExpandAllLevel, "ABCDEFG", "C"}, // leaves are marked open too
      {ID_NAV_COLLAPSE_ALL, 0, "", "A"},                    // the top-level ancestor
  };
  for (const auto& c : cases) {
    // Every row needs its own tree, since ExpandTreeToLevel changes both the open entries and the
    // selection and would otherwise carry them into the next row.
    ThreeLevels fresh;
    fresh.tree.Select(fresh.c);
    NavigatorHandle entry = fresh.c;
    // The level is asked for before the command runs, because the command may move the selection
    // that the level is worked out from.
    EXPECT_EQ(GetExpandLevel(fresh.tree, c.command, entry), c.level) << c.command;
    ExpandTreeToLevel(fresh.tree, c.command);
    EXPECT_EQ(fresh.Expanded(), c.expanded) << c.command;
    EXPECT_EQ(fresh.tree.Find(fresh.tree.Selected())->label, c.selected) << c.command;
  }
  ThreeLevels none;
  NavigatorHandle entry = kNavigatorRoot;
  // With nothing selected the depth counts as 0, so one level below gives 0 + 1 = 1, just as C
  // gives 3 + 1 = 4. The parent's level stays at 0 and does not become -1.
  EXPECT_EQ(GetExpandLevel(none.tree, ID_NAV_EXPAND_BELOW_CURRENT, entry), 1) << "no selection";
  EXPECT_EQ(GetExpandLevel(none.tree, ID_NAV_COLLAPSE_TO_PARENT, entry), 0);
  EXPECT_EQ(GetExpandLevel(none.tree, 1234, entry), 0) << "any other command";
}

TEST(NavigatorTreeCommandsTest, ExpandAllToLevelTwoOpensOnlyTopLevelEntries) {
  ThreeLevels t;
  // The result counts the children of the entry passed in, not the entries opened: only A opens,
  // yet B and F make it 2. G has no children and gives 0.
  EXPECT_EQ(ExpandToLevel(t.tree, t.a, 2), 2) << "A's two children";
  EXPECT_EQ(t.Expanded(), "A");
  EXPECT_EQ(ExpandToLevel(t.tree, t.g, 2), 0);
}

TEST(NavigatorTreeCommandsTest, ShiftExpandAllOpensTheSelectedSubtreeAboveTheTreeDepth) {
  ThreeLevels t;
  EXPECT_FALSE(ExpandSelectedSubtree(t.tree)) << "no selection: nothing";
  EXPECT_EQ(t.Expanded(), "");
  t.tree.Select(t.b);
  // G is brought into view first, so that the last check can tell a kept scroll position from one
  // that was reset.
  t.tree.EnsureVisible(t.g);
  // Depth along first children: A, B, C, D have children down to C: 1 + 3 = 4.
  EXPECT_TRUE(ExpandSelectedSubtree(t.tree));
  // The limit of 4 comes from the whole tree, not from B. C and E at depth 3 are below it and
  // open, while D at depth 4 stays closed. A stays closed although it is the parent of B.
  EXPECT_EQ(t.Expanded(), "BCE") << "B's subtree above depth 4; D below it, A outside it";
  EXPECT_EQ(t.tree.FirstVisible(), t.g) << "the first visible entry is kept";
}

TEST(NavigatorTreeCommandsTest, ADragCarriesTheExpandedDescendantsOnly) {
  ThreeLevels t;
  std::vector<NavigatorHandle> carried;
  CollectExpandedEntries(t.tree, t.a, carried);
  EXPECT_TRUE(carried.empty()) << "a collapsed node goes alone";
  t.tree.Expand(t.a, true);
  t.tree.Expand(t.b, true);
  // The vector can be used again without clearing, as the check above showed it is still empty. A
  // itself is not in the result, only entries under it: a closed entry such as C is listed, but
  // what lies under it is not.
  CollectExpandedEntries(t.tree, t.a, carried);
  EXPECT_EQ(carried, (std::vector<NavigatorHandle>{t.b, t.c, t.e, t.f})) << "C is closed: D stays";
}

class NavigatorFrameCommandsTest : public testing::SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base class only ends the base SetUp, so it has to be tested here before the
    // project is read.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_EQ(doc_->GetMainItemCount() > 2, true);
  }
  // Returns the handle of the first main item with this name, or 0 when there is none. Tests call
  // it again after the tree is refilled instead of keeping an old handle.
  NavigatorHandle EntryOf(const std::string& name) const {
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (doc_->GetItem(i)->line.szName == name) return doc_->GetItem(i)->hNavigatorItem;
    return 0;
  }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(NavigatorFrameCommandsTest, SelectionNavigatesExceptDuringARebuild) {
  const NavigatorHandle p2 = EntryOf("P2");
  ASSERT_NE(p2, 0u);
  doc_->Views().Navigator().Select(p2);
  doc_->Views().SetNavigatorRebuilding(true);
  EXPECT_FALSE(NavigateToSelectedEntry(*doc_));
  // This also shows that P2 was not active from the start, so the check after the flag is cleared
  // proves a real move.
  EXPECT_NE(doc_->GetItem(doc_->GetActiveIndex())->line.szName, "P2");
  doc_->Views().SetNavigatorRebuilding(false);
  EXPECT_TRUE(NavigateToSelectedEntry(*doc_));
  EXPECT_EQ(doc_->GetItem(doc_->GetActiveIndex())->line.szName, "P2");
}

TEST_F(NavigatorFrameCommandsTest, ItemViewsFollowWhileTheDatabaseHoldsAndAreResetWhenItIsLost) {
  CViewSlot& itemGraph = GetOrInsertViewSlot(doc_->ProjectSettings().views, 2);
  // The three flags are set by hand to make the slot count as an open, visible view without any
  // window.
  itemGraph.open = itemGraph.frameExists = itemGraph.frameVisible = true;
  doc_->Views().Navigator().Select(EntryOf("P2"));
  EXPECT_TRUE(NavigateToSelectedEntry(*doc_));
  EXPECT_TRUE(doc_->FindViewSlot(2)->open) << "the database holds: the view follows the item";

  // The connection goes away; the check trusts a good answer for a second.
  Connection(*doc_).Close();
  // Without this wait the next navigation could still use the remembered good answer and keep the
  // item view open.
  LetTheConnectionCheckExpire();
  doc_->Views().Navigator().Select(EntryOf("P1"));
  EXPECT_TRUE(NavigateToSelectedEntry(*doc_));
  EXPECT_EQ(doc_->GetItem(doc_->GetActiveIndex())->line.szName, "P1") << "navigation goes on";
  EXPECT_FALSE(doc_->FindViewSlot(2)->open) << "the item view is reset";
  // Only the item view is reset; the forecast report stays open although the connection is gone.
  EXPECT_TRUE(doc_->FindViewSlot(kViewKindForecastReport)->open);
}

TEST_F(NavigatorFrameCommandsTest, CollapseAllMakesTheFirstItemActiveOnlyWithData) {
  const NavigatorHandle p2 = EntryOf("P2");
  doc_->Views().Navigator().Select(p2);
  NavigateToSelectedEntry(*doc_);
  RunNavigatorTreeCommand(*doc_, ID_NAV_EXPAND_ALL, false);
  const NavigatorHandle north = EntryOf("NORTH");
  EXPECT_TRUE(doc_->Views().Navigator().IsExpanded(north));
  EXPECT_TRUE(doc_->GetItem(doc_->Views().Navigator().registry.ItemIndex(north))->bExpanded)
      << "the items follow the tree";
  RunNavigatorTreeCommand(*doc_, ID_NAV_COLLAPSE_ALL, false);
  EXPECT_FALSE(doc_->Views().Navigator().IsExpanded(north));
  EXPECT_EQ(doc_->Views().Navigator().Selected(), north) << "the selection moves to the top-level ancestor";
  EXPECT_EQ(doc_->GetActiveIndex(), 0);

  // The collapse above made item 0 active. P2 is made active again so that the last check can tell
  // an untouched active item from one set to 0.
  doc_->Views().Navigator().Select(p2);
  NavigateToSelectedEntry(*doc_);
  const int active = doc_->GetActiveIndex();
  doc_->AssignProjectState(kStateScriptDefined); // no data
  RunNavigatorTreeCommand(*doc_, ID_NAV_COLLAPSE_ALL, false);
  EXPECT_EQ(doc_->GetActiveIndex(), active) << "without data the active item stays";
}

TEST_F(NavigatorFrameCommandsTest, TheDisplaySwitchesToggleAndRebuildKeepingTheActiveItem) {
  doc_->Views().Navigator().Select(EntryOf("P2"));
  NavigateToSelectedEntry(*doc_);
  EXPECT_FALSE(NavigatorOptionChecked(*doc_, ID_NAV_SHOW_INACTIVE));
  ToggleNavigatorDisplayOption(*doc_, ID_NAV_SHOW_INACTIVE);
  EXPECT_EQ(doc_->Options().InclDiscItemsNav, 1);
  EXPECT_TRUE(NavigatorOptionChecked(*doc_, ID_NAV_SHOW_INACTIVE));
  EXPECT_EQ(doc_->GetItem(doc_->GetActiveIndex())->line.szName, "P2");
  ToggleNavigatorDisplayOption(*doc_, ID_NAV_SHOW_MODIFIERS);
  EXPECT_EQ(doc_->Options().ShowScriptDetail, 1);
  EXPECT_NE(EntryOf("P2"), 0u) << "the tree was filled again";

  // The switches refilled the tree, so the entry is looked up again before it is selected.
  doc_->Views().Navigator().Select(EntryOf("P2"));
  EXPECT_EQ(NavigatorCopyText(*doc_), doc_->Views().Navigator().Find(EntryOf("P2"))->label);
  doc_->Views().Navigator().Select(kNavigatorRoot);
  EXPECT_EQ(NavigatorCopyText(*doc_), "") << "nothing selected: nothing to copy";
}

} // namespace
} // namespace vantrel::ui
