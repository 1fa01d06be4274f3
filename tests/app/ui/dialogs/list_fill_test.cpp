/*
 * Checks the helpers that fill, search and read combo, check and report lists held as plain
 * vectors of entries. Combo lookups return an index, or -1 when nothing matches. Report rows hold
 * in their data the index of a record in a separate vector, and selection, refresh and removal
 * reach the records through it, so the order of the rows may change freely while the order of the
 * records may not.
 */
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
  // A text that differs only in case is still added as an entry of its own, which gives the
  // searches below two candidates, at 0 and 3.
  EXPECT_EQ(AddComboItem(combo.entries, "NORTH", 9), 3);
  EXPECT_EQ(combo.entries[1].data, platform::kIdsWordRetain) << "-9999 stores the string id";
  EXPECT_EQ(combo.entries[1].text, "Retain");
  EXPECT_EQ(combo.entries[2].data, 3);
  EXPECT_EQ(FindComboStringNoCase(combo.entries, "north"), 0) << "the first of the two";
  EXPECT_EQ(FindComboItemData(combo.entries, 9), 3);
  EXPECT_EQ(FindComboItemData(combo.entries, 8), -1);

  // Data 9 selects the second of the two entries, which a search by text cannot reach because it
  // stops at index 0.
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
  // The data 0, 10, 20, 30 differ from the indexes after the first, so reading indexes in place of
  // data would show: the checked entries 0 and 2 must give 0 and 20.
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

  // Each entry's text is upper-cased before it is looked up, so the set has to hold upper-case
  // texts. The call only adds checks: Gamma is not in the set and stays checked.
  EXPECT_EQ(CheckListBoxItemsInSet(list, {"ALPHA", "BETA"}), 3) << "both alphas and beta";
  EXPECT_EQ(GetCheckedListBoxTextSet(list), (std::set<std::string>{"Alpha", "Gamma", "alpha", "beta"}));
  CheckAllListBoxItems(list, false);
  EXPECT_EQ(CheckListBoxItemsInList(list, {"Beta", "BETA"}), 1) << "texts as they are: only BETA matches";
  // The result counts matches, not checked entries: beta is still checked from the call before,
  // yet this gives 0.
  EXPECT_EQ(CheckListBoxItemsInList(list, {"Beta"}), 0);
  // This reader appends to the vector it is given, so the entry already there must survive, unlike
  // in GetCheckedListBoxIndexes.
  std::vector<std::pair<std::string, bool>> entries{{"kept", false}};
  GetCheckListBoxEntries(list, entries);
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, bool>>{
                {"kept", false}, {"Alpha", false}, {"beta", true}, {"Gamma", false}, {"alpha", false}}));
}

// A report list over records: rows carry their record's index; reading, refreshing and
// removing go through that index, so a sorted list still reaches the right records, and a
// row whose index no longer names a record is passed over.
TEST(ListFillTest, AReportListReachesItsRecordsThroughEachRowsItemData) {
  struct Record {
    std::string path;
    int count = 0;
  };
  std::vector<Record> records{{"/a/one", 1}, {"/b/two", 2}, {"/a/three", 3}};
  // The callback writes the cells only; FillListRows itself puts the record's index into the row's
  // data.
  const auto fill = [](ListRow& row, const Record& record) {
    row.cells = {{record.path, {}, std::nullopt}, {std::to_string(record.count), {}, std::nullopt}};
  };
  std::vector<ListRow> rows;
  FillListRows(rows, records, fill);
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[2].data, 2);
  EXPECT_EQ(rows[2].cells[1].text, "3");
  // Row 0 now names record 2 and row 2 names record 0, so any helper that took the row number for
  // the record index would fail below.
  std::swap(rows[0], rows[2]); // as a sort leaves them

  SetListItemSelected(rows, 0, true);
  SetListItemSelected(rows, 2, true);
  SetListItemSelected(rows, 7, true); // off the rows: nothing
  EXPECT_EQ(GetSelectedListItemData(rows), (std::vector<int>{2, 0})) << "in row order";
  EXPECT_EQ(RecordOfRow(rows, 0, records), &records[2]);
  EXPECT_EQ(RecordOfRow(rows, 3, records), nullptr);
  // Counts 3 and 1 are both odd, so both selected records pass the filter. The pointers lead into
  // the records vector and must not be used after records are erased from it.
  const std::vector<Record*> odd =
      SelectedRecords(rows, records, [](const Record& record) { return record.count % 2 == 1; });
  EXPECT_EQ(odd, (std::vector<Record*>{&records[2], &records[0]}));

  records[2].count = 30;
  RefreshListRows(rows, records, fill);
  EXPECT_EQ(rows[0].cells[1].text, "30") << "refilled where the record now stands";
  EXPECT_TRUE(rows[0].selected) << "the selection stays";

  rows[1].data = 9; // a row whose record is gone
  rows[1].selected = true;
  EXPECT_EQ(SelectedRecords(rows, records).size(), 2U);
  // The selected rows name records 2, 9 and 0. Index 9 is skipped, and erasing 0 must not shift
  // record 2 out of reach, so that only "/b/two" is left.
  RemoveSelectedRecords(rows, records);
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].path, "/b/two");

  // All three rows are still there: the removal takes out records, not rows, so the list has to be
  // filled again to match them.
  SelectAllListItems(rows);
  EXPECT_EQ(GetSelectedListItemData(rows).size(), 3U);
}

TEST(ListFillTest, ACheckByTextSetsEveryEntryOfThatTextAsItIs) {
  std::vector<CheckListEntry> list{{"East", false}, {"east", false}, {"East", false}};
  CheckListBoxText(list, "East", true);
  // A set holds "East" once however many entries have it, so the third entry is checked on its own
  // below.
  EXPECT_EQ(GetCheckedListBoxTextSet(list), (std::set<std::string>{"East"}));
  EXPECT_FALSE(list[1].checked) << "letter case counts";
  EXPECT_TRUE(list[2].checked);
  CheckListBoxText(list, "East", false);
  EXPECT_TRUE(GetCheckedListBoxTextSet(list).empty());
}

} // namespace
} // namespace vantrel::ui
