// Roadmap steps, in-process override rows, the roadmap listing, archived forecast loads
// and the removal of committed overrides, on SQLite (foreign keys enforced) and PostgreSQL,
// with the two-project fixture: the document is project 1, and project 2 holds rows for the
// same keys (and one in-process row of project 1's end item) that must stay untouched.
#include <gtest/gtest.h>

#include <tuple>

#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;
using platform::OdbcTimestamp;

// Stands in for the open document. The overrides return public fields, so a test changes what the
// database code sees by assigning to doc_ between two calls, with no setters or mock expectations.
struct OverrideDocument : FakeZeltDbDocument {
  // Periods are absolute month numbers: year times 12 plus the month. The items start at 2009 * 12
  // + 1 = 24109 and have 12 periods of history, so 24120 is their last historical period and 24121
  // the first one to forecast.
  int origin = 24120;
  int horizon = 12;
  bool mode83 = false;
  ZeltArchiveSettings settings;

  int fence = 0;
  // One set of values serves all items, because ItemValues ignores its index. A test that sets
  // fitLength therefore moves the fit end of the whole document, not of a single item.
  ZeltItemValues values;

  int ForecastOrigin() const override { return origin; }
  int ForecastHorizon() const override { return horizon; }
  int ItemTimeFence(int) const override { return fence; }
  ZeltItemValues ItemValues(int) const override { return values; }
  bool OverrideMode83() const override { return mode83; }
  ZeltArchiveSettings ArchiveSettings() const override { return settings; }
  // The label appears in user messages, so tests can expect exact text: period 24121 becomes
  // "P24121".
  std::string PeriodLabel(int period) const override { return "P" + std::to_string(period); }
  mutable int memoryClears = 0;
  // Counts the calls instead of clearing anything. The counter is mutable because the interface
  // method is const, and a test can then show that a refused delete never got as far as clearing
  // memory.
  int ClearAllItemOverrides() const override { return ++memoryClears; }
  // Maps a path of level keys to an index into items, or -1 when no item has that path. The match
  // is exact on the number of keys as well as on their text.
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    // Works on a copy because trailing "NULL" levels are cut off first: {"North", "NULL"} becomes
    // {"North"} and finds item 0. A "NULL" in front of a real key stays and takes part in the
    // comparison.
    std::vector<std::string> keys = levelKeys;
    while (!keys.empty() && keys.back() == "NULL") keys.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

// Builds an entry with a fixed creation time, so no test depends on the clock. A value of -9999
// stands for "no value" and is expected to reach the database as NULL.
OverrideEntry Entry(int period, int row, double value, std::string formula = {}, std::string comment = {}) {
  OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.dValue = value;
  entry.strText1 = std::move(formula);
  entry.strComment = std::move(comment);
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

// Tests address items in two ways: calls on the database classes take an index into doc_.items,
// while SQL checks use ItemId. Index 0 is ItemId 10 (North), index 1 is ItemId 11 (Widget), and
// index 2 (Gadget) has no row of its own at the start.
class ZeltOverrideTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure inside the base SetUp returns from that function alone, so it must
    // be checked here, or the seeding below would run without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1 (the first of the two with document id 7)
    doc_.maxDepth = 1;
    doc_.units = {"Base", "Cases"};
    doc_.unitsIndex = 0;
    // Two override rows per period: a count limited to the override rows takes rows 1 and 2 and
    // leaves out a row 3.
    doc_.settings.overrideRows = 2;
    for (const auto& keys :
         std::vector<std::vector<std::string>>{{"North"}, {"North", "Widget"}, {"North", "Gadget"}}) {
      ZeltItemRecord item;
      // A path of one key is a group and gets kind 3; a path of two keys is an end item and gets
      // kind 1.
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      item.description = "d";
      item.startYear = 2009;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      item.historyLength = 12;
      doc_.items.push_back(item);
    }
    // Links the first two items to seeded rows. Gadget is left unlinked on purpose: tests use
    // index 2 for the cases of an item that has no row yet.
    doc_.items[0].archiveItemId = 10;
    doc_.items[1].archiveItemId = 11;
    // Kept apart from the vector's size, so it has to be changed together with the items added
    // above.
    doc_.itemCount = 3;
    // Both projects carry document id 7, so this pins down which one the lookup picks. Every
    // "ProjectId = 1" check below rests on it, and the fatal assertion keeps the test body from
    // running if it fails.
    ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
    // Project 2's in-process rows, one of them on project 1's end item.
    for (const auto& [item, period, row] :
         std::vector<std::tuple<int, int, int>>{{21, 24121, 1}, {21, 24122, 2}, {11, 24121, 1}}) {
      // These three rows are the control group. The one on item 11 matters most: a statement that
      // filters by item but forgets the project would hit it and change the count of 3.
      IPRow(item, kProjectB, period, row, 9.0);
    }
  }

  // Writes the row with plain SQL rather than through the class under test, so a fault in the
  // insert code can't hide one in the delete or count code.
  void IPRow(int item, int project, int period, int row, double value) {
    Run("INSERT INTO " + Name(zelt::kIPOverrides) +
            " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, Override_User) VALUES (?, ?, ?, "
            "?, ?, 'u')",
        {std::int64_t{item}, std::int64_t{project}, std::int64_t{period}, std::int64_t{row}, value});
  }
  // Tests pass ids from 5 upwards because export records 1 (project 1) and 2 (project 2) are
  // already in use by the fixture. The update time matters for the listing, which falls back to it
  // for a step with no counted overrides.
  void Export(int id, int project, int origin, OdbcTimestamp updated = {2024, 1, 1, 12, 0, 0, 0}) {
    Run("INSERT INTO " + Name(zelt::kExport) +
            " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_Updated, "
            "Last_User) "
            "VALUES (?, 'x', 1, 1, ?, ?, ?, 'u')",
        {std::int64_t{id}, std::int64_t{project}, std::int64_t{origin}, updated});
  }
  // The step number comes first in the arguments but second in the SQL, hence the swapped
  // parameters. The step belongs to a project only through its export record, so the export is
  // inserted before it.
  void Step(int step, int exportId) {
    Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, 1)",
        {std::int64_t{exportId}, std::int64_t{step}});
  }
  // The row is fixed at 1 and the value at 4.5, which lets a test tell an old committed row from a
  // replacement. Statuses seen here: 1 for a saved row, 2 for one not saved yet, 3 for one waiting
  // to be deleted.
  void Committed(int item, int step, int status, int period,
                 OdbcTimestamp created = {2024, 1, 2, 8, 0, 0, 0}) {
    Run("INSERT INTO " + Name(zelt::kOverrides) +
            " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Value, Override_Created, "
            "Override_User) VALUES (?, ?, ?, ?, 1, 4.5, ?, 'u')",
        {std::int64_t{item}, std::int64_t{step}, std::int64_t{status}, std::int64_t{period}, created});
  }
  // Expected to be 3 after each operation on project 1, the number of rows SetUp inserted for
  // project 2.
  int ProjectBIPRows() { return Count(zelt::kIPOverrides, "ProjectId = 2"); }

  OverrideDocument doc_;
};

TEST_P(ZeltOverrideTest, StepIdsFollowEveryProjectsStepsAndTheLastStepTracksTheUnits) {
  // With no steps at all the answer is 0, not an error.
  EXPECT_EQ(ZeltDb().Roadmap().GetLastRoadmapStep(false, false), 0);
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Init Fir project", true));
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(4));
  EXPECT_EQ(ZeltDb().Roadmap().GetLastRoadmapStep(true, true), 1) << "an empty roadmap starts at 1";
  EXPECT_TRUE(ZeltDb().Roadmap().IsLastStepCurrent(true));
  for (int step = 2; step <= 7; ++step) Step(step, 2); // project 2's steps
  // Project 2 now holds steps 2 to 7, yet the last step of this project is still 1: the first
  // argument limits the search to the document's project.
  EXPECT_EQ(ZeltDb().Roadmap().GetLastRoadmapStep(true, false), 1);
  doc_.unitsIndex = 1; // other units: the last step no longer matches
  EXPECT_FALSE(ZeltDb().Roadmap().IsLastStepCurrent(true));
  // The new export record carries the changed units, so the step added on top of it matches the
  // document again.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Units changed", true));
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(3));
  // Step ids are shared by all projects: the highest in the table is 7, from project 2, so the
  // next is 8 although this project's previous step was 1.
  EXPECT_EQ(ZeltDb().Roadmap().GetLastRoadmapStep(true, true), 8);
  EXPECT_TRUE(ZeltDb().Roadmap().IsLastStepCurrent(true));
  // Inside a caller's transaction the step goes with it.
  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer"));
  // This would be step 9. The call joins the open transaction instead of committing on its own, so
  // the rollback takes it away and 8 is the last step again.
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(9));
  ZeltDb().RollbackTransaction("outer");
  EXPECT_EQ(ZeltDb().Roadmap().GetLastRoadmapStep(false, false), 8);
}

TEST_P(ZeltOverrideTest, InsertedRowsAreReplacedWithinTheProjectOnly) {
  // The apostrophe and semicolon in the comment must be stored as plain text. The check below
  // reads the same string back, which would fail if it were pasted into the SQL unescaped.
  OverrideEntry entry = Entry(24121, 1, 5.0, "=5", "O'Hara; DROP TABLE x");
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverride(1, entry, true, true));
  entry.dValue = 6.0;
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverride(1, entry, true, true));
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1 AND ItemId = 11"), 1);
  EXPECT_DOUBLE_EQ(
      ZeltDb().QueryDouble("SELECT Override_Value FROM " + Name(zelt::kIPOverrides) + " WHERE ProjectId = 1"),
      6.0);
  EXPECT_EQ(QueryTextValue(
                Db(), "SELECT Override_Comment FROM " + Name(zelt::kIPOverrides) + " WHERE ProjectId = 1"),
            "O'Hara; DROP TABLE x");
  EXPECT_EQ(ProjectBIPRows(), 3) << "project 2's row of the same item and cell stays";
  // Both inserts report their cell to the document, the replacing one too, so the list has two
  // entries for a single row in the table.
  EXPECT_EQ(doc_.editedCells.size(), 2u);
  // An empty entry: NULLs, and the user in quotes although empty.
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverride(1, Entry(24122, 2, -9999.0), false, true));
  EXPECT_EQ(Count(zelt::kIPOverrides,
                  "Abs_Period = 24122 AND ProjectId = 1 AND Override_Base IS NULL AND "
                  "Override_Value IS NULL AND Override_Formula IS NULL AND Override_Comment IS "
                  "NULL AND Override_User IS NOT NULL"),
            1);
  // The single-row mode replaces every row of the cell.
  doc_.mode83 = true;
  // The cell at 24122 already holds row 2. In the normal mode row 1 would be added beside it; here
  // row 2 is removed first, so one row remains.
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverride(1, Entry(24122, 1, 7.0), true, true));
  EXPECT_EQ(Count(zelt::kIPOverrides, "Abs_Period = 24122 AND ProjectId = 1"), 1);
  // A new item gets its row first.
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverride(2, Entry(24121, 1, 1.0), false, true));
  // Item 2 had no database row, so the insert creates one and writes its id back to the document.
  // The id lies above 21, the id of project 2's item.
  EXPECT_GT(doc_.items[2].archiveItemId, 21);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltOverrideTest, ABatchSkipsRepeatedCellsAndAnEmptyOneIsQuiet) {
  // The third entry repeats the cell of the first (24121, row 1), so two rows are written and one
  // message names the item and the period.
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverrides(
      1, {Entry(24121, 1, 1.0), Entry(24122, 1, 2.0), Entry(24121, 1, 3.0)}));
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 2);
  ASSERT_EQ(doc_.itemMessages.size(), 1u);
  EXPECT_EQ(doc_.itemMessages[0], std::make_pair(1, Message(34205, {"Widget", "P24121"})));
  // Again: the rows are replaced, not doubled.
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverrides(1, {Entry(24121, 1, 8.0)}));
  // Still 2: the row at 24121 is replaced and the one at 24122, which the second batch doesn't
  // mention, stays. A batch replaces its own cells, not all rows of the item.
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 2);
  // Taken after the earlier batches, so the comparison below measures the empty batch alone.
  const int exports = Count(zelt::kExport);
  EXPECT_TRUE(ZeltDb().InPlaceOverrides().InsertIPOverrides(1, {}));
  EXPECT_TRUE(Messages().empty()) << "no rollback message";
  EXPECT_EQ(Count(zelt::kExport), exports) << "no export record";
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 2);
  EXPECT_EQ(ProjectBIPRows(), 3);
}

TEST_P(ZeltOverrideTest, SingleRowModeDeletesKeepToTheProjectsExports) {
  // Project 2 holds a row of project 1's end item under its own export record.
  for (const auto& [exportId, item] : std::vector<std::pair<int, int>>{{1, 11}, {1, 10}, {2, 11}, {2, 21}}) {
    for (const int table : {zelt::kOverrides83, zelt::kInherOverrides}) {
      // The status column is written for the first table alone, so both the column list and the
      // value list are built to match.
      const std::string status = table == zelt::kOverrides83 ? ", Override_Status" : "";
      Run("INSERT INTO " + Name(table) + " (ExportId, ItemId, Abs_Period" + status + ") VALUES (?, ?, 24121" +
              (status.empty() ? "" : ", 1") + ")",
          {std::int64_t{exportId}, std::int64_t{item}});
    }
  }
  // Items 10 and 11 under export 1 make 2. The row of item 11 under export 2 isn't counted,
  // because these tables know their project through the export record and not through a project
  // column.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().CountOverrides83({0, 1, 2}), 2);
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteOverrides83({1}), 1);
  EXPECT_EQ(doc_.clearedItems, std::vector<int>{1}) << "the item's overrides in memory go with its rows";
  // Deleting by item marks the row with status 3 and leaves it in the table; the call below, for
  // all items, removes the rows for good.
  EXPECT_EQ(Count(zelt::kOverrides83, "Override_Status = 3"), 1);
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 2 AND Override_Status = 1"), 2);
  // The 0 means success and is not a number of rows: two of the four rows are gone afterwards. A
  // failure is reported as -1.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteAllOverrides83(), 0);
  EXPECT_EQ(Count(zelt::kOverrides83), 2);
  EXPECT_EQ(Count(zelt::kInherOverrides), 2);
  EXPECT_EQ(Count(zelt::kInherOverrides, "ExportId = 2"), 2);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltOverrideTest, DeletesAndCountsKeepToTheProject) {
  for (const auto& [period, row] :
       std::vector<std::pair<int, int>>{{24121, 1}, {24121, 2}, {24121, 3}, {24125, 1}})
    IPRow(11, kProjectA, period, row, 1.0);
  EXPECT_EQ(ZeltDb().InPlaceOverrides().CountIPOverrides(), 7) << "every project's rows";
  // Project 1 has rows 1, 2 and 3 at this period. Row 3 lies above the two override rows, and
  // project 2's row 1 on the same item is left out, which gives 2.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().CountItemIPOverridesAtPeriod(1, 24121, false), 2)
      << "rows up to the override rows";
  // Row 1 exists at 24121 and at 24125, so 2; rows 2 and 3 are filtered out by the set of rows.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().CountIPOverridesInRows({0, 1}, {1}), 2);
  EXPECT_TRUE(ZeltDb().InPlaceOverrides().DeleteIPOverride(2, 24121, 1))
      << "an item without a row: nothing to delete";
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().DeleteIPOverride(1, 24121, 3));
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 3);
  // A row of -9999 means all rows of the period: rows 1 and 2 at 24121 go, and the one at 24125 is
  // left.
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().DeleteIPOverride(1, 24121, -9999));
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 1);
  EXPECT_EQ(ProjectBIPRows(), 3);

  IPRow(11, kProjectA, 24121, 1, 1.0);
  const std::set<int> periods = {24125};
  // With a set of periods the delete is limited to them, so the row at 24121 survives this call
  // and is taken by the next one, where a null pointer means no limit.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteItemsIPOverrides({1}, &periods), 1);
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteItemsIPOverrides({1}, nullptr), 1);
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteItemsIPOverrides({1}, nullptr), 0);
  IPRow(11, kProjectA, 24121, 1, 1.0);
  IPRow(11, kProjectA, 24130, 2, 1.0);
  // The row at 24130 is row 2 and isn't in the set {1}, so one row goes. The survivor is needed
  // below for the delete of the whole project.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteIPOverrides({0, 1, 2}, {1}, false), 1);
  IPRow(11, kProjectA, 24119, 1, 1.0);
  // The bound is exclusive and looks backwards: 24119 is deleted while 24130 stays for the next
  // call, where 0 means no bound.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteProjectIPOverrides(24121), 1) << "before the period";
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteProjectIPOverrides(0), 1) << "all the project's rows";
  EXPECT_EQ(ProjectBIPRows(), 3);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// A delete the database refuses deletes nothing and says so (-1), for the project's rows,
// an item's and those at a period alike: the rows are not counted as gone.
TEST_P(ZeltOverrideTest, ARefusedDeleteOfInProcessRowsIsMinusOneAndKeepsThem) {
  // One period before 24121 and one after it, so each delete below finds at least one row. A row
  // trigger doesn't fire for a delete that matches nothing, and the call would then succeed.
  for (const int period : {24119, 24125}) IPRow(11, kProjectA, period, 1, 1.0);
  const std::string table = Name(zelt::kIPOverrides);
  if (IsSQLite()) {
    // SQLite can raise the error in the trigger body itself, and ABORT undoes what the statement
    // had done so far. PostgreSQL needs a separate trigger function, hence the two branches.
    Run("CREATE TRIGGER refuse BEFORE DELETE ON " + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    Run("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE "
        "plpgsql");
    Run("CREATE TRIGGER refuse BEFORE DELETE ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse()");
  }
  ZeltInPlaceOverrides& rows = ZeltDb().InPlaceOverrides();
  EXPECT_EQ(rows.DeleteProjectIPOverrides(0), -1);
  EXPECT_EQ(rows.DeleteProjectIPOverrides(24121), -1);
  EXPECT_EQ(rows.DeleteItemsIPOverrides({1}, nullptr), -1);
  EXPECT_EQ(rows.DeleteIPOverridesAtPeriod(24125, false), -1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 2) << "nothing was deleted";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// A replaced row the database refuses to delete fails the insert, which adds nothing beside
// it; the window's delete and the single-row mode's delete say -1 and leave the overrides in
// memory as the rows in the database are: nothing is counted as gone.
TEST_P(ZeltOverrideTest, RefusedDeletesFailTheirWritesAndKeepRowsAndMemory) {
  IPRow(11, kProjectA, 24125, 1, 1.0);
  Refuse("DELETE", zelt::kIPOverrides);
  ZeltInPlaceOverrides& rows = ZeltDb().InPlaceOverrides();
  // The insert first deletes the old row of the same cell. If it went on after that delete was
  // refused, the cell would hold two rows.
  EXPECT_FALSE(rows.InsertIPOverride(1, Entry(24125, 1, 5.0), true, true));
  EXPECT_FALSE(rows.InsertIPOverrides(1, {Entry(24125, 1, 6.0)}));
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1 AND Override_Value = 1"), 1)
      << "the old row stays alone";
  // The window starts right after the fit: 24109 + 16 = 24125, and with a horizon of 12 it ends at
  // 24136. The row at 24125 is thus inside it, so the delete really meets the refusal.
  doc_.values.fitLength = 16; // the item's window: 24125 to 24136
  EXPECT_EQ(rows.DeleteIPOverridesInWindow(true, true), -1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 1);
  for (const int table : {zelt::kOverrides83, zelt::kInherOverrides}) {
    const std::string status = table == zelt::kOverrides83 ? ", Override_Status" : "";
    Run("INSERT INTO " + Name(table) + " (ExportId, ItemId, Abs_Period" + status + ") VALUES (1, 11, 24121" +
        (status.empty() ? "" : ", 1") + ")");
  }
  // Refusing one of the two tables is enough: the other table's rows must stay as well, so the
  // deletes have to share a transaction that is rolled back as a whole.
  Refuse("DELETE", zelt::kInherOverrides);
  EXPECT_EQ(rows.DeleteAllOverrides83(), -1);
  EXPECT_EQ(Count(zelt::kOverrides83, "ExportId = 1"), 1);
  EXPECT_EQ(Count(zelt::kInherOverrides, "ExportId = 1"), 1);
  EXPECT_EQ(doc_.memoryClears, 0) << "the overrides in memory stay with their rows";
  EXPECT_EQ(Messages().back(), Message(platform::kIdsExportRolledBack, {Name(zelt::kOverrides83)}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// What the forecast run asks of the in-process rows: the project's own counted, those before
// a period deleted (the first forecast period keeps its rows), and every one of them with -1;
// project 2's rows stay throughout.
TEST_P(ZeltOverrideTest, ProjectCountsAndDeletesBeforeAPeriodKeepToTheProject) {
  for (const int period : {24119, 24120, 24121, 24125}) IPRow(11, kProjectA, period, 1, 1.0);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountProjectIPOverrides(true), 4);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountProjectIPOverrides(false), 7);
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteProjectIPOverrides(24121), 2);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1 AND Abs_Period >= 24121"), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountProjectIPOverrides(true), 2);
  // A period of -1 works like 0 and removes all the project's remaining rows, here those at 24121
  // and 24125.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteProjectIPOverrides(-1), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountProjectIPOverrides(true), 0);
  EXPECT_EQ(ProjectBIPRows(), 3);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// Widget's history runs from 24109 to 24120; with a holdout of 2 its fit ends at 24118, so
// a fence of 2 covers 24119 and 24120 and only the rows after 24120 lie beyond it.
TEST_P(ZeltOverrideTest, RowsBeyondTheTimeFenceAreCountedFromTheFirstForecastPeriod) {
  doc_.fence = 2;
  doc_.values.fitLength = 10;
  for (const int period : {24120, 24121, 24125}) IPRow(11, kProjectA, period, 1, 1.0);
  // The last argument limits the delete to periods beyond the fence, so 24121 and 24125 go. With
  // false, as in the other tests, the row at 24120 would go too.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteIPOverrides({1}, {1}, true), 2);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1 AND Abs_Period = 24120"), 1);
  EXPECT_EQ(ProjectBIPRows(), 3);
}

TEST_P(ZeltOverrideTest, DeletingInProcessRowsMarksTheCommittedOnesOfTheLastStep) {
  Export(5, kProjectA, 24120);
  Step(1, 5);
  Committed(11, 1, 1, 24121);
  Committed(21, 1, 1, 24121); // a row of project 2's item in project 1's step, for contrast
  IPRow(11, kProjectA, 24121, 1, 1.0);
  // Returns 1 for the in-process row alone. The committed row of the same cell is marked as
  // waiting for deletion but isn't part of the count.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().DeleteIPOverrides({1}, {1}, false), 1);
  EXPECT_EQ(Count(zelt::kOverrides, "ItemId = 11 AND Override_Status = 3"), 1);
  EXPECT_EQ(Count(zelt::kOverrides, "ItemId = 21 AND Override_Status = 1"), 1);
  EXPECT_EQ(ProjectBIPRows(), 3);
}

TEST_P(ZeltOverrideTest, TheRoadmapListsCountsTimesAndStepNumbersPerOrigin) {
  Export(5, kProjectA, 24120, {2024, 1, 1, 12, 0, 0, 0});
  Export(6, kProjectA, 24121, {2024, 2, 1, 12, 0, 0, 0});
  Export(7, kProjectB, 24120);
  Step(1, 5);
  Step(2, 5);
  Step(3, 6);
  Step(4, 7);
  Step(5, 5);
  Committed(11, 1, 1, 24121, {2024, 1, 3, 9, 0, 0, 0});
  // Created a day before the row inserted ahead of it, so the first and last times must come from
  // the smallest and largest creation time and not from the order of the rows.
  Committed(10, 1, 3, 24122, {2024, 1, 2, 9, 0, 0, 0});
  Committed(11, 2, 3, 24121);
  std::vector<RoadmapStep> steps;
  ASSERT_TRUE(ZeltDb().Roadmap().ListRoadmap(steps, true, false));
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].overrideCount, 2);
  EXPECT_EQ(steps[0].countsByStatus, (std::map<int, int>{{1, 1}, {3, 1}}));
  // The listed span is widened by one second at both ends, in units of a day: from 08:59:59 on 2
  // January to 09:00:01 on 3 January for the first step.
  const double second = 1.0 / 86400.0;
  EXPECT_NEAR(steps[0].firstTime.Value(), platform::OleDate(2024, 1, 2, 9, 0, 0).Value() - second, 1e-9);
  EXPECT_NEAR(steps[0].lastTime.Value(), platform::OleDate(2024, 1, 3, 9, 0, 0).Value() + second, 1e-9);
  std::vector<int> numbers;
  for (const auto& step : steps) numbers.push_back(step.stepNumber);
  // Step 5 has origin 24120 again but gets number 1 and not 3: the numbering starts over whenever
  // the origin differs from that of the step listed before.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 1, 1})) << "origins 24120, 24120, 24121, 24120";
  steps.clear();
  ASSERT_TRUE(ZeltDb().Roadmap().ListRoadmap(steps, true, true));
  // With the last argument true, rows waiting for deletion are left out, so the first step drops
  // from 2 to 1.
  EXPECT_EQ(steps[0].overrideCount, 1);
  EXPECT_EQ(steps[1].overrideCount, 0) << "all delete pending";
  // With no counted row to take a time from, the step uses the update time of its export record,
  // again less one second.
  EXPECT_NEAR(steps[1].firstTime.Value(), platform::OleDate(2024, 1, 1, 12, 0, 0).Value() - second, 1e-9);
  steps.clear();
  ASSERT_TRUE(ZeltDb().Roadmap().ListRoadmap(steps, false, false));
  // Without the project limit, project 2's step 4 is listed as well.
  EXPECT_EQ(steps.size(), 5u);
}

TEST_P(ZeltOverrideTest, ArchivedForecastsLoadByOriginAndByOffset) {
  Run("UPDATE " + Name(zelt::kItems) + " SET Active = 'N' WHERE ItemId = 10");
  Run("UPDATE " + Name(zelt::kItems) + " SET ItemType = 0 WHERE ItemId = 11"); // end items are type 0
  // The group is active in the document but inactive in the database, which shows that the load by
  // origin goes by the flag in the database.
  doc_.items[0].active = true;
  Run("INSERT INTO " + Name(zelt::kStats) +
      " (ItemId, ExportId, ForecastId, FC_Model) VALUES (11, 1, 500, 'M')");
  Run("INSERT INTO " + Name(zelt::kStats) +
      " (ItemId, ExportId, ForecastId, FC_Model) VALUES (10, 1, 501, 'M')");
  for (const int id : {500, 501}) {
    Run("INSERT INTO " + Name(zelt::kForecasts) +
            " (ForecastId, Abs_Period, FC_Statistical, FC_Baseline, FC_Adjusted) VALUES (?, 24122, 1.5, 2.5, "
            "3.5)",
        {std::int64_t{id}});
  }
  // Series 3 is the statistical forecast (1.5) and series 4 the adjusted one (3.5). The baseline,
  // series 11, isn't requested here and so must not turn up.
  ASSERT_TRUE(ZeltDb().Archive().LoadArchivedForecastsAtOrigin(24120, {3, 4}));
  using Key = std::tuple<int, bool, int, int, int>;
  EXPECT_EQ(doc_.archives,
            (std::map<Key, double>{{{1, false, 3, 24120, 24122}, 1.5}, {{1, false, 4, 24120, 24122}, 3.5}}))
      << "no baseline asked; the inactive group's row is not read";
  doc_.archives.clear();
  // An offset of -2 picks for each period the forecast made two periods earlier: for 24122 that is
  // the one with origin 24120.
  ASSERT_TRUE(ZeltDb().Archive().LoadArchivedForecastsAtOffset(-2, {11}));
  EXPECT_EQ(doc_.archives,
            (std::map<Key, double>{{{0, true, 11, -2, 24122}, 2.5}, {{1, true, 11, -2, 24122}, 2.5}}));
  std::map<std::vector<std::string>, std::map<int, double>> baselines;
  ASSERT_TRUE(ZeltDb().Archive().ReadArchivedBaselines(24120, baselines));
  EXPECT_EQ(
      baselines,
      (std::map<std::vector<std::string>, std::map<int, double>>{{{"North", "Widget"}, {{24122, 2.5}}}}));
  EXPECT_EQ(ZeltDb().Archive().CountItemProjects(1), 2);
  Run("UPDATE " + Name(zelt::kProjects) + " SET Consolidated = 1 WHERE ProjectId = 2");
  // A consolidated project no longer counts among the projects that use the item, so project 2
  // drops out and 1 is left.
  EXPECT_EQ(ZeltDb().Archive().CountItemProjects(1), 1);
}

TEST_P(ZeltOverrideTest, CommittedOverridesAreDeletedByOriginWithinTheProject) {
  Export(5, kProjectA, 24118);
  Export(6, kProjectA, 24120);
  Export(7, kProjectB, 24118);
  Step(1, 5);
  Step(2, 6);
  Step(3, 7);
  for (const int period : {24121, 24122, 24123}) Committed(11, 2, 1, period);
  Committed(10, 2, 1, 24121);
  Committed(11, 1, 1, 24119);
  Committed(21, 3, 1, 24119);
  // Soft: marked, at the periods given in any order.
  const std::set<int> periods = {24123, 24121};
  // The second argument selects the soft delete: the rows get status 3 and stay in the table.
  // Period 24122 isn't in the set and keeps status 1.
  ASSERT_TRUE(ZeltDb().Roadmap().DeleteOverrides(24120, true, 1, &periods));
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 2 AND Override_Status = 3"), 2);
  std::vector<RoadmapStep> steps;
  ASSERT_TRUE(ZeltDb().Roadmap().ListRoadmap(steps, true, true));
  // Step 2 had four rows and two are now marked, which leaves item 11 at 24122 and item 10 at
  // 24121.
  EXPECT_EQ(steps[1].overrideCount, 2);
  EXPECT_TRUE(ZeltDb().Roadmap().DeleteOverrides(24120, false, 2, nullptr)) << "an item without a row";
  // The hard form, with -1 for all items and a null pointer for all periods, also removes the rows
  // that were already marked.
  ASSERT_TRUE(ZeltDb().Roadmap().DeleteOverrides(24120, false, -1, nullptr));
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 2"), 0);
  // Step 1 has origin 24118 and is emptied. Step 3 has the same origin but belongs to project 2,
  // so its row must survive.
  ASSERT_TRUE(ZeltDb().Roadmap().DeleteOverridesBeforeOrigin(24120));
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 1"), 0);
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 3"), 1) << "project 2's earlier overrides stay";
  EXPECT_TRUE(ZeltDb().Roadmap().DeleteOverridesBeforeOrigin(24120)) << "nothing left: success";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// Committing moves the project's in-process rows into its latest step of the origin, as rows
// not saved yet: a committed row of the same item, period and row is replaced, the step's
// other rows stay, and project 2's step and in-process rows are untouched. The counts of
// committed rows keep to the project.
TEST_P(ZeltOverrideTest, CommittingMovesTheProjectsInProcessRowsIntoItsStepAtTheOrigin) {
  Export(5, kProjectA, 24120);
  Export(6, kProjectB, 24120);
  Step(1, 5);
  Step(2, 6);
  Committed(11, 1, 1, 24121); // replaced by the in-process row of its place
  Committed(10, 1, 1, 24122);
  Committed(21, 2, 1, 24121);
  // Same item, period and row as the first committed row, with 7 against 4.5, so the value tells
  // which of the two is left after the commit.
  IPRow(11, kProjectA, 24121, 1, 7.0);
  IPRow(11, kProjectA, 24123, 2, 8.0);
  EXPECT_EQ(ZeltDb().Roadmap().CountProjectOverrideRows(), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountOverridesAtOrigin(24120), 2);

  EXPECT_EQ(ZeltDb().Roadmap().CommitIPOverrides(), 2);
  // Two rows before, less the one replaced, plus the two moved in, makes 3.
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 1"), 3);
  EXPECT_EQ(Count(zelt::kOverrides,
                  "Step_Id = 1 AND ItemId = 11 AND Abs_Period = 24121 AND Override_Row = 1 AND "
                  "Override_Value = 7 AND Override_Status = 2"),
            1);
  EXPECT_EQ(Count(zelt::kOverrides,
                  "Step_Id = 1 AND ItemId = 11 AND Abs_Period = 24123 AND Override_Row = 2 AND "
                  "Override_Value = 8 AND Override_Status = 2 AND Override_User = 'u'"),
            1);
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 1 AND ItemId = 10 AND Override_Status = 1"), 1);
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 2"), 1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 0);
  EXPECT_EQ(ProjectBIPRows(), 3);
  EXPECT_EQ(ZeltDb().Roadmap().CountProjectOverrideRows(), 3);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountOverridesAtOrigin(24120), 3);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountOverridesAtOrigin(24119), 0);

  // A second commit finds nothing to move and returns 0, which differs from the -1 of a failure,
  // and the step keeps its three rows.
  EXPECT_EQ(ZeltDb().Roadmap().CommitIPOverrides(), 0) << "nothing left in process";
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 1"), 3);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// Without a step of the project at the origin (its step is of an earlier origin, project 2's
// of this one) the commit opens an export and a step of its own at the origin.
TEST_P(ZeltOverrideTest, CommittingWithoutAStepAtTheOriginAddsOne) {
  Export(5, kProjectA, 24119);
  Export(6, kProjectB, 24120);
  Step(1, 5);
  Step(2, 6);
  IPRow(11, kProjectA, 24121, 1, 7.0);
  EXPECT_EQ(ZeltDb().Roadmap().CommitIPOverrides(), 1);
  const int step = ZeltDb().Roadmap().GetLastRoadmapStep(true, true);
  // Steps 1 and 2 are taken, the second by project 2, so the step the commit adds is 3. Project
  // 2's step at the same origin must not be used in its place.
  EXPECT_EQ(step, 3);
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 3 AND ItemId = 11 AND Override_Value = 7"), 1);
  EXPECT_EQ(Count(zelt::kOverrides), 1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 0);
  EXPECT_EQ(ProjectBIPRows(), 3);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountOverridesAtOrigin(24120), 1);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// A copy that fails loses nothing: the replaced committed row is back and the rows stay in
// process.
TEST_P(ZeltOverrideTest, AFailedCommitKeepsTheRowsInProcess) {
  Export(5, kProjectA, 24120);
  Step(1, 5);
  Committed(11, 1, 1, 24121);
  IPRow(11, kProjectA, 24121, 1, 7.0);
  IPRow(11, kProjectA, 24123, 2, 8.0);
  // The committed table loses a column the copy writes: the delete runs, the insert fails.
  ASSERT_TRUE(ZeltDb().Schema().EnsureOverridesTable());
  Run("ALTER TABLE " + Name(zelt::kOverrides) + " DROP COLUMN Override_Comment");
  EXPECT_EQ(ZeltDb().Roadmap().CommitIPOverrides(), -1);
  // The value 4.5 is that of the old committed row. It had been deleted to make room before the
  // copy failed, so finding it again proves that both statements ran in one transaction.
  EXPECT_EQ(
      Count(zelt::kOverrides, "Step_Id = 1 AND ItemId = 11 AND Abs_Period = 24121 AND Override_Value = 4.5"),
      1);
  EXPECT_EQ(Count(zelt::kOverrides), 1);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 2);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// Runs each test above once per database, with BackendName supplying the suffix of the test name,
// so a failure shows at once which of the two it concerns.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrideTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
