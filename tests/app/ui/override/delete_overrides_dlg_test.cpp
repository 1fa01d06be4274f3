// The delete-overrides window's logic on a real project (the database on SQLite): the count
// follows the chosen rows and items, OK is offered only with something to delete, a
// cancelled question deletes nothing, a confirmed one the chosen rows of the chosen items.
#include "app/ui/override/delete_overrides_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;

// Period, value and creation time are fixed, so entries built here differ only in row number and
// formula; the tests tell stored overrides apart by item and row.
data::OverrideEntry Row(int row, const std::string& formula) {
  data::OverrideEntry entry;
  entry.nPeriod = kJanuary2022;
  entry.nRow = row;
  entry.strText1 = formula;
  entry.dValue = 1;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

class DeleteOverridesDlgTest : public testing::OverrideProjectTest {
 protected:
  // Stores three overrides: rows 1 and 2 for P1, row 1 for P2. The uneven spread lets a count show
  // which items and rows it covered. If the project isn't ready, it returns before the lookups and
  // p1 and p2 stay -1.
  void SetUp() override {
    OpenProjectAndView({});
    if (!Ready()) return;
    p1 = FindByName(*doc_, "P1");
    p2 = FindByName(*doc_, "P2");
    for (const auto& [item, row] : std::vector<std::pair<int, int>>{{p1, 1}, {p1, 2}, {p2, 1}})
      ASSERT_TRUE(Db(*doc_).InPlaceOverrides().InsertIPOverride(item, Row(row, "=4"), false, true));
  }
  // Counts the whole override table through SQL, whatever the item or row, so it shows what OnOK
  // did to the database independently of the dialog's own Count().
  int Stored() {
    return static_cast<int>(
        Number(*doc_, "SELECT COUNT(*) FROM " + Db(*doc_).SqlTableName(data::zelt::kIPOverrides)));
  }
  int p1 = -1, p2 = -1;
};

TEST_F(DeleteOverridesDlgTest, TheCountFollowsTheChosenRowsAndItems) {
  CDeleteOverridesDlg dialog(*doc_, OverrideRowChoices(*doc_));
  ASSERT_EQ(dialog.Entries(), (std::vector<std::string>{"Override 1", "Override 2"}));
  EXPECT_TRUE(dialog.IsChosen(0) && dialog.IsChosen(1)) << "every row starts chosen";
  // Three overrides are stored, but only P1's two count: without descendants, P2's row is left
  // out.
  EXPECT_EQ(dialog.Count(), 2);
  EXPECT_EQ(dialog.CountText(), "Overrides affected: 2");
  // The first argument is the zero-based position in Entries(), so 1 here means "Override 2".
  dialog.OnChooseRow(1, false);
  EXPECT_EQ(dialog.Count(), 1);
  dialog.OnChooseRow(0, false);
  EXPECT_EQ(dialog.Count(), 0);
  EXPECT_FALSE(dialog.OkEnabled()) << "nothing chosen, nothing to delete";
  // The active item changes after the dialog was built, and the next count must follow it. Entry 1
  // is still off, so P1's row 2 stays out: one row from P1 plus one from P2 gives 2.
  doc_->SetActiveIndex(FindByName(*doc_, "North"));
  dialog.OnChooseRow(0, true);
  dialog.OnWithDescendants(true);
  EXPECT_EQ(dialog.Count(), 2) << "row 1 of both products";
  const std::vector<int> items = dialog.Items();
  const int north = FindByName(*doc_, "North");
  EXPECT_EQ(items.back(), north) << "the group itself last";
  for (const int product : {p1, p2})
    EXPECT_NE(std::find(items.begin(), items.end(), product), items.end()) << "its products before it";
}

TEST_F(DeleteOverridesDlgTest, OkDeletesTheChosenRowsOnlyWhenConfirmed) {
  CDeleteOverridesDlg dialog(*doc_, OverrideRowChoices(*doc_));
  dialog.OnChooseRow(1, false);
  // The answer must be queued before OnOK, which asks its question during the call.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_EQ(dialog.OnOK(), 0);
  EXPECT_EQ(Stored(), 3) << "cancelled: nothing deleted";
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_EQ(dialog.OnOK(), 1);
  EXPECT_EQ(Stored(), 2) << "P1's row 2 and P2's row stay";
}

TEST_F(DeleteOverridesDlgTest, ASecondLineIsTheTipAndATextWithoutOneHasNone) {
  CDeleteOverridesDlg dialog(*doc_, {{"Promo\nThe promotion's &uplift", 1}, {"Plain", 2}});
  EXPECT_EQ(dialog.Entries(), (std::vector<std::string>{"Promo", "Plain"}));
  // The "&" becomes a space, which with the one already before it makes two.
  EXPECT_EQ(dialog.TipOf(0), "The promotion's  uplift");
  EXPECT_EQ(dialog.TipOf(1), "");
}

} // namespace
} // namespace vantrel::ui
