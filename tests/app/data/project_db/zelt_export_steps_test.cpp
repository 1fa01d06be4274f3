// Export steps on SQLite (foreign keys enforced) and PostgreSQL, with the two-project
// fixture: item batches and new item ids, the transaction and flag rules of a step, the
// row-type ids of new items and the first rows of a database.
#include <gtest/gtest.h>

#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Runs the export steps against a document whose answers each test sets by hand, then checks the
// rows, flags, messages and transaction depth that the steps leave. StepDocument turns plain
// fields into the overrides that the exports ask, and the fixture seeds it beside two other
// projects whose rows end at item id 21. Tests that write items or labels call AddExport first, so
// that the rows have an export record to point at, and then fill the document and run a step. Item
// tests compare what the step stored with the document's archiveItemId values, which the step
// fills in as it goes.
struct StepDocument : FakeZeltDbDocument {
  std::vector<int> endItems;
  int batchSize = 4000;
  int state = 2;
  std::map<std::string, int> externalRows;
  std::map<std::string, int> calcRows;
  std::vector<ZeltRowLabel> labels;

  std::vector<int> EndItems() const override { return endItems; }
  int MaxBatchTransItems() const override { return batchSize; }
  int DocumentState() const override { return state; }
  std::vector<ZeltRowLabel> OverrideRowLabels() const override { return labels; }
  int FindExternalRowIndex(std::string_view name) const override {
    const auto found = externalRows.find(std::string(name));
    return found == externalRows.end() ? -1 : found->second;
  }
  int FindCalcRowIndex(std::string_view name) const override {
    const auto found = calcRows.find(std::string(name));
    return found == calcRows.end() ? -1 : found->second;
  }
};

class ZeltExportStepsTest : public ProjectDbTest {
 protected:
  // The base SetUp can skip or fail when a backend is not available, and that ends only the base
  // function. The check here stops the seeding from running without a database. A maxDepth of 1 is
  // the index of the deepest level, so items have two keys.
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
  }
  // n end items "North > P<k>" (k from 0), all new.
  void AddEndItems(int n) {
    // Names restart at P0 on each call, so a test that calls this twice must give the later items
    // keys of their own.
    for (int k = 0; k < n; ++k) {
      ZeltItemRecord item;
      item.levelKeys = {"North", "P" + std::to_string(k)};
      item.description = "d";
      // The index is taken before the push, so it is the position the item is about to get. With 4
      // items present, the first new entry is 4.
      doc_.endItems.push_back(static_cast<int>(doc_.items.size()));
      doc_.items.push_back(item);
    }
    // The count is a field apart from the vector and has to follow it after every change.
    doc_.itemCount = static_cast<int>(doc_.items.size());
  }
  // Every column of the rows after the seeded ones (ids above 21), as text, in id order.
  std::vector<std::vector<std::string>> RowsOfNewItems() {
    // SELECT * makes the comparison cover all columns of the table, so a value bound to the wrong
    // column shows up without naming it here. ORDER BY makes two reads comparable row by row.
    SqlQuery query(Db());
    EXPECT_TRUE(
        query.Execute("SELECT * FROM " + Name(zelt::kItems) + " WHERE ItemId > 21 ORDER BY ItemId", false));
    std::vector<std::vector<std::string>> rows(query.RowCount());
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // NULL becomes a marker of its own, since as plain text it could pass for an empty string
      // and hide a difference between the two ways of writing.
      for (std::size_t column = 0; column < query.ColumnCount(); ++column)
        rows[row].push_back(query.GetValue(row, column).kind == DbKind::Null ? "<null>"
                                                                             : query.GetText(row, column));
    }
    return rows;
  }
  // The new items' rows written again, one statement per item, under the ids they were given.
  std::vector<std::vector<std::string>> RowsWrittenOneStatementPerItem() {
    // Deletes the exported rows before writing them again under the same ids, so the caller must
    // have read the exported rows first.
    Run("DELETE FROM " + Name(zelt::kItems) + " WHERE ItemId > 21");
    for (std::size_t k = 0; k < doc_.items.size(); ++k) {
      const int id = doc_.items[k].archiveItemId;
      // Items that the export left out still have id 0 and get no row here either, which keeps
      // both row lists the same length.
      if (id > 0) {
        EXPECT_TRUE(ZeltDb().ItemRows().InsertItemRow(static_cast<int>(k), id, 0, 0));
      }
    }
    return RowsOfNewItems();
  }
  StepDocument doc_;
};

// Five items in batches of two give {0, 1}, {2, 3} and {4}. The excluded item is alone in the last
// batch, so that batch has nothing to write and the export must still succeed.
TEST_P(ZeltExportStepsTest, ItemsAreWrittenInBatchesWithIdsAfterTheGreatest) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  AddEndItems(5);
  doc_.items[4].excluded = true;
  doc_.batchSize = 2; // 3 batches
  const auto before = ProjectRows();
  ASSERT_TRUE(ZeltDb().Exports().ExportItems());
  // Ids continue from the greatest (21, project 2's end item).
  for (int k = 0; k < 4; ++k) EXPECT_EQ(doc_.items[static_cast<std::size_t>(k)].archiveItemId, 22 + k);
  EXPECT_EQ(doc_.items[4].archiveItemId, 0) << "excluded";
  EXPECT_EQ(Count(zelt::kItems, "ItemId > 21 AND Active = 'Y' AND ItemType = 0"), 4);
  // The map leads from a row id back to the document index: id 23 is the second new item, index 1.
  EXPECT_EQ(ZeltDb().ItemRows().ItemIndexMap().at(23), 1);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  // Again: nothing new; the items keep their ids and stay active.
  ASSERT_TRUE(ZeltDb().Exports().ExportItems());
  // A second run that ignored the ids already given would insert four more rows and make this 8.
  EXPECT_EQ(Count(zelt::kItems, "ItemId > 21"), 4);
  EXPECT_EQ(Count(zelt::kItems, "ItemId > 21 AND Active = 'Y'"), 4);
  const auto after = ProjectRows();
  // Both seeded projects' item rows are compared with the state before the first export.
  EXPECT_EQ(after.at(zelt::kItems).first, before.at(zelt::kItems).first);
  EXPECT_EQ(after.at(zelt::kItems).second, before.at(zelt::kItems).second);
  EXPECT_EQ(Count(zelt::kItems, "ItemId IN (10, 11, 20, 21) AND Active = 'Y'"), 4) << "other projects' flags";
}

// The rows written one by one serve as the reference for the export's own way of writing, so the
// test needs no list of expected column values.
TEST_P(ZeltExportStepsTest, NewItemRowsHoldWhatOneStatementPerItemWrites) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  AddEndItems(6);
  // Texts that quoting or array syntax could change: quotes, a backslash, braces, the word NULL,
  // an empty string, multi-byte UTF-8 and outer blanks. The letter e is spelled \x65 because a hex
  // escape takes all hex digits that follow, so a plain e would be read as part of \x9F.
  const std::vector<std::string> descriptions = {
      "it's \"quoted\"", "back\\slash {a,b}", "NULL", "", "Gr\xC3\xBC\xC3\x9F\x65 \xF0\x9F\x98\x80",
      "  blanks  "};
  for (std::size_t k = 0; k < descriptions.size(); ++k) doc_.items[k].description = descriptions[k];
  doc_.items[3].levelKeys = {"North", ""}; // a blank key is NULL
  doc_.items[4].active = false;            // not written: keeps no id
  ASSERT_TRUE(ZeltDb().Exports().ExportItems());
  const auto exported = RowsOfNewItems();
  // Six items less the inactive one.
  ASSERT_EQ(exported.size(), 5u);
  EXPECT_EQ(doc_.items[4].archiveItemId, 0);
  EXPECT_EQ(RowsWrittenOneStatementPerItem(), exported);
}

// The default batch size of 4000 puts all 150 items in one batch, so the split tested here is that
// of the statements inside a batch: 69 + 69 + 12 rows.
TEST_P(ZeltExportStepsTest, NewItemRowsOverSeveralStatementsHoldWhatOneStatementPerItemWrites) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  // More rows than one statement of markers takes (69 rows of 13 values), the last one partly
  // filled.
  AddEndItems(150);
  // Descriptions differ for each item and start years cycle through 2000 to 2006, so a row that
  // took its neighbour's values at a statement boundary would be noticed.
  for (std::size_t k = 0; k < doc_.items.size(); ++k) {
    doc_.items[k].description = "item " + std::to_string(k);
    doc_.items[k].startYear = 2000 + static_cast<int>(k % 7);
    doc_.items[k].periodsPerYear = 12;
  }
  ASSERT_TRUE(ZeltDb().Exports().ExportItems());
  const auto exported = RowsOfNewItems();
  ASSERT_EQ(exported.size(), 150u);
  for (std::size_t k = 0; k < doc_.items.size(); ++k)
    EXPECT_EQ(doc_.items[k].archiveItemId, 22 + static_cast<int>(k));
  // The last item has index 149 and id 22 + 149 = 171.
  EXPECT_EQ(ZeltDb().ItemRows().ItemIndexMap().at(171), 149);
  EXPECT_EQ(RowsWrittenOneStatementPerItem(), exported);
}

// A batch size of 0 must not divide by zero or loop without advancing: it counts as one item per
// batch.
TEST_P(ZeltExportStepsTest, NoItemsAndABatchSizeBelowOneSucceed) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  doc_.batchSize = 0;
  EXPECT_TRUE(ZeltDb().Exports().ExportItems()) << "one empty batch";
  AddEndItems(3);
  EXPECT_TRUE(ZeltDb().Exports().ExportItems()) << "batches of one";
  EXPECT_EQ(Count(zelt::kItems, "ItemId > 21"), 3);
}

TEST_P(ZeltExportStepsTest, AFailingBatchRollsBackAndKeepsTheEarlierOnes) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  AddEndItems(4);
  doc_.batchSize = 2;
  // Two items of the second batch break a unique index the test adds.
  Run("CREATE UNIQUE INDEX Test_Unique_Description ON " + Name(zelt::kItems) + " (Description, ExportId)");
  // Items 0 and 1 get d0 and d1 and pass. Items 2 and 3 share a description under one export
  // record, so the index refuses the second of them.
  for (std::size_t k = 0; k < 4; ++k) doc_.items[k].description = k < 2 ? "d" + std::to_string(k) : "same";
  EXPECT_FALSE(ZeltDb().Exports().ExportItems());
  // Each batch commits by itself, so ids 22 and 23 are stored for good before the second batch
  // starts.
  EXPECT_EQ(Count(zelt::kItems, "ItemId IN (22, 23)"), 2) << "the first batch stays";
  EXPECT_EQ(Count(zelt::kItems, "ItemId > 23"), 0) << "the failing batch is rolled back";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(Messages().back(), Message(32848, {Name(zelt::kItems)}));
}

TEST_P(ZeltExportStepsTest, AFailedExportLeavesTheActiveFlagsAsTheyWere) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  AddEndItems(4);
  for (std::size_t k = 0; k < 4; ++k) doc_.items[k].description = "d" + std::to_string(k);
  ASSERT_TRUE(ZeltDb().Exports().ExportItems()); // rows 22 .. 25, all active
  // Two new items in the first batch break a unique index: the export fails before the
  // batches of the items that have rows.
  Run("CREATE UNIQUE INDEX Test_Unique_Description ON " + Name(zelt::kItems) + " (Description, ExportId)");
  // These two get indexes 4 and 5 but the keys P0 and P1 again, which belong to rows 22 and 23.
  // The new keys below make them items without a row.
  AddEndItems(2);
  doc_.items[4].description = doc_.items[5].description = "same";
  doc_.items[4].levelKeys = {"North", "Q4"};
  doc_.items[5].levelKeys = {"North", "Q5"};
  // The new items come first, giving the batches {4, 5}, {0, 1} and {2, 3}. The failure thus falls
  // before any batch that would set rows 22 to 25 active again; had their flags been cleared and
  // kept so, the count below would be 0.
  doc_.endItems = {4, 5, 0, 1, 2, 3};
  doc_.batchSize = 2;
  EXPECT_FALSE(ZeltDb().Exports().ExportItems());
  EXPECT_EQ(Count(zelt::kItems, "ItemId BETWEEN 22 AND 25 AND Active = 'Y'"), 4);
  EXPECT_EQ(Count(zelt::kItems, "ItemId IN (10, 11, 20, 21) AND Active = 'Y'"), 4) << "other projects' flags";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltExportStepsTest, NewItemsCarryTheIdsOfTheirRowTypes) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  Run("INSERT INTO " + Name(zelt::kExtDataTypes) +
      " (ExtDataId, ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (5, 1, 0, 0, 0, 'Promo')");
  Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
      " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
      "VALUES (7, 1, 0, 0, 0, 0, 'Margin')");
  Run("INSERT INTO " + Name(zelt::kExtDataTypes) +
      " (ExtDataId, ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (6, 1, 0, 0, 0, "
      "'Unknown')");
  // Types are joined to document rows by description. 'Promo' is found at index 2 and 'Margin' at
  // index 0, while 'Unknown' gets -1 from the lookup and must stay out of the map.
  doc_.externalRows = {{"Promo", 2}};
  doc_.calcRows = {{"Margin", 0}};
  std::map<int, int> external;
  std::map<int, int> calculated;
  ZeltDb().ItemRows().MapTypeIdsByRowIndex(external, calculated);
  EXPECT_EQ(external, (std::map<int, int>{{2, 5}}));
  EXPECT_EQ(calculated, (std::map<int, int>{{0, 7}}));

  AddEndItems(3);
  // Code 3 looks its index up among the external types and code 4 among the calculated ones: index
  // 2 gives id 5, index 0 gives id 7, and index 9 has no entry and gives 0.
  doc_.items[0].rowTypeCode = 3;
  doc_.items[0].rowTypeIndex = 2;
  doc_.items[1].rowTypeCode = 4;
  doc_.items[1].rowTypeIndex = 0;
  doc_.items[2].rowTypeCode = 3;
  doc_.items[2].rowTypeIndex = 9; // no type of that index
  // The stray 99 shows that the call empties the list before filling it.
  std::vector<int> others = {99};
  ASSERT_TRUE(ZeltDb().ItemRows().InsertNewItemRows({0, 1, 2}, others));
  EXPECT_TRUE(others.empty());
  const auto typeId = [&](int id) {
    return QueryIntValue(Db(), "SELECT ExtTypeId FROM " + Name(zelt::kItems) + " WHERE ItemId = ?",
                         {std::int64_t{id}});
  };
  EXPECT_EQ(typeId(22), 5);
  EXPECT_EQ(typeId(23), 7);
  EXPECT_EQ(typeId(24), 0);
  // The first call gave the items their ids, so this one inserts nothing and hands all three
  // indexes back.
  ASSERT_TRUE(ZeltDb().ItemRows().InsertNewItemRows({0, 1, 2}, others));
  EXPECT_EQ(others, (std::vector<int>{0, 1, 2})) << "rows made already";
}

TEST_P(ZeltExportStepsTest, AStepCommitsAndClearsItsFlagOnlyInItsOwnTransaction) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting labels", true));
  doc_.labels = {{false, "Row 1"}, {true, "Promo"}};
  ZeltDb().Pending().Set(PendingArea::OverrideButtonLabels);
  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer step"));
  ASSERT_TRUE(ZeltDb().Exports().ExportRowLabels());
  // The caller may still roll back, so clearing the flag here could lose the labels without a
  // later export writing them again.
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::OverrideButtonLabels)) << "the caller's transaction";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 1);
  ASSERT_TRUE(ZeltDb().CommitTransaction(false));
  ASSERT_TRUE(ZeltDb().Exports().ExportRowLabels());
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::OverrideButtonLabels));
  // The labels were written twice, and a count of 2 shows that the second run replaced the first
  // run's rows.
  EXPECT_EQ(Count(zelt::kRowLabels), 2);
  // A failing writer rolls back naming the step's table and keeps the flag.
  ZeltDb().Pending().Set(PendingArea::ConversionFactors);
  // The table still exists but lacks the expected columns, so the failure comes from the step's
  // own statement.
  Run("DROP TABLE " + Name(zelt::kConversions));
  Run("CREATE TABLE " + Name(zelt::kConversions) + " (Unrelated INTEGER)");
  EXPECT_FALSE(ZeltDb().Exports().ExportConversionFactors());
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::ConversionFactors));
  EXPECT_EQ(Messages().back(), Message(32848, {Name(zelt::kConversions)}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltExportStepsTest, FirstRowsAreWrittenOnlyWhereMissing) {
  doc_.attributes = {"Colour", "Size"};
  // Not loaded, or no items: nothing written.
  AddEndItems(1);
  doc_.state = 1;
  // Having nothing to do counts as success.
  EXPECT_TRUE(ZeltDb().Exports().InitializeProjectRows());
  doc_.state = 2;
  // With the table empty, the attribute labels are what the next call finds missing.
  Run("DELETE FROM " + Name(zelt::kAttributes));
  // Two are the seeded export records, so the call made in state 1 recorded none.
  const int exports = Count(zelt::kExport);
  EXPECT_EQ(exports, 2);
  // The other projects' settings rows do not stand for this project's.
  ASSERT_TRUE(ZeltDb().Exports().InitializeProjectRows());
  EXPECT_EQ(RowsOfProject(zelt::kSettings, ZeltDb().ProjectId()), 1);
  EXPECT_EQ(Count(zelt::kAttributes), 2);
  EXPECT_EQ(Count(zelt::kExport, "ExportComment = 'Initializing attributes'"), 1);
  EXPECT_EQ(RowsOfProject(zelt::kSettings, kProjectA), 1);
  EXPECT_EQ(RowsOfProject(zelt::kSettings, kProjectB), 1);
  // Present: nothing more.
  const int now = Count(zelt::kExport);
  ASSERT_TRUE(ZeltDb().Exports().InitializeProjectRows());
  EXPECT_EQ(Count(zelt::kExport), now);
}

TEST_P(ZeltExportStepsTest, ProjectWithoutAttributeLabelsRecordsNoAttributeExport) {
  // Each connect runs the first rows again: with nothing to write, nothing is recorded.
  AddEndItems(1);
  // An empty table would look like missing rows on each connect. With no labels to write, that
  // must not add an export record every time.
  doc_.attributes.clear();
  Run("DELETE FROM " + Name(zelt::kAttributes));
  const int before = Count(zelt::kExport, "ExportComment = 'Initializing attributes'");
  ASSERT_TRUE(ZeltDb().Exports().InitializeProjectRows());
  ASSERT_TRUE(ZeltDb().Exports().InitializeProjectRows());
  EXPECT_EQ(Count(zelt::kExport, "ExportComment = 'Initializing attributes'"), before);
}

// Runs each test above once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltExportStepsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
