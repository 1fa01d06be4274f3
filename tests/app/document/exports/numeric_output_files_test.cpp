// The numeric output channels of a real document with its SQLite project database: JSON
// lines read back by Python's json module, the output per data line with its confirmation
// list, the database modes that fail by name, and the question before a report of more than
// 200 sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/exports/report_export.h"
#include "app/document/output/numeric_output_writer.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

class ReportExportFilesTest : public FlatForecastProjectTest {};

// One JSON text per item, each ending in CRLF, the metadata on the first line only; in a
// batch run the file goes into OUTPUTDIR like every other channel.
TEST_F(ReportExportFilesTest, JsonLinesCarryTheMetadataOnTheFirstLineOnly) {
  if (IsSkipped()) return;
  RunAsBatch();
  doc_->Options().BatchJob.OutputDir = input_.string();
  ASSERT_EQ(WriteReportOutput(*doc_, {index_["P1"], index_["P3"]}, "items", 26, true), 0);
  EXPECT_FALSE(std::filesystem::exists(output_ / "items.json"));
  const std::filesystem::path file = input_ / "items.json";
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const std::string read = RunPython(
      "import sys, json\n"
      "lines = open(sys.argv[1], 'rb').read().split(b'\\r\\n')\n"
      "print(len(lines), lines[-1] == b'')\n"
      "for line in lines[:-1]:\n"
      "  o = json.loads(line)\n"
      "  print('_meta' in o, o['ATTR'], o['HIST'][0], len(o['HIST']))\n",
      file);
  EXPECT_EQ(read, "3 True\nTrue ['NORTH', 'P1'] 10.0 24\nFalse ['SOUTH', 'P3'] 4.0 24\n") << read;
}

// The export writes the numeric output through its record and puts the record back as it
// was, with the status and comments switches the options have now stored in it.
TEST_F(ReportExportFilesTest, AnExportPutsTheRecordBackWithTheSwitchesOfTheOptionsStoredInIt) {
  if (IsSkipped()) return;
  RunAsBatch();
  ReportOptions& section = doc_->Options().NumericOutputSettings;
  section.ItemStatus = 0;      // on
  section.ItemStatusUser = -1; // off
  section.ItemStatusDate = ~3; // off, keeping 3
  section.ItemStatusViewer = 2;
  section.ItemStatusViewDate = -1;
  section.ItemComments = 0;
  CViewSlot& slot = doc_->ProjectSettings().views[kViewKindNumericOutput];
  slot.inclStatus = 0;
  slot.itemStatusUser = 1;
  slot.itemStatusDate = 1;
  slot.itemStatusViewer = 0;
  slot.itemStatusViewDate = 1;
  slot.inclComments = 0;
  slot.rowItems = {{99, 7}}; // what the window showed before
  ASSERT_EQ(WriteReportOutput(*doc_, {index_["P1"]}, "frozen", kDataSourceCsv, true), 0);
  const CViewSlot& after = doc_->ProjectSettings().views[kViewKindNumericOutput];
  EXPECT_EQ(after.rowItems, (std::map<int, int>{{99, 7}}));
  EXPECT_EQ((std::vector<int>{after.inclStatus, after.itemStatusUser, after.itemStatusDate,
                              after.itemStatusViewer, after.itemStatusViewDate, after.inclComments}),
            (std::vector<int>{1, 0, 0, 1, 0, 1}));
}

// A target taken by a folder: the XML and JSON channels fail, the run fails with the file
// named, and the folder keeps what it held.
TEST_F(ReportExportFilesTest, ATargetTakenByAFolderFailsAndKeepsTheFolder) {
  if (IsSkipped()) return;
  RunAsBatch();
  for (const auto& [mode, name] : {std::pair{10, "taken.xml"}, std::pair{26, "taken.json"}}) {
    SCOPED_TRACE(name);
    ClearRunFailure();
    std::filesystem::create_directories(output_ / name);
    std::ofstream(output_ / name / "keep.txt") << "kept";
    EXPECT_EQ(WriteReportOutput(*doc_, {index_["P1"]}, "taken", mode, true), 1);
    EXPECT_TRUE(RunStopped());
    EXPECT_NE(doc_->Messages().Entries().back().text.find(name), std::string::npos);
    EXPECT_EQ(ReadBytes(output_ / name / "keep.txt"), "kept");
  }
}

// The xlsx output hands its table to the workbook, which frees the rows as it writes them:
// the file is the one the whole table gives through the table's own export, the same on one
// thread and on all; a target that cannot be written fails the run with the file named.
TEST_F(ReportExportFilesTest, AnXlsxOutputIsTheWholeTablesWorkbookOnOneAndAllThreads) {
  if (IsSkipped()) return;
  RunAsBatch();
  Options().ColsHistoryOnly = 0;
  Options().ColsForecast = 0;
  const std::vector<int> items{index_["P1"], index_["P3"]};
  app::CSheetTable table;
  app::OutputColumnWidths widths;
  (void)WriteNumericOutput(*doc_, doc_->ProjectSettings().views[kViewKindNumericOutput], items, table, widths,
                           NumericOutputCall{false, true, nullptr, nullptr});
  table.DeleteColumn(0);
  table.DeleteRow(0);
  table.RemoveExcludedRows();
  std::string folder = output_.string();
  ASSERT_TRUE(SaveTableToWorkbook(*doc_, "whole", false, app::kDataSheetName, folder, table, kDataSourceXlsx,
                                  {}, {}));
  const std::string whole = ReadBytes(output_ / "whole.xlsx");
  EXPECT_GT(whole.size(), 1000u);
  for (const int multiThread : {0, 1}) {
    SCOPED_TRACE(multiThread);
    doc_->Options().UseMultiThread = multiThread;
    const std::string name = "threads" + std::to_string(multiThread);
    ASSERT_EQ(WriteReportOutput(*doc_, items, name, kDataSourceXlsx, true), 0);
    EXPECT_TRUE(ReadBytes(output_ / (name + ".xlsx")) == whole);
  }
  EXPECT_FALSE(RunStopped());
  std::filesystem::create_directories(output_ / "taken.xlsx");
  std::ofstream(output_ / "taken.xlsx" / "keep.txt") << "kept";
  EXPECT_EQ(WriteReportOutput(*doc_, items, "taken", kDataSourceXlsx, true), 1);
  EXPECT_TRUE(RunStopped());
  EXPECT_NE(doc_->Messages().Entries().back().text.find("taken.xlsx"), std::string::npos)
      << doc_->Messages().Entries().back().text;
  EXPECT_EQ(ReadBytes(output_ / "taken.xlsx" / "keep.txt"), "kept");
}

// The input's order: active end items with a key path by the number the hierarchy gave them
// from the script, ties by index; groups, inactive items and items without a key path go.
TEST_F(ReportExportFilesTest, DefaultHierarchyOrderKeepsTheInputsEndItems) {
  if (IsSkipped()) return;
  CItem& p1 = *doc_->GetItem(index_["P1"]);
  CItem& p3 = *doc_->GetItem(index_["P3"]);
  const std::vector<int> all = {index_["NORTH"], index_["P1"], index_["SOUTH"], index_["P3"]};
  const struct {
    const char* name;
    int p1Number;
    int p3Number;
    bool p1Inactive;
    bool p1KeyPath;
    std::vector<std::string> expected;
  } cases[] = {
      {"numbered in the list's order", 1, 2, false, true, {"P1", "P3"}},
      {"numbered against it", 5, 2, false, true, {"P3", "P1"}},
      {"same number: by index", 3, 3, false, true, {"P1", "P3"}},
      {"inactive item", 1, 2, true, true, {"P3"}},
      {"no key path", 1, 2, false, false, {"P3"}},
  };
  const std::vector<std::string> path = p1.dataPath;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p1.nEndItemNumber = c.p1Number;
    p3.nEndItemNumber = c.p3Number;
    p1.bInactive = c.p1Inactive;
    p1.dataPath = c.p1KeyPath ? path : std::vector<std::string>{};
    std::vector<std::string> names;
    for (const int index : OrderByDefaultHierarchy(*doc_, all))
      names.push_back(doc_->GetItem(index)->line.szName);
    EXPECT_EQ(names, c.expected);
  }
}

// With OutputDefaultHier on and the levels shown in another order, the numeric output lists
// the items in the input's order; with it off, or in the input's level order, in list order.
TEST_F(ReportExportFilesTest, OutputDefaultHierWritesTheInputsOrder) {
  if (IsSkipped()) return;
  RunAsBatch();
  doc_->Options().BatchJob.OutputDir = input_.string();
  doc_->Options().ReportDataMode = 17;
  doc_->Options().OutputSingleFile = 1;
  Options().ColsName = 8;
  doc_->GetItem(index_["P1"])->nEndItemNumber = 9;
  doc_->GetItem(index_["P3"])->nEndItemNumber = 4;
  const struct {
    int defaultHier;
    std::vector<int> levelOrder;
    bool p3First;
  } cases[] = {{1, {1, 0}, true}, {0, {1, 0}, false}, {1, {0, 1}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defaultHier);
    doc_->Options().OutputDefaultHier = c.defaultHier;
    doc_->ProjectSettings().AttributeMaps = c.levelOrder;
    ASSERT_TRUE(ExportReportToFile(*doc_, 2, true, kViewKindNumericOutput))
        << (doc_->Messages().Empty() ? std::string() : doc_->Messages().Entries().back().text);
    const std::string text =
        ReadBytes(input_ / (GetReportFileTitle(*doc_, kViewKindNumericOutput, {}) + ".csv"));
    ASSERT_NE(text.find("P1"), std::string::npos) << text;
    ASSERT_NE(text.find("P3"), std::string::npos) << text;
    EXPECT_EQ(text.find("P3") < text.find("P1"), c.p3First) << text;
  }
}

// All items at every level or level 1 bring the helper series after the main items, with
// their document-wide indexes; other scopes and levels do not.
TEST_F(ReportExportFilesTest, ScopeItemsWithHelpersAppendTheHelperSeries) {
  if (IsSkipped()) return;
  InputItemRecord record;
  record.nYear = 2020;
  record.nPeriod = 7;
  record.nPpy = record.nPpc = 12;
  record.nKind = 2;
  record.values[2020 * 12 + 7] = 1.0;
  doc_->HelperHierarchy().AddHelperItem(record, "PROMO", true);
  int helperIndex = -1;
  for (int i = 0; i < doc_->HelperItems().GetItemCount(); ++i)
    if (doc_->HelperItems().GetItemAt(i)->line.szName == "PROMO") helperIndex = doc_->GetMainItemCount() + i;
  ASSERT_GE(helperIndex, 0);
  const auto collected = [&](int scope, int level) {
    const std::vector<int> items = CollectScopeItemsWithHelpers(*doc_, scope, level);
    const bool helper = std::find(items.begin(), items.end(), helperIndex) != items.end();
    if (helper) {
      EXPECT_EQ(items.back(), helperIndex); // after the main items, the group around it left out
    }
    return std::pair{std::find(items.begin(), items.end(), index_["P3"]) != items.end(), helper};
  };
  EXPECT_EQ(collected(2, -1), std::pair(true, true));
  EXPECT_EQ(collected(2, 1), std::pair(true, true));
  EXPECT_EQ(collected(2, 0).second, false);
  EXPECT_EQ(collected(1, -1).second, false);
}

// The database modes fail the run when the output database cannot be opened: mode 13 has no
// data source to ask for in a batch run, mode 18's file is a folder. The message says so.
TEST_F(ReportExportFilesTest, DatabaseModesWithoutAnOutputDatabaseFailTheBatchRun) {
  if (IsSkipped()) return;
  RunAsBatch();
  for (const int mode : {13, 18}) {
    SCOPED_TRACE(mode);
    doc_->Options().ReportDataMode = mode;
    doc_->Options().ODBCConnectOut =
        mode == 13 ? std::string() : data::BuildSqliteConnectString(dir_.path().string(), "", 0);
    for (const int single : {1, 0}) {
      doc_->Options().OutputSingleFile = single;
      ClearRunFailure();
      EXPECT_FALSE(ExportReportToFile(*doc_, 2, true, kViewKindNumericOutput));
      EXPECT_TRUE(RunStopped());
      if (single == 1) {
        EXPECT_NE(doc_->Messages().Entries().back().text.find("ODBC data source cannot be restored"),
                  std::string::npos);
      }
    }
  }
}

// A sorted project keeps no data line per item: the output per line writes nothing and says
// so rather than passing for success.
TEST_F(ReportExportFilesTest, OutputPerLineOfASortedProjectFails) {
  if (IsSkipped()) return;
  RunAsBatch();
  doc_->Options().OutputSingleFile = 0;
  doc_->Options().ReportDataMode = 12;
  EXPECT_FALSE(ExportReportToFile(*doc_, 2, true, kViewKindNumericOutput));
  EXPECT_TRUE(RunStopped());
  EXPECT_NE(doc_->Messages().Entries().back().text.find("data line"), std::string::npos);
}

class ReportExportLinesTest : public SqliteProjectTest {
 protected:
  // Two data files in file order (north.csv, south.csv), one item each, not forecast.
  std::unique_ptr<CScriptDoc> ReadTwoLines() {
    auto doc = MakeSqliteDocument();
    doc->Options().AutoSortInput = 0;
    doc->Options().OutputUnforecastedItems = 1;
    doc->Options().ForecastPrefix = "!";
    doc->Options().OutputSingleFile = 0;
    doc->Options().ReportDataMode = 12;
    doc->Options().OutputDirectory = output_.string() + "/";
    doc->Options().NumericOutputSettings = NothingShown();
    doc->Options().NumericOutputSettings.ColsName = 8;
    const std::string header = "Item,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\n";
    doc->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("north.csv", header + "Zulu,z,2020,1,12,12,1,2\n"),
                        WriteCsv("south.csv", header + "Alpha,a,2020,1,12,12,3,4\n")})
            .sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
    return doc;
  }
};

// Each data line gets its own workbook named after its data file; outside a batch run the
// files are listed first, and a cancel writes nothing.
TEST_F(ReportExportLinesTest, EachDataLineGetsItsOwnWorkbookAfterTheList) {
  if (IsSkipped()) return;
  auto doc = ReadTwoLines();
  ASSERT_EQ(doc->GetMainItemCount(), 2);
  dialogs_->confirmOutput = false;
  EXPECT_TRUE(ExportReportToFile(*doc, 2, true, kViewKindNumericOutput));
  EXPECT_EQ(dialogs_->confirmedFiles, (std::vector<std::string>{"!north.xlsx", "!south.xlsx"}));
  EXPECT_EQ(dialogs_->confirmedFolder, output_.string() + "/");
  EXPECT_FALSE(std::filesystem::exists(output_ / "!north.xlsx"));

  dialogs_->confirmOutput = true;
  EXPECT_TRUE(ExportReportToFile(*doc, 2, true, kViewKindNumericOutput));
  EXPECT_TRUE(std::filesystem::exists(output_ / "!north.xlsx"));
  EXPECT_TRUE(std::filesystem::exists(output_ / "!south.xlsx"));
}

// Files of an earlier run are asked about one by one with their path: no keeps the file, yes
// replaces it, yes to all replaces the rest without asking, and cancel keeps them all.
TEST_F(ReportExportLinesTest, AnExistingFileOfADataLineIsReplacedOnlyWhenTheUserSaysSo) {
  if (IsSkipped()) return;
  auto doc = ReadTwoLines();
  const std::filesystem::path north = output_ / "!north.xlsx";
  const std::filesystem::path south = output_ / "!south.xlsx";
  const auto markOld = [&] {
    for (const auto& file : {north, south}) std::ofstream(file) << "old";
  };
  const auto isOld = [](const std::filesystem::path& file) { return std::filesystem::file_size(file) == 3; };
  struct Case {
    std::vector<int> answers;
    std::size_t questions;
    bool northOld;
    bool southOld;
  };
  for (const Case& c : {Case{{3, 1}, 2, true, false}, Case{{2}, 1, false, false}, Case{{5}, 1, true, true}}) {
    SCOPED_TRACE(c.answers.front());
    markOld();
    dialogs_->replaceAnswers = c.answers;
    dialogs_->replaceQuestions.clear();
    EXPECT_TRUE(ExportReportToFile(*doc, 2, true, kViewKindNumericOutput));
    ASSERT_EQ(dialogs_->replaceQuestions.size(), c.questions);
    EXPECT_EQ(dialogs_->replaceQuestions.front(),
              north.string() + "\nalready exists. Do you want to replace it?");
    EXPECT_EQ(isOld(north), c.northOld);
    EXPECT_EQ(isOld(south), c.southOld);
  }
}

// The forecast report puts one item a sheet: 201 items are asked about outside a batch run
// (a cancel ends the export quietly), 200 are not, and a batch run never asks. The test's
// workbook writer writes nothing, so an export that goes on past the file dialog fails by
// name.
TEST_F(ReportExportLinesTest, MoreThanTwoHundredSheetsAreAskedAboutOutsideABatchRun) {
  if (IsSkipped()) return;
  for (const int products : {199, 200}) {
    SCOPED_TRACE(products);
    std::string csv = std::string(kTwoLevelHeader) + ",M1,M2\n";
    for (int p = 1; p <= products; ++p) csv += "North,P" + std::to_string(p) + ",d,2020,1,12,12,1,2\n";
    auto doc = ReadSqliteProject(csv);
    doc->Options().OutputUnforecastedItems = 1;
    dialogs_->saveFileName = (output_ / "report.xlsx").string();
    const std::size_t asked = prompt_->Messages().size();
    prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
    const bool result = ExportReportToFile(*doc, 2, true, kViewKindForecastReport);
    const bool question = prompt_->Messages().size() > asked &&
                          prompt_->Messages()[asked].text.find("201 tabs") != std::string::npos;
    EXPECT_EQ(question, products == 200); // the group counts: 200 products make 201 sheets
    EXPECT_EQ(result, products == 200);   // cancelled, or failed in the writer
    RunAsBatch();
    const std::size_t before = prompt_->Messages().size();
    EXPECT_FALSE(ExportReportToFile(*doc, 2, true, kViewKindForecastReport));
    EXPECT_EQ(prompt_->Messages().size(), before);
    EXPECT_TRUE(RunStopped());
    RunAsBatch(false);
    ClearRunFailure();
  }
}

} // namespace
} // namespace vantrel::testing
