// Override records of the conversion between the override modes, on SQLite and PostgreSQL:
// project 1 is the document's, and project 2 holds records of the same item keys that every
// read, write and removal must leave alone.
#include "app/data/project_db/overrides/zelt_override_conversion.h"

#include <gtest/gtest.h>

#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// Checks how override records are read, written and removed when a project changes its override
// mode. The document holds a group and an end item whose archive ids 10 and 11 link them to the
// seeded rows, and FindItemByPath leads from stored keys back to their index. Tests put records
// straight into the table with StoredRecord, call OverrideConversion(), then read the result back
// or count rows. A record under export 2 serves as the control that has to survive.
struct ConversionDocument : FakeZeltDbDocument {
  int ForecastOrigin() const override { return 24120; }
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    // Stored paths are filled up with NULL to the full depth, while the document's keys stop at
    // the item's level: {North, NULL} becomes {North} and finds index 0. A path that no item has
    // gives -1.
    std::vector<std::string> keys = levelKeys;
    while (!keys.empty() && keys.back() == "NULL") keys.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

// Builds a record as the document would hand it over. nItem stays unset, because the item is
// passed to WriteOverrideRecords as an index of its own.
OverrideEntry Record(int period, double value, double base, std::string comment) {
  OverrideEntry entry;
  entry.nPeriod = period;
  entry.nState = kOverrideNotSaved;
  entry.dValue = value;
  entry.dBase = base;
  entry.strComment = std::move(comment);
  entry.strUser = "planner";
  entry.strUnits = "Base";
  entry.created = platform::OleDate(2024, 3, 4, 9, 15, 0);
  return entry;
}

class ZeltOverrideConversionTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1
    doc_.maxDepth = 1;
    for (const auto& keys : std::vector<std::vector<std::string>>{{"North"}, {"North", "Widget"}}) {
      ZeltItemRecord item;
      item.active = true;
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      doc_.items.push_back(item);
    }
    // The archive ids tie document index 0 to ItemId 10 and index 1 to ItemId 11. The calls under
    // test take and return indices, while the SQL helpers use the stored ids.
    doc_.items[0].archiveItemId = 10;
    doc_.items[1].archiveItemId = 11;
    doc_.itemCount = 2;
    // Stops here if the document is not matched to project 1, since the checks that follow would
    // otherwise look at the wrong project's records.
    ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  }

  // A stored record: export, item, period, status, value.
  void StoredRecord(int exportId, int item, int period, int status, double value) {
    // The row carries an export id and no project id, so the export decides whose record it is.
    // The base is left out and stays null.
    Run("INSERT INTO " + Name(zelt::kOverrides83) +
            " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value, Override_Comment, "
            "Override_User) "
            "VALUES (?, ?, ?, ?, ?, 'c', 'u')",
        {std::int64_t{exportId}, std::int64_t{item}, std::int64_t{period}, std::int64_t{status}, value});
  }
  // Adds a further export to a project; the fixture already holds export 1 for project 1 and
  // export 2 for project 2.
  void Export(int id, int project) {
    Run("INSERT INTO " + Name(zelt::kExport) +
            " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) "
            "VALUES (?, 'x', 1, 1, ?, 24120, 'u')",
        {std::int64_t{id}, std::int64_t{project}});
  }
  int Count(int tableId, const std::string& where) {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where);
  }
  int ProjectBRecords() { return Count(zelt::kOverrides83, "ExportId = 2"); }

  ConversionDocument doc_;
};

TEST_P(ZeltOverrideConversionTest, RecordsReadKeepToTheProjectAndALaterExportWins) {
  Export(3, kProjectA);
  StoredRecord(1, 11, 24121, kOverrideNotSaved, 4.0);
  StoredRecord(3, 11, 24121, kOverrideNotSaved, 6.0);      // later export, same cell
  StoredRecord(1, 11, 24122, kOverrideDeletePending, 9.0); // being deleted: not a record
  StoredRecord(1, 10, 24123, kOverrideSaved, 2.0);         // the group's record
  // ItemId 11 is project 1's own item, so only export 2 marks this record as foreign. A read that
  // filtered by item alone would return 99.
  StoredRecord(2, 11, 24124, kOverrideNotSaved, 99.0);     // project 2's record of the same keys
  std::map<int, std::map<int, OverrideEntry>> records;
  // Five rows give two records: 4.0 and 6.0 share one cell, the delete-pending row and project 2's
  // row are left out. The result counts cells after merging, not rows.
  EXPECT_EQ(ZeltDb().OverrideConversion().ReadOverrideRecords(records), 2);
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[1].size(), 1u);
  // The outer key is the document index and the inner one the period; export 3 is later than
  // export 1, so its 6.0 is kept.
  EXPECT_DOUBLE_EQ(records[1].at(24121).dValue, 6.0);
  EXPECT_EQ(records[1].at(24121).strComment, "c");
  EXPECT_EQ(records[1].at(24121).nItem, 1);
  EXPECT_DOUBLE_EQ(records[0].at(24123).dValue, 2.0);
}

TEST_P(ZeltOverrideConversionTest, WrittenRecordsReplaceTheirCellAndReadBack) {
  // The seeded export 1 is not enough: the write is refused until AddExport below has made an
  // export record for this connection.
  EXPECT_FALSE(ZeltDb().OverrideConversion().WriteOverrideRecords(1, {Record(24121, 5.0, 4.0, "x")}))
      << "no export record yet";
  ASSERT_TRUE(ZeltDb().OverrideConversion().CanConvertOverrides());
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Now write the current end-item transactions", true));
  // An older record of the cell that is written next, stored under export 1 and not under the new
  // export. The read back has to give 5.0 and not 1.0.
  StoredRecord(1, 11, 24121, kOverrideNotSaved, 1.0);
  StoredRecord(2, 11, 24121, kOverrideNotSaved, 99.0);
  // The apostrophe checks that a comment gets through the SQL unchanged, and the second record has
  // no comment at all.
  ASSERT_TRUE(ZeltDb().OverrideConversion().WriteOverrideRecords(
      1, {Record(24121, 5.0, 4.0, "it's promo"), Record(24122, 7.0, 4.5, "")}));
  // The write has to close its own transaction; one left open would swallow the statements that
  // follow.
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  std::map<int, std::map<int, OverrideEntry>> records;
  EXPECT_EQ(ZeltDb().OverrideConversion().ReadOverrideRecords(records), 2);
  const OverrideEntry& first = records[1].at(24121);
  EXPECT_DOUBLE_EQ(first.dValue, 5.0);
  EXPECT_DOUBLE_EQ(first.dBase, 4.0);
  EXPECT_EQ(first.strComment, "it's promo");
  EXPECT_EQ(first.strUser, "planner");
  EXPECT_EQ(first.strUnits, "Base");
  EXPECT_EQ(first.nState, kOverrideNotSaved);
  EXPECT_EQ(ProjectBRecords(), 1) << "project 2's record of the cell stays";
  EXPECT_TRUE(ZeltDb().OverrideConversion().WriteOverrideRecords(1, {})) << "nothing to write is no failure";
}

TEST_P(ZeltOverrideConversionTest, FinishingTowardsTransactionsRemovesOnlyTheProjectsRecords) {
  // One inherited row for each project, so that the clean-up can be checked in both tables.
  Run("INSERT INTO " + Name(zelt::kInherOverrides) + " (ExportId, ItemId, Abs_Period) VALUES (1, 11, 24121)");
  Run("INSERT INTO " + Name(zelt::kInherOverrides) + " (ExportId, ItemId, Abs_Period) VALUES (2, 21, 24121)");
  StoredRecord(1, 11, 24121, kOverrideNotSaved, 4.0);
  StoredRecord(2, 11, 24121, kOverrideNotSaved, 99.0);
  // The argument is the direction: true is towards records and keeps them, false is towards
  // transactions and removes the project's rows from both tables.
  EXPECT_TRUE(ZeltDb().OverrideConversion().FinishOverrideConversion(true));
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1"), 1) << "towards records nothing is removed";
  EXPECT_TRUE(ZeltDb().OverrideConversion().FinishOverrideConversion(false));
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1"), 0);
  EXPECT_EQ(Count(zelt::kInherOverrides, "ExportId = 1"), 0);
  EXPECT_EQ(ProjectBRecords(), 1);
  EXPECT_EQ(Count(zelt::kInherOverrides, "ExportId = 2"), 1);
}

TEST_P(ZeltOverrideConversionTest, NoConversionWithoutAnOpenDatabase) {
  // Both halves are needed: this object has a document but no database, the next one a database
  // but no document.
  CZeltDb detached(&doc_);
  EXPECT_FALSE(detached.OverrideConversion().CanConvertOverrides());
  CZeltDb withoutDocument(nullptr, &Db());
  EXPECT_FALSE(withoutDocument.OverrideConversion().CanConvertOverrides());
  std::map<int, std::map<int, OverrideEntry>> records;
  // -1 means that nothing could be read, as distinct from 0 for a project without records.
  EXPECT_EQ(withoutDocument.OverrideConversion().ReadOverrideRecords(records), -1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrideConversionTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
