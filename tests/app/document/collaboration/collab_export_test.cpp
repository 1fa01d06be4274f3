// The collaboration workbook export on the real document and project database (SQLite): the
// flat and rising project (North > P1 at 10 a month, North > P2 the month number 1 .. 24,
// history to December 2021) written into kit-made templates with a drawing and a macro
// part; openpyxl reads the result independently.
#include "app/document/collaboration/collab_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/core/items/item.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/document/collaboration/collab_workbook_format.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/project_queries.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/workbook/xlsx_text.h"
#include "tests/app/data/workbook/template_workbook_fixture.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::testing {
namespace {

namespace wb = platform::workbook;

// Every cell of the workbook as openpyxl reads it: "sheet!A1" -> value, type, number format
// and fill colour (RRGGBB).
struct OracleCell {
  // Everything is kept as printed text, numbers too. The fill is empty for a cell without a solid
  // fill.
  std::string value, type, numberFormat, fill;
};
// Runs the script, which writes one tab-separated line per cell to cells.txt in the folder, and
// reads that file back. Each run overwrites the dump. Cells without a value are missing from the
// map even when they are formatted, and a failed run gives an empty map.
std::map<std::string, OracleCell> ReadWithOpenpyxl(const std::filesystem::path& folder,
                                                   const std::filesystem::path& book) {
  // Whole floats are printed as integers, so 10.0 compares as "10". Backslash, line feed and tab
  // are escaped to keep a value inside one field of one line. The colour is cut to its last six
  // digits, which drops the alpha part: FF101010 becomes 101010.
  const char* script = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = cell.value
                if isinstance(value, float) and value.is_integer():
                    value = int(value)
                fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.fill_type == 'solid' else ''
                text = str(value).replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')
                out.write('%s!%s\t%s\t%s\t%s\t%s\n' % (sheet.title, cell.coordinate, text, cell.data_type,
                                                       cell.number_format, str(fill)[-6:]))
)";
  const std::filesystem::path dump = folder / "cells.txt";
  std::map<std::string, OracleCell> cells;
  // The paths are quoted because test workbooks have blanks in their names, such as "Custom
  // 2-1.xlsx".
  if (wb::testing::RunPython(folder, script, "'" + book.string() + "' '" + dump.string() + "'") != 0)
    return cells;
  std::ifstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    // getline gives no field after a trailing tab, so a cell without a solid fill yields four
    // fields. The resize adds the empty fifth and keeps the indexes below in range.
    fields.resize(5);
    cells[fields[0]] = {fields[1], fields[2], fields[3], fields[4]};
  }
  return cells;
}

// Six digits with leading zeros, in the form of the dumped fills: style 1 is 0x101010 and gives
// "101010".
std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", rgb);
  return text;
}

// Reads in binary mode, without any translation of line ends, so that comparing two results shows
// any changed byte.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own folder, a project with forecasts and a filled definition, so tests may
// change definition_ freely. Copy has to run before an export, because it makes the workbook and
// sets the path the export writes to.
class CollabWorkbookExport : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    definition_.HierLevel = 2;
    definition_.OverrideRow = 1;
    // With the origin at December 2021 the two offsets give five period columns: three of history,
    // at first to first + 2, and two of forecast, at first + 3 and first + 4.
    definition_.OffsetBegin = -3; // October to December 2021
    definition_.OffsetEnd = 2;    // January and February 2022
    definition_.ItemsType = 2;
    definition_.Hierarchy = "1-2";
    definition_.Units = "Default";
    // The exports fill the copy named by path. This name is used here just as a text that must
    // come back from the key block.
    definition_.templatePath = "/templates/In Place.xlsm";
  }
  // A template copy at the name; the definition points at it.
  std::filesystem::path Copy(const std::string& name, const CollabTemplateOptions& options = {}) {
    const std::filesystem::path file = dir_.path() / name;
    // A fatal ASSERT needs a function that returns void, so a failed template is reported here
    // without stopping the test.
    EXPECT_TRUE(MakeCollabTemplate(file, options));
    // Tests that work on a copy of definition_ must take it after this call, or they would miss
    // the new path.
    definition_.path = file.string();
    return file;
  }
  // The first period column of a standard grid sheet: levels, description, attributes and,
  // on the forecast sheets, the record type.
  int FirstPeriodColumn(bool forecastSheet) const {
    // The result is 1-based. With two levels, a description and two attributes, a forecast sheet
    // gives 2 + 1 + 2 + 1 + 1 = 7, and a sheet without the record type gives 6.
    return 2 + 1 + static_cast<int>(doc_->Definition().FilterTypes().size()) + (forecastSheet ? 1 : 0) + 1;
  }

  platform::TempDir dir_;
  std::unique_ptr<CScriptDoc> doc_;
  CollabSet definition_;
  int p1_ = -1, p2_ = -1;
};

// The column letters of a 1-based column.
std::string Column(int column) {
  // Row 0 is formatted as the single digit 1, so cutting one character leaves the letters: column
  // 7 gives "G1" and then "G".
  const std::string reference = wb::FormatCellReference(0, column - 1);
  return reference.substr(0, reference.size() - 1);
}

TEST_P(CollabWorkbookExport, StandardLayoutFillsOnlyItsSheetsAndKeepsTheRestByteForByte) {
  const std::filesystem::path file = Copy("North.xlsm");
  // Taken before the export, which rewrites this same file.
  const auto before = PackageParts(file);
  ASSERT_EQ(ExportCollaborationWorkbook(*doc_, definition_, true), CollabExportResult::Written)
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_GT(definition_.Created, 0);
  EXPECT_EQ(definition_.TimeStamp, definition_.Created);
  EXPECT_EQ(definition_.Items, 2);
  EXPECT_TRUE(doc_->IsModified());

  // Sheets of the template: 1 Notes, 2 Template, 3 Edit Forecasts, 4 VT Forecasts,
  // 5 Baseline Forecasts, 6 Inherited, 7 VT Comments, 8 Keydata, 9 DLKDATA.
  const auto after = PackageParts(file);
  // With equal counts, finding each old name in the new package also rules out added parts.
  ASSERT_EQ(before.size(), after.size());
  // These parts may change. The sheets 1, 2 and 9, the drawing and the macro part are not listed,
  // so they must stay identical.
  const std::set<std::string> written{"xl/worksheets/sheet3.xml",
                                      "xl/worksheets/sheet4.xml",
                                      "xl/worksheets/sheet5.xml",
                                      "xl/worksheets/sheet6.xml",
                                      "xl/worksheets/sheet7.xml",
                                      "xl/worksheets/sheet8.xml",
                                      "xl/styles.xml",
                                      "xl/sharedStrings.xml"};
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.contains(name)) << name;
    if (!written.contains(name)) {
      EXPECT_EQ(after.at(name), bytes) << name << " changed";
    }
  }
  EXPECT_EQ(after.at("xl/vbaProject.bin"), kMacroBytes);

  // The package checks above need no Python and so run before the skip; from here on the cells are
  // read by openpyxl.
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const auto cells = ReadWithOpenpyxl(dir_.path(), file);
  ASSERT_FALSE(cells.empty());
  const auto at = [&](const std::string& sheet, int column, int row) {
    const auto found = cells.find(sheet + "!" + Column(column) + std::to_string(row));
    return found != cells.end() ? found->second : OracleCell{"<none>", "", "", ""};
  };
  const int first = FirstPeriodColumn(true);
  for (const std::string sheet : {"Edit Forecasts", "VT Forecasts"}) {
    EXPECT_EQ(at(sheet, 1, 1).value, doc_->ReadState().LevelNames()[0]);
    EXPECT_EQ(at(sheet, 1, 1).fill, Hex(StyleColour(1))) << "header style";
    // A period is numbered as year times 12 plus month: October 2021 is 24262 and February 2022 is
    // 24266, four columns further on.
    EXPECT_EQ(at(sheet, first, 1).value, GetPeriodLabel(*doc_, 2021 * 12 + 10));
    EXPECT_EQ(at(sheet, first + 4, 1).value, GetPeriodLabel(*doc_, 2022 * 12 + 2));
    // The record type has the last column before the periods.
    EXPECT_EQ(at(sheet, first - 1, 2).value, platform::GetResourceString(platform::kIdsRowForecast));
  }
  const std::string sheet = "VT Forecasts";
  // Items are written in index order, and either product may have the lower index. Row 1 is the
  // header, so the items take rows 2 and 3, and 5 minus one of them gives the other.
  const int p1Row = p1_ < p2_ ? 2 : 3;
  const int p2Row = 5 - p1Row;
  EXPECT_EQ(at(sheet, 1, p1Row).value, "NORTH");
  EXPECT_EQ(at(sheet, 2, p1Row).value, "P1");
  EXPECT_EQ(at(sheet, 3, p1Row).value, "flat");
  // Row parity: the first item row takes the even styles 2, 4 and 6, the second 3, 5 and 7.
  EXPECT_EQ(at(sheet, 1, 2).fill, Hex(StyleColour(2)));
  EXPECT_EQ(at(sheet, 1, 3).fill, Hex(StyleColour(3)));
  EXPECT_EQ(at(sheet, first, 2).fill, Hex(StyleColour(4)));
  EXPECT_EQ(at(sheet, first, 3).fill, Hex(StyleColour(5)));
  EXPECT_EQ(at(sheet, first + 3, 2).fill, Hex(StyleColour(6)));
  EXPECT_EQ(at(sheet, first + 3, 3).fill, Hex(StyleColour(7)));
  // History: P1 10 a month, P2 the month number (October 2021 is month 22).
  EXPECT_EQ(at(sheet, first, p1Row).value, "10");
  EXPECT_EQ(at(sheet, first, p1Row).numberFormat, "#,##0");
  EXPECT_EQ(at(sheet, first, p2Row).value, "22");
  EXPECT_EQ(at(sheet, first + 2, p2Row).value, "24");
  // The flat item's forecast is 10 a month.
  EXPECT_EQ(at(sheet, first + 3, p1Row).value, "10");
  // This sheet has no record type column, so its periods start one column further left, at first -
  // 1.
  EXPECT_EQ(at("Baseline Forecasts", first - 1, p1Row).value, "10");
  // The template holds this text at zero-based row 199 and column 40, which is row 200 and column
  // 41 here.
  EXPECT_EQ(at(sheet, 41, 200).value, "keep me") << "a template cell outside the grid";
  EXPECT_EQ(at("Notes", 1, 1).value, "planner notes");
  // The key block.
  EXPECT_EQ(at("Keydata", 1, 1).value, "Number of Attributes");
  EXPECT_EQ(at("Keydata", 2, 1).value, "2");
  EXPECT_EQ(at("Keydata", 1, 7).value, "Number of Items");
  EXPECT_EQ(at("Keydata", 2, 7).value, "2");
}

TEST_P(CollabWorkbookExport, TheKeyBlockReadsBackFromTheSavedWorkbook) {
  const std::filesystem::path file = Copy("North.xlsx", {.macros = false});
  definition_.ExtTypes = {"Budget"};
  ASSERT_EQ(ExportCollaborationWorkbook(*doc_, definition_, true), CollabExportResult::Written);
  const std::int64_t created = definition_.Created;
  // Exported again into the same workbook: created stays, the block says so.
  ASSERT_EQ(ExportCollaborationWorkbook(*doc_, definition_, false), CollabExportResult::Written);
  EXPECT_EQ(definition_.Created, created);
  // Not a strict comparison, because two exports in quick succession may get the same stamp.
  EXPECT_GE(definition_.TimeStamp, created);
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  app::KitWorkbook book(std::move(loaded.book));
  app::CSheetTable table;
  ASSERT_TRUE(app::ReadWorksheetIntoSheet(book, table, collab::kSheetKeydata));
  const collab::KeyBlock block = collab::ReadKeyBlock(table);
  ASSERT_NE(block.Find("Existing File"), nullptr);
  EXPECT_EQ(*block.Find("Existing File"), "1");
  // The block stores period counts: OffsetBegin -3 is written as 3 and has to come back with its
  // sign below.
  EXPECT_EQ(*block.Find("History Periods"), "3");
  EXPECT_EQ(*block.Find("Forecast Periods"), "2");
  // An untouched definition, so that the values compared below come from the block and not from
  // the export.
  CollabSet fresh;
  std::string missing;
  ASSERT_TRUE(collab::ReadKeyBlockIntoDefinition(block, false, fresh, missing)) << missing;
  EXPECT_EQ(fresh.OffsetBegin, -3);
  EXPECT_EQ(fresh.OffsetEnd, 2);
  EXPECT_EQ(fresh.HierLevel, 2);
  EXPECT_EQ(fresh.Items, 2);
  EXPECT_EQ(fresh.ExtTypes, definition_.ExtTypes);
  EXPECT_EQ(fresh.templatePath, definition_.templatePath);
}

// A level order other than the project's own gives one row per node of the regrouped hierarchy,
// with the values of its items added up, instead of one row per item.
TEST_P(CollabWorkbookExport, CustomOrderRowsAreNodeSumsInKeyOrder) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  struct Case {
    std::string hierarchy;
    int level;
    std::vector<std::vector<std::string>> keys; // per row from row 2
    std::vector<std::string> december;          // the origin's value per row
    int nodes;
  };
  // The text gives the order of the levels and the level says how many of them make the keys.
  // "2-1" at level 1 groups by product alone, so the product moves into the first key column and
  // the unused second one reads "NULL".
  const Case cases[] = {
      {"1", 1, {{"NORTH", "NULL"}}, {"34"}, 1},                      // P1 + P2: 10 + 24
      {"2-1", 1, {{"P1", "NULL"}, {"P2", "NULL"}}, {"10", "24"}, 2}, // regrouped by product
  };
  for (const Case& c : cases) {
    // Each case gets a new template under its own name, so rows of the case before cannot satisfy
    // or upset the checks.
    const std::filesystem::path file = Copy("Custom " + c.hierarchy + ".xlsx", {.macros = false});
    definition_.Hierarchy = c.hierarchy;
    definition_.HierLevel = c.level;
    ASSERT_EQ(ExportCollaborationWorkbook(*doc_, definition_, true), CollabExportResult::Written)
        << ::testing::PrintToString(MessageTexts(*doc_));
    EXPECT_EQ(definition_.Items, c.nodes);
    const auto cells = ReadWithOpenpyxl(dir_.path(), file);
    const auto at = [&](const std::string& sheet, int column, int row) {
      const auto found = cells.find(sheet + "!" + Column(column) + std::to_string(row));
      return found != cells.end() ? found->second : OracleCell{"<none>", "", "", ""};
    };
    // Key columns for both levels, "NA" description and attributes, then the periods.
    const int december = 2 + 1 + static_cast<int>(doc_->Definition().FilterTypes().size()) + 3;
    for (std::size_t r = 0; r < c.keys.size(); ++r) {
      const int row = static_cast<int>(r) + 2;
      EXPECT_EQ(at("VT Forecasts", 1, row).value, c.keys[r][0]) << c.hierarchy;
      EXPECT_EQ(at("VT Forecasts", 2, row).value, c.keys[r][1]) << c.hierarchy;
      EXPECT_EQ(at("VT Forecasts", 3, row).value, "NA");
      EXPECT_EQ(at("VT Forecasts", december, row).value, c.december[r]) << c.hierarchy;
      EXPECT_EQ(at("Baseline Forecasts", december, row).value, c.december[r]);
      EXPECT_EQ(at("Inherited", 1, row).value, c.keys[r][0]);
      EXPECT_EQ(at("Inherited", 3, row).value, "<none>") << "keys only";
      // The custom layout's first row (row 2) takes the odd styles 3 and 5.
      EXPECT_EQ(at("VT Forecasts", 1, row).fill, Hex(StyleColour(row % 2 == 0 ? 3 : 2)));
      EXPECT_EQ(at("VT Forecasts", december, row).fill, Hex(StyleColour(row % 2 == 0 ? 5 : 4)));
    }
    // The row after the last node must be empty, which catches an extra node: with two nodes that
    // is row 4.
    EXPECT_EQ(at("VT Forecasts", 1, static_cast<int>(c.keys.size()) + 2).value, "<none>");
  }
}

TEST_P(CollabWorkbookExport, FailuresLeaveTheFileAndTheStampsAlone) {
  struct Case {
    std::string name;
    CollabTemplateOptions options;
    // Prepares one failure by changing the case's own definition or file once both exist.
    std::function<void(CollabSet&, const std::filesystem::path&)> arrange;
    CollabExportResult expected;
  };
  const auto noChange = [](CollabSet&, const std::filesystem::path&) {};
  // The cases fail at different points: a sheet the template lacks, a file that cannot be written
  // or read as a workbook, a choice without items, and level orders that do not fit the two-level
  // project. "binary.xls" holds the same kind of package as the others, so its extension is what
  // gets it refused.
  const Case cases[] = {
      {"no comments sheet.xlsx", {.comments = false}, noChange, CollabExportResult::Failed},
      {"read only.xlsx",
       {},
       [](CollabSet&, const std::filesystem::path& file) { ::chmod(file.c_str(), 0444); },
       CollabExportResult::Failed},
      {"missing list.xlsx",
       {},
       [](CollabSet& set, const std::filesystem::path&) {
         // Type 11 takes its items from a list file. Without the file there are no items, hence
         // NothingToExport instead of Failed.
         set.ItemsType = 11;
         set.HotList = "/no/such/list.xlsx";
       },
       CollabExportResult::NothingToExport},
      {"level order.xlsx",
       {},
       [](CollabSet& set, const std::filesystem::path&) { set.Hierarchy = "1-5"; },
       CollabExportResult::Failed},
      {"too deep.xlsx",
       {},
       [](CollabSet& set, const std::filesystem::path&) {
         // The order names one level while the definition asks for level 2.
         set.Hierarchy = "2";
         set.HierLevel = 2;
       },
       CollabExportResult::Failed},
      {"not a workbook.xlsx",
       {},
       [](CollabSet&, const std::filesystem::path& file) { std::ofstream(file) << "plain text"; },
       CollabExportResult::Failed},
      {"binary.xls", {}, noChange, CollabExportResult::Failed},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = Copy(c.name, c.options);
    CollabSet set = definition_;
    // Distinct values other than zero, so that a new stamp and a reset to 0 would both show in the
    // comparison.
    set.Created = 11;
    set.TimeStamp = 22;
    set.Items = 33;
    c.arrange(set, file);
    // Both snapshots follow arrange, which changes the definition or the file itself; taken
    // earlier they would differ without any export.
    const CollabSet kept = set;
    const std::string bytes = FileBytes(file);
    // Cleared so that a flag found set afterwards can only come from the failed export.
    doc_->SetModified(false);
    EXPECT_EQ(ExportCollaborationWorkbook(*doc_, set, true), c.expected) << c.name;
    EXPECT_EQ(set, kept) << c.name;
    // Compared as a bool, which keeps the bytes of a whole package out of the failure message.
    EXPECT_TRUE(FileBytes(file) == bytes) << c.name << ": the file changed";
    EXPECT_FALSE(doc_->IsModified()) << c.name;
    ::chmod(file.c_str(), 0644);
  }
  // A folder that is gone before the save.
  const std::filesystem::path gone = dir_.path() / "gone";
  std::filesystem::create_directory(gone);
  // The copy has to be made while the folder exists; after the removal definition_.path names a
  // file whose folder is missing.
  Copy("gone/North.xlsx");
  std::filesystem::remove_all(gone);
  CollabSet set = definition_;
  EXPECT_EQ(ExportCollaborationWorkbook(*doc_, set, true), CollabExportResult::Failed);
  // The loop above exported copies only, so definition_ was never stamped and its Created is still
  // 0.
  EXPECT_EQ(set.Created, 0);
}

TEST_P(CollabWorkbookExport, HostileTextsAreWrittenAsPlainTextAndLongOnesCut) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  // The leading equals sign would make a formula of the text, and the rest would break or alter
  // the sheet's XML if it were not escaped. It has to come back character for character.
  const std::string formula = "=HYPERLINK(\"http://x\",\"y\") ]]> <b>&amp;";
  doc_->GetItem(p1_)->strDescription = formula;
  // Longer than the 32767 characters a cell can hold, so both the cut and the message about it are
  // exercised.
  doc_->GetItem(p2_)->strDescription = std::string(40000, 'x');
  const std::filesystem::path file = Copy("hostile.xlsx", {.macros = false});
  ASSERT_EQ(ExportCollaborationWorkbook(*doc_, definition_, true), CollabExportResult::Written);
  const auto cells = ReadWithOpenpyxl(dir_.path(), file);
  const int p1Row = p1_ < p2_ ? 2 : 3;
  const OracleCell& description = cells.at("VT Forecasts!C" + std::to_string(p1Row));
  EXPECT_EQ(description.value, formula);
  // openpyxl reports "s" for a text and "f" for a formula.
  EXPECT_EQ(description.type, "s") << "text, never a formula";
  EXPECT_EQ(cells.at("VT Forecasts!C" + std::to_string(5 - p1Row)).value.size(), collab::kCellTextLimit);
  EXPECT_TRUE(HasMessage(*doc_, "were cut at 32767 characters"));
}

TEST_P(CollabWorkbookExport, TheTargetRowFollowsTheOverrideMode) {
  // Exports in the given mode and reads the target row back from the saved key block, so the check
  // covers what was written and not what the definition holds.
  const auto targetRow = [&](int mode) {
    // The mode belongs to the document's options, while the definition keeps row 1 in both runs,
    // so a different label can only come from the mode.
    doc_->Options().OverrideMode83 = mode;
    const std::filesystem::path file = Copy("mode " + std::to_string(mode) + ".xlsx", {.macros = false});
    EXPECT_EQ(ExportCollaborationWorkbook(*doc_, definition_, true), CollabExportResult::Written);
    wb::LoadResult loaded = wb::Workbook::Load(file);
    app::KitWorkbook book(std::move(loaded.book));
    app::CSheetTable keys;
    EXPECT_TRUE(app::ReadWorksheetIntoSheet(book, keys, collab::kSheetKeydata));
    const collab::KeyBlock block = collab::ReadKeyBlock(keys);
    const std::string* target = block.Find("Target Row");
    return target != nullptr ? *target : std::string("<none>");
  };
  EXPECT_EQ(targetRow(0), OverrideRowDisplayLabel(*doc_, 1));
  EXPECT_EQ(targetRow(1), platform::GetResourceString(platform::kIdsRowSingleOverride))
      << "the in-place mode names the current row whatever the definition's row";
}

// The TEST_P bodies run only through this list. An engine added to it runs the whole suite again,
// with EngineName supplying the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, CollabWorkbookExport, ::testing::Values(Engine::Sqlite),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
