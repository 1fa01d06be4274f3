// The row chooser (dialog 212) without a window: the category filter keeps the ticks of the
// rows it hides, OK only while the chosen set differs from the caller's, a name listed once
// whatever the number of its rows, blank rows never listed, names the candidates do not have
// kept, Clear, and the rectangle the next chooser of the run opens at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/document/document/row_catalogue.h"
#include "app/document/document/rows/row_chooser_categories.h"
#include "app/ui/override/row_chooser_dlg.h"

namespace vantrel::ui {
namespace {

// Each test builds a chooser from candidate rows and a set of chosen names, calls OnInitDialog to
// fill the list, and then plays the user's clicks through the handlers. The handlers take
// positions in the list or filter, so small helpers turn a name or category into one. Ticks
// collect in the chooser's working set, and the caller's set changes when OnOK runs.
ExtType Row(int kind, const std::string& name) {
  ExtType row;
  row.kind = kind;
  row.name = name;
  return row;
}

// The filter position of the category.
int FilterAt(int category) {
  // A category without a filter entry gives the position one past the last entry, not -1.
  const std::vector<int> entries = CExtTypeSelDlg::FilterEntries();
  return static_cast<int>(std::find(entries.begin(), entries.end(), category) - entries.begin());
}

int ListedAt(const CExtTypeSelDlg& chooser, const std::string& name) {
  // Positions are those of the list as currently filtered, so they must be looked up again after
  // the filter changes.
  const std::vector<std::string>& names = chooser.ListedNames();
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

class RowChooserTest : public ::testing::Test {
 protected:
  // "Promo" stands twice and a blank row once, so the list has both a repeat to fold and a row to
  // leave out.
  std::vector<ExtType> candidates_ = {Row(1, "Forecast"),    Row(4, "Margin"), Row(3, "Promo"),
                                      Row(5, "_BLANKTYPE0"), Row(3, "Promo"),  Row(8, "Forecast 1 ago")};
  // "Gone" matches no candidate, which lets the tests see what happens to a name the list cannot
  // show.
  std::set<std::string> chosen_ = {"Promo", "Gone"};
};

TEST_F(RowChooserTest, TheFilterEntriesComeInTheirOrderWithAllFirst) {
  EXPECT_EQ(CExtTypeSelDlg::FilterEntries(),
            (std::vector<int>{33326, 33784, 33392, 33366, 34282, 34284, 34285, 34330}));
  EXPECT_EQ(RowChooserCategory(12), 33522) << "graph rows have no filter entry";
  EXPECT_EQ(RowChooserCategory(15), 34494);
  EXPECT_EQ(RowChooserCategory(17), 34330);
  EXPECT_EQ(RowChooserCategory(9), 33784);
  EXPECT_EQ(RowChooserCategory(5), 0);
}

TEST_F(RowChooserTest, EveryNameIsListedOnceAndBlankRowsNever) {
  CExtTypeSelDlg chooser(candidates_, chosen_);
  chooser.OnInitDialog();
  EXPECT_EQ(chooser.ListedNames(),
            (std::vector<std::string>{"Forecast", "Margin", "Promo", "Forecast 1 ago"}));
  // The checks run parallel to the names, so the third one is Promo's.
  EXPECT_EQ(chooser.ListedChecks(), (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(chooser.IsOkEnabled());
}

TEST_F(RowChooserTest, TicksOfRowsTheFilterHidesAreKept) {
  CExtTypeSelDlg chooser(candidates_, chosen_);
  chooser.OnInitDialog();
  chooser.OnFilterChange(FilterAt(kRowTreeCalculated));
  ASSERT_EQ(chooser.ListedNames(), std::vector<std::string>{"Margin"});
  // Position 0 is Margin here because the filter leaves one row; in the full list it would be
  // Forecast.
  chooser.OnCheckChange(0, true);
  chooser.OnFilterChange(FilterAt(kRowTreeAll));
  EXPECT_EQ(chooser.ListedChecks(), (std::vector<bool>{false, true, true, false}));
  EXPECT_TRUE(chooser.IsOkEnabled());
  EXPECT_EQ(chosen_, (std::set<std::string>{"Gone", "Promo"})) << "the caller's set waits for OK";
  chooser.OnOK();
  EXPECT_EQ(chosen_, (std::set<std::string>{"Gone", "Margin", "Promo"})) << "a name of no candidate stays";
}

TEST_F(RowChooserTest, TickingAndUntickingLeavesOkDisabled) {
  CExtTypeSelDlg chooser(candidates_, chosen_);
  chooser.OnInitDialog();
  const int margin = ListedAt(chooser, "Margin");
  chooser.OnCheckChange(margin, true);
  EXPECT_TRUE(chooser.IsOkEnabled());
  chooser.OnCheckChange(margin, false);
  // OK compares the two sets and does not remember that something was clicked, so undoing a tick
  // disables it again.
  EXPECT_FALSE(chooser.IsOkEnabled());
  chooser.OnCheckChange(ListedAt(chooser, "Promo"), false);
  EXPECT_TRUE(chooser.IsOkEnabled());
}

TEST_F(RowChooserTest, ClearEmptiesEveryNameAndAnEmptyListKeepsOkForThat) {
  std::vector<ExtType> none;
  CExtTypeSelDlg chooser(none, chosen_);
  chooser.OnInitDialog();
  EXPECT_TRUE(chooser.ListedNames().empty());
  EXPECT_FALSE(chooser.IsOkEnabled());
  chooser.OnClear();
  EXPECT_TRUE(chooser.WorkingSet().empty());
  // "Gone" was chosen but never listed. Clearing it still makes the sets differ, so OK must be
  // enabled even over an empty list.
  EXPECT_TRUE(chooser.IsOkEnabled());
  chooser.OnOK();
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(RowChooserTest, TheNextChooserOpensWhereTheLastWasClosed) {
  // The rectangle is static and shared by the choosers of a run. It is forgotten at both ends so
  // that no other test depends on this one's order.
  CExtTypeSelDlg::ForgetRectangle();
  EXPECT_FALSE(CExtTypeSelDlg::SavedRectangle());
  CExtTypeSelDlg::OnDestroy({40, 50, 440, 550});
  ASSERT_TRUE(CExtTypeSelDlg::SavedRectangle());
  // The values are left, top, right, bottom, so the width is 440 - 40 = 400.
  EXPECT_EQ(CExtTypeSelDlg::SavedRectangle()->Width(), 400);
  EXPECT_EQ(CExtTypeSelDlg::SavedRectangle()->top, 50);
  CExtTypeSelDlg::ForgetRectangle();
}

} // namespace
} // namespace vantrel::ui
