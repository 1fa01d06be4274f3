// The item selection dialog's logic on a small project read into a real project database: the
// candidates of the active level, the search through the hierarchy's grammar, ticks kept for
// the rows that stay listed, the select button, and what Apply does in each mode.
#include "app/ui/selection/sel_items_dlg.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/database_session/export_pass.h"
#include "app/ui/navigator/hot_list.h"
#include "platform/system/user_account.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CSelItemsDlg;
using ui::SelItemsSwitches;

class SelItemsDlgTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    const auto row = [&text](const std::string& keys, int months) {
      text += "\n" + keys + ",2020,1,12,12";
      for (int m = 1; m <= 24; ++m) text += m <= months ? ",10" : ",";
    };
    row("North,N1,flat pump", 24);
    row("North,N2,rising valve", 24);
    row("South,S1,pump & motor", 12);
    row("South,N12,short valve", 6);
    doc_ = ReadSqliteProject(text + "\n");
    doc_->SetActiveIndex(Item("N1"));
  }

  int Item(const std::string& name) const {
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (name == doc_->GetItem(i)->line.szName) return i;
    return -1;
  }
  static std::vector<std::string> RowNames(const CSelItemsDlg& dialog) {
    std::vector<std::string> names;
    for (const ui::SelItemsRow& row : dialog.Rows()) names.push_back(row.text);
    return names;
  }
  static int RowOf(const CSelItemsDlg& dialog, const std::string& text) {
    for (std::size_t i = 0; i < dialog.Rows().size(); ++i)
      if (dialog.Rows()[i].text == text) return static_cast<int>(i);
    return -1;
  }

  SelItemsSwitches switches_;
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(SelItemsDlgTest, AnEmptyFilterListsEveryItemOfTheActiveLevelAndTheGrammarNarrowsIt) {
  CSelItemsDlg dialog(*doc_, ui::kSelItemsAddToHotList, -1, switches_);
  // In tree order: the reader sorts each group's products.
  EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"N1", "N2", "N12", "S1"}));
  const struct {
    std::string filter;
    std::vector<std::string> rows;
  } cases[] = {{"N1", {"N1", "N12"}},
               {"n1*", {"N1", "N12"}},
               {"*", {"N1", "N2", "N12", "S1"}},
               {"N<12", {"N12"}},
               {"N>=12", {"N1", "N2", "S1"}},
               {"pump", {"N1", "S1"}},
               {"VALVE", {"N2", "N12"}},
               {"N<", {}},
               {"N<abc", {}},
               {"P=Z", {}},
               {"Pareto=", {}},
               {"[", {}},
               {std::string(5000, 'x'), {}}};
  for (const auto& c : cases) {
    dialog.OnFilterChange(c.filter);
    EXPECT_EQ(RowNames(dialog), c.rows) << c.filter.substr(0, 20);
  }
  switches_.description = false;
  dialog.OnFilterChange("pump");
  EXPECT_TRUE(dialog.Rows().empty()) << "the description is no longer searched";
  dialog.OnShowAncestry();
  dialog.OnFilterChange("south");
  EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"SOUTH > N12", "SOUTH > S1"}));
  dialog.OnSingleLevel();
  dialog.OnClearFilter();
  EXPECT_EQ(dialog.Rows().size(), 6U) << "both levels: the regions and their products";
}

TEST_F(SelItemsDlgTest, TicksSurviveARefillForTheRowsThatStayListed) {
  CSelItemsDlg dialog(*doc_, ui::kSelItemsCopyModifiers, -1, switches_);
  dialog.OnCheckChange(RowOf(dialog, "N1"), true);
  dialog.OnCheckChange(RowOf(dialog, "N2"), true);
  dialog.OnCheckChange(RowOf(dialog, "N12"), true);
  dialog.OnFilterChange("N1");
  EXPECT_EQ(dialog.Ticked(), (std::vector<int>{Item("N1"), Item("N12")}));
  dialog.OnClearFilter();
  EXPECT_EQ(dialog.Ticked(), (std::vector<int>{Item("N1"), Item("N12")}))
      << "N2 left the list and lost its tick";
  EXPECT_TRUE(dialog.ApplyEnabled());
}

TEST_F(SelItemsDlgTest, SelectAllTicksEveryRowAndAnEmptyListOffersToDeselect) {
  CSelItemsDlg dialog(*doc_, ui::kSelItemsCopyModifiers, -1, switches_);
  EXPECT_EQ(dialog.SelectAllCaption(), "Select All");
  EXPECT_FALSE(dialog.ApplyEnabled());
  dialog.OnSelectAll();
  EXPECT_EQ(dialog.Ticked().size(), 4U);
  EXPECT_EQ(dialog.SelectAllCaption(), "Clear All");
  dialog.OnSelectAll();
  EXPECT_TRUE(dialog.Ticked().empty());
  dialog.OnFilterChange("nothing like it");
  EXPECT_EQ(dialog.SelectAllCaption(), "Clear All") << "every one of no rows is ticked";
  dialog.OnSelectAll();
  EXPECT_TRUE(dialog.Ticked().empty());
  EXPECT_FALSE(dialog.ApplyEnabled());
}

TEST_F(SelItemsDlgTest, ModeZeroAddsOnlyTheNewlyTickedItemsToTheHotList) {
  ui::AddToHotList(*doc_, {Item("N2")});
  CSelItemsDlg dialog(*doc_, ui::kSelItemsAddToHotList, -1, switches_);
  dialog.OnCheckChange(RowOf(dialog, "N2"), true);
  EXPECT_FALSE(dialog.ApplyEnabled()) << "only a hot-list item is ticked";
  dialog.OnCheckChange(RowOf(dialog, "S1"), true);
  ASSERT_TRUE(dialog.ApplyEnabled());
  EXPECT_EQ(dialog.Apply(), 1);
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{Item("N2"), Item("S1")}));
  EXPECT_FALSE(dialog.ApplyEnabled()) << "both ticked items are in the hot list now";
  dialog.OnCheckChange(RowOf(dialog, "N2"), false);
  EXPECT_EQ(doc_->HotList().size(), 2U) << "unticking removes nothing";
  EXPECT_FALSE(dialog.HotListSwitchEnabled());
}

TEST_F(SelItemsDlgTest, TheHotListSwitchListsTheHotListItemsOnceEach) {
  ui::AddToHotList(*doc_, {Item("S1"), Item("N1"), Item("S1"), Item("South")});
  CSelItemsDlg dialog(*doc_, ui::kSelItemsApplyStatus, Item("N1"), switches_);
  EXPECT_TRUE(dialog.HotListSwitchEnabled());
  dialog.OnHotList();
  EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"S1", "N1"})) << "the region is on another level";
  EXPECT_TRUE(switches_.hotList) << "the switch is the run's";
}

TEST_F(SelItemsDlgTest, ModeTwoGivesTheSourceStatusStampedNowAndMarksTheStatusTable) {
  doc_->GetItem(Item("N1"))->status.nStatus = 3;
  doc_->Database().Exports().ClearPending(PendingExport::ItemStatuses);
  doc_->SetModified(false);
  CSelItemsDlg dialog(*doc_, ui::kSelItemsApplyStatus, Item("N1"), switches_);
  dialog.OnCheckChange(RowOf(dialog, "N2"), true);
  dialog.OnCheckChange(RowOf(dialog, "S1"), true);
  const platform::OleDate before = app::GetCurrentUtcOleDateTime();
  EXPECT_EQ(dialog.Apply(), 2);
  const platform::OleDate after = app::GetCurrentUtcOleDateTime();
  for (const char* name : {"N2", "S1"}) {
    const ItemStatusRecord& status = doc_->GetItem(Item(name))->status;
    EXPECT_EQ(status.nStatus, 3) << name;
    EXPECT_GE(status.confirmedAt.Value() + 1.0 / 86400, before.Value())
        << name << ": within the second, in UTC";
    EXPECT_LE(status.confirmedAt.Value(), after.Value() + 1.0 / 86400) << name;
    EXPECT_EQ(status.confirmedBy, platform::GetCurrentUserName()) << name;
  }
  EXPECT_TRUE(doc_->Database().Exports().IsPending(PendingExport::ItemStatuses));
  EXPECT_TRUE(doc_->IsModified());
  CSelItemsDlg withoutSource(*doc_, ui::kSelItemsApplyStatus, -1, switches_);
  withoutSource.OnSelectAll();
  EXPECT_EQ(withoutSource.Apply(), 0) << "no source item: nothing set";
}

} // namespace
} // namespace vantrel::testing
