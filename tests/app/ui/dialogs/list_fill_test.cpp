#include "app/ui/dialogs/list_fill.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

TEST(ListFillTest, ACombosEntriesAreFoundByTextIgnoringCaseOrByTheirData) {
  ComboList combo;
  EXPECT_EQ(GetComboSelectedData(combo), -1) << "nothing selected";
  EXPECT_EQ(GetComboSelectedText(combo), "");
  EXPECT_EQ(FindComboStringNoCase(combo.entries, "x"), -1) << "an empty box";
  EXPECT_FALSE(SelectComboItemData(combo, 0));
  EXPECT_EQ(AddComboItem(combo.entries, "North", 7), 0);
  EXPECT_EQ(AddComboResourceString(combo.entries, platform::kIdsWordRetain, kDataIsStringId), 1);
  EXPECT_EQ(AddComboResourceString(combo.entries, platform::kIdsWordDelete, 3), 2);
  EXPECT_EQ(AddComboItem(combo.entries, "NORTH", 9), 3);
  EXPECT_EQ(combo.entries[1].data, platform::kIdsWordRetain) << "-9999 stores the string id";
  EXPECT_EQ(combo.entries[1].text, "Retain");
  EXPECT_EQ(combo.entries[2].data, 3);
  EXPECT_EQ(FindComboStringNoCase(combo.entries, "north"), 0) << "the first of the two";
  EXPECT_EQ(FindComboItemData(combo.entries, 9), 3);
  EXPECT_EQ(FindComboItemData(combo.entries, 8), -1);

  EXPECT_TRUE(SelectComboItemData(combo, 9));
  EXPECT_EQ(GetComboSelectedText(combo), "NORTH");
  EXPECT_FALSE(SelectComboStringNoCase(combo, "South"));
  EXPECT_EQ(combo.selection, 3) << "no match keeps the selection";
  EXPECT_TRUE(SelectComboStringNoCase(combo, "retain"));
  EXPECT_EQ(GetComboSelectedData(combo), platform::kIdsWordRetain);
}

TEST(ListFillTest, ACheckListIsReadByIndexTextAndDataAndCheckedFromUpperCaseTexts) {
  std::vector<CheckListEntry> list;
  FillCheckListBox(list, {{"Alpha", true}, {"beta", false}, {"Gamma", true}, {"alpha", false}});
  for (int i = 0; i < 4; ++i) list[static_cast<std::size_t>(i)].data = 10 * i;
  std::vector<int> checked{99};
  std::vector<int> unchecked{98};
  GetCheckedListBoxIndexes(list, checked, &unchecked);
  EXPECT_EQ(checked, (std::vector<int>{0, 2})) << "the lists are emptied first";
  EXPECT_EQ(unchecked, (std::vector<int>{1, 3}));
  std::vector<std::string> texts;
  GetCheckListBoxItems(list, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "Gamma"}));
  EXPECT_EQ(GetCheckedListBoxData(list), (std::vector<int>{0, 20}));

  EXPECT_EQ(CheckListBoxItemsInSet(list, {"ALPHA", "BETA"}), 3) << "both alphas and beta";
  EXPECT_EQ(GetCheckedListBoxTextSet(list), (std::set<std::string>{"Alpha", "Gamma", "alpha", "beta"}));
  CheckAllListBoxItems(list, false);
  EXPECT_EQ(CheckListBoxItemsInList(list, {"Beta", "BETA"}), 1) << "texts as they are: only BETA matches";
  EXPECT_EQ(CheckListBoxItemsInList(list, {"Beta"}), 0);
  std::vector<std::pair<std::string, bool>> entries{{"kept", false}};
  GetCheckListBoxEntries(list, entries);
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, bool>>{
                {"kept", false}, {"Alpha", false}, {"beta", true}, {"Gamma", false}, {"alpha", false}}));
}

} // namespace
} // namespace vantrel::ui
