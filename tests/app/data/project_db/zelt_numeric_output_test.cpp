// Numeric output rows into a table (SQLite and PostgreSQL) and into the sheet: the period
// window, discontinued items, null/NA/ERR cells, batches committed between items, skipped
// rows, and the guarded drop of an output table.
#include "app/data/project_db/output/zelt_numeric_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/data/odbc/catalog.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/zelt_input_tables_fixture.h"

namespace vantrel::data {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr int kH = 2020 * 12 + 6; // the last historic period, 2020-6
constexpr int kHorizon = 6;

struct OutputDocument : InputDocument {
  ZeltNumericOutputSettings output;
  std::map<int, ZeltOutputItem> outputItems;
  std::map<std::string, ZeltOutputRowType> rowTypeInfo;
  std::function<void(int)> onItem;

  ZeltNumericOutputSettings NumericOutputSettings() const override { return output; }
  ZeltOutputRowType OutputRowType(std::string_view name) const override {
    const auto found = rowTypeInfo.find(std::string(name));
    return found == rowTypeInfo.end() ? ZeltOutputRowType{} : found->second;
  }
  bool NumericOutputItem(int index, bool, bool, const std::vector<ZeltOutputRowType>&,
                         ZeltOutputItem& item) const override {
    if (onItem) onItem(index);
    const auto found = outputItems.find(index);
    if (found == outputItems.end()) return false;
    item = found->second;
    return true;
  }
};

// An item with history from `first` to h and forecasts to h + 6: history value = period
// number within the item (1, 2, ...), forecast 100 + steps ahead.
ZeltOutputItem MakeItem(std::vector<std::string> keys, int first) {
  ZeltOutputItem item;
  item.levelKeys = std::move(keys);
  item.description = "desc";
  item.firstHistoryPeriod = first;
  item.firstFitPeriod = first;
  item.fitLength = kH - first + 1;
  item.firstFittedPeriod = first + 1;
  for (int p = first; p <= kH; ++p) item.history[p] = p - first + 1;
  for (int p = kH + 1; p <= kH + kHorizon; ++p) item.forecast[p] = 100 + (p - kH);
  return item;
}

class ZeltNumericOutputTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = std::make_unique<CZeltDb>(&doc_, &Db());
    db_->ReadDbmsInfo();
    db_->SetLevelCount(2);
    doc_.lastHistoric = kH;
    doc_.horizon = kHorizon;
    doc_.design.historyWidth = 10;
    doc_.design.forecastWidth = 10;
    doc_.output.decimals = 2;
  }
  bool Write(const std::vector<int>& items, const std::set<int>* skip = nullptr) {
    return ZeltDb().NumericOutput().WriteNumericOutput("num_out", items, 0, nullptr, skip);
  }
  // (year * 12 + period, history, forecast) of the table's rows, in period order.
  std::vector<std::tuple<int, double, double>> Rows(const std::string& where = "1 = 1") {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT FC_Year, FC_Period, Hist_Value, FC_Value FROM num_out WHERE " + where +
                                  " ORDER BY FC_Year, FC_Period",
                              true));
    std::vector<std::tuple<int, double, double>> rows;
    for (std::size_t r = 0; r < query.RowCount(); ++r) {
      const auto value = [&](std::size_t c) {
        return query.GetValue(r, c).kind == DbKind::Null ? -1.0 : query.GetDouble(r, c);
      };
      rows.emplace_back(query.GetInt(r, 0) * 12 + query.GetInt(r, 1), value(2), value(3));
    }
    return rows;
  }
  int Count() { return QueryIntValue(Db(), "SELECT COUNT(*) FROM num_out"); }

  OutputDocument doc_;
};

// Offsets count from h: -3..2 gives h-2 .. h+2, 0..0 gives h alone.
TEST_P(ZeltNumericOutputTest, PeriodWindowLimitsTheRows) {
  doc_.outputItems[0] = MakeItem({"North", "Widget"}, kH - 23);
  doc_.output.periodWindow = true;
  doc_.output.windowFrom = -3;
  doc_.output.windowTo = 2;
  ASSERT_TRUE(Write({0})) << ::testing::PrintToString(Messages());
  EXPECT_THAT(Rows(), ElementsAre(std::make_tuple(kH - 2, 22.0, -1.0), std::make_tuple(kH - 1, 23.0, -1.0),
                                  std::make_tuple(kH, 24.0, -1.0), std::make_tuple(kH + 1, -1.0, 101.0),
                                  std::make_tuple(kH + 2, -1.0, 102.0)));
  doc_.output.windowFrom = 0;
  doc_.output.windowTo = 0;
  ASSERT_TRUE(Write({0}));
  EXPECT_THAT(Rows(), ElementsAre(std::make_tuple(kH, 24.0, -1.0)));
}

// Without the window: from the first history period to h + horizon, and a discontinued item
// stops at its discontinue period.
TEST_P(ZeltNumericOutputTest, RowsRunFromHistoryToHorizonOrDiscontinuation) {
  doc_.outputItems[0] = MakeItem({"North", "Widget"}, kH - 2);
  ZeltOutputItem stopped = MakeItem({"North", "Gadget"}, kH - 2);
  stopped.discontinued = true;
  stopped.discontinuePeriod = kH + 2;
  doc_.outputItems[1] = stopped;
  ASSERT_TRUE(Write({0, 1}));
  EXPECT_EQ(Rows("ItemId1 = 'Widget'").size(), 9U); // h-2 .. h+6
  EXPECT_EQ(std::get<0>(Rows("ItemId1 = 'Gadget'").back()), kH + 2);
}

// 120-row items in batches of 4,000 rows: the first commit follows item 34, so a failure in
// item 36 leaves 34 items in the table.
TEST_P(ZeltNumericOutputTest, BatchesCommitBetweenItems) {
  for (int n = 0; n < 40; ++n) doc_.outputItems[n] = MakeItem({"North", "I" + std::to_string(n)}, kH - 113);
  ASSERT_TRUE(Write({}));
  doc_.output.dropOutputTable = false;
  doc_.onItem = [this](int index) {
    if (index == 35) {
      ASSERT_TRUE(ExecuteSql(Db(), "DROP TABLE num_out", false)); // the next insert fails
    }
  };
  std::vector<int> all(40);
  for (int n = 0; n < 40; ++n) all[static_cast<std::size_t>(n)] = n;
  EXPECT_FALSE(Write(all));
  EXPECT_EQ(Count(), 34 * 120);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(DISTINCT ItemId1) FROM num_out"), 34);
  doc_.onItem = nullptr;
  doc_.output.dropOutputTable = true;
  EXPECT_TRUE(Write(all));
  EXPECT_EQ(Count(), 40 * 120);
}

TEST_P(ZeltNumericOutputTest, SkippedRowNumbersAreNotWritten) {
  doc_.outputItems[0] = MakeItem({"North", "Widget"}, kH - 2);
  const std::set<int> skip = {1, 3};
  ASSERT_TRUE(Write({0}, &skip));
  EXPECT_THAT(Rows(), ElementsAre(std::make_tuple(kH - 1, 2.0, -1.0), std::make_tuple(kH + 1, -1.0, 101.0),
                                  std::make_tuple(kH + 2, -1.0, 102.0), std::make_tuple(kH + 3, -1.0, 103.0),
                                  std::make_tuple(kH + 4, -1.0, 104.0), std::make_tuple(kH + 5, -1.0, 105.0),
                                  std::make_tuple(kH + 6, -1.0, 106.0)));
}

// A column's precision is bounded to 0 .. 12 decimals, as a file shows the number: a negative
// one rounds to whole units, never to tens, and a huge one keeps the value.
TEST_P(ZeltNumericOutputTest, ColumnPrecisionsAreBoundedAsInAFile) {
  ZeltOutputItem item = MakeItem({"North", "Widget"}, kH);
  item.forecast[kH + 1] = 1234.5678;
  doc_.outputItems[0] = item;
  const struct {
    int decimals;
    double stored;
  } cases[] = {{-1, 1235.0}, {-3, 1235.0},    {INT_MIN, 1235.0}, {0, 1235.0},
               {2, 1234.57}, {12, 1234.5678}, {13, 1234.5678},   {INT_MAX, 1234.5678}};
  for (const auto& c : cases) {
    doc_.output.columnDecimals = {{"FC_Value", c.decimals}};
    ASSERT_TRUE(Write({0})) << c.decimals;
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_DOUBLE_EQ(std::get<2>(rows[1]), c.stored) << c.decimals;
  }
}

// An empty key is written as the null token, a level the item lacks as an SQL null, and an
// unclassified item's Pareto columns as nulls.
TEST_P(ZeltNumericOutputTest, KeysAndParetoOfAnItemWithoutThem) {
  doc_.design.paretoListWidth = 5;
  doc_.design.paretoRankWidth = 5;
  doc_.outputItems[0] = MakeItem({""}, kH);
  ASSERT_TRUE(Write({0}));
  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT ItemId0, ItemId1, ParetoList, ParetoRank FROM num_out", true));
  ASSERT_GE(query.RowCount(), 1U);
  EXPECT_EQ(zelt_input::Trimmed(query.GetText(0, 0)), "N/A");
  for (const std::size_t column : {1U, 2U, 3U}) EXPECT_EQ(query.GetValue(0, column).kind, DbKind::Null);
}

// ---- the drop and the table checks ----

TEST_P(ZeltNumericOutputTest, EmptyItemListReplacesTheTable) {
  doc_.outputItems[0] = MakeItem({"North", "Widget"}, kH - 2);
  ASSERT_TRUE(Write({0}));
  ASSERT_TRUE(Write({}));
  EXPECT_TRUE(TableExists(Db(), "num_out"));
  EXPECT_EQ(Count(), 0);
}

TEST_P(ZeltNumericOutputTest, DropOutputTableDropsOnlyOutputTables) {
  Run("CREATE TABLE other_out (ItemId0 VARCHAR(40), Notes VARCHAR(40))");
  Run("INSERT INTO other_out VALUES ('keep', 'me')");
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(2));
  EXPECT_FALSE(ZeltDb().NumericOutput().DropOutputTable("other_out"));
  EXPECT_FALSE(ZeltDb().NumericOutput().DropOutputTable(Name(zelt::kItems)));
  EXPECT_FALSE(ZeltDb().NumericOutput().DropOutputTable("other_out; DROP TABLE other_out"));
  EXPECT_TRUE(TableExists(Db(), "other_out"));
  EXPECT_TRUE(ZeltDb().Schema().TableExists(zelt::kItems));
  // Writing to the table: refused with the layout message, the table untouched.
  EXPECT_FALSE(ZeltDb().NumericOutput().WriteNumericOutput("other_out", {}, 0, nullptr));
  EXPECT_THAT(doc_.itemMessages.back(), Pair(-1, Message(platform::kIdsOverrideTableLayout, {"other_out"})));
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM other_out"), 1);
  EXPECT_FALSE(ZeltDb().NumericOutput().WriteNumericOutput("ZELT_Items", {}, 0, nullptr));
  EXPECT_FALSE(ZeltDb().NumericOutput().WriteNumericOutput("x; DROP TABLE other_out", {}, 0, nullptr));
  EXPECT_TRUE(TableExists(Db(), "other_out"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltNumericOutputTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

// ---- sheet output ----

class ZeltNumericSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_.lastHistoric = kH;
    doc_.horizon = kHorizon;
    doc_.design.forecastWidth = 10;
    doc_.rowTypes = {"Calc", "Promo", "Units2"};
    doc_.chosenRowTypes = {"Calc", "Promo", "Units2"};
    doc_.rowTypeInfo = {{"Calc", {"Calc", 4, false, 0}},
                        {"Promo", {"Promo", 3, false, 0}},
                        {"Units2", {"Units2", 2, false, 0}}};
    db_.SetLevelCount(1);
  }
  const app::SheetCell* Cell(int row, int column) const { return sheet_.FindCell(row, column); }

  OutputDocument doc_;
  CZeltDb db_{&doc_};
  app::CSheetTable sheet_;
};

// Calculated rows without a cell are empty and marked null, with a cell but no value "ERR";
// external rows of groups that do not take them are "NA"; converted rows take values there.
TEST_F(ZeltNumericSheetTest, RowTypeCellsCarryTheirMarks) {
  ZeltOutputItem item = MakeItem({"North"}, kH);
  item.rowValues = {{{kH + 1, 5.0}}, {{kH + 1, 7.0}}, {{kH + 1, 9.0}}};
  item.rowCells = {{kH + 1, kH + 2}, {}, {}};
  doc_.outputItems[0] = item;
  ZeltOutputItem group = item;
  group.activeGroup = true;
  doc_.outputItems[1] = group;
  ASSERT_TRUE(db_.NumericOutput().WriteNumericOutput({}, {0, 1}, 0, &sheet_));
  // Headings on: heading row 1 and the data from row 2, everything one column right.
  EXPECT_EQ(Cell(1, 1)->text, "ItemId0");
  // Columns: key, year, period, forecast, Calc, Promo, Units2 (+1 for the shift).
  const int calc = 5;
  const int promo = 6;
  const int units = 7;
  // Rows of h+1, h+2, h+3 of the end item.
  const int h1 = 2;
  const int h2 = 3;
  const int h3 = 4;
  EXPECT_EQ(Cell(h1, calc)->number, 5.0);
  EXPECT_TRUE(Cell(h2, calc)->error);
  EXPECT_EQ(Cell(h2, calc)->text, "ERR");
  EXPECT_TRUE(Cell(h3, calc)->placeholder);
  EXPECT_EQ(Cell(h3, calc)->text, "");
  EXPECT_EQ(Cell(h1, promo)->number, 7.0);
  EXPECT_TRUE(Cell(h2, promo)->placeholder);
  const int g1 = h1 + kHorizon; // the group's row of h+1
  EXPECT_EQ(Cell(g1, promo)->text, "NA");
  EXPECT_TRUE(Cell(g1, promo)->notAvailable);
  EXPECT_EQ(Cell(g1, units)->number, 9.0);
  EXPECT_EQ(Cell(h1, 4)->number, 101.0);
  EXPECT_EQ(doc_.finished, 1);
  ASSERT_FALSE(doc_.mappedRows.empty());
  EXPECT_EQ(doc_.mappedRows.front(), std::make_pair(2, 0)); // the first data row number is 2
}

// With an attribute map that is not the identity, external and calculated rows do not apply.
TEST_F(ZeltNumericSheetTest, RowTypesWithoutIdentityAttributeMapAreNotApplicable) {
  doc_.output.identityAttributeMap = false;
  ZeltOutputItem item = MakeItem({"North"}, kH);
  item.rowValues = {{{kH + 1, 5.0}}, {{kH + 1, 7.0}}, {{kH + 1, 9.0}}};
  item.rowCells = {{kH + 1}, {}, {}};
  doc_.outputItems[0] = item;
  ASSERT_TRUE(db_.NumericOutput().WriteNumericOutput({}, {0}, 1, &sheet_));
  EXPECT_EQ(Cell(2, 5)->text, "NA");
  EXPECT_FALSE(Cell(2, 5)->notAvailable);
  EXPECT_EQ(Cell(2, 6)->text, "NA");
  EXPECT_EQ(Cell(2, 7)->number, 9.0);
  EXPECT_EQ(doc_.finished, 0); // skip-finish set
}

} // namespace
} // namespace vantrel::data
