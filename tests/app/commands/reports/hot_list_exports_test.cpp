// The exports of the hot list's items through the document's command table, over the real
// document and its SQLite project database: the numeric output lists the hot list's items and
// no other; the rules disable the three exports, saying why, while the hot list is empty, and
// the tracking report while fewer than two forecast origins are archived; uncommitted override edits
// are offered for commit first, and No ends the command without writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/document/document_command_table.h"
#include "app/commands/reports/report_workbook.h"
#include "app/core/settings/data_source_types.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/exports/report_export.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/commands/reports/fake_report_sources.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyHotList = "The hot list is empty: add items to it first.";

class HotListExportsTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    // A report workbook writer that can write both workbook reports, so that their rules
    // come to the hot list.
    reportWorkbooks_ = std::make_shared<SourcedReportWorkbookWriter>(std::make_shared<FakeReportTables>(),
                                                                     std::make_shared<FakeGraphPictures>());
    FlatForecastProjectTest::SetUp();
    if (IsSkipped()) return;
    RegisterDocumentCommands(registry_, *doc_, doc_->RunSession(), HeadlessCommandWindows());
    doc_->Options().BatchJob.OutputDir = input_.string();
    doc_->Options().ReportDataMode = kDataSourceCsv;
    doc_->Options().OutputSingleFile = 1;
    Options().ColsName = 8;
  }
  fs::path NumericOutputFile() const {
    return input_ / (GetReportFileTitle(*doc_, kViewKindNumericOutput, {}) + ".csv");
  }
  CommandRegistry registry_;
};

// Only the hot list's item goes out: P3 is in the file, P1 and the North group are not.
TEST_F(HotListExportsTest, TheNumericOutputListsExactlyTheHotListsItems) {
  if (IsSkipped()) return;
  RunAsBatch();
  doc_->SetHotList({index_["P3"]});
  ASSERT_TRUE(registry_.Update(ID_NUMERIC_OUTPUT_HOT_LIST).enabled)
      << registry_.Update(ID_NUMERIC_OUTPUT_HOT_LIST).reason;
  ASSERT_TRUE(registry_.Route({ID_NUMERIC_OUTPUT_HOT_LIST, 0, 0}));
  EXPECT_FALSE(RunStopped());
  const std::string text = ReadBytes(NumericOutputFile());
  EXPECT_NE(text.find("P3"), std::string::npos) << text;
  EXPECT_EQ(text.find("P1"), std::string::npos) << text;
  EXPECT_EQ(text.find("NORTH"), std::string::npos) << text;

  // Both items listed: both go out.
  fs::remove(NumericOutputFile());
  doc_->SetHotList({index_["P1"], index_["P3"]});
  ASSERT_TRUE(registry_.Route({ID_NUMERIC_OUTPUT_HOT_LIST, 0, 0}));
  const std::string both = ReadBytes(NumericOutputFile());
  EXPECT_NE(both.find("P1"), std::string::npos) << both;
  EXPECT_NE(both.find("P3"), std::string::npos) << both;
}

TEST_F(HotListExportsTest, AnEmptyHotListDisablesTheExportsSayingWhy) {
  if (IsSkipped()) return;
  doc_->SetHotList({});
  for (const int id :
       {ID_FORECAST_REPORT_HOT_LIST, ID_NUMERIC_OUTPUT_HOT_LIST, ID_WATERFALL_REPORT_HOT_LIST}) {
    SCOPED_TRACE(id);
    const CommandUpdate update = registry_.Update(id);
    EXPECT_FALSE(update.enabled);
    EXPECT_EQ(update.reason, kEmptyHotList);
  }
}

// With items listed the forecast report and the numeric output are enabled; the tracking
// report needs two archived forecasts, and this project has archived none.
TEST_F(HotListExportsTest, TheTrackingReportNeedsArchivedForecasts) {
  if (IsSkipped()) return;
  doc_->SetHotList({index_["P1"]});
  EXPECT_TRUE(registry_.Update(ID_FORECAST_REPORT_HOT_LIST).enabled)
      << registry_.Update(ID_FORECAST_REPORT_HOT_LIST).reason;
  EXPECT_TRUE(registry_.Update(ID_NUMERIC_OUTPUT_HOT_LIST).enabled);
  const std::string noOrigins = "Needs the project database connected and more than one archived forecast.";
  EXPECT_EQ(registry_.Update(ID_WATERFALL_REPORT_HOT_LIST), DisabledBecause(noOrigins)) << "none archived";
  // One origin archived is still one too few.
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc_, true, changed));
  ASSERT_EQ(doc_->Database().Archive().CountArchivedOrigins(), 1);
  EXPECT_EQ(registry_.Update(ID_WATERFALL_REPORT_HOT_LIST), DisabledBecause(noOrigins)) << "one archived";
}

// The user declines to commit the override edits: the command ends, nothing is written.
TEST_F(HotListExportsTest, DecliningToCommitOverrideEditsWritesNothing) {
  if (IsSkipped()) return;
  RunAsBatch(false);
  doc_->SetHotList({index_["P3"]});
  doc_->OverrideEditing().MarkEditsUncommitted();
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  ASSERT_TRUE(registry_.Route({ID_NUMERIC_OUTPUT_HOT_LIST, 0, 0}));
  const std::vector<platform::PromptMessage> asked = prompt_->Messages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, platform::GetResourceString(platform::kIdsCommitOverrides));
  EXPECT_FALSE(fs::exists(NumericOutputFile()));
  for (const CommandMessage& message : dispatcher_->Pending())
    EXPECT_NE(message.id, ID_DATA_RECALCULATE) << "no recalculation";
}

} // namespace
} // namespace vantrel::testing
