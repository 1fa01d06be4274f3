// The date tree: its levels and keys, two date-times of one hour under one hour node, a
// month's click checking its own subtree alone, an empty column's lone root, and the column
// filter dialog showing a date column's filter through it.
#include "app/ui/filters/date_filter_tree.h"

#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/ui/filters/column_filter_dialog.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

// 2025-03-04 10:15, 10:45 and 2025-04-01 08:00, as days since 1899-12-30.
constexpr double kMarch4 = 45720.0;
// The time of day is the fraction of a day: 10:15 is 615 minutes, and 615 / 1440 is about 0.427.
constexpr double kFirst = kMarch4 + (10 * 60 + 15) / 1440.0;
constexpr double kSecond = kMarch4 + (10 * 60 + 45) / 1440.0;
// 28 days after 4 March is 1 April, and 8 / 24 adds a third of a day for 08:00.
constexpr double kApril = kMarch4 + 28 + 8 / 24.0;

// Returns the node's index, the handle that Click, SetExpanded and the parent field work with, or
// -1 if no node has the key. A key is the path of level texts from the year down, joined by a bar.
int Find(const DateFilterTree& tree, const std::string& key) {
  for (std::size_t i = 0; i < tree.Nodes().size(); ++i)
    if (tree.Nodes()[i].key == key) return static_cast<int>(i);
  return -1;
}

TEST(DateFilterTree, LevelsAndKeysWithOneHourNodeForTwoTimesInTheHour) {
  DateFilterTree tree;
  tree.Fill({kFirst, kSecond, kApril}, "Select All");
  const std::vector<DateTreeNode>& nodes = tree.Nodes();
  EXPECT_EQ(nodes[0].text, "(Select All)");
  EXPECT_TRUE(nodes[0].checked);
  // The five levels are year, month, day, hour and the time itself. The tests take the month's
  // text from here instead of spelling it out, so they don't depend on how months are written.
  const std::vector<std::string> first = DateTreeLevelTexts(platform::OleDate(kFirst));
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0], "2025");
  EXPECT_EQ(first[2], "04");
  EXPECT_EQ(first[3], "10:00");
  const std::string hour = "2025|" + first[1] + "|04|10:00";
  const int hourNode = Find(tree, hour);
  ASSERT_GE(hourNode, 0) << hour;
  // 10:15 and 10:45 share the 10:00 node, so the hour level groups values and the leaves below it
  // stay separate.
  EXPECT_EQ(nodes[static_cast<std::size_t>(hourNode)].children.size(), 2u);
  // Walks up from the day to check the link between levels: the parent of 2025, month, 04 must be
  // the month node.
  EXPECT_EQ(Find(tree, "2025|" + first[1]),
            nodes[static_cast<std::size_t>(Find(tree, "2025|" + first[1] + "|04"))].parent);
  EXPECT_EQ(nodes[0].children.size(), 1u) << "one year";
  EXPECT_EQ(tree.LeafCount(), 3u);
  const int leaf = nodes[static_cast<std::size_t>(hourNode)].children.front();
  // A leaf has two texts: display is the full date-time as the filter stores it, while key is its
  // path in the tree. Mixing them up would break the match with selectedValues.
  EXPECT_EQ(nodes[static_cast<std::size_t>(leaf)].display,
            app::FormatDateTimeLocale(platform::OleDate(kFirst)));
  EXPECT_EQ(nodes[static_cast<std::size_t>(leaf)].key, hour + "|" + first[4]);
  EXPECT_TRUE(std::all_of(nodes.begin(), nodes.end(), [](const DateTreeNode& node) { return node.checked; }));
}

TEST(DateFilterTree, AMonthsClickChecksItsSubtreeAloneAndALeafFlipsItself) {
  DateFilterTree tree;
  tree.Fill({kFirst, kSecond, kApril}, "Select All");
  // Fill ticks every node, so the tree is cleared first; otherwise the click on the month would
  // untick it.
  tree.ClearAll();
  const std::string march = "2025|" + DateTreeLevelTexts(platform::OleDate(kFirst))[1];
  const int month = Find(tree, march);
  tree.Click(month);
  // TickedLeaves returns display texts, not keys: both March times, and nothing from April.
  EXPECT_EQ(tree.TickedLeaves(),
            (std::set<std::string>{app::FormatDateTimeLocale(platform::OleDate(kFirst)),
                                   app::FormatDateTimeLocale(platform::OleDate(kSecond))}));
  EXPECT_FALSE(tree.Nodes()[static_cast<std::size_t>(Find(tree, "2025"))].checked)
      << "the year keeps its check";
  EXPECT_FALSE(tree.AllTicked());
  // A second click on the same month flips its whole subtree back, which leaves no leaf ticked.
  tree.Click(month);
  EXPECT_TRUE(tree.TickedLeaves().empty());
  // The last leaf makes every leaf ticked: the root follows.
  tree.Click(month);
  const int april = Find(tree, "2025|" + DateTreeLevelTexts(platform::OleDate(kApril))[1]);
  tree.Click(april);
  EXPECT_TRUE(tree.AllTicked());
}

TEST(DateFilterTree, AnEmptySetGivesOnlyTheTickedRoot) {
  DateFilterTree tree;
  tree.Fill({}, "Select All");
  ASSERT_EQ(tree.Nodes().size(), 1u);
  EXPECT_TRUE(tree.Nodes()[0].checked);
  EXPECT_TRUE(tree.Nodes()[0].expanded);
}

TEST(DateFilterTree, ExpandedKeysComeBack) {
  DateFilterTree tree;
  tree.Fill({kFirst, kApril}, "Select All");
  // Expansion is carried over by key, not by index, so it can be applied to another tree filled
  // later, as the second one here is.
  tree.SetExpanded(Find(tree, "2025"), true);
  const std::set<std::string> keys = tree.ExpandedKeys();
  EXPECT_EQ(keys, (std::set<std::string>{"2025"}));
  DateFilterTree again;
  again.Fill({kFirst, kApril}, "Select All");
  again.RestoreExpanded(keys);
  EXPECT_TRUE(again.Nodes()[static_cast<std::size_t>(Find(again, "2025"))].expanded);
}

class DateColumnFilterTest : public testing::DocumentTest {
 protected:
  void SetUp() override { doc_ = MakeDocument(); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(DateColumnFilterTest, ADateColumnFiltersThroughItsTreeAndShowAllFollowsTheRoot) {
  app::ColumnProfile dates;
  dates.name = "Assigned";
  dates.dates = true;
  dates.textCount = 3;
  // The tree is built from these numbers, while distinctTexts gets the same values formatted as
  // the leaves display them, so that both name a date in the same way.
  dates.numbers = {kFirst, kSecond, kApril};
  for (const double value : dates.numbers)
    dates.distinctTexts.insert(app::FormatDateTimeLocale(platform::OleDate(value)));
  CFilterDlg dialog(*doc_, 9, 2, dates);
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.values.empty()) << "no check list for dates";
  EXPECT_FALSE(dialog.sortEnabled);
  EXPECT_TRUE(dialog.dateTree.AllTicked());
  // Node 0 is the root. Its click unticks every date and reaches the working filter at once,
  // before OnOK: showAll goes off and the selection is empty.
  dialog.OnDateNodeClicked(0); // Select All off
  EXPECT_FALSE(dialog.Working().showAll);
  EXPECT_TRUE(dialog.Working().selectedValues.empty());
  const int april = Find(dialog.dateTree, "2025|" + DateTreeLevelTexts(platform::OleDate(kApril))[1]);
  // April has a single date, so ticking the month adds exactly one value to the selection that
  // OnOK then stores in the document.
  dialog.OnDateNodeClicked(april);
  dialog.OnOK();
  const ViewColumnSettings& stored = GetColumnFilter(doc_->ProjectSettings().views[9], 2);
  EXPECT_FALSE(stored.showAll);
  EXPECT_EQ(stored.selectedValues,
            (std::set<std::string>{app::FormatDateTimeLocale(platform::OleDate(kApril))}));

  // A new dialog on the same view and column must rebuild its ticks from the stored selection,
  // with April ticked and the two March times not.
  CFilterDlg again(*doc_, 9, 2, dates);
  again.OnInitDialog();
  EXPECT_EQ(again.dateTree.TickedLeaves(), stored.selectedValues);
  EXPECT_FALSE(again.dateTree.AllTicked());
}

} // namespace
} // namespace vantrel::ui
