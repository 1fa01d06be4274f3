// Editing a copy of a template workbook: cells written with the template's styles and the
// built-in number formats, read back by openpyxl; packages with unsafe part names refused.
#include <gtest/gtest.h>

#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/data/workbook/sheet_writers.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"
#include "tests/app/data/workbook/template_workbook_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::app {
namespace {

namespace wb = platform::workbook;

// The template is loaded, edited and saved over the same file, then openpyxl reads it back. Table
// keys count from 1 here, so (2, 2) lands in B2 and (2, 4) in D2.
TEST(WorkbookTemplateEdit, WrittenCellsTakeTheTemplateStylesAndNumberFormats) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  platform::TempDir dir;
  const auto file = dir.path() / "copy.xlsm";
  ASSERT_TRUE(vantrel::testing::MakeCollabTemplate(file, {}));
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  KitWorkbook book(std::move(loaded.book));
  CSheetTable styles;
  // Must run before the write: the format numbers given to SetTemplateFormat below refer to
  // book.templateFormats, which has to hold seven entries by then.
  ASSERT_TRUE(ReadWorksheetIntoSheet(book, styles, "Template"));
  ASSERT_EQ(book.templateFormats.size(), 7U);
  CSheetTable table;
  table.SetNumber(2, 2, 1234.5678, 0, 6).SetTemplateFormat(4);
  table.SetInteger(2, 3, 42).SetTemplateFormat(6);
  // No template format here, so the number format must come from the cell itself: two decimals
  // give 0.00%, and the stored value stays 0.125, not 12.5.
  table.SetPercent(2, 4, 0.125, 0, 2);
  // Text starting with an equals sign must stay a string; the reader checks for data type 's'
  // rather than a formula.
  table.SetText(2, 1, "=SUM(A1:A9)").SetTemplateFormat(2);
  ASSERT_TRUE(WriteSheetToWorksheet(book, "vt forecasts", table)) << "the sheet is found ignoring case";
  ASSERT_TRUE(book.book->Save(file)) << book.book->LastError();

  // The exit code names the first failed check, counted from 1: 5 means C2's number format. AO200
  // is never written here, so it shows that untouched template cells survive the save.
  const char* reader = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])['VT Forecasts']
b2, c2, d2, a2 = sheet['B2'], sheet['C2'], sheet['D2'], sheet['A2']
checks = [b2.value == 1234.5678, b2.number_format == '#,##0', b2.fill.fgColor.rgb[-6:] == '404040',
          c2.value == 42, c2.number_format == '#,##0', c2.fill.fgColor.rgb[-6:] == '606060',
          d2.value == 0.125, d2.number_format == '0.00%',
          a2.value == '=SUM(A1:A9)', a2.data_type == 's', a2.fill.fgColor.rgb[-6:] == '202020',
          sheet['AO200'].value == 'keep me']
sys.exit(0 if all(checks) else 1 + [i for i, c in enumerate(checks) if not c][0])
)";
  EXPECT_EQ(wb::testing::RunPython(dir.path(), reader, file.string()), 0);
}

TEST(WorkbookTemplateEdit, PackagesWithPartsOutsideTheirFolderAreRefused) {
  // The second name climbs out from inside a subfolder; the last uses backslashes and is refused
  // although it would resolve within the package.
  for (const char* name : {"../evil.xml", "xl/../../evil.xml", "/etc/evil.xml", "xl\\..\\evil.xml"}) {
    platform::TempDir dir;
    const auto file = dir.path() / "evil.xlsx";
    std::vector<wb::ZipPart> parts = wb::testing::ForeignWorkbookParts();
    parts.push_back({name, "x"});
    std::string error;
    // The zip writer has to accept the name, so that the refusal comes from Load.
    ASSERT_TRUE(wb::WriteZipFile(file, parts, error)) << error;
    const wb::LoadResult loaded = wb::Workbook::Load(file);
    EXPECT_FALSE(loaded.book) << name;
    // Matching the message rules out a load that failed for some other reason.
    EXPECT_NE(loaded.error.find("unsafe name"), std::string::npos) << loaded.error;
  }
}

} // namespace
} // namespace vantrel::app
