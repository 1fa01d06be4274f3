// Imported overrides applied to a real project database (SQLite and the private PostgreSQL
// server): the rows that reach the in-process override table, the rows a clear entry
// removes, the export records of the import, and the other project's rows left alone.
#include "app/data/imports/zelt_override_store.h"

#include <gtest/gtest.h>

#include "app/core/utilities/number_functions.h"
#include "app/data/imports/override_apply.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::app {
namespace {

using data::OverrideEntry;
using data::zelt::kExport;
using data::zelt::kIPOverrides;

// North > Widget (index 1, archive item 11 of project 1) with history ending at 24120; the
// group North (index 0) accepts overrides too. Everything but the database is answered here.
class WidgetTarget : public OverrideApplyTarget {
 public:
  // The store is held by reference and must outlive the target.
  explicit WidgetTarget(OverrideStore& store) : store_(store) {}
  // A group's path is padded to full depth with the key "NULL", so North > NULL finds the group
  // North at index 0. Both indices must match the order in which SetUp adds the items to the
  // document.
  int FindItem(const std::vector<std::string>& path) const override {
    if (path == std::vector<std::string>{"North", "Widget"}) return 1;
    return path == std::vector<std::string>{"North", "NULL"} ? 0 : -1;
  }
  // A group has only its own key here, without the "NULL" padding used in the path.
  std::vector<std::string> LevelKeys(int item) const override {
    return item == 1 ? std::vector<std::string>{"North", "Widget"} : std::vector<std::string>{"North"};
  }
  bool IsAtOrBelowLevelLimit(int) const override { return true; }
  bool AcceptsOverrides(int) const override { return true; }
  // History ends at 24109 - 1 + 0 + 12 = 24120, the same period as lastFittedPeriod in Settings().
  // The time fence is 0.
  OverrideItemPeriods ItemPeriods(int) const override { return {24109, 0, 12, 12, 0}; }
  bool IsDiscontinuedBefore(int, int) const override { return false; }
  std::optional<double> StatisticalForecast(int, int) const override { return std::nullopt; }
  std::optional<std::pair<double, double>> EvaluateFormula(int, int, const std::map<int, std::string>&,
                                                           int) override {
    return std::nullopt;
  }
  bool StoreSingleRowOverride(int, const OverrideEntry&) override { return false; }
  std::string PeriodLabel(int period) const override { return "P" + std::to_string(period); }
  void AddMessage(std::string text, int) override { messages.push_back(std::move(text)); }
  // This call and the id, delete and write calls below go straight to the store, so the import
  // runs against the real tables in the order the apply code chooses.
  void AddExport(int origin, const std::string& text) override { store_.AddExport(origin, text); }
  // Settings() gives no project id, so the ids of the entries come from the store.
  void StampIds(int& projectId, int& hierarchyId) override { store_.ReadIds(projectId, hierarchyId); }
  bool DeleteOverride(int item, int period, int row) override {
    return store_.DeleteOverride(item, period, row);
  }
  bool WriteItemOverrides(int item, const std::vector<OverrideEntry>& entries) override {
    return store_.WriteItemOverrides(item, entries);
  }
  // Keeps the store's own result, so exported is true only if the closing step was reached and the
  // export succeeded.
  void FinishRowImport() override { exported = store_.ExportOverrides(); }
  void FinishSingleRowImport(const std::set<int>&) override {}

  std::vector<std::string> messages;
  bool exported = false;

  // No progress shown and no ids stamped in this test.
  void StepProgress() override {}

 private:
  OverrideStore& store_;
};

// User and creation time are fixed, so rows can be compared by content and both backends receive
// the same input.
OverrideEntry Entry(int period, int row, double value, std::string comment = {}) {
  OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.dValue = value;
  entry.strText1 = "=" + FormatNumberInvariant(value, 1);
  entry.strComment = std::move(comment);
  entry.strUser = "planner";
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

// Each test starts from two seeded projects and a document describing project 1, with one stored
// override in each project.
class ZeltOverrideStoreTest : public data::ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function. Without this
    // check the seeding would go on with no usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjects();
    ZeltDb().SetLevelCount(kLevels);
    document_.projectDocId = 7; // project 1
    document_.definition = {0, 1};
    document_.units = {"Base"};
    document_.unitsIndex = 0;
    // The order fixes the item indices: North becomes 0 with archive item 10, Widget becomes 1
    // with archive item 11. Writes for index 1 therefore show up under ItemId 11.
    for (const auto& keys : std::vector<std::vector<std::string>>{{"North"}, {"North", "Widget"}}) {
      data::ZeltItemRecord item;
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      item.archiveItemId = keys.size() == 1 ? 10 : 11;
      document_.items.push_back(item);
    }
    // Has to agree with the number of items added above.
    document_.itemCount = 2;
    // Project 2's row of the same item and cell, and one of project 1 inside history.
    IPRow(kProjectB, 24122, 9.0);
    // Period 24118 is before the end of history at 24120, so only a clear entry can touch this row
    // through the import.
    IPRow(kProjectA, 24118, 3.0);
  }

  // Inserts past the store, always for item 11 and override row 1, so the starting rows do not
  // depend on the code under test.
  void IPRow(int project, int period, double value) {
    Run("INSERT INTO " + Name(kIPOverrides) +
            " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, Override_User) VALUES (11, ?, ?, "
            "1, ?, "
            "'u')",
        {std::int64_t{project}, std::int64_t{period}, value});
  }
  // The condition becomes part of the SQL text, so a quote inside a literal has to be doubled by
  // the caller.
  int Count(int tableId, const std::string& where) {
    return data::QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where);
  }
  // The override row is not part of the condition, so a period should hold one row at most when it
  // is read. That is how 24122, stored in row 2, is found as well.
  double Value(int period) {
    return ZeltDb().QueryDouble("SELECT Override_Value FROM " + Name(kIPOverrides) +
                                    " WHERE ProjectId = 1 AND ItemId = 11 AND Abs_Period = ?",
                                {std::int64_t{period}});
  }

  // The open periods are 24121 to 24132, and two override rows are allowed.
  OverrideApplySettings Settings() const {
    OverrideApplySettings settings;
    settings.overrideRows = 2;
    settings.lastFittedPeriod = 24120;
    settings.horizon = 12;
    settings.unitsName = "Base";
    return settings;
  }
};

TEST_P(ZeltOverrideStoreTest, AppliedOverridesBecomeTheProjectsRowsAndTheImportIsRecorded) {
  ZeltOverrideStore store(ZeltDb());
  WidgetTarget target(store);
  // Matches the row seeded for project 1 in period and row number, so the clear has something to
  // delete.
  OverrideEntry clear = Entry(24118, 1, -9999.0);
  clear.clear = true;
  // Two of five entries count as applied: 24120 is history, the clear is not counted and South >
  // Widget is unknown. The comment holds a semicolon and quotes to show that such text is stored
  // unchanged.
  const data::OverrideEntryMap entries{
      {{"North", "Widget"},
       {Entry(24120, 1, 4.0), Entry(24121, 1, 5.5, "promo; 'week' 2"), Entry(24122, 2, 6.0), clear}},
      {{"South", "Widget"}, {Entry(24121, 1, 1.0)}}};
  EXPECT_EQ(ApplyImportedOverrides(entries, "plan.xlsx", false, true, Settings(), target), 2);

  // One seeded row minus the cleared one plus two new ones gives 2.
  EXPECT_EQ(Count(kIPOverrides, "ProjectId = 1 AND ItemId = 11"), 2)
      << "the last history period is refused and the row inside history is cleared";
  EXPECT_DOUBLE_EQ(Value(24121), 5.5);
  EXPECT_DOUBLE_EQ(Value(24122), 6.0);
  EXPECT_EQ(Count(kIPOverrides,
                  "ProjectId = 1 AND Abs_Period = 24121 AND "
                  "Override_Comment = 'promo; ''week'' 2' AND Override_User = 'planner'"),
            1);
  EXPECT_EQ(Count(kIPOverrides, "ProjectId = 2 AND Abs_Period = 24122 AND Override_Value = 9"), 1)
      << "the other project's row of the same cell stays";
  // The export record carries the last history period as its origin.
  EXPECT_EQ(
      Count(kExport, "ProjectId = 1 AND Abs_Period_Orig = 24120 AND ExportComment = 'Importing overrides'"),
      1);
  EXPECT_EQ(Count(kExport, "ProjectId = 1 AND ExportComment = 'Overrides imported from plan.xlsx'"), 1);
  EXPECT_TRUE(target.exported);
  ASSERT_EQ(target.messages.size(), 2u) << "the refused period and the unknown item are said";
  // Every transaction the import opened has been closed again, so later statements do not run
  // inside it.
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);

  // The same file again replaces the rows rather than doubling them.
  EXPECT_EQ(ApplyImportedOverrides(entries, "plan.xlsx", false, true, Settings(), target), 2);
  // Still two rows, so a row with the same cell is replaced. The clear now finds nothing to
  // delete, and that does not disturb the import.
  EXPECT_EQ(Count(kIPOverrides, "ProjectId = 1 AND ItemId = 11"), 2);
}

TEST_P(ZeltOverrideStoreTest, ARefusedWriteStopsTheImportAndSaysWhatWasLeft) {
  ZeltOverrideStore store(ZeltDb());
  WidgetTarget target(store);
  // A first import that succeeds shows that setup and store work, so the failure below can only
  // come from the dropped table.
  ASSERT_EQ(ApplyImportedOverrides({{{"North", "Widget"}, {Entry(24121, 1, 5.0)}}}, "a.xlsx", false, false,
                                   Settings(), target),
            1);
  // Without its table no row can be written: the first item's write fails and the import
  // stops there, saying how many overrides it did not bring in.
  Run("DROP TABLE " + Name(kIPOverrides));
  // Only messages of the second import should be looked at.
  target.messages.clear();
  // The two items have one entry each. The write of the first fails and the second is never tried,
  // so the message has to count both as not imported.
  EXPECT_EQ(ApplyImportedOverrides(
                {{{"North", "NULL"}, {Entry(24121, 1, 7.0)}}, {{"North", "Widget"}, {Entry(24121, 1, 8.0)}}},
                "b.xlsx", false, true, Settings(), target),
            0);
  ASSERT_FALSE(target.messages.empty());
  EXPECT_NE(target.messages.back().find("2 override(s) from b.xlsx were not imported"), std::string::npos);
  EXPECT_FALSE(target.exported) << "nothing applied: no archive export";
  // The failed write must not leave its transaction open.
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// Runs both tests once per backend, so the store's SQL has to give the same rows on SQLite and
// PostgreSQL. BackendName supplies the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrideStoreTest,
                         ::testing::Values(data::TestBackend::SQLite, data::TestBackend::PostgreSql),
                         data::BackendName);

} // namespace
} // namespace vantrel::app
