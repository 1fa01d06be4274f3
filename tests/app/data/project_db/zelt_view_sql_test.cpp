// Statements of the reporting views: level runs, the integer function and the casts of each
// database system, the time-fence chain and the per-level override history views. The
// expected texts are written out by hand.
#include "app/data/project_db/schema/zelt_view_sql.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

namespace views = zelt_views;

// The document stands in for the project settings. The time-fence test changes fence between two
// builds on one database object and expects new text, so the value has to be read at each build
// and not kept from construction.
struct TimeFenceDocument : FakeZeltDbDocument {
  int fence = 0;
  int DefaultTimeFence() const override { return fence; }
};

// An object without a connection: database system 0 (other).
class ViewSqlTest : public ::testing::Test {
 protected:
  // Sets the level count before each build, because the count stays in db_ and would otherwise
  // carry over from the previous statement. Levels count from 0: with three levels, level 1 is the
  // run ItemId0, ItemId1.
  std::string Sql(int viewId, int levels, int level = 0) {
    db_.SetLevelCount(levels);
    return db_.Schema().BuildViewSql(viewId, level);
  }
  // Must stay declared before db_, which takes its address: members are constructed in declaration
  // order and destroyed in reverse, so the document outlives the object pointing to it.
  TimeFenceDocument document_;
  CZeltDb db_{&document_};
};

// The 1 taken off before dividing keeps the last period in its own year: 24120 with 12 periods per
// year gives 24119 / 12, floored to 2009, and period 24120 - 12 * 2009 = 12. NULLIF turns a zero
// divisor into NULL, so year and period become NULL instead of the query failing.
TEST_F(ViewSqlTest, HistoryOfThreeLevelsUsesFloorAndGuardsAZeroPeriodsPerYear) {
  // The expected texts hold for this system only; names, integer function and casts change with
  // the kind, so a different kind stops the test here.
  ASSERT_EQ(db_.GetDbmsKind(), DbmsKind::Other);
  EXPECT_EQ(
      Sql(views::kHistory, 3),
      "CREATE VIEW ZELT_View_History AS SELECT i.ItemId, i.ItemId0, i.ItemId1, i.ItemId2, h.Abs_Period, "
      "FLOOR((h.Abs_Period - 1) / NULLIF(i.Ppy, 0)) AS Hist_Year, "
      "FLOOR(h.Abs_Period - i.Ppy * FLOOR((h.Abs_Period - 1) / NULLIF(i.Ppy, 0))) AS Hist_Period, "
      "h.Hist_Value FROM ZELT_History h, ZELT_Items i WHERE i.ItemId = h.ItemId");
  EXPECT_EQ(
      Sql(views::kOrigin, 3),
      "CREATE VIEW ZELT_View_Origin AS SELECT MAX(Abs_Period_Orig) AS Max_Abs_Period_Orig FROM ZELT_Export");
}

TEST_F(ViewSqlTest, LevelRunsFollowTheLevelCount) {
  struct Case {
    int viewId;
    int levels;
    std::string tail; // the end of the statement
  };
  // One and three levels show that a run grows with the count and closes cleanly: a stray comma or
  // AND after the last key would change the tail. Spaces count too, as the comparison is exact.
  const Case cases[] = {
      {views::kStats, 1, "ORDER BY e.Abs_Period_Orig DESC , i.ItemId0 "},
      {views::kStats, 3, "ORDER BY e.Abs_Period_Orig DESC , i.ItemId0 , i.ItemId1 , i.ItemId2 "},
      {views::kItems, 1, "WHERE i.ExportId = e.ExportId ORDER BY i.ItemId0 "},
      {views::kItemComments, 3, "ORDER BY i.ItemId0 , i.ItemId1 , i.ItemId2 , e.Last_Updated"},
      {views::kItemsDupes, 3,
       "WHERE i.ExportId = e.ExportId AND i.ItemId0 = v.ItemId0 AND i.ItemId1 = v.ItemId1 AND "
       "i.ItemId2 = v.ItemId2 "},
  };
  for (const Case& c : cases) {
    const std::string sql = Sql(c.viewId, c.levels);
    // Guards the subtraction below: sizes are unsigned, so a statement shorter than the tail, such
    // as an empty one, would wrap to a huge position and make substr throw.
    ASSERT_GE(sql.size(), c.tail.size()) << c.viewId;
    EXPECT_EQ(sql.substr(sql.size() - c.tail.size()), c.tail) << c.viewId << " with " << c.levels;
  }
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". With
  // one level the single key is followed directly by the description, and a NULL key is written as
  // the text 'NULL'.
  EXPECT_EQ(Sql(views::kExtDataOdbc, 1)
                .rfind("CREATE VIEW ZELT_View_Ext_Data_ODBC AS SELECT "
                       "COALESCE(i.ItemId0, 'NULL') AS ItemId0, t.Description, ",
                       0),
            0u);
  // Helpers and events carry one key column whatever the level count.
  EXPECT_EQ(Sql(views::kHelpers, 3)
                .rfind("CREATE VIEW ZELT_View_Helpers AS SELECT i.HelperName AS ItemId0, "
                       "i.Description, ",
                       0),
            0u);
  // The source item's keys are named apart from the superseding item's.
  EXPECT_NE(Sql(views::kSupersessionSource, 2)
                .find("i.ItemId0, i.ItemId1, i2.ItemId0 AS Src_ItemId0, i2.ItemId1 AS Src_ItemId1, "),
            std::string::npos);
}

// A fence of n gives n + 1 terms: the latest origin with lead times above n, then each of the n
// origins before it with lead time exactly n. With fence 3 and latest origin 24121, origin 24120
// contributes period 24123 and origin 24118 period 24121.
TEST_F(ViewSqlTest, TimeFenceChainHasOneTermPerOriginBeforeTheLatest) {
  document_.fence = 3;
  const std::string three = Sql(views::kForecastsTimeFence, 3);
  const std::string tail3 =
      "AND e.Abs_Period_Orig = d2.Abs_Period AND ((e.Abs_Period_Orig = (SELECT MAX(Abs_Period_Orig) FROM "
      "ZELT_Export) AND (f.Abs_Period - e.Abs_Period_Orig) > 3) OR (e.Abs_Period_Orig = (SELECT "
      "MAX(Abs_Period_Orig) - 1 FROM ZELT_Export) AND (f.Abs_Period - e.Abs_Period_Orig) = 3) OR "
      "(e.Abs_Period_Orig = (SELECT MAX(Abs_Period_Orig) - 2 FROM ZELT_Export) AND (f.Abs_Period - "
      "e.Abs_Period_Orig) = 3) OR (e.Abs_Period_Orig = (SELECT MAX(Abs_Period_Orig) - 3 FROM ZELT_Export) "
      "AND (f.Abs_Period - e.Abs_Period_Orig) = 3) ) ";
  ASSERT_GE(three.size(), tail3.size());
  EXPECT_EQ(three.substr(three.size() - tail3.size()), tail3);
  EXPECT_EQ(three.rfind("CREATE VIEW ZELT_View_Forecasts_Time_Fence AS SELECT i.ItemId0, ", 0), 0u);
  document_.fence = 1;
  const std::string one = Sql(views::kForecastsTimeFence, 3);
  // Begins inside the latest origin's term and ends with the closing brackets, so it also proves
  // that fence 1 adds one earlier origin and no second.
  const std::string tail1 =
      "> 1) OR (e.Abs_Period_Orig = (SELECT MAX(Abs_Period_Orig) - 1 FROM ZELT_Export) "
      "AND (f.Abs_Period - e.Abs_Period_Orig) = 1) ) ";
  EXPECT_EQ(one.substr(one.size() - tail1.size()), tail1);
}

TEST_F(ViewSqlTest, OverrideHistoryPerLevelAndTheirUnion) {
  EXPECT_EQ(Sql(views::kHistRollupTo, 3, 1),
            "CREATE VIEW ZELT_View_Hist_Rollup_To_ItemId1 AS SELECT i.ItemId0, i.ItemId1, h.Abs_Period, "
            "SUM(h.Hist_Value) AS Hist_Value FROM ZELT_History h, ZELT_Items i WHERE h.ItemId = i.ItemId "
            "GROUP BY i.ItemId0, i.ItemId1, h.Abs_Period");
  // The keys down to the level are joined to the roll-up and the key below must be NULL, which
  // picks the items of exactly that level. At level 1, (North, Widget, NULL) matches, while an
  // item with a third key does not.
  EXPECT_EQ(
      Sql(views::kOverrideHistLevel, 3, 1),
      "CREATE VIEW ZELT_View_Override_Hist_ItemId1 AS SELECT d1.Description AS Origin, i.ItemId0, "
      "i.ItemId1, i.ItemId2, d2.Description AS Override_Date, o.Override_Base, o.Override_Value, "
      "h.Hist_Value, rl.Description AS Overrides_Row, o.Override_Formula, o.Override_Created, "
      "o.Override_Comment, o.Override_User FROM ZELT_Items i, ZELT_View_Hist_Rollup_To_ItemId1 h, "
      "ZELT_Overrides o, ZELT_Roadmap r, ZELT_Export e, ZELT_Dates d1, ZELT_Dates d2, ZELT_Row_Labels rl "
      "WHERE i.ItemId = o.ItemId AND o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId AND i.ItemId0 = "
      "h.ItemId0 AND i.ItemId1 = h.ItemId1 AND i.ItemId2 IS NULL AND h.Abs_Period = o.Abs_Period AND "
      "o.Abs_Period = d2.Abs_Period AND e.Abs_Period_Orig = d1.Abs_Period AND o.Override_Row = "
      "rl.Override_Row");
  // The deepest level has no IS NULL condition; one level has a single join and no union.
  EXPECT_EQ(Sql(views::kOverrideHistLevel, 3, 2).find("IS NULL"), std::string::npos);
  // Level 0 is here both the first and the deepest, so the period condition must follow the only
  // key join directly.
  const std::string single = Sql(views::kOverrideHistLevel, 1, 0);
  EXPECT_NE(single.find("r.ExportId = e.ExportId AND i.ItemId0 = h.ItemId0 AND h.Abs_Period"),
            std::string::npos);
  EXPECT_EQ(single.find("IS NULL"), std::string::npos);
  // Every branch of the union must list the same columns in the same order, so the expected texts
  // share this list.
  const std::string columns =
      "Override_Date, Override_Base, Override_Value, Hist_Value, Overrides_Row, "
      "Override_Formula, Override_Created, Override_Comment, Override_User FROM ";
  EXPECT_EQ(Sql(views::kOverrideHist, 1), "CREATE VIEW ZELT_View_Override_Hist AS SELECT Origin, ItemId0, " +
                                              columns + "ZELT_View_Override_Hist_ItemId0");
  // Both branches select all the level keys, even the one for level 0, so that their columns line
  // up. UNION also removes duplicate rows, which UNION ALL would keep.
  EXPECT_EQ(Sql(views::kOverrideHist, 2),
            "CREATE VIEW ZELT_View_Override_Hist AS SELECT Origin, ItemId0, ItemId1, " + columns +
                "ZELT_View_Override_Hist_ItemId0 UNION SELECT Origin, ItemId0, ItemId1, " + columns +
                "ZELT_View_Override_Hist_ItemId1");
}

TEST_F(ViewSqlTest, OverridesOdbcCastsOnEverySystem) {
  // The last condition keeps only the overrides of the latest origin, read from the origin view.
  // This view therefore depends on that one.
  EXPECT_EQ(Sql(views::kOverridesOdbc, 3),
            "CREATE VIEW ZELT_View_Overrides_ODBC AS SELECT i.ItemId0, i.ItemId1, i.ItemId2, "
            "CAST(FLOOR((o.Abs_Period - 1) / NULLIF(i.Ppy, 0)) AS INTEGER) AS FC_Year, "
            "CAST(FLOOR(o.Abs_Period - i.Ppy * FLOOR((o.Abs_Period - 1) / NULLIF(i.Ppy, 0))) AS INTEGER) AS "
            "FC_Period, o.Override_Row, o.Override_Formula, o.Override_Created, o.Override_Comment, "
            "o.Override_User FROM ZELT_Items i, ZELT_Overrides o, ZELT_Roadmap r, ZELT_Export e, "
            "ZELT_View_Origin x WHERE i.ItemId = o.ItemId AND o.Step_Id = r.Step_Id AND r.ExportId = "
            "e.ExportId AND e.Abs_Period_Orig = x.Max_Abs_Period_Orig");
  // Other systems keep the uncast year where SQLite alone casts it.
  EXPECT_NE(
      Sql(views::kHistoryAudit, 3).find("SELECT FLOOR((h.Abs_Period - 1) / NULLIF(i.Ppy, 0)) AS FC_Year, "),
      std::string::npos);
  EXPECT_TRUE(Sql(3, 3).empty()) << "a table id is no view";
}

// INT and FLOOR round down, but round does not: it suits SQLite because dividing two integers
// there already truncates. 24118 / 12 is 2009 before round sees it, where 2009.83 would become
// 2010.
TEST(SqlDialectViews, IntegerFunctionPerSystem) {
  EXPECT_EQ(SqlIntegerFunction(DbmsKind::Access), "INT");
  EXPECT_EQ(SqlIntegerFunction(DbmsKind::SQLite), "round");
  EXPECT_EQ(SqlIntegerFunction(DbmsKind::PostgreSql), "FLOOR");
  EXPECT_EQ(SqlIntegerFunction(DbmsKind::Other), "FLOOR");
}

// Statements as the two engines get them.
class ViewSqlOnEngineTest : public ProjectDbTest {};

// Each backend takes its own branch. SQLite's round returns a real number, hence the cast to
// INTEGER; PostgreSQL gets lower-case table and view names, while column names keep their case,
// and an uncast FLOOR.
TEST_P(ViewSqlOnEngineTest, SystemDecidesCaseFunctionAndCasts) {
  ZeltDb().SetLevelCount(3);
  if (IsSQLite()) {
    EXPECT_NE(ZeltDb()
                  .Schema()
                  .BuildViewSql(views::kHistory)
                  .find("CAST(round((h.Abs_Period - 1) / NULLIF(i.Ppy, 0)) AS INTEGER) AS Hist_Year, "),
              std::string::npos);
    const std::string audit = ZeltDb().Schema().BuildViewSql(views::kHistoryAudit);
    EXPECT_NE(audit.find("SELECT CAST(round((h.Abs_Period - 1) / NULLIF(i.Ppy, 0)) AS INTEGER) AS FC_Year, "),
              std::string::npos);
    // Grouping uses the bare expression; only the selected column carries the cast.
    EXPECT_NE(audit.find("GROUP BY round((h.Abs_Period - 1) / NULLIF(i.Ppy, 0)), "), std::string::npos);
    EXPECT_EQ(ZeltDb()
                  .Schema()
                  .BuildViewSql(views::kEventIndices)
                  .rfind("CREATE VIEW ZELT_View_Event_Indices AS SELECT CAST(round((e.Abs_Period_Orig - 1) / "
                         "NULLIF(i.Ppy, 0)) AS INTEGER) AS Origin_Year,",
                         0),
              0u);
  } else {
    EXPECT_EQ(ZeltDb().Schema().BuildViewSql(views::kOrigin),
              "CREATE VIEW zelt_view_origin AS SELECT MAX(Abs_Period_Orig) AS Max_Abs_Period_Orig FROM "
              "zelt_export");
    EXPECT_NE(ZeltDb()
                  .Schema()
                  .BuildViewSql(views::kRoadmap)
                  .find("(SELECT COUNT(*) FROM zelt_overrides o WHERE o.Step_Id = r.Step_Id)"),
              std::string::npos);
    EXPECT_NE(ZeltDb()
                  .Schema()
                  .BuildViewSql(views::kHistory)
                  .find("SELECT i.ItemId, i.ItemId0, i.ItemId1, i.ItemId2, "
                        "h.Abs_Period, FLOOR((h.Abs_Period - 1) / "
                        "NULLIF(i.Ppy, 0)) AS Hist_Year, "),
              std::string::npos);
  }
}

// Both values are needed: without one of them, its branch of the test above would never run.
INSTANTIATE_TEST_SUITE_P(Backends, ViewSqlOnEngineTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
