// The analysis block's lines from the project's real database: the flat project read,
// forecast at the origin December 2021 and exported, so the database holds P1's item row and
// statistics rows under the export's records. P1 without an archive id has neither section.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/reports/analysis_block_fill.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/reports/sheet_dump.h"

namespace vantrel::testing {
namespace {

using Lines = std::vector<std::string>;

class AnalysisBlockDatabaseTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    p1_ = FindByName(*doc_, "P1");
  }
  Lines Block() {
    sheet_ = MakeForecastReportSheet(*doc_);
    ReportSheetPen pen(*doc_, sheet_, 1);
    int row = 1;
    details::FillAnalysisBlock(pen, row, p1_, *doc_->GetItem(p1_));
    return SheetRows(sheet_, 1, row);
  }
  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
  int p1_ = -1;
};

// The export writes the item rows under "Exporting items" and the statistics under
// "Exporting forecasts", both at the origin: the first is the item's creation, the second its
// one archive entry.
TEST_P(AnalysisBlockDatabaseTest, TheItemsCreationAndArchiveEntriesComeFromItsExportRecords) {
  const Lines lines = Block();
  const auto created = std::find(lines.begin(), lines.end(), "2=Database Information");
  ASSERT_NE(created, lines.end()) << JoinLines(lines);
  EXPECT_EQ(created[-1], "");
  const std::string on = "3=Created on: ";
  const std::string by = "  by " + data::CZeltDb::UserName();
  ASSERT_GT(created[1].size(), on.size() + by.size()) << "a time is shown: " << created[1];
  EXPECT_EQ(created[1].substr(0, on.size()), on) << created[1];
  EXPECT_EQ(created[1].substr(created[1].size() - by.size()), by) << created[1];
  EXPECT_EQ(created[2], "3=Origin: 2021-Dec  Comment: Exporting items");

  const auto tracking = std::find(lines.begin(), lines.end(), "2=Forecasts Tracking Database Information");
  ASSERT_NE(tracking, lines.end()) << JoinLines(lines);
  EXPECT_EQ(tracking[-1], "");
  const std::string entry = tracking[1];
  EXPECT_EQ(entry.rfind("3=2021-Dec | 5=", 0), 0U) << entry;
  const std::string comment = " | 9=Exporting forecasts";
  ASSERT_GT(entry.size(), comment.size());
  EXPECT_EQ(entry.substr(entry.size() - comment.size()), comment) << entry;
  EXPECT_EQ(tracking[2], "") << "one entry, then a free row";
}

// An item the database does not know (no archive id): neither section, and nothing else
// missing from the block.
TEST_P(AnalysisBlockDatabaseTest, AnItemWithoutArchiveIdHasNoDatabaseSections) {
  doc_->GetItem(p1_)->nDbItemId = 0;
  const Lines lines = Block();
  for (const char* title : {"2=Database Information", "2=Forecasts Tracking Database Information"})
    EXPECT_EQ(std::find(lines.begin(), lines.end(), title), lines.end()) << title << "\n" << JoinLines(lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "2=Dead SKUs will be forecast, but their parent groups will not be."),
            lines.end())
      << JoinLines(lines);
}

INSTANTIATE_TEST_SUITE_P(Engines, AnalysisBlockDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
