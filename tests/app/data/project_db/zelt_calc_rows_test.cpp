// The calculated rows' archive on SQLite (foreign keys enforced) and PostgreSQL beside a
// second project: formula definitions per type and forecast period inserted, updated and
// deleted with their values; values only where a definition exists, missing where not a
// number, delete and inserts in one transaction; item-specific entries per origin written,
// read back for an origin and for the latest one; and the renames of a stored type and of
// the row references in the pending override formulae.
#include "app/data/project_db/exports/zelt_calc_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

constexpr int kOrigin = 24120;

struct CalcDocument : KeyedItemsDocument {
  int origin = kOrigin;
  int horizon = 3;
  int ForecastOrigin() const override { return origin; }
  int ForecastHorizon() const override { return horizon; }
};

class ZeltCalcRowsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    // Both projects have a type of each name; project 1 (export 1) owns ids 5 and 6.
    for (const auto& [id, exportId, name] :
         std::vector<std::tuple<int, int, std::string>>{{5, 1, "Uplift"}, {6, 1, "Plan"}, {8, 2, "Uplift"}}) {
      Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
              " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
              "VALUES (?, ?, 1, 0, 0, 0, ?)",
          {std::int64_t{id}, std::int64_t{exportId}, name});
    }
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Export calculated row formulae", true));
  }
  ZeltCalcRows& Calc() { return ZeltDb().CalcRows(); }
  // Project 1's definitions: period -> (number, formula).
  std::map<int, std::pair<int, std::string>> Definitions(int type) {
    std::map<int, std::pair<int, std::string>> rows;
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT Abs_Period, CalcGlobDefnId, CalcGlobFormula FROM " +
                                  Name(zelt::kCalcGlobDef) + " WHERE CalcGlobId = ? ORDER BY Abs_Period",
                              false, {std::int64_t{type}}));
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      rows[query.GetInt(row, 0)] = {query.GetInt(row, 1), query.GetText(row, 2)};
    return rows;
  }
  // Definition number -> value of item 11.
  std::map<int, double> Values() {
    std::map<int, double> values;
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(
        "SELECT CalcGlobDefnId, CalcGlobValue FROM " + Name(zelt::kCalcGlobVal) + " WHERE ItemId = 11",
        false));
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      values[query.GetInt(row, 0)] = query.GetDouble(row, 1);
    return values;
  }
  CalcDocument doc_;
};

TEST_P(ZeltCalcRowsTest, DefinitionsFollowTheFormulasPerPeriodAndValuesOnlyTheDefinitions) {
  // An earlier definition of period 2 at this origin, with a value, and project 2's of its
  // own type: the first goes when the row has no formula there any more, the second stays.
  Run("INSERT INTO " + Name(zelt::kCalcGlobDef) +
      " (CalcGlobDefnId, CalcGlobId, ExportId, Abs_Period, CalcGlobFormula) VALUES (40, 5, 1, 24122, '=2')");
  Run("INSERT INTO " + Name(zelt::kCalcGlobDef) +
      " (CalcGlobDefnId, CalcGlobId, ExportId, Abs_Period, CalcGlobFormula) VALUES (50, 8, 2, 24121, '=9')");
  Run("INSERT INTO " + Name(zelt::kCalcGlobVal) +
      " (CalcGlobDefnId, ItemId, CalcGlobValue) VALUES (40, 11, 7.0)");
  Run("INSERT INTO " + Name(zelt::kCalcGlobVal) +
      " (CalcGlobDefnId, ItemId, CalcGlobValue) VALUES (50, 21, 9.0)");
  const std::string quoted = "=IF({It's}>1,\"a'b\",2)";
  doc_.calcRows = {{"Uplift", true, false, {{24121, "=1"}, {24123, quoted}, {24124, "=4"}}},
                   {"Unknown", true, false, {{24121, "=5"}}}};
  ASSERT_TRUE(Calc().ExportCalcGlobDefinitions());
  EXPECT_EQ(Definitions(5),
            (std::map<int, std::pair<int, std::string>>{{24121, {51, "=1"}}, {24123, {52, quoted}}}))
      << "periods 1 and 3 inserted after the largest number, period 2 deleted, none past the horizon";
  EXPECT_EQ(Count(zelt::kCalcGlobVal, "CalcGlobDefnId = 40"), 0) << "the deleted definition's values go";
  EXPECT_EQ(Definitions(8).size(), 1u) << "the other project's definition stays";
  EXPECT_EQ(doc_.logLines, (std::vector<std::string>{"Setting CGF 'Uplift' for 24121 as =1",
                                                     "Setting CGF 'Uplift' for 24123 as " + quoted}));

  // A second export at this origin updates the formula and keeps the number.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Export external types", true));
  doc_.calcRows[0].formulas[24121] = "=10";
  ASSERT_TRUE(Calc().ExportCalcGlobDefinitions());
  EXPECT_EQ(Definitions(5).at(24121), (std::pair<int, std::string>{51, "=10"}));
  EXPECT_EQ(
      Count(zelt::kCalcGlobDef, "CalcGlobDefnId = 51 AND ExportId = " + std::to_string(ZeltDb().ExportId())),
      1);

  // Values: only where a definition exists; a value that is no number is missing.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  doc_.archivedRowValues[{1, kCalculatedRowKind}] = {
      {0, {{24121, 5.0}, {24122, 6.0}, {24123, nan}, {24200, 1.0}}}, {1, {{24121, 8.0}}}};
  ASSERT_TRUE(Calc().WriteCalcGlobValues({1}));
  EXPECT_EQ(Values(), (std::map<int, double>{{51, 5.0}, {52, -9999.0}}));
  EXPECT_EQ(Count(zelt::kCalcGlobVal, "CalcGlobDefnId = 50"), 1) << "the other project's value stays";

  // A value that cannot be written rolls back the delete as well: the stored values stay.
  doc_.items[1].archiveItemId = 999; // no such item row
  doc_.archivedRowValues[{1, kCalculatedRowKind}] = {{0, {{24121, 6.0}}}};
  EXPECT_FALSE(Calc().WriteCalcGlobValues({1}));
  EXPECT_EQ(Values(), (std::map<int, double>{{51, 5.0}, {52, -9999.0}}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltCalcRowsTest, ItemSpecificEntriesArePerOriginAndComeBackForAnOriginAndTheLatest) {
  ZeltItemRecord gear;
  gear.levelKeys = {"North", "Gear"};
  doc_.items.push_back(gear); // no item row yet
  doc_.itemCount = 3;
  doc_.calcRows = {{"Uplift", true, false, {}}, {"Plan", true, true, {}}};
  const platform::OleDate changed = platform::OleDate::FromFields({2026, 3, 4, 10, 30, 0});
  const ZeltCalcEntry widget{"=2*{Uplift}", 4.0, "it's agreed", changed, "ann"};
  const ZeltCalcEntry blank{"", 5.0, "", changed, "bob"};
  doc_.calcEntries[1] = {{1, {{24121, widget}, {24122, blank}}}};
  doc_.calcEntries[2] = {{1, {{24123, widget}}}};
  // Project 1's entry at an earlier origin, and project 2's at a later one.
  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) VALUES (90, "
      "'Old', 1, "
      "1, 1, 24100, 'x')");
  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) VALUES (91, "
      "'B', 1, "
      "1, 2, 24130, 'x')");
  const std::string insert = "INSERT INTO " + Name(zelt::kCalcItemDef) +
                             " (CalcGlobId, ExportId, ItemId, Abs_Period, CISFormula, CISValue) VALUES ";
  Run(insert + "(6, 90, 11, 24101, '=7', 7)");
  Run(insert + "(8, 91, 21, 24131, '=8', 8)");

  ASSERT_TRUE(Calc().ExportCalcRowFormulae());
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::CalcGlobalFormulae));
  EXPECT_GT(doc_.items[2].archiveItemId, 0) << "the item without a row got one";
  EXPECT_EQ(Count(zelt::kCalcItemDef, "CalcGlobId = 6"), 4);
  EXPECT_EQ(Count(zelt::kCalcItemDef, "Abs_Period = 24122 AND CISValue = -9999"), 1)
      << "an entry without a formula has no value";
  // Writing again at this origin replaces the entries; the other origin's stays.
  ASSERT_TRUE(Calc().WriteItemCalcRows());
  EXPECT_EQ(Count(zelt::kCalcItemDef, "CalcGlobId = 6"), 4);

  doc_.calcEntries.clear();
  ASSERT_TRUE(Calc().LoadItemCalcRows(kOrigin));
  ZeltCalcEntry blankStored = blank;
  blankStored.value = -9999.0;
  blankStored.comment.clear();
  EXPECT_EQ(doc_.calcEntries[1], (ZeltCalcEntries{{1, {{24121, widget}, {24122, blankStored}}}}));
  EXPECT_EQ(doc_.calcEntries[2], (ZeltCalcEntries{{1, {{24123, widget}}}}));

  // The latest origin with entries is this project's, not the other project's later one; an
  // excluded item takes nothing.
  doc_.calcEntries.clear();
  doc_.items[2].excluded = true;
  EXPECT_EQ(Calc().LoadLatestItemCalcRows(), 2);
  EXPECT_EQ(doc_.calcEntries.count(2), 0u);
  EXPECT_EQ(doc_.calcEntries.count(0), 0u);
}

TEST_P(ZeltCalcRowsTest, RenamesReachThisProjectsTypeAndPendingFormulaeOnly) {
  EXPECT_TRUE(Calc().RenameCalcGlobType("Missing", "Other")) << "nothing to rename";
  ASSERT_TRUE(Calc().RenameCalcGlobType("Uplift", "It's {X}"));
  EXPECT_EQ(Count(zelt::kCalcGlobTypes, "CalcGlobId = 5 AND Description = 'It''s {X}'"), 1);
  EXPECT_EQ(Count(zelt::kCalcGlobTypes, "CalcGlobId = 8 AND Description = 'Uplift'"), 1)
      << "the other project's type keeps its name";

  const std::string insert =
      "INSERT INTO " + Name(zelt::kIPOverrides) +
      " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Formula) VALUES (?, ?, ?, 1, ?)";
  Run(insert,
      {std::int64_t{11}, std::int64_t{1}, std::int64_t{24121}, std::string("={SALES}*2+{SALES2}+{SALES}")});
  Run(insert, {std::int64_t{11}, std::int64_t{1}, std::int64_t{24122}, std::string("=1")});
  Run(insert, {std::int64_t{21}, std::int64_t{2}, std::int64_t{24121}, std::string("={SALES}")});
  ASSERT_TRUE(Calc().ReplaceOverrideFormulaToken("{SALES}", "{NET SALES}"));
  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT ProjectId, Abs_Period, Override_Formula FROM " +
                                Name(zelt::kIPOverrides) + " ORDER BY ProjectId, Abs_Period",
                            false));
  ASSERT_EQ(query.RowCount(), 3u);
  EXPECT_EQ(query.GetText(0, 2), "={NET SALES}*2+{SALES2}+{NET SALES}");
  EXPECT_EQ(query.GetText(1, 2), "=1");
  EXPECT_EQ(query.GetText(2, 2), "={SALES}") << "the other project's override stays";
  EXPECT_FALSE(Calc().ReplaceOverrideFormulaToken("", "{X}")) << "an empty token names nothing";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltCalcRowsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
