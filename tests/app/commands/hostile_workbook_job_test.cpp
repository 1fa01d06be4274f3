// Batch runs of the built program on hostile workbook inputs: cells whose value no number
// holds (1e400, an error value, a formula never computed) are named and read as missing,
// never as 0; a file that is no workbook, or one cut off, says so instead of blaming another
// program for holding it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/workbook/zip_parts.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

namespace wb = platform::workbook;

// A workbook of one sheet DLKDATA; each row's cells are XML cell elements.
void WriteXlsx(const std::filesystem::path& file, const std::vector<std::string>& rows) {
  std::string data;
  for (size_t r = 0; r < rows.size(); ++r)
    data += "<row r=\"" + std::to_string(r + 1) + "\">" + rows[r] + "</row>";
  const std::vector<wb::ZipPart> parts = {
      {"[Content_Types].xml",
       R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="DLKDATA" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/worksheets/sheet1.xml",
       R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           data + "</sheetData></worksheet>"},
  };
  std::string error;
  ASSERT_TRUE(wb::WriteZipFile(file, parts, error)) << error;
}

std::string TextCell(const std::string& text) {
  return "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
std::string NumberCell(double value) { return "<c><v>" + std::to_string(value) + "</v></c>"; }

class HostileWorkbookJobTest : public BatchJobTest {
 protected:
  // The example demand as a workbook (two regions, four products, 36 months from January
  // 2021, levels 100 to 400); `cell(item, month)` may give a month's cell element instead.
  void WriteDemand(const std::function<std::string(int, int)>& cell) {
    std::string heading = TextCell("Region") + TextCell("Product") + TextCell("DESCRIPTION") +
                          TextCell("Year") + TextCell("Period") + TextCell("PPY") + TextCell("PPC");
    for (int m = 1; m <= 36; ++m) heading += TextCell("M" + std::to_string(m));
    std::vector<std::string> rows = {heading};
    const char* keys[][2] = {{"North", "P1"}, {"North", "P2"}, {"South", "P3"}, {"South", "P4"}};
    for (int item = 0; item < 4; ++item) {
      std::string row = TextCell(keys[item][0]) + TextCell(keys[item][1]) + TextCell("item") +
                        NumberCell(2021) + NumberCell(1) + NumberCell(12) + NumberCell(12);
      for (int m = 0; m < 36; ++m) {
        const std::string replaced = cell(item, m);
        row += replaced.empty() ? NumberCell(100.0 * (item + 1) + (m * 7) % 5) : replaced;
      }
      rows.push_back(row);
    }
    WriteXlsx(Input() / "demand.xlsx", rows);
  }
  bool Printed(const std::string& text) const { return Output().find(text) != std::string::npos; }
};

// 1e400, #DIV/0! and a formula never computed: each cell named, read as missing; every item
// is forecast.
TEST_F(HostileWorkbookJobTest, CellsWithoutANumberAreNamedAndReadAsMissing) {
  WriteDemand([](int item, int month) -> std::string {
    if (item == 0 && month == 5) return "<c><v>1e400</v></c>";
    if (item == 1 && month == 9) return "<c t=\"e\"><v>#DIV/0!</v></c>";
    if (item == 2 && month == 11) return "<c><f>1/0</f></c>";
    return {};
  });
  ASSERT_EQ(Run("demand.xlsx"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_TRUE(
      Printed("Cell M2 of demand.xlsx holds 1e400, which is not a number; it is read as a missing value."))
      << Output();
  EXPECT_TRUE(
      Printed("Cell Q3 of demand.xlsx holds #DIV/0!, which is not a number; it is read as a missing value."))
      << Output();
  EXPECT_TRUE(
      Printed("Cell S4 of demand.xlsx holds the formula =1/0, whose value was never computed; it is read as "
              "a missing value."))
      << Output();
  EXPECT_TRUE(Printed("Items read: 6, forecast: 6, failed: 0")) << Output();
}

// A demand file that is no workbook, and one cut off: the read fails naming the cause.
TEST_F(HostileWorkbookJobTest, ADamagedWorkbookSaysWhy) {
  const std::pair<std::string, std::string> cases[] = {
      {"this is plain text", "cannot be read: it is not a workbook of the xlsx format"},
      {std::string("PK\x03\x04", 4) + std::string(200, 'x'), "cannot be read: it is cut off or damaged"},
  };
  for (const auto& [bytes, cause] : cases) {
    std::ofstream(Input() / "demand.xlsx", std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(Run("demand.xlsx"), 1) << Output();
    EXPECT_EQ(Log(), "0");
    EXPECT_TRUE(Printed(cause)) << Output();
    EXPECT_FALSE(Printed("in use by another application")) << Output();
    EXPECT_FALSE(Printed("was denied by the system")) << Output();
  }
}

} // namespace
} // namespace vantrel
