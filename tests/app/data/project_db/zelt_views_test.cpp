// The reporting views on SQLite and PostgreSQL: every view is created and answers over a
// seeded database of two projects; the history, forecast and override views give the rows
// worked out by hand below; replacing versus keeping; the debug-only and time-fence views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_view_sql.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

namespace views = zelt_views;

struct ViewsDocument : FakeZeltDbDocument {
  int fence = 0;
  bool diagnostic = false;
  int state = 2;
  int DefaultTimeFence() const override { return fence; }
  bool DiagnosticMode() const override { return diagnostic; }
  int DocumentState() const override { return state; }
};

// Every view CreateAllViews makes, and the override history views of the upgrade.
const std::vector<int> kAllViews = {38, 39,  41,  44,  45,  46,  47,  48,  42,  43,  49,  54,  55, 57, 58,
                                    59, 60,  61,  62,  101, 63,  64,  65,  66,  67,  70,  71,  72, 75, 76,
                                    51, 104, 105, 113, 119, 73,  74,  50,  52,  53,  86,  87,  88, 89, 96,
                                    91, 97,  100, 109, 110, 114, 115, 132, 117, 121, 125, 127, 129};

class ZeltViewsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
  }

  bool ViewExists(int viewId, int level = 0) {
    return TableExists(Db(), ZeltDb().SqlTableName(viewId, level));
  }

  // The rows of a query as text, one string per row with the cells joined by "|"; numbers
  // are written as whole numbers when they are whole.
  std::vector<std::string> Rows(const std::string& sql) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(sql, false)) << sql;
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < query.RowCount(); ++r) {
      std::string row;
      for (std::size_t c = 0; c < query.ColumnCount(); ++c) {
        if (c > 0) row += "|";
        row += Cell(query, r, c);
      }
      rows.push_back(row);
    }
    return rows;
  }
  static std::string Cell(const SqlQuery& query, std::size_t r, std::size_t c) {
    std::string text = CZeltDb::GetCharText(query, r, c);
    const std::size_t point = text.find('.');
    if (point != std::string::npos && text.find_first_not_of('0', point + 1) == std::string::npos) {
      text.erase(point);
    }
    return text;
  }

  // Periods per year 12 for the seeded items, one item with 52 and one with 0; date texts;
  // forecasts of two origins of project A and one of project B; committed overrides.
  void SeedViewData() {
    Run("UPDATE " + Name(zelt::kItems) + " SET Ppy = 12");
    Run("INSERT INTO " + Name(zelt::kItems) +
        " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active, Ppy) VALUES "
        "(23, 2, 'South', 'Gadget', 'Weekly', 0, 'Y', 52)");
    Run("INSERT INTO " + Name(zelt::kItems) +
        " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active, Ppy) VALUES "
        "(24, 2, 'South', 'Zero', 'No calendar', 0, 'Y', 0)");
    Run("INSERT INTO " + Name(zelt::kHistory) +
        " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (23, 2, "
        "105300, 7)");
    Run("INSERT INTO " + Name(zelt::kHistory) +
        " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (24, 2, "
        "24119, 1)");
    Run("INSERT INTO " + Name(zelt::kHistory) +
        " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (11, 1, "
        "24312, 9)");
    const char* dates[][2] = {{"24119", "Nov 2009"},
                              {"24120", "Dec 2009"},
                              {"24121", "Jan 2010"},
                              {"24122", "Feb 2010"},
                              {"24123", "Mar 2010"}};
    for (const auto& date : dates) {
      Run("INSERT INTO " + Name(zelt::kDates) + " (Abs_Period, Description) VALUES (" + date[0] + ", '" +
          date[1] + "')");
    }
    // Export 3: project A's later origin.
    Run("INSERT INTO " + Name(zelt::kExport) +
        " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) VALUES "
        "(3, 'Later', 1, 1, 1, 24121, 'planner')");
    // (forecast id, item, export), then (forecast id, period, adjusted value).
    for (const char* stats : {"1, 11, 1", "2, 11, 3", "3, 21, 2"}) {
      Run("INSERT INTO " + Name(zelt::kStats) + " (ForecastId, ItemId, ExportId) VALUES (" + stats + ")");
    }
    for (const char* values :
         {"1, 24121, 10", "1, 24122, 11", "2, 24122, 20", "2, 24123, 21", "3, 24121, 30"}) {
      Run("INSERT INTO " + Name(zelt::kForecasts) + " (ForecastId, Abs_Period, FC_Adjusted) VALUES (" +
          values + ")");
    }
    // Roadmap steps of exports 1, 2 and 3 with one override each.
    for (const char* step : {"1, 1", "2, 2", "3, 3"}) {
      Run("INSERT INTO " + Name(zelt::kRoadmap) + " (Step_Id, ExportId, Step_Type) VALUES (" +
          std::string(step) + ", 0)");
    }
    for (const char* row : {"11, 1, 24122, 11, 15", "21, 2, 24121, 30, 33", "11, 3, 24123, 21, 22"}) {
      Run("INSERT INTO " + Name(zelt::kOverrides) +
          " (ItemId, Step_Id, Abs_Period, Override_Base, Override_Value, Override_Row, Override_Status, "
          "Override_User) VALUES (" +
          std::string(row) + ", 1, 1, 'planner')");
    }
    Run("INSERT INTO " + Name(zelt::kRowLabels) +
        " (ExportId, Override_Row, Custom_Label, Description) VALUES "
        "(1, 1, 0, 'Promotion')");
  }

  ViewsDocument doc_;
};

TEST_P(ZeltViewsTest, EveryViewIsCreatedAndAnswers) {
  SeedViewData();
  doc_.fence = 1;
  doc_.diagnostic = true;
  EXPECT_TRUE(ZeltDb().Schema().CreateAllViews(false)) << ::testing::PrintToString(Messages());
  // The override history views of every level and their union (created by the upgrade).
  EXPECT_TRUE(ZeltDb().Schema().CreateView(views::kOverrideHist, false))
      << ::testing::PrintToString(Messages());
  for (int level = 0; level < kLevels; ++level) {
    EXPECT_TRUE(ViewExists(views::kHistRollupTo, level));
    EXPECT_TRUE(ViewExists(views::kOverrideHistLevel, level));
  }
  std::vector<int> all = kAllViews;
  all.push_back(views::kOverrideHist);
  for (const int viewId : all) {
    EXPECT_TRUE(ViewExists(viewId)) << ZeltDb().SqlTableName(viewId);
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT * FROM " + ZeltDb().SqlTableName(viewId), false))
        << ZeltDb().SqlTableName(viewId);
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltViewsTest, HistoryForecastAndOverrideViewsGiveTheHandWorkedRows) {
  SeedViewData();
  doc_.fence = 1;
  ASSERT_TRUE(ZeltDb().Schema().CreateAllViews(false)) << ::testing::PrintToString(Messages());
  // Year and period: (abs - 1) / ppy rounded down, and abs - ppy * year. 24119 with 12 per
  // year is November 2009; 24312 is period 12 of 2025; 105300 with 52 is week 52 of 2024;
  // periods per year 0 gives no year rather than a failed query.
  EXPECT_EQ(Rows("SELECT ItemId, ItemId0, ItemId1, Abs_Period, Hist_Year, Hist_Period, Hist_Value FROM " +
                 ZeltDb().SqlTableName(views::kHistory) + " ORDER BY ItemId, Abs_Period"),
            (std::vector<std::string>{"10|North||24119|2009|11|5.5", "11|North|Widget|24119|2009|11|5.5",
                                      "11|North|Widget|24312|2025|12|9", "20|North||24119|2009|11|5.5",
                                      "21|North|Widget|24119|2009|11|5.5", "23|South|Gadget|105300|2024|52|7",
                                      "24|South|Zero|24119|||1"}));
  // Lead time is the forecast period less the origin; origin 24120 is period 12 of 2009.
  EXPECT_EQ(
      Rows("SELECT ItemId1, FC_Year, FC_Period, Forecast_Date, Origin_Year, Origin_Period, Origin, "
           "Lead_Time, FC_Value FROM " +
           ZeltDb().SqlTableName(views::kForecasts) + " ORDER BY FC_Value"),
      (std::vector<std::string>{
          "Widget|2010|1|Jan 2010|2009|12|Dec 2009|1|10", "Widget|2010|2|Feb 2010|2009|12|Dec 2009|2|11",
          "Widget|2010|2|Feb 2010|2010|1|Jan 2010|1|20", "Widget|2010|3|Mar 2010|2010|1|Jan 2010|2|21",
          "Widget|2010|1|Jan 2010|2009|12|Dec 2009|1|30"}));
  // Time fence 1: the latest origin (24121) beyond lead 1, the origin before it at lead 1.
  EXPECT_EQ(Rows("SELECT FC_Value FROM " + ZeltDb().SqlTableName(views::kForecastsTimeFence) +
                 " ORDER BY FC_Value"),
            (std::vector<std::string>{"10", "21", "30"}));
  EXPECT_EQ(
      Rows("SELECT Origin, ItemId0, ItemId1, Override_Date, Override_Base, Override_Value, Override_Row, "
           "Override_User FROM " +
           ZeltDb().SqlTableName(views::kOverrides) + " ORDER BY Override_Value"),
      (std::vector<std::string>{"Dec 2009|North|Widget|Feb 2010|11|15|1|planner",
                                "Jan 2010|North|Widget|Mar 2010|21|22|1|planner",
                                "Dec 2009|North|Widget|Jan 2010|30|33|1|planner"}));
  // Only the latest origin's overrides, year and period as integers.
  EXPECT_EQ(Rows("SELECT ItemId0, ItemId1, FC_Year, FC_Period, Override_Row FROM " +
                 ZeltDb().SqlTableName(views::kOverridesOdbc)),
            (std::vector<std::string>{"North|Widget|2010|3|1"}));
  EXPECT_EQ(Rows("SELECT Step_Id, FC_Year, FC_Period, Project_Title, Units FROM " +
                 ZeltDb().SqlTableName(views::kOverridesState) + " ORDER BY Step_Id"),
            (std::vector<std::string>{"1|2010|2|Shared keys|Base", "2|2010|1|Shared keys|Base",
                                      "3|2010|3|Shared keys|Base"}));
  // The active end items' history in the layout of an input table.
  EXPECT_EQ(Rows("SELECT ItemId0, ItemId1, Hist_Year, Hist_Period, Hist_Value FROM " +
                 ZeltDb().SqlTableName(views::kInput) + " ORDER BY ItemId1"),
            (std::vector<std::string>{"South|Gadget|2024|52|7", "South|Zero|||1"}));
  EXPECT_EQ(Rows("SELECT Max_Abs_Period_Orig FROM " + ZeltDb().SqlTableName(views::kOrigin)),
            (std::vector<std::string>{"24121"}));
}

TEST_P(ZeltViewsTest, KeepingLeavesAViewAloneAndReplacingRebuildsItsDependents) {
  SeedViewData();
  ASSERT_TRUE(ZeltDb().Schema().CreateAllViews(false));
  const std::string origin = ZeltDb().SqlTableName(views::kOrigin);
  const std::string odbc = ZeltDb().SqlTableName(views::kOverridesOdbc);
  // A hand-made definition in place of the origin view (its dependent dropped first).
  Run("DROP VIEW " + odbc);
  Run("DROP VIEW " + origin);
  Run("CREATE VIEW " + origin + " AS SELECT 24120 AS Max_Abs_Period_Orig");
  ASSERT_TRUE(ZeltDb().Schema().CreateView(views::kOverridesOdbc, false));
  EXPECT_TRUE(ZeltDb().Schema().CreateView(views::kOrigin, false));
  EXPECT_EQ(Rows("SELECT Max_Abs_Period_Orig FROM " + origin), (std::vector<std::string>{"24120"}));
  EXPECT_TRUE(ZeltDb().StepText().empty());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM " + odbc), (std::vector<std::string>{"2"}));
  // Replacing drops and re-creates the view that selects from it, on the new definition.
  EXPECT_TRUE(ZeltDb().Schema().CreateView(views::kOrigin, true)) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Rows("SELECT Max_Abs_Period_Orig FROM " + origin), (std::vector<std::string>{"24121"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM " + odbc), (std::vector<std::string>{"1"}));
  // The same for the calculated-row formulae and the per-level history roll-up.
  ASSERT_TRUE(ZeltDb().Schema().CreateView(views::kOverrideHist, false));
  EXPECT_TRUE(ZeltDb().Schema().CreateView(views::kCalcGlobFormulaeBase, true));
  EXPECT_TRUE(ViewExists(views::kCalcGlobFormulae));
  EXPECT_TRUE(ZeltDb().Schema().CreateView(views::kHistRollupTo, true, 1))
      << ::testing::PrintToString(Messages());
  EXPECT_TRUE(ViewExists(views::kOverrideHistLevel, 1));
  EXPECT_TRUE(ViewExists(views::kOverrideHist));
  // Replacing everything twice keeps every view.
  EXPECT_TRUE(ZeltDb().Schema().CreateAllViews(true)) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(ZeltDb().Schema().CreateAllViews(true)) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(ViewExists(views::kOverridesOdbc));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_P(ZeltViewsTest, DebugOnlyAndTimeFenceViewsFollowTheirSettings) {
  const std::vector<int> debugOnly = {views::kItemsDupes, views::kStatsRollup, views::kOutput,
                                      views::kProjectItems};
  ASSERT_TRUE(ZeltDb().Schema().CreateAllViews(false));
  for (const int viewId : debugOnly) EXPECT_FALSE(ViewExists(viewId)) << viewId;
  EXPECT_FALSE(ViewExists(views::kForecastsTimeFence)) << "time fence 0";
  EXPECT_TRUE(ViewExists(views::kItemsDupeCount));
  doc_.diagnostic = true;
  doc_.fence = 2;
  ASSERT_TRUE(ZeltDb().Schema().CreateAllViews(false));
  for (const int viewId : debugOnly) EXPECT_TRUE(ViewExists(viewId)) << viewId;
  EXPECT_TRUE(ViewExists(views::kForecastsTimeFence));
  // With the fence back at 0 an existing time-fence view is not touched, even on replace.
  doc_.fence = 0;
  ASSERT_TRUE(ZeltDb().Schema().CreateAllViews(true));
  EXPECT_TRUE(ViewExists(views::kForecastsTimeFence));
}

TEST_P(ZeltViewsTest, AFailingViewIsRolledBackAndReported) {
  // A table holds the view's name: the drop fails quietly, the CREATE fails and is reported,
  // and the rollback names the view.
  const std::string name = ZeltDb().SqlTableName(views::kOutliers);
  Run("CREATE TABLE " + name + " (Other INTEGER)");
  EXPECT_TRUE(ZeltDb().Schema().CreateView(views::kOutliers, false)) << "kept: nothing is run";
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(ZeltDb().Schema().CreateView(views::kOutliers, true));
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), Message(32848, {name}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  // The other views are still made, and the whole is reported as failed.
  EXPECT_FALSE(ZeltDb().Schema().CreateAllViews(true));
  EXPECT_TRUE(ViewExists(views::kOverrides83));
  EXPECT_TRUE(ViewExists(views::kOrigin));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltViewsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
