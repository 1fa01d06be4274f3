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

// The example demand of these tests: two regions, four products, 36 months from January
// 2021, levels 100 to 400; month m (from 0) of product i (from 0) is 100 (i + 1) + 7m mod 5.
constexpr const char* kDemandKeys[][2] = {{"North", "P1"}, {"North", "P2"}, {"South", "P3"}, {"South", "P4"}};
double DemandValue(int item, int month) { return 100.0 * (item + 1) + (month * 7) % 5; }
// The absolute period of month m (from 0): January 2021 is 2021 * 12 + 1.
int DemandPeriod(int month) { return 2021 * 12 + 1 + month; }

// Three cells that hold no number, each as the file shows it: a number no double holds, an
// error value and a formula never computed.
struct HostileCell {
  int item;
  int month;
  std::string workbookCell; // the cell element of the workbook
  std::string csvField;     // the same cell in a delimited text file
};
const HostileCell kHostileCells[] = {
    {0, 5, "<c><v>1e400</v></c>", "1e400"},
    {1, 9, "<c t=\"e\"><v>#DIV/0!</v></c>", "#DIV/0!"},
    {2, 11, "<c><f>1/0</f></c>", "=1/0"},
};
const HostileCell* HostileCellAt(int item, int month) {
  for (const HostileCell& cell : kHostileCells)
    if (cell.item == item && cell.month == month) return &cell;
  return nullptr;
}

class HostileWorkbookJobTest : public BatchJobTest {
 protected:
  // The example demand as a workbook; `cell(item, month)` may give a month's cell element
  // instead.
  void WriteDemand(const std::function<std::string(int, int)>& cell) {
    std::string heading = TextCell("Region") + TextCell("Product") + TextCell("DESCRIPTION") +
                          TextCell("Year") + TextCell("Period") + TextCell("PPY") + TextCell("PPC");
    for (int m = 1; m <= 36; ++m) heading += TextCell("M" + std::to_string(m));
    std::vector<std::string> rows = {heading};
    for (int item = 0; item < 4; ++item) {
      std::string row = TextCell(kDemandKeys[item][0]) + TextCell(kDemandKeys[item][1]) + TextCell("item") +
                        NumberCell(2021) + NumberCell(1) + NumberCell(12) + NumberCell(12);
      for (int m = 0; m < 36; ++m) {
        const std::string replaced = cell(item, m);
        row += replaced.empty() ? NumberCell(DemandValue(item, m)) : replaced;
      }
      rows.push_back(row);
    }
    WriteXlsx(Input() / "demand.xlsx", rows);
  }
  // The same demand as a delimited text file, with the hostile cells as their text.
  void WriteDemandCsv() {
    std::ofstream out(Input() / "demand.csv");
    out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
    for (int m = 1; m <= 36; ++m) out << ",M" << m;
    out << '\n';
    for (int item = 0; item < 4; ++item) {
      out << kDemandKeys[item][0] << ',' << kDemandKeys[item][1] << ",item,2021,1,12,12";
      for (int m = 0; m < 36; ++m) {
        const HostileCell* hostile = HostileCellAt(item, m);
        out << ',';
        if (hostile != nullptr) {
          out << hostile->csvField;
        } else {
          out << DemandValue(item, m);
        }
      }
      out << '\n';
    }
  }
  // The history value the saved project's database holds for the product at the month.
  double StoredHistory(int item, int month) {
    return Number(
        std::string("SELECT h.Hist_Value FROM ZELT_History h, ZELT_Items i WHERE h.ItemId = i.ItemId AND "
                    "i.ItemId1 = '") +
        kDemandKeys[item][1] + "' AND h.Abs_Period = " + std::to_string(DemandPeriod(month)));
  }
  bool Printed(const std::string& text) const { return Output().find(text) != std::string::npos; }
};

// 1e400, #DIV/0! and a formula never computed: each cell named, read as missing; every item
// is forecast. With missing values imputed, the saved history holds at each of them the mean
// of its neighbours (a cell read as 0 would hold 0), as the same data read from a text file
// does.
TEST_F(HostileWorkbookJobTest, CellsWithoutANumberAreNamedAndReadAsMissing) {
  WriteProgramSettings({"Missing=Impute"});
  WriteDemand([](int item, int month) -> std::string {
    const HostileCell* hostile = HostileCellAt(item, month);
    return hostile != nullptr ? hostile->workbookCell : std::string();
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
  std::vector<double> fromWorkbook;
  for (const HostileCell& cell : kHostileCells) {
    const double imputed =
        (DemandValue(cell.item, cell.month - 1) + DemandValue(cell.item, cell.month + 1)) / 2;
    fromWorkbook.push_back(StoredHistory(cell.item, cell.month));
    EXPECT_EQ(fromWorkbook.back(), imputed) << kDemandKeys[cell.item][1] << " month " << cell.month + 1;
  }

  // The same data as a text file: each cell named as a value that is no number, and the
  // same history saved.
  std::filesystem::remove_all(dir_.path() / "common");
  std::filesystem::remove_all(Out());
  std::filesystem::create_directories(dir_.path() / "common");
  std::filesystem::create_directories(Out());
  WriteDemandCsv();
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(CountOf(Stdout(), "is read as a missing value."), 3) << Output();
  for (std::size_t n = 0; n < std::size(kHostileCells); ++n) {
    const HostileCell& cell = kHostileCells[n];
    EXPECT_EQ(StoredHistory(cell.item, cell.month), fromWorkbook[n])
        << kDemandKeys[cell.item][1] << " month " << cell.month + 1;
  }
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
