// The references of the value tables the exports fill in bulk (history, outliers, integer
// forecasts, statistics, forecasts) on SQLite (foreign keys enforced) and PostgreSQL, where
// they are checked once per statement instead of by FOREIGN KEY constraints: a statement of
// many rows with one bad reference is refused whole, a referenced row can be neither removed
// nor renumbered, a moved row is checked, and on PostgreSQL an insert holds the rows it
// refers to until it commits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ZeltValueReferencesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjects();
    if (HasFatalFailure()) {
      for (auto& m : Messages()) std::cerr << "MSG " << m << "\n";
      return;
    }
    // A statistics row (forecast 5) of item 11 with two forecast values.
    Run("INSERT INTO " + Name(zelt::kStats) + " (ItemId, ExportId, ForecastId) VALUES (11, 1, 5)");
    for (const int period : {24120, 24121})
      Run("INSERT INTO " + Name(zelt::kForecasts) + " (ForecastId, Abs_Period) VALUES (5, ?)",
          {std::int64_t{period}});
  }

  // The statement, or the driver's message when the database refuses it.
  std::string Refusal(const std::string& sql) {
    try {
      Db().Execute(sql);
      return {};
    } catch (const platform::OdbcError& error) {
      return error.what();
    }
  }

  // One INSERT of `rows` value rows of item 11 under export 1 (of statistics row 5 for the
  // forecasts), at periods (statistics ids) from `firstKey` on; the row at `badRow` refers to the
  // given item (statistics row) and export instead.
  std::string ManyRows(int tableId, int rows, int badRow, int item, int exportId, int firstKey = 30000) {
    const bool forecasts = tableId == zelt::kForecasts;
    std::string sql = "INSERT INTO " + Name(tableId) +
                      (forecasts                 ? " (ForecastId, Abs_Period) VALUES "
                       : tableId == zelt::kStats ? " (ItemId, ExportId, ForecastId) VALUES "
                                                 : " (ItemId, ExportId, Abs_Period) VALUES ");
    for (int row = 0; row < rows; ++row) {
      const bool bad = row == badRow;
      const std::string key = std::to_string(firstKey + row);
      if (row > 0) sql += ", ";
      sql += forecasts ? "(" + std::to_string(bad ? item : 5) + ", " + key + ")"
                       : "(" + std::to_string(bad ? item : 11) + ", " + std::to_string(bad ? exportId : 1) +
                             ", " + key + ")";
    }
    return sql;
  }
};

TEST_P(ZeltValueReferencesTest, AStatementOfManyRowsWithOneBadReferenceIsRefusedWhole) {
  struct Case {
    int table;
    int item; // the bad row's item (for the forecasts, its statistics row)
    int exportId;
    std::string constraint;
  };
  const std::vector<Case> cases = {
      {zelt::kHistory, 99, 1, "fk_zelt_history_itemid"},
      {zelt::kHistory, 11, 9, "fk_zelt_history_exportid"},
      {zelt::kOutliers, 99, 1, "fk_zelt_outliers_itemid"},
      {zelt::kIntForecasts, 11, 9, "fk_zelt_int_forecasts_exportid"},
      {zelt::kStats, 99, 1, "fk_zelt_stats_itemid"},
      {zelt::kForecasts, 6, 1, "fk_zelt_forecasts_forecastid"},
  };
  int firstKey = 30000;
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.table) + " " + c.constraint);
    firstKey += 1000;
    const int before = Count(c.table);
    const std::string refusal = Refusal(ManyRows(c.table, 500, 317, c.item, c.exportId, firstKey));
    EXPECT_FALSE(refusal.empty());
    if (!IsSQLite()) {
      EXPECT_NE(refusal.find("violates foreign key constraint \"" + c.constraint + "\""), std::string::npos)
          << refusal;
    }
    EXPECT_EQ(Count(c.table), before) << "no row of the refused statement is kept";
    EXPECT_EQ(Refusal(ManyRows(c.table, 500, -1, 0, 0, firstKey)), "");
    EXPECT_EQ(Count(c.table), before + 500);
  }
  if (!IsSQLite()) {
    // The refusals above came from the statement checks: these tables have no row-by-row
    // constraint, while the other tables keep theirs.
    EXPECT_EQ(QueryIntValue(Db(),
                            "SELECT COUNT(*) FROM pg_constraint WHERE contype = 'f' AND conrelid IN "
                            "('zelt_history'::regclass, 'zelt_outliers'::regclass, "
                            "'zelt_int_forecasts'::regclass, 'zelt_stats'::regclass, "
                            "'zelt_forecasts'::regclass)"),
              0);
    EXPECT_EQ(QueryIntValue(Db(),
                            "SELECT COUNT(*) FROM pg_constraint WHERE contype = 'f' AND conrelid = "
                            "'zelt_modifiers'::regclass"),
              1);
  }
}

TEST_P(ZeltValueReferencesTest, AReferencedRowCanBeNeitherRemovedNorRenumbered) {
  const std::string stats = Name(zelt::kStats);
  const std::string forecasts = Name(zelt::kForecasts);
  EXPECT_NE(Refusal("DELETE FROM " + stats + " WHERE ForecastId = 5"), "");
  EXPECT_NE(Refusal("UPDATE " + stats + " SET ForecastId = 6 WHERE ForecastId = 5"), "");
  EXPECT_EQ(Count(zelt::kStats, "ForecastId = 5"), 1);
  // A change that keeps the key is allowed, and so is the removal once nothing refers to it.
  EXPECT_EQ(Refusal("UPDATE " + stats + " SET FC_N = 3 WHERE ForecastId = 5"), "");
  EXPECT_EQ(Refusal("DELETE FROM " + forecasts + " WHERE ForecastId = 5"), "");
  EXPECT_EQ(Refusal("UPDATE " + stats + " SET ForecastId = 6 WHERE ForecastId = 5"), "");
  EXPECT_EQ(Refusal("DELETE FROM " + stats + " WHERE ForecastId = 6"), "");

  // An item that only history rows refer to.
  const std::string items = Name(zelt::kItems);
  const std::string history = Name(zelt::kHistory);
  Run("INSERT INTO " + items +
      " (ItemId, ExportId, ItemId0, ItemId1, ItemType, Active) VALUES "
      "(12, 1, 'North', 'Gadget', 1, 'Y')");
  Run("INSERT INTO " + history + " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (12, 1, 24119, 1.5)");
  const std::string refusal = Refusal("DELETE FROM " + items + " WHERE ItemId = 12");
  EXPECT_NE(refusal, "");
  if (!IsSQLite()) {
    EXPECT_NE(refusal.find("\"fk_zelt_history_itemid\" on table \"zelt_history\""), std::string::npos)
        << refusal;
  }
  EXPECT_EQ(Refusal("DELETE FROM " + history + " WHERE ItemId = 12"), "");
  EXPECT_EQ(Refusal("DELETE FROM " + items + " WHERE ItemId = 12"), "");

  if (IsSQLite()) return;
  // Emptying a referenced table is refused while a value table refers to it, and allowed
  // once none does.
  Run("INSERT INTO " + stats + " (ItemId, ExportId, ForecastId) VALUES (11, 1, 7)");
  Run("INSERT INTO " + forecasts + " (ForecastId, Abs_Period) VALUES (7, 24120)");
  EXPECT_NE(Refusal("TRUNCATE " + stats), "");
  EXPECT_EQ(Count(zelt::kStats), 1);
  EXPECT_EQ(Refusal("DELETE FROM " + forecasts), "");
  EXPECT_EQ(Refusal("TRUNCATE " + stats), "");
  EXPECT_EQ(Count(zelt::kStats), 0);
}

TEST_P(ZeltValueReferencesTest, ARowMovedToOtherKeysIsChecked) {
  const std::string history = Name(zelt::kHistory);
  EXPECT_NE(Refusal("UPDATE " + history + " SET ItemId = 99 WHERE ItemId = 11"), "");
  EXPECT_NE(Refusal("UPDATE " + history + " SET ExportId = 9 WHERE ItemId = 11"), "");
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = 11 AND ExportId = 1"), 1);
  EXPECT_EQ(Refusal("UPDATE " + history + " SET Hist_Value = 7.5 WHERE ItemId = 11"), "");
  EXPECT_EQ(Refusal("UPDATE " + history + " SET ItemId = 20 WHERE ItemId = 11"), "");
  EXPECT_EQ(Count(zelt::kHistory, "ItemId = 20 AND ExportId = 1 AND Hist_Value = 7.5"), 1);
}

TEST_P(ZeltValueReferencesTest, AnInsertHoldsTheRowsItRefersToUntilItCommits) {
  if (IsSQLite()) GTEST_SKIP() << "SQLite has one writer: a second connection cannot delete meanwhile";
  const std::string items = Name(zelt::kItems);
  Run("INSERT INTO " + items +
      " (ItemId, ExportId, ItemId0, ItemId1, ItemType, Active) VALUES "
      "(12, 1, 'North', 'Gadget', 1, 'Y')");
  platform::OdbcConnection other;
  OpenDatabaseConnection(other, connectString_);
  ASSERT_TRUE(other.IsOpen());
  Db().BeginTransaction();
  EXPECT_EQ(Refusal("INSERT INTO " + Name(zelt::kHistory) +
                    " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (12, 1, 24119, 1.5)"),
            "");
  // Without the hold, this delete would see no history of item 12 and leave the rows
  // committed below without their item.
  other.Execute("SET lock_timeout = '300ms'");
  EXPECT_THROW(other.Execute("DELETE FROM " + items + " WHERE ItemId = 12"), platform::OdbcError);
  Db().Commit();
  EXPECT_THROW(other.Execute("DELETE FROM " + items + " WHERE ItemId = 12"), platform::OdbcError);
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 12"), 1);
}

TEST_P(ZeltValueReferencesTest, AValueTableDroppedAndCreatedAgainChecksAsBefore) {
  if (IsSQLite()) GTEST_SKIP() << "the triggers are PostgreSQL's";
  Run("DROP TABLE " + Name(zelt::kOutliers));
  // The items' triggers for the dropped table let a delete through.
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, ItemId1, ItemType, Active) VALUES "
      "(12, 1, 'North', 'Gadget', 1, 'Y')");
  EXPECT_EQ(Refusal("DELETE FROM " + Name(zelt::kItems) + " WHERE ItemId = 12"), "");
  ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kOutliers, {}, true));
  EXPECT_NE(Refusal(ManyRows(zelt::kOutliers, 3, 1, 99, 1)), "");
  EXPECT_EQ(Refusal(ManyRows(zelt::kOutliers, 3, -1, 0, 0)), "");
  EXPECT_NE(Refusal("DELETE FROM " + Name(zelt::kItems) + " WHERE ItemId = 11"), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltValueReferencesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
