// CZeltDb on real databases: SQLite with foreign keys enforced, and PostgreSQL.
#include <gtest/gtest.h>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using ZeltDbTest = ProjectDbTest;

TEST_P(ZeltDbTest, CreatesAndVerifiesEveryTableForEachLevelCount) {
  for (const int levels : {0, 1, 3}) {
    SCOPED_TRACE(levels);
    // A fresh database per level count: the items table remembers its hierarchy.
    if (levels > 0) {
      // The tables go in the reverse of their creation order, so that a table holding a foreign
      // key is dropped before the table it refers to. In creation order the enforced keys would
      // refuse the first drop of a referenced table. The pass for 0 levels comes first and finds
      // nothing to drop.
      for (auto it = ZeltDb().Schema().TableOrder().rbegin(); it != ZeltDb().Schema().TableOrder().rend();
           ++it) {
        Run("DROP TABLE " + Name(*it));
      }
    }
    ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(levels));
    for (const int id : ZeltDb().Schema().TableOrder()) {
      EXPECT_TRUE(ZeltDb().Schema().TableExists(id)) << Name(id);
      EXPECT_TRUE(ZeltDb().Schema().VerifyTable(id, true)) << Name(id);
    }
    // GetLevelCount takes its answer from the items table in the database. Level columns carry a
    // number from 0 up (ItemId0, ItemId1 and so on), so the unnumbered key column must not be
    // counted, or a table without levels would report 1.
    EXPECT_EQ(ZeltDb().GetLevelCount(), levels) << "the plain ItemId key is no level";
    ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(levels)) << "a second run only verifies";
    EXPECT_TRUE(prompt_->Messages().empty());
  }
}

TEST_P(ZeltDbTest, NamesAreLowerCaseOnPostgreSql) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(1));
  std::vector<CTableInfo> tables;
  ASSERT_TRUE(ListTablesAndViews(Db(), tables));
  bool found = false;
  // PostgreSQL folds unquoted names to lower case, while SQLite keeps them as written, so the
  // catalog gives back a different spelling on each. The |= keeps a match once found, whatever
  // tables follow it in the list.
  for (const auto& table : tables) found |= table.tableName == (IsSQLite() ? "ZELT_Items" : "zelt_items");
  EXPECT_TRUE(found);
  if (!IsSQLite()) {
    // The comparison with indexname is exact, so an index created under a quoted mixed-case name
    // would count 0 here.
    EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'idx_zelt_items'"), 1);
  }
}

TEST_P(ZeltDbTest, CreationStopsAtTheFirstFailureWithItsMessage) {
  // Another object already holds the name of the third table, so its CREATE fails (an
  // index on SQLite, a type on PostgreSQL: neither is listed as a table).
  if (IsSQLite()) {
    Run("CREATE TABLE blocker (a INTEGER)");
    Run("CREATE INDEX " + Name(zelt::kFilters) + " ON blocker (a)");
  } else {
    Run("CREATE TYPE " + Name(zelt::kFilters) + " AS ENUM ('a')");
  }
  EXPECT_FALSE(ZeltDb().Schema().CreateAllTables(1));
  // The list is copied and its size asserted first, because the checks below read its first entry.
  // Exactly one message also shows that the run did not go on to collect later failures.
  const auto messages = prompt_->Messages();
  ASSERT_EQ(messages.size(), 1u);
  // rfind with start position 0 can match only at the beginning of the text, so this checks that
  // the message starts with the statement. A result of 0 means it does.
  EXPECT_EQ(messages[0].text.rfind("CREATE TABLE " + Name(zelt::kFilters) + " (FilterId INTEGER NOT NULL", 0),
            0u)
      << messages[0].text;
  EXPECT_NE(messages[0].text.find("\r\n\r\n"), std::string::npos)
      << "the statement, then the driver's message";
  // Creation is not undone as a whole: a table made before the failing one stays in the database.
  EXPECT_TRUE(ZeltDb().Schema().TableExists(zelt::kUnits));
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kProjects)) << "nothing after the failed table";
}

TEST_P(ZeltDbTest, ExistingTableMissingAColumnIsReported) {
  // The name is taken by a table with only two of the columns, so CreateAllTables has to check it
  // instead of creating it. Two messages are expected in this order: the missing column by name,
  // then the table as a whole. Creation then ends before the project script table.
  Run("CREATE TABLE " + Name(zelt::kProjects) + " (ProjectId INTEGER, ProjectDocId INTEGER)");
  EXPECT_FALSE(ZeltDb().Schema().CreateAllTables(1));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                Message(platform::kIdsTableColumnMissing, {Name(zelt::kProjects), "Consolidated"}),
                Message(platform::kIdsOutputTableMismatch, {Name(zelt::kProjects)})}));
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kProjScript));
}

TEST_P(ZeltDbTest, ItemsTableWithOtherLevelCountStopsCreation) {
  // A database whose items table keeps three levels (its hierarchy table has room for four).
  ZeltDb().SetLevelCount(4);
  // With room for four levels the hierarchy table passes the check for four levels and the later
  // one for two, so the first complaint in both runs comes from the items table.
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kHierarchy, {}, true));
  ZeltDb().SetLevelCount(3);
  // Referenced tables come before those that refer to them: the items table points to the export
  // table, which in turn points to projects, units and hierarchy. PostgreSQL refuses a foreign key
  // to a table that does not exist yet.
  for (const int id : {zelt::kUnits, zelt::kFilters, zelt::kProjects, zelt::kExport, zelt::kItems}) {
    ASSERT_TRUE(ZeltDb().Schema().CreateTable(id, {}, true)) << Name(id);
  }
  // Four levels: the fourth level column is missing, then the hierarchies differ.
  EXPECT_FALSE(ZeltDb().Schema().CreateAllTables(4));
  // Level columns count from 0, so three levels give ItemId0 to ItemId2 and a check for four
  // misses ItemId3. The last message names the stored count first and the requested one second.
  ASSERT_EQ(Messages(), (std::vector<std::string>{
                            Message(platform::kIdsTableColumnMissing, {Name(zelt::kItems), "ItemId3"}),
                            Message(platform::kIdsOutputTableMismatch, {Name(zelt::kItems)}),
                            Message(platform::kIdsScriptLevelsMismatch, {"3", "4"})}));
  EXPECT_EQ(Messages()[2],
            "Error - the script is not compatible with the current project: the script has a hierarchy of 3 "
            "levels and the project one of 4 levels.");
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kHotlist)) << "stopped after the items table";
  // Two levels: every column is there, only the hierarchies differ.
  CZeltDb other(&document_, &Db());
  EXPECT_FALSE(other.Schema().CreateAllTables(2));
  const auto messages = Messages();
  // Messages accumulate over the whole test: three from the attempt with four levels and one from
  // this attempt with two. The surplus column ItemId2 is no column mismatch, so only the level
  // message is added.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages.back(), Message(platform::kIdsScriptLevelsMismatch, {"3", "2"}));
}

TEST_P(ZeltDbTest, KeysAndForeignKeysHoldOnBothSystems) {
  SeedTwoProjects();
  // A failed ASSERT inside a helper leaves only that helper, so the test has to stop itself here.
  // Otherwise it would go on without the seeded rows.
  if (HasFatalFailure()) return;
  // A reference to a missing row and a repeated key are refused.
  EXPECT_FALSE(ExecuteSql(
      Db(), "INSERT INTO " + Name(zelt::kProjScript) + " (ProjectId, LineNum) VALUES (99, 1)", false));
  // Project 1 is already seeded, so this insert repeats its primary key.
  EXPECT_FALSE(ExecuteSql(Db(), "INSERT INTO " + Name(zelt::kProjects) + " (ProjectId) VALUES (1)", false));
  // The composite key of the time-series conversion values.
  Run("INSERT INTO " + Name(zelt::kTSConversionTypes) + " (TSConvId, ExportId) VALUES (1, 1)");
  const std::string value =
      "INSERT INTO " + Name(zelt::kTSConversionVal) +
      " (TSConvId, ExportId, ItemId, Abs_Period, TSConvValue) VALUES (1, 1, 11, ?, 2.5)";
  Run(value, {std::int64_t{24120}});
  Run(value, {std::int64_t{24121}});
  // The first two rows differ only in their period, 24120 and 24121, and both are accepted. This
  // one repeats 24121 with the same other values, so the whole key is repeated and the insert must
  // fail.
  EXPECT_FALSE(ExecuteSql(Db(), value, false, {std::int64_t{24121}}));
  // The three period maps and the two conversion tables keep their own key names.
  for (const int id : {zelt::kMapWeekly, zelt::kMapBiweekly, zelt::kMapTriweekly}) {
    EXPECT_TRUE(ZeltDb().Schema().TableExists(id)) << Name(id);
  }
  if (!IsSQLite()) {
    // conkey lists the columns of a constraint, so the query checks both the name of the key and
    // that it spans three columns.
    EXPECT_EQ(QueryIntValue(Db(),
                            "SELECT COUNT(*) FROM pg_constraint WHERE conname = 'pk_zelt_ts_conversion_val' "
                            "AND array_length(conkey, 1) = 3"),
              1);
    EXPECT_EQ(
        QueryIntValue(Db(), "SELECT COUNT(*) FROM pg_constraint WHERE conname = 'fk_zelt_items_exportid'"),
        1);
    // The total minus the distinct names is 0 only when no constraint name occurs twice: ten
    // constraints with one name used twice would give 10 - 9 = 1. PostgreSQL accepts the same
    // foreign key name on two tables, so it would not refuse such a repeat itself.
    EXPECT_EQ(QueryIntValue(Db(),
                            "SELECT COUNT(*) - COUNT(DISTINCT conname) FROM pg_constraint c JOIN "
                            "pg_namespace n ON n.oid = c.connamespace WHERE n.nspname = 'public'"),
              0);
  } else {
    // SQLite has no catalog of constraint names, but sqlite_master keeps the text of each CREATE
    // statement, so the name of the key is looked for in that text.
    EXPECT_EQ(QueryIntValue(Db(),
                            "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZELT_Map_Biweekly' AND sql "
                            "LIKE '%CONSTRAINT PK_ZELT_Map_Biweekly PRIMARY KEY (Period_Date)%'"),
              1);
  }
}

TEST_P(ZeltDbTest, VerifyingAgainLeavesBothProjectsRows) {
  SeedTwoProjects();
  if (HasFatalFailure()) return;
  const auto before = ProjectRows();
  for (const auto& [table, counts] : before) {
    // A table with no rows would make the comparison after the second CreateAllTables meaningless,
    // so each listed table must hold rows of both projects first.
    EXPECT_GT(counts.first, 0) << Name(table);
    EXPECT_EQ(counts.first, counts.second) << Name(table) << ": both projects seeded alike";
  }
  CZeltDb other(&document_, &Db());
  // A new object has no memory of the tables, so it has to find and verify them in the database.
  // Dropping and creating a table again would show up as lost rows in the next check.
  ASSERT_TRUE(other.Schema().CreateAllTables(kLevels));
  EXPECT_EQ(ProjectRows(), before);
  EXPECT_EQ(other.GetLevelCount(), kLevels);
}

TEST_P(ZeltDbTest, NestedTransactionsCommitOnceAndAnInnerRollbackFailsTheOuter) {
  SeedTwoProjects();
  if (HasFatalFailure()) return;
  const std::string insert =
      "INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (?, 'x')";
  const auto dates = [&] { return CountTableRows(Db(), Name(zelt::kDates)); };

  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer"));
  ASSERT_TRUE(ZeltDb().BeginTransaction("Inner"));
  // The inner begin leaves the step text alone, so the outermost step is the one shown.
  EXPECT_EQ(ZeltDb().StepText(), "Outer");
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{1}}));
  EXPECT_TRUE(ZeltDb().CommitTransaction(false)) << "inner commit: nothing reaches the database yet";
  EXPECT_TRUE(Db().InTransaction());
  EXPECT_TRUE(ZeltDb().CommitTransaction(true));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(dates(), 1);
  EXPECT_TRUE(ZeltDb().StepText().empty());
  // Two begins and two commits give only two status texts: the outer begin sets one and the
  // outermost commit restores the earlier one. The inner pair adds none.
  ASSERT_EQ(document_.statusTexts.size(), 2u);
  EXPECT_EQ(document_.statusTexts[1], "<restored>");

  ASSERT_TRUE(ZeltDb().BeginTransaction("Outer"));
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{2}}));
  ASSERT_TRUE(ZeltDb().BeginTransaction("Inner"));
  // The rollback is called at the inner level but undoes the whole transaction, including row 2,
  // which the outer step wrote before the inner one began.
  EXPECT_TRUE(ZeltDb().RollbackTable(zelt::kDates));
  // The database transaction is gone while the outer step still counts as open. A statement let
  // through now would be committed on its own and survive the failed step.
  EXPECT_FALSE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{3}})) << "never outside its transaction";
  EXPECT_FALSE(ZeltDb().BeginTransaction("Again"));
  // This one commit closes the outer step, reports its failure and brings the depth to 0. The
  // refused begin above needs no commit of its own.
  EXPECT_FALSE(ZeltDb().CommitTransaction(false)) << "the outer step failed";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(dates(), 1) << "neither row of the failed step stays";
  // Only the rollback is reported. The refused statement, begin and commit after it return false
  // without adding a message.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{Message(platform::kIdsExportRolledBack, {Name(zelt::kDates)})}));
  // The object works normally afterwards.
  ASSERT_TRUE(ZeltDb().BeginTransaction("Next"));
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{4}}));
  EXPECT_TRUE(ZeltDb().CommitTransaction(false));
  EXPECT_EQ(dates(), 2);
  EXPECT_FALSE(ZeltDb().CommitTransaction(false)) << "nothing open";
}

// The same steps, grouped or not, leave the same rows; on SQLite the group commits once.
TEST_P(ZeltDbTest, ACommitGroupCommitsOnceAndARolledBackStepUndoesOnlyItself) {
  SeedTwoProjects();
  if (HasFatalFailure()) return;
  const std::string insert =
      "INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (?, 'x')";
  const auto periods = [&] {
    // The sum tells which rows are stored, not just how many: the offsets 1, 2, 4, 8 and 20 used
    // below make a surviving or missing row change the result. SUM over an empty table is NULL,
    // which COALESCE turns into 0.
    return QueryIntValue(Db(), "SELECT COALESCE(SUM(Abs_Period), 0) FROM " + Name(zelt::kDates));
  };
  // ASSERT macros return from the enclosing function, so the lambda must return void, and a
  // failure in it ends only the lambda.
  const auto runSteps = [&](std::int64_t base) {
    ASSERT_TRUE(ZeltDb().BeginTransaction("First"));
    EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {base + 1}));
    EXPECT_TRUE(ZeltDb().CommitTransaction(false));
    EXPECT_EQ(ZeltDb().TransactionDepth(), 0) << "a group is no step";
    EXPECT_TRUE(ZeltDb().StepText().empty());
    // A failed step, rolled back from its inner level: its rows go, the first step's stay.
    ASSERT_TRUE(ZeltDb().BeginTransaction("Second"));
    EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {base + 2}));
    ASSERT_TRUE(ZeltDb().BeginTransaction("Inner"));
    EXPECT_TRUE(ZeltDb().RollbackTable(zelt::kDates));
    // This row belongs to the failed step and must be refused even inside a group, where a
    // transaction is still open that would take it.
    EXPECT_FALSE(ZeltDb().ExecuteSql(insert, true, {base + 20}));
    EXPECT_FALSE(ZeltDb().CommitTransaction(false));
    EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
    // A statement outside the steps, and one that fails there without undoing the others.
    EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {base + 4}));
    EXPECT_FALSE(ZeltDb().ExecuteSql("INSERT INTO no_such_table VALUES (1)", false));
    ASSERT_TRUE(ZeltDb().BeginTransaction("Third"));
    EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {base + 8}));
    EXPECT_TRUE(ZeltDb().CommitTransaction(false));
  };
  const int seeded = periods();
  runSteps(100);
  const int ungrouped = periods() - seeded;
  // Only the offsets 1, 4 and 8 remain, 313 in total. The rolled-back 102 and the refused 120 are
  // missing from the sum.
  EXPECT_EQ(ungrouped, 101 + 104 + 108);

  // Commits are counted on SQLite only. On PostgreSQL the 0 is a filler, since the comparisons
  // with it run only when a group was opened.
  const std::uint32_t commitsBefore = IsSQLite() ? SqliteCommitCount() : 0;
  const bool grouped = ZeltDb().BeginCommitGroup();
  EXPECT_EQ(grouped, IsSQLite()) << "only SQLite groups";
  EXPECT_EQ(ZeltDb().InCommitGroup(), grouped);
  if (grouped) {
    EXPECT_TRUE(ZeltDb().BeginCommitGroup()) << "an inner group joins the outer";
  }
  runSteps(200);
  // Two begins need two ends, and this first one closes the inner group only. On PostgreSQL no
  // group is open, so the call returns false, which equals grouped there as well.
  EXPECT_EQ(ZeltDb().EndCommitGroup(), grouped) << "the inner group's end commits nothing";
  if (grouped) {
    EXPECT_TRUE(ZeltDb().InCommitGroup());
    EXPECT_EQ(SqliteCommitCount(), commitsBefore) << "nothing committed before the group's end";
  }
  // The call stands on the left so that it runs on both systems. On PostgreSQL it returns false
  // and the second operand lets the check pass.
  EXPECT_TRUE(ZeltDb().EndCommitGroup() || !grouped);
  EXPECT_FALSE(ZeltDb().InCommitGroup());
  EXPECT_EQ(periods() - seeded - ungrouped, 201 + 204 + 208) << "the same rows as the ungrouped steps";
  if (grouped) {
    // The three steps, the rollback and the loose statement all ended up in a single commit, where
    // the ungrouped run needed several.
    EXPECT_EQ(SqliteCommitCount(), commitsBefore + 1) << "one commit for the whole group";
  }
  EXPECT_FALSE(ZeltDb().EndCommitGroup()) << "no group open";
}

// After a write the disk could not take, SQLite rolls the whole transaction back itself (as
// the ROLLBACK below does): the group's steps so far are gone, so no later step may begin in
// a transaction of its own and commit without them, and the group commits nothing.
TEST_P(ZeltDbTest, AGroupTheDatabaseRolledBackItselfTakesNoFurtherStepAndCommitsNothing) {
  SeedTwoProjects();
  if (HasFatalFailure()) return;
  if (!IsSQLite()) GTEST_SKIP() << "only SQLite groups";
  const std::string insert =
      "INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (?, 'x')";
  const auto periods = [&] {
    return QueryIntValue(Db(), "SELECT COALESCE(SUM(Abs_Period), 0) FROM " + Name(zelt::kDates));
  };
  const int seeded = periods();
  ASSERT_TRUE(ZeltDb().BeginCommitGroup());
  ASSERT_TRUE(ZeltDb().BeginTransaction("First"));
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{1}}));
  EXPECT_TRUE(ZeltDb().CommitTransaction(false));
  ASSERT_TRUE(ZeltDb().BeginTransaction("Second"));
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{2}}));
  // The statement goes to the connection as plain SQL, not through a method of CZeltDb, so the
  // object still counts a step and a group as open and has to discover the loss at its next call.
  Run("ROLLBACK");
  EXPECT_FALSE(ZeltDb().RollbackTable(zelt::kDates)) << "the step's savepoint went with the transaction";
  EXPECT_FALSE(ZeltDb().BeginTransaction("Third"));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  // The end reports the failure but still closes the group. If it stayed open, the next
  // BeginCommitGroup would merely join a group that can no longer commit.
  EXPECT_FALSE(ZeltDb().EndCommitGroup());
  EXPECT_FALSE(ZeltDb().InCommitGroup());
  EXPECT_EQ(periods(), seeded) << "nothing of the group";
  // The next group, and a step outside one, work again.
  ASSERT_TRUE(ZeltDb().BeginCommitGroup());
  ASSERT_TRUE(ZeltDb().BeginTransaction("Again"));
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{4}}));
  EXPECT_TRUE(ZeltDb().CommitTransaction(false));
  EXPECT_TRUE(ZeltDb().EndCommitGroup());
  ASSERT_TRUE(ZeltDb().BeginTransaction("Alone"));
  EXPECT_TRUE(ZeltDb().ExecuteSql(insert, true, {std::int64_t{8}}));
  EXPECT_TRUE(ZeltDb().CommitTransaction(false));
  // The grouped 4 and the separate 8 make 12. Rows 1 and 2 from the lost group would have made it
  // 15.
  EXPECT_EQ(periods(), seeded + 12);
}

TEST_P(ZeltDbTest, IndexesDropAndComeBack) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(1));
  EXPECT_TRUE(ZeltDb().Schema().DropIndex(zelt::kForecasts));
  EXPECT_TRUE(ZeltDb().Schema().DropIndex(zelt::kForecasts)) << "dropping a missing index is no failure";
  EXPECT_TRUE(ZeltDb().Schema().CreateIndex(zelt::kForecasts));
  EXPECT_TRUE(ZeltDb().Schema().CreateIndex(zelt::kForecasts)) << "an existing index is left alone";
  // The hot list's index is not unique: an item may be listed twice.
  Run("INSERT INTO " + Name(zelt::kProjects) + " (ProjectId) VALUES (1)");
  Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId) VALUES (1)");
  Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId) VALUES (1)");
  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, HierarchyId, UnitsId, ProjectId) VALUES (1, 1, 1, 1)");
  Run("INSERT INTO " + Name(zelt::kItems) + " (ItemId, ExportId) VALUES (5, 1)");
  Run("INSERT INTO " + Name(zelt::kHotlist) + " (ItemId, ProjectId) VALUES (5, 1)");
  Run("INSERT INTO " + Name(zelt::kHotlist) + " (ItemId, ProjectId) VALUES (5, 1)");
  EXPECT_FALSE(
      ExecuteSql(Db(), "INSERT INTO " + Name(zelt::kItemsTemp) + " (ItemId, ProjectId) VALUES (5, 1)",
                 false) &&
      ExecuteSql(Db(), "INSERT INTO " + Name(zelt::kItemsTemp) + " (ItemId, ProjectId) VALUES (5, 1)", false))
      << "the temporary list's index is unique";
  EXPECT_TRUE(ZeltDb().Schema().DeleteAllRows(zelt::kHotlist));
  EXPECT_EQ(CountTableRows(Db(), Name(zelt::kHotlist)), 0);
  EXPECT_TRUE(ZeltDb().Schema().DropTable(zelt::kHotlist));
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kHotlist));
  // A missing table is a failure here, unlike a missing index above.
  EXPECT_FALSE(ZeltDb().Schema().DropTable(zelt::kHotlist));
  // The one message comes from the second drop. The repeated index calls and the refused insert
  // into the temporary list left none.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], Message(platform::kIdsExportRolledBack, {Name(zelt::kHotlist)}));
}

TEST_P(ZeltDbTest, NumericOutputTableUnderTheUsersName) {
  document_.levelLabels = {"Region", "Product"};
  document_.design.historyWidth = 10;
  document_.design.histPlusForecastWidth = 10;
  document_.design.dateLabel = true;
  document_.design.dateWidth = -1;
  ZeltDb().SetLevelCount(2);
  // This table takes the name the user chose instead of a fixed one, so the same name has to be
  // passed again to verify it.
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kNumericOutput, "Output_Plan", true));
  EXPECT_TRUE(ZeltDb().Schema().VerifyTable(zelt::kNumericOutput, true, "Output_Plan"));
  Run("INSERT INTO " + zelt::ZeltSqlName("Output_Plan", kind_) +
      " (ItemId0, FC_Year, FC_Period, Date_Label, Hist_FC_Value, Hist_Value) VALUES ('North', 2024, 1, "
      "'Jan', 1, 2)");
  // A table name cannot be a bound parameter and becomes part of the statement text, so a name
  // that is no plain identifier is refused. The single message also shows that creating and
  // verifying the valid name reported nothing.
  EXPECT_FALSE(ZeltDb().Schema().CreateTable(zelt::kNumericOutput, "x; DROP TABLE y", true));
  EXPECT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_FALSE(ZeltDb().Schema().VerifyTable(zelt::kNumericOutput, false, "Missing_Output"));
}

TEST_P(ZeltDbTest, CharValuesComeBackTrimmed) {
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kUnits, {}, true));
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kFilters, {}, true));
  // Units and filters already exist at this point, so this run only verifies them and creates the
  // rest.
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(1));
  Run("INSERT INTO " + Name(zelt::kProjects) + " (ProjectId) VALUES (1)");
  Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId) VALUES (1)");
  Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId) VALUES (1)");
  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, HierarchyId, UnitsId, ProjectId, Last_User) VALUES (1, 1, "
      "1, 1, 'ann')");
  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT Last_User FROM " + Name(zelt::kExport), true));
  ASSERT_EQ(query.RowCount(), 1u);
  // PostgreSQL pads a CHAR value with blanks to the declared width, while SQLite returns it as
  // stored. GetCharText removes the padding, so callers get the same three letters on both.
  EXPECT_EQ(CZeltDb::GetCharText(query, 0, 0), "ann");
}

TEST_P(ZeltDbTest, BorrowedConnectionOutlivesTheObject) {
  {
    CZeltDb borrowed(&document_, &Db());
    EXPECT_FALSE(borrowed.OwnsConnection());
    EXPECT_EQ(borrowed.GetDbmsKind(), DbmsKind::Other) << "unknown until read";
    // RefreshLevelCount reads the kind of database itself when it is still unknown, so no separate
    // ReadDbmsInfo call is needed before it.
    borrowed.RefreshLevelCount();
    EXPECT_EQ(borrowed.GetDbmsKind(), kind_);
  }
  EXPECT_TRUE(Db().IsOpen());
  // A statement that really runs shows that the connection is usable, not merely marked as open.
  Run("CREATE TABLE still_open (a INTEGER)");
}

TEST_P(ZeltDbTest, OwnedConnectionClosesWithTheObject) {
  Run("CREATE TABLE owned_rows (a INTEGER)");
  {
    // Without a connection argument the object makes its own, which starts closed. Until it is
    // opened, looking for a table answers false and reading the database kind leaves it at Other,
    // so the kind is read again after opening.
    CZeltDb owned(&document_);
    EXPECT_TRUE(owned.OwnsConnection());
    EXPECT_FALSE(owned.Connection().IsOpen());
    EXPECT_FALSE(owned.Schema().TableExists(zelt::kItems));
    owned.ReadDbmsInfo();
    EXPECT_EQ(owned.GetDbmsKind(), DbmsKind::Other);
    OpenDatabaseConnection(owned.Connection(), connectString_);
    ASSERT_TRUE(owned.Connection().IsOpen());
    owned.ReadDbmsInfo();
    EXPECT_EQ(owned.GetDbmsKind(), kind_);
    // The transaction is deliberately still open when the scope ends, so closing the connection
    // has to discard it. A commit would leave a row behind, and a lock still held could block the
    // insert that follows.
    ASSERT_TRUE(owned.BeginTransaction("Uncommitted"));
    EXPECT_TRUE(owned.ExecuteSql("INSERT INTO owned_rows (a) VALUES (1)", true));
  }
  // Closed: its uncommitted row is gone and the table is free to write.
  EXPECT_EQ(CountTableRows(Db(), "owned_rows"), 0);
  Run("INSERT INTO owned_rows (a) VALUES (2)");
  CZeltDb never(&document_);
  EXPECT_FALSE(never.Connection().IsOpen()) << "destroyed unopened";
}

TEST_P(ZeltDbTest, LevelCountFromTheDocumentOrItsDatabase) {
  document_.itemCount = 4;
  document_.maxDepth = 2;
  ZeltDb().InitLevelCount();
  // With items present the count is the deepest level plus one: depth 2 gives the levels 0, 1 and
  // 2.
  EXPECT_EQ(ZeltDb().LevelCount(), 3);
  document_.itemCount = 0;
  document_.ownDatabaseOpen = true;
  document_.ownDatabaseLevels = 5;
  ZeltDb().InitLevelCount();
  // With no items the depth of 2 is ignored and the count comes from the document's own open
  // database. Once that is closed too, the result is 0.
  EXPECT_EQ(ZeltDb().LevelCount(), 5);
  document_.ownDatabaseOpen = false;
  ZeltDb().InitLevelCount();
  EXPECT_EQ(ZeltDb().LevelCount(), 0);
  ZeltDb().SetLevelCount(7);
  ZeltDb().RefreshLevelCount();
  // LevelCount returns the value the object holds, which a refresh replaces only when there is an
  // items table to read. GetLevelCount asks the database and so gives 0 here.
  EXPECT_EQ(ZeltDb().LevelCount(), 7) << "no items table: unchanged";
  EXPECT_EQ(ZeltDb().GetLevelCount(), 0);
}

TEST_P(ZeltDbTest, OverridesTableIsTriedOncePerObject) {
  // On a fresh database PostgreSQL refuses the table (its referenced tables are missing);
  // SQLite creates it. Either way the second call does not touch the database.
  const bool first = ZeltDb().Schema().EnsureOverridesTable();
  EXPECT_EQ(first, IsSQLite());
  if (first) Run("DROP TABLE " + Name(zelt::kOverrides));
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(0));
  // CreateAllTables has just made the overrides table as well. It is dropped again so that the
  // next call would visibly recreate it if it touched the database.
  Run("DROP TABLE " + Name(zelt::kOverrides));
  // The remembered answer comes back even though the situation has changed: true on SQLite, where
  // the table is now gone, and false on PostgreSQL, where the referenced tables now exist.
  EXPECT_EQ(ZeltDb().Schema().EnsureOverridesTable(), first);
  EXPECT_FALSE(ZeltDb().Schema().TableExists(zelt::kOverrides));
  CZeltDb fresh(&document_, &Db());
  // A new object has no remembered answer and tries for itself. It succeeds on both systems
  // because the referenced tables are there by now.
  EXPECT_TRUE(fresh.Schema().EnsureOverridesTable());
  EXPECT_TRUE(fresh.Schema().TableExists(zelt::kOverrides));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltDbTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
