// Modifier rows on SQLite (foreign keys enforced) and PostgreSQL, with the two-project
// fixture: the insert / update / delete / nothing decisions.
#include <gtest/gtest.h>

#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct ModifierDocument : FakeZeltDbDocument {
  std::vector<std::string> texts;
  mutable std::map<int, std::string> applied;
  std::string ModifierText(int index) const override { return texts.at(static_cast<std::size_t>(index)); }
  // Blank trailing keys ("NULL") name the group above them.
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    std::vector<std::string> keys = levelKeys;
    while (!keys.empty() && keys.back() == "NULL") keys.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
  int ApplyModifiers(int index, std::string_view text) const override {
    applied[index] = std::string(text);
    return 0;
  }
};

class ZeltModifierTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1 (the seeded projects share document id 7; the first is found)
    doc_.maxDepth = 1;
    // Items of project 1 (rows 10 and 11, each stored as "EXPERT"), and two new ones.
    for (const auto& keys : std::vector<std::vector<std::string>>{
             {"North"}, {"North", "Widget"}, {"North", "Gadget"}, {"North", "Bolt"}}) {
      ZeltItemRecord item;
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      item.description = "d";
      doc_.items.push_back(item);
    }
    doc_.items[0].archiveItemId = 10;
    doc_.items[1].archiveItemId = 11;
    doc_.itemCount = 4;
  }
  // Item rows [first, last) of the project's export, which the temporary list refers to.
  std::set<int> AddItemRows(int first, int last) {
    const int exportId =
        QueryIntValue(Db(), "SELECT ExportId FROM " + Name(zelt::kItems) + " WHERE ItemId = 10");
    std::set<int> ids;
    for (int id = first; id < last; ++id) {
      Run("INSERT INTO " + Name(zelt::kItems) + " (ItemId, ExportId) VALUES (" + std::to_string(id) + ", " +
          std::to_string(exportId) + ")");
      ids.insert(id);
    }
    return ids;
  }
  std::string Stored(int itemId) {
    return QueryTextValue(
        Db(), "SELECT Modifier FROM " + Name(zelt::kModifiers) + " WHERE ItemId = " + std::to_string(itemId));
  }
  int Count(const std::string& where = "1 = 1") {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kModifiers) + " WHERE " + where);
  }
  ModifierDocument doc_;
};

TEST_P(ZeltModifierTest, RowsFollowTheTextsOfTheProjectsItems) {
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  // Group: only the case changed (kept); end item: emptied (deleted); new item with a
  // quoted text (item row and modifier row made); new item without text (nothing).
  doc_.texts = {"expert", "", "  AUTO\\O'Hara  ", ""};
  ASSERT_TRUE(ZeltDb().ModifierRows().WriteModifiers({3, 2, 1, 0, 2}, 0));
  EXPECT_EQ(Stored(10), "EXPERT");
  EXPECT_EQ(Count("ItemId = 11"), 0);
  ASSERT_GT(doc_.items[2].archiveItemId, 21);
  EXPECT_EQ(Stored(doc_.items[2].archiveItemId), "AUTO\\O'Hara");
  EXPECT_EQ(doc_.items[3].archiveItemId, 0);
  // A real change updates; the same list again changes nothing.
  doc_.texts[0] = "SIMPLE";
  ASSERT_TRUE(ZeltDb().ModifierRows().WriteModifiers({0, 1, 2, 3}, 0));
  ASSERT_TRUE(ZeltDb().ModifierRows().WriteModifiers({0, 1, 2, 3}, 0));
  EXPECT_EQ(Stored(10), "SIMPLE");
  EXPECT_EQ(Count(), 4) << "project 2's two rows and project 1's two";
  EXPECT_EQ(Stored(20), "EXPERT");
  EXPECT_EQ(Stored(21), "EXPERT");
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltModifierTest, AnEmptyListWritesNothing) {
  EXPECT_TRUE(ZeltDb().ModifierRows().WriteModifiers({}, 0));
  EXPECT_EQ(Count(), 4);
  Run("DELETE FROM " + Name(zelt::kModifiers));
  EXPECT_TRUE(ZeltDb().ModifierRows().WriteModifiers({}, 0));
}

TEST_P(ZeltModifierTest, TheReadIsLimitedToTheListedItemsOfTheProject) {
  Run("INSERT INTO " + Name(zelt::kItemsTemp) + " (ItemId, ProjectId) VALUES (20, 2)");
  doc_.texts = {"EXPERT", "EXPERT", "", ""};
  ASSERT_TRUE(ZeltDb().ModifierRows().WriteModifiers({1}, 0));
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kItemsTemp) + " WHERE ProjectId = 1"),
            1);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT ItemId FROM " + Name(zelt::kItemsTemp) + " WHERE ProjectId = 1"), 11);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kItemsTemp) + " WHERE ProjectId = 2"), 1)
      << "another project's list stays";
  EXPECT_EQ(Count(), 4);
}

// The temporary list of 250 items goes in over several statements: every id once, with the
// project's id, and another project's list stays.
TEST_P(ZeltModifierTest, TheTemporaryListHoldsEveryItemOnceOverSeveralStatements) {
  Run("INSERT INTO " + Name(zelt::kItemsTemp) + " (ItemId, ProjectId) VALUES (20, 2)");
  const std::set<int> ids = AddItemRows(1000, 1250);
  ASSERT_TRUE(ZeltDb().ModifierRows().FillItemsTempTable(ids));
  const std::string list = Name(zelt::kItemsTemp);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + list + " WHERE ProjectId = 1"), 250);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(DISTINCT ItemId) FROM " + list + " WHERE ProjectId = 1"), 250);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MIN(ItemId) FROM " + list + " WHERE ProjectId = 1"), 1000);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MAX(ItemId) FROM " + list + " WHERE ProjectId = 1"), 1249);
  // 1000 + ... + 1249, worked out by hand: 250 * (1000 + 1249) / 2.
  EXPECT_EQ(QueryIntValue(Db(), "SELECT SUM(ItemId) FROM " + list + " WHERE ProjectId = 1"), 281125);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + list + " WHERE ProjectId = 2"), 1);
  // A second list takes the first one's place.
  ASSERT_TRUE(ZeltDb().ModifierRows().FillItemsTempTable({10, 11}));
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + list + " WHERE ProjectId = 1"), 2);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT SUM(ItemId) FROM " + list + " WHERE ProjectId = 1"), 21);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// An insert the database refuses fails the list, says so, and leaves none of its rows, also
// those of the statements before it.
TEST_P(ZeltModifierTest, ARefusedInsertFailsTheTemporaryListWhole) {
  const std::set<int> ids = AddItemRows(1000, 1250);
  if (IsSQLite()) {
    // Only the third statement's rows are refused: the first two went in before it.
    Run("CREATE TRIGGER refuse_late BEFORE INSERT ON " + Name(zelt::kItemsTemp) +
        " WHEN NEW.ItemId = 1230 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    Refuse("INSERT", zelt::kItemsTemp);
  }
  EXPECT_FALSE(ZeltDb().ModifierRows().FillItemsTempTable(ids));
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kItemsTemp) + " WHERE ProjectId = 1"),
            0);
  EXPECT_FALSE(Messages().empty()) << "the refusal is reported";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltModifierTest, ExportingAllRemovesTheRowsOfTextsThatWentAway) {
  doc_.texts = {"", "AUTO", "", "SIMPLE"};
  ZeltDb().Pending().Set(PendingArea::Modifiers);
  ASSERT_TRUE(ZeltDb().ModifierRows().ExportAllModifiers());
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::Modifiers));
  EXPECT_EQ(Count("ItemId = 10"), 0) << "the group's text was removed";
  EXPECT_EQ(Stored(11), "AUTO");
  EXPECT_EQ(Stored(doc_.items[3].archiveItemId), "SIMPLE");
  EXPECT_EQ(doc_.items[2].archiveItemId, 0);
  EXPECT_EQ(Stored(20), "EXPERT");
  EXPECT_EQ(ZeltDb().ExportId(), 3) << "an export record made for the modifiers";
}

TEST_P(ZeltModifierTest, RestoreGivesTheProjectsTextsToItsItems) {
  Run("UPDATE " + Name(zelt::kModifiers) + " SET Modifier = 'AUTO' WHERE ItemId = 11");
  Run("UPDATE " + Name(zelt::kModifiers) + " SET Modifier = 'OTHER' WHERE ItemId = 21");
  doc_.items[0].archiveItemId = 0; // found through its row
  doc_.items[0].active = true;
  doc_.items[1].excluded = true;
  ASSERT_TRUE(ZeltDb().ModifierRows().RestoreModifiers())
      << "project 2's items with the same keys are no conflict";
  EXPECT_EQ(doc_.applied, (std::map<int, std::string>{{0, "EXPERT"}})) << "the excluded item is left";
  EXPECT_TRUE(Messages().empty());
}

TEST_P(ZeltModifierTest, TwoRowsForOneItemStopTheRestore) {
  // A second row of the project with the end item's keys.
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) "
      "VALUES (30, 1, 'North', 'Widget', 'again', 0, 'Y')");
  Run("INSERT INTO " + Name(zelt::kModifiers) + " (ItemId, Modifier) VALUES (30, 'AUTO')");
  doc_.items[1].archiveItemId = 0;
  EXPECT_FALSE(ZeltDb().ModifierRows().RestoreModifiers());
  EXPECT_TRUE(doc_.applied.empty()) << "no item changes";
  EXPECT_EQ(Messages(), (std::vector<std::string>{Message(34121, {"North > Widget"})}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltModifierTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
