// The ERP forecast output: its settings' rules, and the output of a forecast project on the
// real project database (SQLite and PostgreSQL). NORTH holds P1 and P2 (keys kept in
// capitals); the forecast origin is December 2021 and the horizon 6. The adjusted forecasts
// are set by hand: P1 10 a month, P2 the month number 1 .. 6, so every sum is worked by hand.
#include "app/document/reports/erp_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/exports/report_export.h"
#include "app/document/reports/report_writer_cells.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/reports/report_test_support.h"

namespace vantrel::testing {
namespace {

// Tests the ERP output at two levels. The settings tests work on plain values without a database.
// The fixture tests run on both engines: Map stores a template and its roles in the project, Write
// fills table_ through the report writer, and CellTexts and Values read the cells back. The export
// tests skip table_ and look at the files that the export command leaves below output_. Changes to
// items or settings have to come before the Write or export that is meant to show them.
constexpr int kErpOutputKind = ToInt(ViewKind::EpicorOutput);

using Texts = std::vector<std::string>;

// Opened in binary mode so that CR LF reaches the comparison unchanged on platforms that translate
// line ends. A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Part is the last key column of templates 1 to 4, with Site before Customer when both are used; a
// code outside that range keeps ItemId0 alone. Mapped levels follow the key columns after ItemId0,
// and a role without a mapping holds its place with an empty name: template 4 gives Plant, "",
// SKU.
TEST(ErpOutputSettings, RolesKeyColumnsAndMappedLevelsOfEachTemplate) {
  const struct {
    int code;
    Texts keyColumns;
    Texts mappedLevels;
  } cases[] = {
      {0, {"ItemId0"}, {}},
      {1, {"ItemId0", "Part"}, {"SKU"}},
      {2, {"ItemId0", "Customer", "Part"}, {"", "SKU"}},
      {3, {"ItemId0", "Site", "Part"}, {"Plant", "SKU"}},
      {4, {"ItemId0", "Site", "Customer", "Part"}, {"Plant", "", "SKU"}},
      {5, {"ItemId0"}, {}},
      {-1, {"ItemId0"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The same two roles serve every code, so the template decides what is returned: code 1 lists
    // SKU only, although Site is mapped as well.
    EpicorOutputSettings settings{c.code, {{"Part", "SKU"}, {"Site", "Plant"}}, "/srv/erp/"};
    EXPECT_EQ(EpicorOutputSettings::GetKeyColumnNames(c.code), c.keyColumns);
    EXPECT_EQ(settings.GetMappedLevels(), c.mappedLevels);
  }
  const EpicorOutputSettings settings{3, {{"Part", "SKU"}, {"Site", "Plant"}}, ""};
  EXPECT_EQ(settings.GetPartLevel(), "SKU");
  EXPECT_EQ(settings.GetSiteLevel(), "Plant");
  EXPECT_EQ(settings.GetCustomerLevel(), "");
  EXPECT_EQ(settings.roles.size(), 2u) << "asking for a role does not map it";
}

// Completeness needs a template from 1 to 4, a non-empty level for each of its roles, and a
// folder. Roles the template does not use do no harm. There is no project here to look the level
// names up in; a level the project lacks shows up when the report is written.
TEST(ErpOutputSettings, CompleteOnlyWithEveryRoleOfTheTemplateAndAFolder) {
  const struct {
    const char* what;
    EpicorOutputSettings settings;
    bool complete;
  } cases[] = {
      {"nothing chosen", {}, false},
      {"part only", {1, {{"Part", "SKU"}}, "/erp/"}, true},
      {"no folder", {1, {{"Part", "SKU"}}, ""}, false},
      {"customer missing", {2, {{"Part", "SKU"}}, "/erp/"}, false},
      {"customer and part", {2, {{"Part", "SKU"}, {"Customer", "Buyer"}}, "/erp/"}, true},
      {"site mapped to nothing", {3, {{"Part", "SKU"}, {"Site", ""}}, "/erp/"}, false},
      {"unused site kept", {2, {{"Part", "SKU"}, {"Customer", "Buyer"}, {"Site", "Plant"}}, "/erp/"}, true},
      {"all three", {4, {{"Part", "SKU"}, {"Customer", "Buyer"}, {"Site", "Plant"}}, "/erp/"}, true},
      {"template 0 with roles", {0, {{"Part", "SKU"}}, "/erp/"}, false},
      {"template outside 1..4", {7, {{"Part", "SKU"}}, "/erp/"}, false},
      {"negative template", {-1, {{"Part", "SKU"}}, "/erp/"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.settings.IsMappingComplete(), c.complete) << c.what;
  // Equal means equal code, roles, level names and folder, each case-sensitive.
  const EpicorOutputSettings a{1, {{"Part", "SKU"}}, "/erp/"};
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(a, (EpicorOutputSettings{1, {{"Part", "SKU"}}, "/erp/"}));
  EXPECT_NE(a, (EpicorOutputSettings{1, {{"Part", "sku"}}, "/erp/"}));
  EXPECT_NE(a, (EpicorOutputSettings{1, {{"Part", "SKU"}}, "/ERP/"}));
  EXPECT_NE(a, (EpicorOutputSettings{2, {{"Part", "SKU"}}, "/erp/"}));
}

class ErpOutputTest : public BothEnginesProjectTest {
 protected:
  // A skip in the base SetUp does not end this one, so it returns before doc_ is used. The item
  // indexes are checked before Item takes them, and a failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    RegisterSimpleReportWriters(doc_->ReportWriters());
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    // With the origin one period before January 2022, the six values set below fall on the whole
    // horizon.
    ASSERT_EQ(GetForecastOriginPeriod(*doc_), kJanuary2022 - 1);
    ASSERT_EQ(doc_->ReadState().LevelNames(), (Texts{"Region", "Product"}));
    for (int i = 0; i < 6; ++i) {
      Item(p1_).SetSeriesValue(kSeriesAdjusted, kJanuary2022 + i, 10.0, false);
      Item(p2_).SetSeriesValue(kSeriesAdjusted, kJanuary2022 + i, i + 1.0, false);
    }
    // One decimal, the form the export test expects in its records, such as 10.0.
    ReportSlot(*doc_, kErpOutputKind).decimals = 1;
  }
  CItem& Item(int index) { return *doc_->GetItem(index); }
  // Replaces the settings as a whole, so a second call in one test leaves no role of the first
  // behind.
  void Map(int code, std::map<std::string, std::string> roles) {
    doc_->ProjectSettings().EpicorSettings = {code, std::move(roles), output_.string() + "/"};
  }
  // Clears the table first, so that a cell of an earlier, larger report cannot pass for a new one.
  // The result is returned unchecked; each test states the outcome it expects.
  ReportResult Write() {
    table_.Clear();
    return WriteReport(*doc_, kErpOutputKind, 10, table_, true);
  }
  // The period cells of a data row (columns `first` .. `first` + 5) as numbers, NaN-free:
  // -1 for an empty cell, -2 for "NA".
  std::vector<double> Values(int row, int first) const {
    std::vector<double> values;
    // Periods start after the key columns, Description and Record Type: column 5 for template 1,
    // column 6 for template 3. The marks -1 and -2 cannot be mistaken for forecasts, which are
    // positive in these tests.
    for (int column = first; column < first + 6; ++column) {
      const app::SheetCell* cell = table_.FindCell(row, column);
      if (cell == nullptr)
        values.push_back(-1.0);
      else if (cell->notAvailable)
        values.push_back(-2.0);
      else
        values.push_back(cell->GetNumber(false, {}));
    }
    return values;
  }

  std::unique_ptr<CScriptDoc> doc_;
  app::CSheetTable table_;
  int p1_ = -1, p2_ = -1;
};

// Mapping Part to Region gives both items the key NORTH, so January is 10 + 1 = 11 and June 10 + 6
// = 16.
TEST_P(ErpOutputTest, ItemsOfOneKeyAreSummedAndShowTheLastItemsDescription) {
  Map(1, {{"Part", "Region"}});
  const ReportResult result = Write();
  ASSERT_EQ(result.outcome, ReportOutcome::Written) << ReportOutcomeText(result, kErpOutputKind);
  EXPECT_EQ(CellTexts(table_, 1, 1, 10), (Texts{"ItemId0", "Part", "Description", "Record Type", "2022-Jan",
                                                "2022-Feb", "2022-Mar", "2022-Apr", "2022-May", "2022-Jun"}));
  // The heading cell carries the period number as well as its text.
  const app::SheetCell* january = table_.FindCell(1, 5);
  ASSERT_NE(january, nullptr);
  EXPECT_TRUE(january->coded);
  EXPECT_EQ(january->integer, kJanuary2022);
  EXPECT_EQ(CellTexts(table_, 2, 1, 4),
            (Texts{"Total", "NORTH", Item(p2_).strDescription, "Point forecasts"}));
  EXPECT_EQ(Values(2, 5), (std::vector<double>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(table_.FindCell(3, 1), nullptr) << "one row per key";
}

TEST_P(ErpOutputTest, EachKeyCombinationIsARowInKeyOrderWithMissingValuesAsNa) {
  Map(3, {{"Part", "Product"}, {"Site", "Region"}});
  // March is the third forecast month, so it lies in column 6 + 2 = 8 of P2's row.
  Item(p2_).SetSeriesValue(kSeriesAdjusted, kJanuary2022 + 2, kMissingValue, false);
  ASSERT_EQ(Write().outcome, ReportOutcome::Written);
  EXPECT_EQ(CellTexts(table_, 1, 1, 5), (Texts{"ItemId0", "Site", "Part", "Description", "Record Type"}));
  EXPECT_EQ(CellTexts(table_, 2, 1, 3), (Texts{"Total", "NORTH", "P1"}));
  EXPECT_EQ(CellTexts(table_, 3, 1, 3), (Texts{"Total", "NORTH", "P2"}));
  EXPECT_EQ(Values(2, 6), (std::vector<double>{10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(Values(3, 6), (std::vector<double>{1, 2, -2, 4, 5, 6}));
  EXPECT_EQ(table_.FindCell(3, 8)->text, "NA");
  // Summed into one key, a missing value of the later item leaves the earlier one's value.
  Map(1, {{"Part", "Region"}});
  ASSERT_EQ(Write().outcome, ReportOutcome::Written);
  // March is 10 from P1 alone; with P2's value it would be 13.
  EXPECT_EQ(Values(2, 5), (std::vector<double>{11, 12, 10, 14, 15, 16}));
}

TEST_P(ErpOutputTest, DiscontinuedItemsCountThroughTheirDiscontinuePeriodOnly) {
  Map(1, {{"Part", "Region"}});
  // P1 ends in February 2022, the second period after the origin; P2 ended at the origin.
  Item(p1_).line.options.nDiscontAfter = kJanuary2022 + 1;
  Item(p2_).line.options.nDiscontAfter = kJanuary2022 - 1;
  // The hierarchy caches these periods, so the cache is renewed after the items change and before
  // the report is written.
  doc_->MainHierarchy().CacheDiscontinuePeriods();
  ASSERT_EQ(Write().outcome, ReportOutcome::Written);
  // P2 comes later in item order but adds no period, so it does not supply the description either.
  EXPECT_EQ(CellTexts(table_, 2, 3, 3), (Texts{Item(p1_).strDescription}));
  // After P1's last period the cells are empty, neither 0 nor "NA".
  EXPECT_EQ(Values(2, 5), (std::vector<double>{10, 10, -1, -1, -1, -1}));
}

TEST_P(ErpOutputTest, ARoleMappedToNoLevelOfTheProjectWritesNothingAndSaysWhich) {
  Map(3, {{"Part", "Product"}, {"Site", "Plant"}});
  table_.SetText(1, 1, "kept");
  // Calls WriteReport directly because Write would clear the "kept" cell, which shows that a
  // refusal leaves the table as it was.
  const ReportResult result = WriteReport(*doc_, kErpOutputKind, 10, table_, true);
  EXPECT_EQ(result.outcome, ReportOutcome::Refused);
  EXPECT_NE(ReportOutcomeText(result, kErpOutputKind).find("\"Site\" is mapped to \"Plant\""),
            std::string::npos)
      << ReportOutcomeText(result, kErpOutputKind);
  ASSERT_NE(table_.FindCell(1, 1), nullptr);
  EXPECT_EQ(table_.FindCell(1, 1)->text, "kept");
  // Its export writes no file and fails the batch run, naming the role's level.
  std::filesystem::create_directories(output_ / "erp");
  // The folder exists and is empty, so the failure comes from the mapping, and an empty folder
  // afterwards shows that no file was made.
  doc_->ProjectSettings().EpicorSettings.outputFolder = (output_ / "erp").string() + "/";
  RunAsBatch();
  EXPECT_FALSE(OnReportExportCommand(*doc_, ID_EXPORT_EPICOR_OUTPUT));
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(HasMessage(*doc_, "\"Plant\"")) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_TRUE(std::filesystem::is_empty(output_ / "erp"));
}

// The export command writes the text file the ERP imports into the folder of the settings:
// comma-delimited, texts quoted, a point before the decimals and one CR LF after every
// record, whatever the numeric output's text options say. A batch layout name joins the file
// name, made safe for a file name.
TEST_P(ErpOutputTest, TheExportWritesOneCommaDelimitedRecordALineIntoTheSettingsFolder) {
  const std::filesystem::path folder = output_ / "erp";
  std::filesystem::create_directories(folder);
  doc_->ProjectSettings().EpicorSettings = {
      3, {{"Part", "Product"}, {"Site", "Region"}}, folder.string() + "/"};
  // These four options contradict the expected file: semicolon, decimal comma, record break-up and
  // no quotes.
  doc_->Options().FieldDelimiter = ';';
  doc_->Options().OutputDecimal = ',';
  doc_->Options().RecordBreakUp = 1;
  doc_->Options().UseQuotes = 0;
  RunAsBatch();
  // The slash cannot stand in a file name; the name expected below has an underscore in its place.
  doc_->Options().BatchJob.Bookmark = "Mon/thly";
  ASSERT_TRUE(OnReportExportCommand(*doc_, ID_EXPORT_EPICOR_OUTPUT))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_FALSE(RunStopped());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  // Only this part of the name is checked; what may come before it is left open.
  EXPECT_NE(name.find("ERP system output - Mon_thly.txt"), std::string::npos) << name;
  const std::string p1 = Item(p1_).strDescription;
  const std::string p2 = Item(p2_).strDescription;
  // The whole file is compared, so an extra record or a missing last CR LF fails the test.
  EXPECT_EQ(
      ReadText(files[0]),
      "\"ItemId0\",\"Site\",\"Part\",\"Description\",\"Record Type\",\"2022-Jan\",\"2022-Feb\",\"2022-Mar\","
      "\"2022-Apr\",\"2022-May\",\"2022-Jun\"\r\n"
      "\"Total\",\"NORTH\",\"P1\",\"" +
          p1 +
          "\",\"Point forecasts\",10.0,10.0,10.0,10.0,10.0,10.0\r\n"
          "\"Total\",\"NORTH\",\"P2\",\"" +
          p2 + "\",\"Point forecasts\",1.0,2.0,3.0,4.0,5.0,6.0\r\n");
}

// A settings folder that is missing or is a file: nothing is written and the batch run fails
// naming the file.
TEST_P(ErpOutputTest, AnOutputFolderThatCannotTakeTheFileFailsTheRunByName) {
  const std::filesystem::path file = output_ / "plain-file";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // loop uses it as a folder.
  std::ofstream(file) << "x";
  for (const std::filesystem::path& folder : {output_ / "missing", file}) {
    SCOPED_TRACE(folder.string());
    doc_->ProjectSettings().EpicorSettings = {1, {{"Part", "Product"}}, folder.string() + "/"};
    RunAsBatch();
    // Clears the failure of the previous round; otherwise RunStopped could be true in the second
    // round without a new failure.
    ClearRunFailure();
    EXPECT_FALSE(OnReportExportCommand(*doc_, ID_EXPORT_EPICOR_OUTPUT));
    EXPECT_TRUE(RunStopped());
    // Appending an empty path adds the trailing separator, to match the folder as the settings
    // hold it.
    EXPECT_TRUE(HasMessage(*doc_, (folder / "").string())) << ::testing::PrintToString(MessageTexts(*doc_));
  }
  // The export does not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(output_ / "missing"));
}

// Both engines have to give the same expected values; EngineName supplies the suffix of each
// instance's name.
INSTANTIATE_TEST_SUITE_P(Engines, ErpOutputTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
