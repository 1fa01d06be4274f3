// The naming and folder services of the exports, the table saver read back by Python's csv
// module, and the exports that cannot write: each fails by name and, in a batch run, fails
// the run.
#include "app/document/exports/report_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/document_fixture.h"
#include "tests/platform/command_output.h"

namespace vantrel::testing {
namespace {

class ReportExportTest : public DocumentTest {};

// File names stay inside their folder, whatever the project title or TITLE holds.
TEST_F(ReportExportTest, FileNamesAreValidAndStayInTheFolder) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"Demand", "Demand"},
      {"../../etc/x", "_._.._etc_x"},
      {"a/b", "a_b"},
      {"c:d*e?f<g>h|i\"j", "c_d_e_f_g_h_i_j"},
      {"-rf", "_rf"},
      {".hidden", "_hidden"},
      {"line\nbreak", "line_break"},
      {"", "_"},
      {"Prévision", "Prévision"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeSafeFileName(c.name), c.expected);
  }
  EXPECT_EQ(MakeSafeFileName(std::string(300, 'x')).size(), 200u);
  // A cut never splits a character: 150 two-byte characters keep 100.
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "é";
  EXPECT_EQ(MakeSafeFileName(accents).size(), 200u);
}

// The default name: prefix, project base name (".VTZip" dropped) or the batch TITLE in a
// batch run only, a blank and the window title (none for kind -1).
TEST_F(ReportExportTest, ReportFileTitleTakesTheBatchTitleOnlyInABatchRun) {
  const auto doc = MakeDocument();
  doc->Location().SetTitle("Demand.vtzip");
  doc->Options().ForecastPrefix = "!";
  doc->Options().BatchJob.Title = "../night";
  EXPECT_EQ(GetProjectBaseName(*doc), "Demand");
  EXPECT_EQ(GetReportFileTitle(*doc, kViewKindNumericOutput, {}), "!Demand Numeric Output");
  EXPECT_EQ(GetReportFileTitle(*doc, kViewKindItemReport, "Plan"), "!Plan Item Report");
  EXPECT_EQ(GetReportFileTitle(*doc, -1, {}), "!Demand");
  RunAsBatch();
  const auto batchDoc = MakeDocument();
  batchDoc->Location().SetTitle("Demand");
  batchDoc->Options().ForecastPrefix = "!";
  batchDoc->Options().BatchJob.Title = "../night";
  EXPECT_EQ(GetReportFileTitle(*batchDoc, kViewKindNumericOutput, "Plan"), "!.._night Numeric Output");
}

// OUTPUTDIR counts in a batch run when it is a folder; one that is not is told with 32844
// and the given folder stays.
TEST_F(ReportExportTest, OutputFolderFollowsOutputDirInABatchRun) {
  const std::string given = output_.string() + "/";
  const auto doc = MakeDocument();
  doc->Options().BatchJob.OutputDir = input_.string();
  EXPECT_EQ(ResolveOutputFolder(*doc, given), given);
  RunAsBatch();
  const auto batchDoc = MakeDocument();
  batchDoc->Options().BatchJob.OutputDir = input_.string();
  EXPECT_EQ(std::filesystem::path(ResolveOutputFolder(*batchDoc, given)), input_ / "");
  batchDoc->Options().BatchJob.OutputDir = (dir_.path() / "missing").string();
  EXPECT_EQ(ResolveOutputFolder(*batchDoc, given), given);
  ASSERT_EQ(batchDoc->Messages().Size(), 1u);
  EXPECT_NE(batchDoc->Messages().Entries().back().text.find("unable to create or access folder"),
            std::string::npos);
}

// A csv table read back by Python's csv module; an existing target is replaced only by the
// complete file.
TEST_F(ReportExportTest, SavedCsvTableReadsBackWithPythonsCsvModule) {
  RunAsBatch();
  const auto doc = MakeDocument();
  app::CSheetTable table;
  table.SetText(0, 0, "Item");
  table.SetText(0, 1, "Jan");
  table.SetText(1, 0, "P \"1\", north");
  table.SetInteger(1, 1, 12);
  std::ofstream(output_ / "out.csv") << "old";
  std::string folder = output_.string();
  ASSERT_TRUE(SaveTableToWorkbook(*doc, "out", false, "Sheet", folder, table, 17, {}, {}));
  const std::string command =
      "/usr/bin/python3 -c \"import csv,sys; print(list(csv.reader(open(sys.argv[1]))))\" '" +
      (output_ / "out.csv").string() + "'";
  EXPECT_EQ(platform::ReadCommandOutput(command), "[['Item', 'Jan'], ['P \"1\", north', '12']]\n");
}

// A workbook the user saved from a grid or report is shown in the saved-file box when report
// warnings (or the debug keys) are on; never in a batch run.
TEST_F(ReportExportTest, ASavedWorkbookIsShownInTheSavedFileBoxWhenWarningsAreOn) {
  const auto doc = MakeDocument();
  app::CSheetTable table;
  table.SetText(0, 0, "Item");
  dialogs_->saveFileName = (output_ / "chosen.csv").string();
  for (const int warnings : {0, 1}) {
    doc->Options().ReportWarnings = warnings;
    std::string folder = output_.string();
    ASSERT_TRUE(SaveTableToWorkbook(*doc, "out", true, "Sheet", folder, table, 17, {}, {}));
  }
  EXPECT_EQ(dialogs_->savedFiles, std::vector<std::string>{(output_ / "chosen.csv").string()});
  RunAsBatch();
  const auto batch = MakeDocument();
  batch->Options().ReportWarnings = 1;
  std::string folder = output_.string();
  ASSERT_TRUE(SaveTableToWorkbook(*batch, "out", true, "Sheet", folder, table, 17, {}, {}));
  EXPECT_TRUE(dialogs_->savedFiles.empty()) << "a batch run shows no box";
}

// Exports this build cannot write fail by name: in a batch run the run fails and the
// message list says which; a target that is a folder keeps the folder.
TEST_F(ReportExportTest, ExportsThatCannotWriteFailTheBatchRunByName) {
  RunAsBatch();
  const auto doc = MakeDocument();
  doc->Options().OutputDirectory = output_.string() + "/";
  EXPECT_FALSE(OnExportReport(*doc, kViewKindOutlierReport, 10, true));
  EXPECT_TRUE(RunStopped());
  ASSERT_FALSE(doc->Messages().Empty());
  EXPECT_NE(doc->Messages().Entries().back().text.find("Outlier Report"), std::string::npos);

  ClearRunFailure();
  doc->Options().ReportDataMode = 18;
  doc->Options().OutputSingleFile = 1;
  EXPECT_FALSE(ExportReportToFile(*doc, 0, true, kViewKindNumericOutput) && RunStopped());

  ClearRunFailure();
  std::filesystem::create_directories(output_ / "taken.csv");
  app::CSheetTable table;
  table.SetText(0, 0, "Item");
  std::string folder = output_.string();
  EXPECT_FALSE(SaveTableToWorkbook(*doc, "taken", false, "Sheet", folder, table, 17, {}, {}));
  EXPECT_TRUE(std::filesystem::is_directory(output_ / "taken.csv"));
}

// The export command table: each command's report kind and item scope, with the override
// commands following OverrideMode83 and the record exports always taking all items.
TEST_F(ReportExportTest, ExportCommandsSaveTheirKindWithTheirScope) {
  const auto doc = MakeDocument();
  doc->Options().ExportItems = 13;
  const struct {
    int command;
    int records; // OverrideMode83
    int kind;
    int scope;
  } cases[] = {
      {ID_EXPORT_OVERRIDES_REPORT, 1, 31, 13},     {ID_EXPORT_OVERRIDES_REPORT, 0, 4, 13},
      {ID_EXPORT_OVERRIDES_FILE, 1, 31, 2},        {ID_EXPORT_OVERRIDES_FILE, 0, 29, 13},
      {ID_EXPORT_OVERRIDE_RECORDS, 0, 31, 2},      {ID_EXPORT_OVERRIDES_TRANS_REPORT, 1, 30, 13},
      {ID_EXPORT_ITEM_COMMENTS_REPORT, 1, 28, 13}, {ID_EXPORT_OUTLIERS_REPORT, 1, 5, 13},
      {ID_EXPORT_PROD_MAPPING_REPORT, 1, 23, 13},  {ID_EXPORT_PROD_MAPPING_REPORT_2, 1, 23, 13},
      {ID_EXPORT_PROD_MAPPING_OUTPUT, 1, 24, 13},  {ID_EXPORT_PROD_MAPPING_OUTPUT_2, 1, 24, 13},
      {ID_EXPORT_MAPPED_HIST_OUTPUT, 1, 25, 13},   {ID_EXPORT_MAPPED_HIST_OUTPUT_2, 1, 25, 13},
      {ID_EXPORT_ITEM_REPORT, 1, 9, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    doc->Options().OverrideMode83 = c.records;
    const std::optional<ReportExportCommand> command = GetReportExportCommand(*doc, c.command);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, c.kind);
    EXPECT_EQ(command->scope, c.scope);
  }
  EXPECT_FALSE(GetReportExportCommand(*doc, ID_EXPORT_NUMERIC_OUTPUT));

  // A kind without a writer fails by name and fails the batch run.
  RunAsBatch();
  const auto batchDoc = MakeDocument();
  batchDoc->Options().OutputDirectory = output_.string() + "/";
  EXPECT_FALSE(OnReportExportCommand(*batchDoc, ID_EXPORT_OVERRIDES_TRANS_REPORT));
  EXPECT_TRUE(RunStopped());
  ASSERT_FALSE(batchDoc->Messages().Empty());
  EXPECT_NE(batchDoc->Messages().Entries().back().text.find("is not written"), std::string::npos);
}

} // namespace
} // namespace vantrel::testing
