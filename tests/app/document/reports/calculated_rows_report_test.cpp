// The calculated rows report of a project read into its SQLite database: NORTH holds P1 and
// P2 (keys kept in capitals), the forecast origin is December 2021, the horizon 6 and the
// override view shows 3 history periods, so the report's periods run from October 2021 to
// June 2022 in columns 5 .. 13 (after Region, Product, Description and Level).
#include "app/document/reports/calculated_rows_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/report_writer_cells.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/reports/report_test_support.h"

namespace vantrel::testing {
namespace {

constexpr int kCalculatedRowsKind = ToInt(ViewKind::CalculatedRows);
constexpr int kOctober2021 = 2021 * 12 + 10;

using Texts = std::vector<std::string>;

class CalculatedRowsReportTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    RegisterSimpleReportWriters(doc_->ReportWriters());
    doc_->Options().OverrideHistPeriods = 3;
    ASSERT_EQ(GetForecastOriginPeriod(*doc_), kOctober2021 + 2);
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p2_, 0);
  }
  // A calculated row of the project, with its texts by period (global rows only); its index.
  int AddRow(const std::string& name, bool perItem, int level, std::map<int, std::string> texts = {}) {
    std::vector<ExtType>& rows = doc_->ProjectSettings().Rows(kRowCalculated).rows;
    ExtType row;
    row.name = name;
    row.CalcRowScope = perItem;
    row.HierLevel = level;
    row.index = static_cast<int>(rows.size());
    for (auto& [period, text] : texts) row.formulas[period].text = std::move(text);
    rows.push_back(std::move(row));
    return rows.back().index;
  }
  void Write() {
    table_.Clear();
    const ReportResult result = WriteReport(*doc_, kCalculatedRowsKind, 10, table_, true);
    ASSERT_EQ(result.outcome, ReportOutcome::Written) << ReportOutcomeText(result, kCalculatedRowsKind);
  }
  Texts Row(int row, int last = 13) const { return CellTexts(table_, row, 1, last); }

  std::unique_ptr<CScriptDoc> doc_;
  app::CSheetTable table_;
  int p1_ = -1, p2_ = -1;
};

TEST_F(CalculatedRowsReportTest, GlobalAndItemRowsWithTheirLevelsAndPeriodTexts) {
  // PRICE for every level: texts in November 2021 and February 2022, and one in 2020 that
  // lies before the report's periods.
  AddRow("PRICE", false, -1, {{kOctober2021 + 1, "=5"}, {kOctober2021 + 4, "=6"}, {2020 * 12 + 3, "=1"}});
  // PROMO, per-item at the second level (stored 1): P2 holds a text in January 2022 and
  // an empty one in March; P1 holds none and gets no row.
  const int promo = AddRow("PROMO", true, 1);
  doc_->GetItem(p2_)->calcRowCells.Write()[promo][kOctober2021 + 3].strFormula = "=P2*2";
  doc_->GetItem(p2_)->calcRowCells.Write()[promo][kOctober2021 + 5].strFormula = "";
  Write();
  EXPECT_EQ(Row(1), (Texts{"Region", "Product", "Description", "Level", "2021-Oct", "2021-Nov", "2021-Dec",
                           "2022-Jan", "2022-Feb", "2022-Mar", "2022-Apr", "2022-May", "2022-Jun"}));
  EXPECT_EQ(table_.FindCell(1, 14), nullptr);
  EXPECT_EQ(Row(2), (Texts{"-", "-", "PRICE", "All Rows", "-", "=5", "-", "-", "=6", "-", "-", "-", "-"}));
  EXPECT_EQ(Row(3), (Texts{"NORTH", "P2", "PROMO", "#2", "-", "-", "-", "=P2*2", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(table_.FindCell(4, 1), nullptr) << "P1 holds no PROMO texts";
  EXPECT_TRUE(ReportSlot(*doc_, kCalculatedRowsKind).rowItems.empty()) << "the report maps no rows to items";
}

TEST_F(CalculatedRowsReportTest, RowsFollowTheDefinitionsOrderAndEachItemInItemOrder) {
  const int first = AddRow("FIRST", true, 0);
  AddRow("SECOND", false, 0, {{kOctober2021, "=1"}});
  for (const int index : {p2_, p1_})
    doc_->GetItem(index)->calcRowCells.Write()[first][kOctober2021].strFormula = "=2";
  Write();
  EXPECT_EQ(Row(2, 5), (Texts{"NORTH", "P1", "FIRST", "#1", "=2"}));
  EXPECT_EQ(Row(3, 5), (Texts{"NORTH", "P2", "FIRST", "#1", "=2"}));
  EXPECT_EQ(Row(4, 5), (Texts{"-", "-", "SECOND", "#1", "=1"}));
  // An item left out of forecasting is not listed.
  doc_->GetItem(p1_)->nExclusion = 1;
  Write();
  EXPECT_EQ(Row(2, 2), (Texts{"NORTH", "P2"}));
  EXPECT_EQ(Row(3, 3), (Texts{"-", "-", "SECOND"}));
}

TEST_F(CalculatedRowsReportTest, AProjectWithoutCalculatedRowsGivesTheHeadingsOnly) {
  Write();
  EXPECT_EQ(Row(1, 4), (Texts{"Region", "Product", "Description", "Level"}));
  EXPECT_EQ(table_.GetLastRow(), 1);
}

} // namespace
} // namespace vantrel::testing
