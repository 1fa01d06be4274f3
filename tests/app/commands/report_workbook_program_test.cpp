// The report workbooks as the program wires them: every document the program makes writes
// the forecast and tracking reports through the batch sources: the forecast report from the
// document's sheet, the tracking report refused by name while the program has no report
// windows (no workbook, the run fails); and the batch chain runs each report command,
// hot-list variants included, through that export.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/commands/vnt_app.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/exports/report_workbook_writer.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

TEST(ReportWorkbookProgram, TheProgramsDocumentsWriteTheForecastReportAndFailTheTrackingReportByName) {
  platform::TempDir dir;
  std::stringstream out;
  CVntApp app(out);
  app.RunSession().Settings().Paths.ProjectDirectory = dir.path().string() + "/";
  app.RunSession().Settings().Options.OutputDirectory = dir.path().string() + "/";
  app.RunSession().SetMode(RunMode::Batch);
  app.CreateDocument("Demo");
  CScriptDoc& doc = *app.Document();
  for (const int command : {ID_EXPORT_FORECAST_REPORT, ID_FORECAST_REPORT_HOT_LIST, ID_EXPORT_TRACKING_REPORT,
                            ID_WATERFALL_REPORT_HOT_LIST})
    EXPECT_TRUE(app.Chain().Registry().HandlerOf(command).has_value()) << command;
  const std::shared_ptr<ReportWorkbookWriter> writer = doc.Services().reportWorkbooks;
  ASSERT_NE(writer, nullptr);
  for (const bool tracking : {false, true}) {
    const ReportWorkbookResult result =
        writer->WriteReportWorkbook(doc, {}, "Demo Report", kDataSourceXlsx, tracking);
    EXPECT_EQ(result.outcome, ReportWorkbookOutcome::NotWritten);
  }
  std::string listed;
  for (const MessageEntry& entry : doc.Messages().Entries()) listed += entry.text + "\n";
  // The forecast report is not refused: its list of items is empty, so no sheet is written.
  EXPECT_EQ(listed.find("Forecast Report is copied from its report window"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Forecast Report is not written to " + (dir.path() / "Demo Report.xlsx").string() +
                        ": none of the items to export gets a sheet"),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("Tracking Report is copied from its report window"), std::string::npos) << listed;
  EXPECT_TRUE(app.RunSession().Failed());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Demo Report.xlsx"));
}

} // namespace
} // namespace vantrel
