// Override row renumbering, item deletion, purges, the override export step, the hot list
// and the overridden-item listing, on SQLite (foreign keys enforced) and PostgreSQL. The
// document is project 1; project 2 holds rows of the same shape that must stay untouched.
#include "app/data/project_db/maintenance/zelt_maintenance.h"

#include <gtest/gtest.h>

#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// A document whose origin, override mode and end items are plain fields, so that a test can change
// them between two calls on the same database object.
struct MaintenanceDocument : FakeZeltDbDocument {
  int origin = 24120;
  bool mode83 = false;
  std::vector<int> endItems;

  int ForecastOrigin() const override { return origin; }
  int ForecastHorizon() const override { return 12; }
  bool OverrideMode83() const override { return mode83; }
  std::vector<int> EndItems() const override { return endItems; }
  // Missing levels arrive as the text NULL, and those at the end are cut off before comparing:
  // {North, NULL} becomes {North} and finds the group. A NULL between other keys is kept. The
  // result is the position in items, or -1 if no item has exactly these keys.
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    std::vector<std::string> keys = levelKeys;
    while (!keys.empty() && keys.back() == "NULL") keys.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

// The document mirrors project 1: index 0 is the group North with row id 10, index 1 the end item
// Widget with row id 11. Project 2 has rows 20 and 21. The helpers insert rows by SQL, so that a
// test controls every id, period and row number that the purges and renumberings then meet.
class ZeltMaintenanceTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1, the first with document id 7
    doc_.maxDepth = 1;
    doc_.units = {"Base"};
    doc_.unitsIndex = 0;
    // The archive ids are set by hand to those of the seeded rows, which lets methods that take
    // document indexes reach the rows without an export first.
    for (const auto& [keys, kind, id] : std::vector<std::tuple<std::vector<std::string>, int, int>>{
             {{"North"}, 3, 10}, {{"North", "Widget"}, 1, 11}}) {
      ZeltItemRecord item;
      item.kind = kind;
      item.levelKeys = keys;
      item.archiveItemId = id;
      doc_.items.push_back(item);
    }
    doc_.itemCount = 2;
    // This is an index into items, not a row id.
    doc_.endItems = {1};
    // One roadmap step per project (step = project id).
    for (const std::int64_t project : {1, 2})
      Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, 1)",
          {project, project});
  }

  // The step must exist already; SetUp makes step 1 for project 1 and step 2 for project 2. The
  // row itself names no project, so item and step have to be passed as a matching pair, such as 11
  // with 1 or 21 with 2.
  void AddOverride(int itemId, int step, int period, int row) {
    Run("INSERT INTO " + Name(zelt::kOverrides) +
            " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Value) VALUES (?, ?, 1, "
            "?, ?, 1)",
        {std::int64_t{itemId}, std::int64_t{step}, std::int64_t{period}, std::int64_t{row}});
  }
  // These rows carry the project id themselves, so the same item may have rows of both projects.
  // The period is always 24125, which leaves the row number to tell rows of one item and project
  // apart.
  void AddIPOverride(int itemId, int project, int row) {
    Run("INSERT INTO " + Name(zelt::kIPOverrides) +
            " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value) VALUES (?, ?, 24125, ?, 1)",
        {std::int64_t{itemId}, std::int64_t{project}, std::int64_t{row}});
  }
  // The project's in-place rows as "item/period/row formula", in key order.
  std::vector<std::string> InPlaceRows(int project) {
    std::vector<std::string> rows;
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT ItemId, Abs_Period, Override_Row, Override_Formula FROM " +
                                  Name(zelt::kIPOverrides) +
                                  " WHERE ProjectId = ? ORDER BY ItemId, Abs_Period, Override_Row",
                              true, {std::int64_t{project}}));
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      rows.push_back(query.GetText(row, 0) + "/" + query.GetText(row, 1) + "/" + query.GetText(row, 2) + " " +
                     query.GetText(row, 3));
    }
    return rows;
  }
  // Always for item 11, with the project as the only difference between a row under test and its
  // control.
  void AddFormulaRow(int project, int period, int row, const std::string& formula) {
    Run("INSERT INTO " + Name(zelt::kIPOverrides) +
            " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, Override_Formula) VALUES (11, ?, "
            "?, "
            "?, 1, ?)",
        {std::int64_t{project}, std::int64_t{period}, std::int64_t{row}, formula});
  }
  // Adds one statistics row and a value for each period. An empty list leaves statistics without
  // values, a case the forecast purge treats differently from statistics it has emptied itself.
  void AddForecast(int itemId, int exportId, int forecastId, std::vector<int> periods) {
    Run("INSERT INTO " + Name(zelt::kStats) + " (ItemId, ExportId, ForecastId) VALUES (?, ?, ?)",
        {std::int64_t{itemId}, std::int64_t{exportId}, std::int64_t{forecastId}});
    for (const int period : periods) {
      Run("INSERT INTO " + Name(zelt::kForecasts) +
              " (ForecastId, Abs_Period, FC_Statistical) VALUES (?, ?, 2)",
          {std::int64_t{forecastId}, std::int64_t{period}});
    }
  }
  // The row numbers of a table's rows of the items, ascending.
  std::vector<int> Rows(int tableId, const std::string& items) {
    std::vector<int> rows;
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT Override_Row FROM " + Name(tableId) + " WHERE ItemId IN (" + items +
                                  ") ORDER BY Override_Row",
                              true));
    for (std::size_t row = 0; row < query.RowCount(); ++row) rows.push_back(query.GetInt(row, 0));
    return rows;
  }

  MaintenanceDocument doc_;
};

// ---- renumbering ----

TEST_P(ZeltMaintenanceTest, RowOffsetLowersTheProjectsRowsOnce) {
  // Each row has its own period, for example row 2 at 24127, so lowering the numbers cannot make
  // two rows meet at one period.
  for (const int row : {2, 3, 5}) AddOverride(11, 1, 24125 + row, row);
  for (const int row : {2, 3, 5}) AddOverride(21, 2, 24125 + row, row);
  // The result is the number of rows changed. Every row falls by 2: 2, 3 and 5 become 0, 1 and 3,
  // with the gap between them kept.
  EXPECT_EQ(ZeltDb().Purges().HandleOverrideRowOffset(), 3);
  EXPECT_EQ(Rows(zelt::kOverrides, "10, 11"), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Rows(zelt::kOverrides, "20, 21"), (std::vector<int>{2, 3, 5})) << "another project's rows";
  // A second run (a reload of the same old project) changes nothing.
  EXPECT_EQ(ZeltDb().Purges().HandleOverrideRowOffset(), 0);
  EXPECT_EQ(Rows(zelt::kOverrides, "10, 11"), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltMaintenanceTest, InsertedRowRaisesRowsFromOneOnceForEachTable) {
  for (const int row : {0, 1, 2}) {
    AddOverride(11, 1, 24125 + row, row);
    AddOverride(21, 2, 24125 + row, row);
    AddIPOverride(11, 1, row);
    AddIPOverride(11, 2, row); // project 2's in-process row of the same item
  }
  // Row 0 stays and rows 1 and 2 move up, which is two rows in each of the two tables, hence 4.
  EXPECT_EQ(ZeltDb().Purges().InsertOverrideRowAll(), 4);
  EXPECT_EQ(Rows(zelt::kOverrides, "11"), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(Rows(zelt::kOverrides, "21"), (std::vector<int>{0, 1, 2}));
  // The sum stands for the row numbers: 0 + 1 + 2 = 3 before and 0 + 2 + 3 = 5 after the move.
  // Project 2 must still give 3.
  EXPECT_EQ(QueryIntValue(
                Db(), "SELECT SUM(Override_Row) FROM " + Name(zelt::kIPOverrides) + " WHERE ProjectId = 1"),
            5);
  EXPECT_EQ(QueryIntValue(
                Db(), "SELECT SUM(Override_Row) FROM " + Name(zelt::kIPOverrides) + " WHERE ProjectId = 2"),
            3);
  EXPECT_EQ(ZeltDb().Purges().InsertOverrideRowAll(), 0) << "already done for this project";
  EXPECT_EQ(Rows(zelt::kOverrides, "11"), (std::vector<int>{0, 2, 3}));
}

TEST_P(ZeltMaintenanceTest, DeletedRowGoesWithItsRowsAndHigherRowsAndReferencesMoveDown) {
  // Rows 1 to 3 at one period; rows 2 and 3 refer to rows 1 and 3.
  AddFormulaRow(1, 24125, 1, "=5");
  AddFormulaRow(1, 24125, 2, "=OVR1+OVR3");
  AddFormulaRow(1, 24125, 3, "=OVR12*2");
  AddFormulaRow(2, 24125, 1, "=OVR1+OVR3"); // another project's row stays
  // False means that row 1 is deleted. References follow: OVR1 has lost its row and turns into
  // ERR, OVR3 becomes OVR2, and OVR12 becomes OVR11, because the number is read whole and not as
  // OVR1 followed by a 2.
  const std::optional<int> changed = ZeltDb().Purges().RenumberIPOverrideRows(1, false);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(*changed, 3) << "one removed, two renumbered";
  EXPECT_EQ(InPlaceRows(1), (std::vector<std::string>{"11/24125/1 =ERR+OVR2", "11/24125/2 =OVR11*2"}));
  EXPECT_EQ(InPlaceRows(2), (std::vector<std::string>{"11/24125/1 =OVR1+OVR3"}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltMaintenanceTest, InsertedRowMovesTheRowsFromItsNumberUp) {
  // Rows 2 and 3 of one period: row 2 moves into the number row 3 leaves.
  AddFormulaRow(1, 24125, 1, "=OVR2");
  AddFormulaRow(1, 24125, 2, "=OVR1+OVR12");
  AddFormulaRow(1, 24125, 3, "=OVR2");
  // True means that a row is inserted at 2. References to 2 and above rise by one, so OVR12
  // becomes OVR13, while OVR1 stays.
  const std::optional<int> changed = ZeltDb().Purges().RenumberIPOverrideRows(2, true);
  ASSERT_TRUE(changed.has_value());
  // Only the rows that got a new number are counted. Row 1 keeps its number, and the change of its
  // formula from =OVR2 to =OVR3 does not add to the result.
  EXPECT_EQ(*changed, 2);
  EXPECT_EQ(InPlaceRows(1),
            (std::vector<std::string>{"11/24125/1 =OVR3", "11/24125/3 =OVR1+OVR13", "11/24125/4 =OVR3"}));
}

TEST_P(ZeltMaintenanceTest, RefusedRenumberingRollsBackTheDeletedRows) {
  AddFormulaRow(1, 24125, 1, "=5");
  AddFormulaRow(1, 24125, 2, "=OVR1");
  // Only updates are refused, so the delete of row 1 goes through first and the renumbering of row
  // 2 then fails.
  Refuse("UPDATE", zelt::kIPOverrides);
  // An empty optional is the failure; a count, even 0, would mean that the renumbering went
  // through.
  EXPECT_FALSE(ZeltDb().Purges().RenumberIPOverrideRows(1, false).has_value());
  EXPECT_EQ(InPlaceRows(1), (std::vector<std::string>{"11/24125/1 =5", "11/24125/2 =OVR1"}))
      << "the delete before the refused update is rolled back";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltMaintenanceTest, RowsAllAtZeroAreLeftAndTheTransactionRolledBack) {
  AddOverride(11, 1, 24125, 0);
  EXPECT_EQ(ZeltDb().Purges().InsertOverrideRow(zelt::kIPOverrides), 0)
      << "no in-process rows: no transaction";
  EXPECT_TRUE(Messages().empty());
  // Here a row exists, so a transaction is begun, but row 0 does not move and the work is rolled
  // back with a message. The result is 0 as in the call above; only the message tells the two
  // cases apart.
  EXPECT_EQ(ZeltDb().Purges().InsertOverrideRow(zelt::kOverrides), 0);
  EXPECT_EQ(Rows(zelt::kOverrides, "11"), (std::vector<int>{0}));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{Message(platform::kIdsExportRolledBack, {Name(zelt::kOverrides)})}));
}

// ---- item deletion and item purge ----

TEST_P(ZeltMaintenanceTest, DeletingAnItemTakesEveryRowOnItAndOnlyOfThisProject) {
  // Item and group have forecasts under different ids, so the values can be checked by ForecastId
  // after the statistics rows that linked them to item 11 are gone.
  AddForecast(11, 1, 100, {24121, 24122});
  AddForecast(10, 1, 101, {24121});
  AddOverride(11, 1, 24125, 1);
  AddIPOverride(11, 1, 1);
  Run("INSERT INTO " + Name(zelt::kHotlist) + " (ItemId, ProjectId) VALUES (11, 1)");
  const auto before = ProjectRows();
  ASSERT_TRUE(ZeltDb().Purges().DeleteItemRows({11}));
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 11"), 0);
  for (const int table :
       {zelt::kHistory, zelt::kModifiers, zelt::kStats, zelt::kOverrides, zelt::kIPOverrides, zelt::kHotlist})
    EXPECT_EQ(Count(table, "ItemId = 11"), 0) << Name(table);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 100"), 0);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 101"), 1) << "the group's values stay";
  EXPECT_EQ(ProjectRows().at(zelt::kHistory).second, before.at(zelt::kHistory).second);
  // Project 2's item is not this project's to delete.
  EXPECT_FALSE(ZeltDb().Purges().DeleteItemRows({21}));
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 21"), 1);
}

TEST_P(ZeltMaintenanceTest, ItemPurgeRemovesOnlyThisProjectsOrphans) {
  // Project 1 gains an end item the document no longer has; project 2's items are not in
  // the document either, and must stay.
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) VALUES (12, 1, 'North', 'Old', "
      "'x', 0, "
      "'Y')");
  // The purge looks at end items of type 0, so the seeded ones are switched to it. Item 21 is
  // switched too, which makes it a candidate that only its project protects.
  Run("UPDATE " + Name(zelt::kItems) + " SET ItemType = 0 WHERE ItemId IN (11, 21)");
  AddForecast(12, 1, 100, {24121});
  doc_.items.pop_back(); // the group stays, item 11 is gone from the document too
  // The count and the end item list have to follow the shortened items by hand, since the document
  // answers from these fields and index 1 no longer exists.
  doc_.itemCount = 1;
  doc_.endItems = {};
  // Cancel at the question deletes nothing; OK deletes the two orphans.
  for (const auto answer : {platform::PromptAnswer::Cancel, platform::PromptAnswer::Ok}) {
    // One run of the purge asks three times, so six answers are queued in advance: No, Ok, Cancel
    // for the first call and No, Ok, Ok for the second. An additional question in the code would
    // shift all later answers.
    prompt_->QueueAnswer(platform::PromptAnswer::No); // aggregated items: no
    prompt_->QueueAnswer(platform::PromptAnswer::Ok); // the orphans' count
    prompt_->QueueAnswer(answer);
  }
  // The cancelled run returns 0, the confirmed one the number of items deleted.
  EXPECT_EQ(ZeltDb().Purges().PurgeItems(), 0);
  EXPECT_EQ(Count(zelt::kItems, "ItemId IN (11, 12)"), 2) << "cancelled";
  EXPECT_EQ(ZeltDb().Purges().PurgeItems(), 2);
  EXPECT_EQ(Count(zelt::kItems, "ItemId IN (11, 12)"), 0);
  EXPECT_EQ(Count(zelt::kItems, "ItemId IN (10, 20, 21)"), 3) << "groups kept on No; other project kept";
  // The only forecast added here belonged to item 12, so an empty table shows that its values went
  // with it.
  EXPECT_EQ(Count(zelt::kForecasts), 0);
  const std::vector<std::string> messages = Messages();
  // The last two messages come from the second run: first the number of orphans, then the
  // question. The question is compared by its beginning only, as rfind from position 0 matches
  // nowhere else.
  EXPECT_EQ(messages[messages.size() - 2], "Have 2 orphans");
  EXPECT_EQ(messages.back().rfind("Delete the 2 orphans", 0), 0u);
  // The log counts 11 and 12 but not 21, so the other project is left out before any question is
  // asked.
  EXPECT_EQ(doc_.logLines.front(), "Have 2 end items in DB");
}

// ---- purges ----

TEST_P(ZeltMaintenanceTest, ForecastPurgeIsStrictAndDropsOnlyStatsItEmptied) {
  // With the limit 24120, forecast 100 loses 24119 and keeps 24120, while 101 loses its only value
  // and with it its statistics row.
  AddForecast(11, 1, 100, {24119, 24120});
  AddForecast(11, 1, 101, {24118});
  AddForecast(10, 1, 102, {}); // statistics without values: not this purge's to remove
  AddForecast(21, 2, 200, {24118});
  // True limits the purge to the document's project.
  ASSERT_TRUE(ZeltDb().Purges().PurgeForecasts(true, 24120));
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 100"), 1) << "24120 is not before 24120";
  EXPECT_EQ(Count(zelt::kStats, "ForecastId IN (100, 102, 200)"), 3);
  EXPECT_EQ(Count(zelt::kStats, "ForecastId = 101"), 0);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 200"), 1) << "another project";
  EXPECT_EQ(StoredForecastCounts(), (std::map<int, int>{{100, 1}}))
      << "the row that keeps a value is counted";
  // False counts over all projects: one value left for forecast 100 and one for project 2's
  // forecast 200.
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), 2);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltMaintenanceTest, RetentionPurgesCountAndKeepToTheProjectsOrigins) {
  AddForecast(11, 1, 100, {24121, 24122}); // export 1, origin 24120
  AddForecast(21, 2, 200, {24121});
  AddOverride(11, 1, 24125, 1);
  AddOverride(21, 2, 24125, 1);
  // What counts is the origin of the export, here 24120, and not the period of the value; an
  // origin equal to the limit is kept.
  EXPECT_EQ(ZeltDb().Purges().PurgeForecastsBeforeOrigin(24120), 0) << "strictly before";
  // Three rows are one statistics row and its two values. Their periods, 24121 and 24122, are not
  // before 24121, yet they go because their export is.
  EXPECT_EQ(ZeltDb().Purges().PurgeForecastsBeforeOrigin(24121), 3);
  EXPECT_EQ(Count(zelt::kStats), 1);
  EXPECT_EQ(Count(zelt::kForecasts), 1);
  // The override's period 24125 lies after the limit, but its step belongs to export 1 with the
  // origin 24120, so it is deleted.
  EXPECT_EQ(ZeltDb().Purges().PurgeOverridesBeforeOrigin(24121), 1);
  EXPECT_EQ(Count(zelt::kOverrides, "ItemId = 21"), 1);
  EXPECT_EQ(Count(zelt::kOverrides, "ItemId = 11"), 0);
}

// A retention purge the database refuses deletes nothing and says so (-1) instead of the
// rows it found.
TEST_P(ZeltMaintenanceTest, ARefusedRetentionPurgeIsMinusOneAndKeepsTheRows) {
  AddForecast(11, 1, 100, {24121, 24122}); // export 1, origin 24120
  AddOverride(11, 1, 24125, 1);
  for (const int table : {zelt::kForecasts, zelt::kOverrides}) {
    const std::string name = Name(table);
    if (IsSQLite()) {
      // SQLite trigger names are unique in the whole database, so the table id is part of the
      // name. In PostgreSQL a trigger name belongs to its table and can be used twice.
      Run("CREATE TRIGGER refuse_" + std::to_string(table) + " BEFORE DELETE ON " + name +
          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
      // PostgreSQL triggers need a function; OR REPLACE lets the second pass of the loop define it
      // again.
      Run("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
          "LANGUAGE plpgsql");
      Run("CREATE TRIGGER refuse BEFORE DELETE ON " + name + " FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
  }
  // A caller must test for a negative result before treating it as a number of rows, because 0
  // already means that there was nothing to purge.
  EXPECT_EQ(ZeltDb().Purges().PurgeForecastsBeforeOrigin(24121), -1);
  EXPECT_EQ(ZeltDb().Purges().PurgeOverridesBeforeOrigin(24121), -1);
  EXPECT_EQ(Count(zelt::kForecasts), 2) << "nothing was purged";
  EXPECT_EQ(Count(zelt::kStats), 1);
  EXPECT_EQ(Count(zelt::kOverrides), 1);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltMaintenanceTest, OverridePurgeByPeriodForTheProjectOrAll) {
  AddOverride(11, 1, 24119, 1);
  AddOverride(11, 1, 24120, 1);
  AddOverride(21, 2, 24119, 1);
  // Unlike the retention purge, this one goes by the override's own period: 24119 is deleted and
  // 24120 stays.
  ASSERT_TRUE(ZeltDb().Purges().PurgeOverrides(true, 24120));
  EXPECT_EQ(Count(zelt::kOverrides, "ItemId = 11"), 1);
  EXPECT_EQ(Count(zelt::kOverrides, "ItemId = 21"), 1);
  // With false the limit holds for every project, so this takes the remaining 24120 of project 1
  // and 24119 of project 2.
  ASSERT_TRUE(ZeltDb().Purges().PurgeOverrides(false, 24121));
  EXPECT_EQ(Count(zelt::kOverrides), 0);
}

// The control panel counts what its purges delete before asking: the same rows, of the
// project or of the whole database, strictly before the period.
using ArchiveHousekeepingCounts = ZeltMaintenanceTest;

TEST_P(ArchiveHousekeepingCounts, CountsAreTheRowsThePurgesDelete) {
  AddForecast(11, 1, 100, {24119, 24120});
  AddForecast(11, 1, 101, {24118});
  AddForecast(21, 2, 200, {24118});
  AddOverride(11, 1, 24119, 1);
  AddOverride(11, 1, 24120, 1);
  AddOverride(21, 2, 24119, 1);
  struct Row {
    bool projectOnly;
    int period;
    int forecasts; // values before the period: 24119 and 24118 of project 1, 24118 of project 2
    int overrides;
  };
  // Before 24120 project 1 has the values 24119 and 24118 and one override; all projects together
  // have 3 and 2. Moving the limit to 24121 adds the rows at 24120, giving 4 and 3. At 24118 the
  // strict comparison leaves out the value of that very period, hence 0.
  const Row table[] = {{true, 24120, 2, 1}, {false, 24120, 3, 2}, {false, 24121, 4, 3}, {true, 24118, 0, 0}};
  for (const Row& row : table) {
    EXPECT_EQ(ZeltDb().Purges().CountForecastsBefore(row.projectOnly, row.period), row.forecasts)
        << row.projectOnly << " " << row.period;
    EXPECT_EQ(ZeltDb().Purges().CountOverridesBefore(row.projectOnly, row.period), row.overrides)
        << row.projectOnly << " " << row.period;
  }
  const int values = Count(zelt::kForecasts);
  ASSERT_TRUE(ZeltDb().Purges().PurgeForecasts(false, 24120));
  // The purge removes the 3 values the count announced for the same arguments, leaving one of
  // four.
  EXPECT_EQ(Count(zelt::kForecasts), values - 3);
  EXPECT_EQ(ZeltDb().Purges().CountForecastsBefore(false, 24120), 0);
  // In the single-row mode the 8.3 tables are counted (none here: no rows, no failure).
  doc_.mode83 = true;
  EXPECT_EQ(ZeltDb().Purges().CountOverridesBefore(false, 24121), 0);
}

// TEST_P registers its tests under the alias, so the suite needs its own instantiation; the one
// for ZeltMaintenanceTest does not cover it.
INSTANTIATE_TEST_SUITE_P(Backends, ArchiveHousekeepingCounts,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

// ---- override export and the overridden-item listing ----

TEST_P(ZeltMaintenanceTest, SingleRowModeExportsNoOverrideRows) {
  doc_.mode83 = true;
  ZeltDb().Pending().Set(PendingArea::Overrides);
  EXPECT_TRUE(ZeltDb().Roadmap().ExportProjectOverrides(-1));
  EXPECT_EQ(Count(zelt::kOverrides), 0);
  // The step succeeds without writing, and the flag stays set, so the overrides still count as
  // pending.
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::Overrides));
}

TEST_P(ZeltMaintenanceTest, OverriddenItemsWithoutAProjectStepListNothing) {
  // Only project 2 has a step at the origin; its overridden item shares project 1's keys.
  Run("DELETE FROM " + Name(zelt::kRoadmap) + " WHERE Step_Id = 1");
  // Matching by keys alone would list document item 1 here, because items 21 and 11 are both North
  // > Widget.
  AddOverride(21, 2, 24125, 1);
  std::vector<int> indexes;
  ASSERT_TRUE(ZeltDb().Roadmap().CollectOverriddenItemIndexes(indexes));
  EXPECT_TRUE(indexes.empty());
  // With the project's own step its item is listed.
  Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (1, 3, 1)");
  AddOverride(11, 3, 24125, 1);
  ASSERT_TRUE(ZeltDb().Roadmap().CollectOverriddenItemIndexes(indexes));
  // The list holds document indexes, so item 11 appears as 1.
  EXPECT_EQ(indexes, (std::vector<int>{1}));
}

// ---- hot list ----

TEST_P(ZeltMaintenanceTest, HotlistSaveReplacesTheDocumentsRowsAtomically) {
  std::vector<int> indexes;
  EXPECT_TRUE(ZeltDb().Maintenance().ReadHotlistItems(indexes)) << "no table yet";
  EXPECT_TRUE(indexes.empty());
  // The caller passes document indexes, which are stored as the items' archive ids 11 and 10.
  ASSERT_TRUE(ZeltDb().Maintenance().SaveHotlist(std::vector<int>{1, 0}));
  Run("INSERT INTO " + Name(zelt::kHotlist) + " (ItemId, ProjectId) VALUES (21, 2)");
  ASSERT_TRUE(ZeltDb().Maintenance().ReadHotlistItems(indexes));
  // Compared as a set, since the order in which the rows come back is not part of the check.
  EXPECT_EQ(std::set<int>(indexes.begin(), indexes.end()), (std::set<int>{0, 1}));
  std::set<std::vector<std::string>> paths;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadHotlistPaths(paths));
  EXPECT_EQ(paths.size(), 2U) << "project 2's row has item 11's keys";
  // Now only the group; the end item's row goes.
  ASSERT_TRUE(ZeltDb().Maintenance().SaveHotlist(std::vector<int>{0}));
  EXPECT_EQ(Count(zelt::kHotlist, "ProjectId = 1"), 1);
  EXPECT_EQ(Count(zelt::kHotlist, "ProjectId = 2"), 1);
  // A failing insert (an id without item row breaks the reference) keeps the stored list.
  doc_.items[1].archiveItemId = 999;
  // Index 1 now leads to id 999. The row of item 10 must still be there afterwards, so replacing
  // the list has to undo its delete when an insert fails.
  EXPECT_FALSE(ZeltDb().Maintenance().SaveHotlist(std::vector<int>{1}));
  EXPECT_EQ(Count(zelt::kHotlist, "ProjectId = 1 AND ItemId = 10"), 1);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  ASSERT_TRUE(ZeltDb().Maintenance().DeleteProjectHotlist(false));
  // The one row left is that of project 2.
  EXPECT_EQ(Count(zelt::kHotlist), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltMaintenanceTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
