// The forecast and tracking report workbooks over the real document and its SQLite project
// database, with fake report and graph sources: one sheet per item with the table below the
// picture, read back by openpyxl (xlsx) and xlrd (xls); a source that fails for one item; a
// save that fails; the program's batch sources writing the forecast report from the
// document's sheet and refusing the rest by name; the picture folder removed
// and the active item and view records restored on every way out.
#include "app/commands/reports/report_workbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/reports/batch_report_sources.h"
#include "app/core/settings/data_source_types.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_export.h"
#include "tests/app/commands/reports/fake_report_sources.h"
#include "tests/app/data/excel/xls_oracle.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::workbook::testing::HaveOpenpyxl;

// Per sheet of an xlsx workbook: "name|B18|C18|B19|C19|B2|picture row,column widthxheight"
// (pixels), read from the sheet's drawing part (openpyxl drops pictures without Pillow).
constexpr const char* kReadXlsx =
    "import sys, re, zipfile, openpyxl\n"
    "book = openpyxl.load_workbook(sys.argv[1])\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "for n, ws in enumerate(book.worksheets, 1):\n"
    "    rels = f'xl/worksheets/_rels/sheet{n}.xml.rels'\n"
    "    at = ''\n"
    "    if rels in z.namelist():\n"
    "        drawing = re.search(r'drawings/(drawing[0-9]+[.]xml)', z.read(rels).decode()).group(1)\n"
    "        xml = z.read('xl/drawings/' + drawing).decode()\n"
    "        m = re.search(r'<xdr:from><xdr:col>([0-9]+)</xdr:col>.*?<xdr:row>([0-9]+)</xdr:row>'\n"
    "                      r'.*?<xdr:ext cx=\"([0-9]+)\" cy=\"([0-9]+)\"', xml)\n"
    "        at = f'{m.group(2)},{m.group(1)} {int(m.group(3)) // 9525}x{int(m.group(4)) // 9525}'\n"
    "    cells = [ws[c].value for c in ('B18', 'C18', 'B19', 'C19', 'B2')]\n"
    "    print('|'.join(str(v) for v in [ws.title] + cells + [at]))\n";

class ReportWorkbookTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    tables_ = std::make_shared<FakeReportTables>();
    pictures_ = std::make_shared<FakeGraphPictures>();
    reportWorkbooks_ = std::make_shared<SourcedReportWorkbookWriter>(tables_, pictures_);
    FlatForecastProjectTest::SetUp();
    if (IsSkipped()) return;
    // The flat series forecast their own level: P1 10, P3 4; the groups their sums.
    tables_->figures = {{index_["P1"], 10.0}, {index_["P3"], 4.0}, {index_["NORTH"], 10.0}};
    doc_->Options().ReportSettings.InclGraph = 1;
    doc_->AssignActiveIndex(index_["P3"]);
    doc_->ProjectSettings().views[kViewKindOutlierReport].open = true;
    views_ = doc_->ProjectSettings().views;
  }
  ReportWorkbookResult Write(const std::vector<int>& items, int dataMode, bool tracking = false) {
    return WriteReportWorkbook(*doc_, *tables_, *pictures_, items, "Plan Report", dataMode, tracking);
  }
  std::vector<int> Items(std::initializer_list<const char*> names) {
    std::vector<int> items;
    for (const char* name : names) items.push_back(index_.at(name));
    return items;
  }
  static std::string ReadXlsx(const fs::path& file) { return RunPython(kReadXlsx, file); }
  std::string Messages() const {
    std::string text;
    for (const MessageEntry& entry : doc_->Messages().Entries()) text += entry.text + "\n";
    return text;
  }
  // The run left the document as it found it and took its pictures with it.
  void ExpectRestored() {
    EXPECT_EQ(doc_->GetActiveIndex(), index_["P3"]);
    EXPECT_EQ(tables_->restored, 1);
    EXPECT_EQ(tables_->activeAtRestore, index_["P3"]) << "the windows follow the restored active item";
    ASSERT_EQ(doc_->ProjectSettings().views.size(), views_.size());
    for (const auto& [kind, slot] : views_)
      EXPECT_EQ(doc_->ProjectSettings().views.at(kind).open, slot.open) << kind;
    for (const FakeGraphPictures::Save& save : pictures_->saved)
      EXPECT_FALSE(fs::exists(save.png.parent_path())) << save.png;
  }

  std::shared_ptr<FakeReportTables> tables_;
  std::shared_ptr<FakeGraphPictures> pictures_;
  ViewRegistry views_;
};

// One sheet per item in list order, each report table 16 rows below its picture and, in
// xlsx, one row and column further in: the heading at B18, the item's row at B19. The
// picture (894 x 312 as drawn) is scaled into the 16 rows of 12.5 points (266 pixels at 96
// dpi): 762 x 266, so it never covers the heading.
TEST_F(ReportWorkbookTest, XlsxSheetsCarryEachItemsTableBelowItsPicture) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  const ReportWorkbookResult result = Write(Items({"NORTH", "P1", "P3"}), kDataSourceXlsx);
  ASSERT_EQ(result.outcome, ReportWorkbookOutcome::Written) << Messages();
  EXPECT_EQ(result.sheets, 3);
  EXPECT_EQ(result.path, (output_ / "Plan Report.xlsx").string());
  ASSERT_EQ(tables_->copied.size(), 3u);
  for (const FakeReportTables::Copy& copy : tables_->copied) {
    EXPECT_EQ(copy.kind, kViewKindForecastReport);
    EXPECT_EQ(copy.active, copy.item) << "each table is copied with its item active";
  }
  ASSERT_EQ(pictures_->saved.size(), 3u);
  EXPECT_EQ(pictures_->saved[0].graphKind, kViewKindGraph1);
  EXPECT_EQ(pictures_->saved[2].png.filename(), "image3.png");
  EXPECT_EQ(ReadXlsx(result.path),
            "NORTH|Item|Forecast|NORTH|10|None|0,0 762x266\n"
            "P1|Item|Forecast|P1|10|None|0,0 762x266\n"
            "P3|Item|Forecast|P3|4|None|0,0 762x266\n");
  ExpectRestored();
}

// Without the graph option no graph is shown or drawn, and the table starts at B2.
TEST_F(ReportWorkbookTest, WithoutTheGraphOptionTheTableStartsAtTheTop) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  doc_->Options().ReportSettings.InclGraph = 0;
  doc_->Options().ReportSettings.InclTrackingGraph = 1; // the tracking report's own option
  const ReportWorkbookResult result = Write(Items({"P1"}), kDataSourceXlsx);
  ASSERT_EQ(result.outcome, ReportWorkbookOutcome::Written) << Messages();
  EXPECT_TRUE(pictures_->shownKinds.empty());
  EXPECT_TRUE(pictures_->saved.empty());
  EXPECT_EQ(ReadXlsx(result.path), "P1|None|None|None|None|Item|\n");
  // The tracking report follows its own option: the tracking graph.
  const ReportWorkbookResult tracking = Write(Items({"P1"}), kDataSourceXlsx, true);
  ASSERT_EQ(tracking.outcome, ReportWorkbookOutcome::Written) << Messages();
  EXPECT_EQ(tables_->copied.back().kind, kViewKindTrackingReport);
  ASSERT_EQ(pictures_->saved.size(), 1u);
  EXPECT_EQ(pictures_->saved[0].graphKind, kViewKindTrackingGraph);
}

// xls through the BIFF8 writer, read back by xlrd: the sheet names and each table 16 rows
// below the picture's place.
TEST_F(ReportWorkbookTest, XlsSheetsReadBackWithXlrd) {
  if (IsSkipped() || !app::testing::HaveXlrd()) GTEST_SKIP() << "SQLite driver or python3-xlrd missing";
  const ReportWorkbookResult result = Write(Items({"NORTH", "P3"}), kDataSourceXls);
  ASSERT_EQ(result.outcome, ReportWorkbookOutcome::Written) << Messages();
  EXPECT_EQ(result.path, (output_ / "Plan Report.xls").string());
  const nlohmann::json seen = app::testing::RunXlsOracle(result.path, 100);
  ASSERT_TRUE(seen.is_object() && seen.contains("sheets")) << seen.dump();
  ASSERT_EQ(seen["sheets"].size(), 2u);
  EXPECT_EQ(seen["sheets"][0]["name"], "NORTH");
  EXPECT_EQ(seen["sheets"][1]["name"], "P3");
  const nlohmann::json& cells = seen["sheets"][1]["cells"];
  ASSERT_EQ(cells.size(), 4u) << cells.dump();
  // [row, column, type, value, format]: the heading 16 rows down, then the item's row.
  const int headingRow = cells[0][0].get<int>();
  EXPECT_GE(headingRow, kReportPictureRows);
  EXPECT_EQ(cells[0][3], "Item");
  EXPECT_EQ(cells[2][0], headingRow + 1);
  EXPECT_EQ(cells[2][3], "P3");
  EXPECT_DOUBLE_EQ(cells[3][3].get<double>(), 4.0);
  // The report's own graph option draws the pictures, whatever the program's option says.
  EXPECT_EQ(AppSettings().Options.ReportSettings.InclGraph, 0);
  EXPECT_NE(ReadBytes(result.path).find("\x89PNG"), std::string::npos) << "the pictures are in the book";
  ExpectRestored();
}

// A source failing for one item: that sheet carries the message, the others are written,
// and the export through the document reports the failure (a batch run fails).
TEST_F(ReportWorkbookTest, AnItemsFailedSourceLeavesAMessageOnItsSheetAndFailsTheExport) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  tables_->refusedItems = {index_["P1"]};
  pictures_->refusedItems = {index_["P3"]};
  doc_->Options().ReportDataMode = kDataSourceXlsx;
  RunAsBatch();
  EXPECT_FALSE(ExportReportToFile(*doc_, kScopeAllItems, true, kViewKindForecastReport));
  EXPECT_TRUE(RunStopped());
  const fs::path file =
      output_ / (GetReportFileTitle(*doc_, kViewKindForecastReport, doc_->Location().Title()) + ".xlsx");
  ASSERT_TRUE(fs::exists(file)) << Messages();
  const std::string sheets = ReadXlsx(file);
  // P1's table is the message (moved below the picture's rows with the table); P3's table
  // stands and its picture's place holds the message.
  EXPECT_NE(sheets.find("P1|Error - the Forecast Report of P1 is not on its sheet P1: the report fill failed|"
                        "None|None|None|None|0,0 762x266\n"),
            std::string::npos)
      << sheets;
  EXPECT_NE(sheets.find("P3|Item|Forecast|P3|4|Error - the graph of P3 is not on its sheet P3: "
                        "the graph could not be drawn|\n"),
            std::string::npos)
      << sheets;
  EXPECT_NE(sheets.find("NORTH|Item|Forecast|NORTH|10|None|0,0 762x266\n"), std::string::npos) << sheets;
  EXPECT_NE(Messages().find("2 of the 4 sheets of " + file.string() + " carry an error message"),
            std::string::npos)
      << Messages();
  ExpectRestored();
}

// A book that cannot be saved (a folder stands where the file goes) is a failure, told by
// name, in both formats; the run restores the document and removes its pictures.
TEST_F(ReportWorkbookTest, AFailedSaveIsDetected) {
  if (IsSkipped()) return;
  RunAsBatch();
  for (const int mode : {kDataSourceXlsx, kDataSourceXls}) {
    SCOPED_TRACE(mode);
    fs::create_directories(output_ / (mode == kDataSourceXlsx ? "Plan Report.xlsx" : "Plan Report.xls"));
    const ReportWorkbookResult result = Write(Items({"P1", "P3"}), mode);
    EXPECT_EQ(result.outcome, ReportWorkbookOutcome::NotWritten);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_NE(Messages().find(result.path), std::string::npos) << Messages();
    EXPECT_TRUE(RunStopped());
    ExpectRestored();
    ClearRunFailure();
    tables_->restored = 0;
  }
  EXPECT_NE(Messages().find("could not be saved"), std::string::npos) << Messages();
}

// The sources the batch program installs take the forecast report's table from the
// document's sheet: with a picture source its sheet holds the item's report (P1's flat
// series forecasts its level, 10, in every month). The tracking report, which has no sheet,
// and the graph pictures without a painter are refused by name: no workbook, the run fails,
// the cause in its messages.
TEST_F(ReportWorkbookTest, TheBatchProgramsSourcesWriteTheForecastReportAndRefuseTheRestByName) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  RunAsBatch();
  BatchReportTableSource batchTables;
  BatchReportPictureSource batchPictures;
  doc_->Options().ReportSettings.Style = 2; // the forecast section with its limits and totals
  const ReportWorkbookResult written = WriteReportWorkbook(*doc_, batchTables, *pictures_, Items({"P1"}),
                                                           "Plan Report", kDataSourceXlsx, false);
  ASSERT_EQ(written.outcome, ReportWorkbookOutcome::Written) << Messages();
  // The title below the picture's rows, then the forecast column's numbers under the "Date"
  // heading of the forecast section.
  EXPECT_EQ(RunPython("import sys, openpyxl\n"
                      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                      "cells = {(c.row, c.column): c.value for row in ws.iter_rows() for c in row}\n"
                      "print(ws['B18'].value)\n"
                      "for (r, c), v in sorted(cells.items()):\n"
                      "    if v == 'Date':\n"
                      "        k = [k for (rr, k), w in cells.items() if rr == r and w == 'Forecast'][0]\n"
                      "        print(','.join('%g' % cells[(r + i, k + 1)] for i in range(1, 4)))\n"
                      "        break\n",
                      written.path),
            "Forecast Report for P1\n10,10,10\n");
  ClearRunFailure();

  EXPECT_EQ(
      WriteReportWorkbook(*doc_, batchTables, *pictures_, Items({"P1"}), "Tracking", kDataSourceXlsx, true)
          .outcome,
      ReportWorkbookOutcome::NotWritten);
  EXPECT_NE(
      Messages().find("Tracking Report is copied from its report window, and this program has no report "
                      "windows"),
      std::string::npos)
      << Messages();
  EXPECT_EQ(
      WriteReportWorkbook(*doc_, batchTables, batchPictures, Items({"P1"}), "Graphs", kDataSourceXls, false)
          .outcome,
      ReportWorkbookOutcome::NotWritten);
  EXPECT_NE(Messages().find("this program has no graph painter"), std::string::npos) << Messages();
  EXPECT_FALSE(fs::exists(output_ / "Tracking.xlsx"));
  EXPECT_FALSE(fs::exists(output_ / "Graphs.xls"));
  EXPECT_TRUE(RunStopped());
}

// An inactive end item gets no sheet; a list without any sheet writes no book and fails.
TEST_F(ReportWorkbookTest, InactiveItemsGetNoSheet) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  doc_->GetItem(index_["P1"])->bInactive = true;
  EXPECT_EQ(Write(Items({"P1"}), kDataSourceXlsx).outcome, ReportWorkbookOutcome::NotWritten);
  const ReportWorkbookResult result = Write(Items({"P1", "P3"}), kDataSourceXlsx);
  ASSERT_EQ(result.outcome, ReportWorkbookOutcome::Written) << Messages();
  EXPECT_EQ(result.sheets, 1);
  EXPECT_EQ(ReadXlsx(result.path), "P3|Item|Forecast|P3|4|None|0,0 762x266\n");
}

// 5,000 products named with 300 characters and every refused character, all alike in their
// first 31: outside a batch run the sheet count is asked about first; a batch run goes on
// and every sheet gets a name of at most 31 characters, none equal to another in any case.
// The warnings about an item's sheet name name the item as it is, a "%" in its name too.
TEST_F(ReportWorkbookTest, TheSheetNameWarningsNameTheItemAsItIs) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  const std::string name = "P1 %d %2 %s [" + std::string(30, 'x') + "]";
  doc_->GetItem(index_["P1"])->line.szName = name;
  RunAsBatch();
  const ReportWorkbookResult result = Write(Items({"P1"}), kDataSourceXlsx);
  ASSERT_EQ(result.outcome, ReportWorkbookOutcome::Written) << Messages();
  EXPECT_NE(Messages().find("Warning - the invalid characters (2) in the item name (" + name +
                            ") were changed to underscores in its sheet name."),
            std::string::npos)
      << Messages();
  EXPECT_NE(
      Messages().find("Warning - the sheet name of the item name (" + name + ") is cut at the limit (31)."),
      std::string::npos)
      << Messages();
}

TEST_F(ReportWorkbookTest, FiveThousandLongNamesGetDistinctSheetsInABatchRun) {
  if (IsSkipped() || !HaveOpenpyxl()) GTEST_SKIP() << "SQLite driver or python3-openpyxl missing";
  constexpr int kProducts = 5000;
  const std::string stem = std::string(280, 'p') + "[]:*?/\\";
  std::string csv = std::string(kTwoLevelHeader) + ",M1,M2\n";
  for (int p = 0; p < kProducts; ++p) csv += "North,P" + std::to_string(p) + ",d,2020,1,12,12,1,2\n";
  doc_ = ReadSqliteProject(csv);
  // The reader keeps names short: the products get their hostile names afterwards.
  doc_->Options().OutputUnforecastedItems = 1;
  doc_->Options().ReportDataMode = kDataSourceXlsx;
  doc_->Options().ReportSettings.InclGraph = 0;
  doc_->Options().OutputDirectory = output_.string() + "/";
  int named = 0;
  for (int i = 0; i < doc_->GetMainItemCount(); ++i) {
    CItem& item = *doc_->GetItem(i);
    if (item.line.nKind == kLineItem) item.line.szName = stem + std::to_string(named++);
  }
  ASSERT_EQ(named, kProducts);
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_TRUE(ExportReportToFile(*doc_, kScopeAllItems, true, kViewKindForecastReport));
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_NE(prompt_->Messages().back().text.find("5001 tabs"), std::string::npos)
      << "the products and their group";
  EXPECT_TRUE(tables_->copied.empty()) << "cancelled before any sheet";

  RunAsBatch();
  const std::size_t asked = prompt_->Messages().size();
  ASSERT_TRUE(ExportReportToFile(*doc_, kScopeAllItems, true, kViewKindForecastReport)) << Messages();
  EXPECT_EQ(prompt_->Messages().size(), asked) << "a batch run asks nothing";
  const fs::path file =
      output_ / (GetReportFileTitle(*doc_, kViewKindForecastReport, doc_->Location().Title()) + ".xlsx");
  const std::string script =
      "import sys, openpyxl\n"
      "names = openpyxl.load_workbook(sys.argv[1], read_only=True).sheetnames\n"
      "print(len(names), len(set(n.upper() for n in names)), max(len(n) for n in names),\n"
      "      sum(1 for n in names if n.endswith(')')), names[0], names[1], names[2], names[-1])\n";
  const std::string p31 = std::string(31, 'p');
  EXPECT_EQ(RunPython(script, file), "5001 5001 31 4999 NORTH " + p31 + " " + std::string(28, 'p') + "(1) " +
                                         std::string(25, 'p') + "(4999)\n");
}

} // namespace
} // namespace vantrel::testing
