// A batch run of the built program on a saved project whose project file asks for the
// forecast report: the run writes the report workbook, one sheet per item with the item's
// table (the document's forecast report sheet) below its graph picture, drawn without a
// display; the workbook is read back by openpyxl and its pictures by the PNG format's own
// rules. An output whose item scope holds no items (the report of the hot list, the
// settings' default, with an empty hot list) is not written and the run says so by name,
// as for every other output of an empty scope.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// ASCII text as the UTF-16 LE the project file is written in.
std::string Utf16(const std::string& ascii) {
  std::string wide;
  for (const char c : ascii) wide += {c, '\0'};
  return wide;
}

class ForecastReportJobTest : public BatchJobTest {
 protected:
  // The first night's project, saved, then the attributes of its System element set.
  void MakeProjectAsking(const std::vector<std::pair<std::string, std::string>>& attributes) {
    WriteExampleDemand(Input() / "demand.csv");
    ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
    const std::filesystem::path project = SavedProject();
    ASSERT_FALSE(project.empty());
    std::vector<platform::ZipEntry> entries = SavedProjectEntries();
    bool placed = false;
    for (platform::ZipEntry& entry : entries) {
      if (entry.name != "Demand.VTProj") continue;
      const std::size_t system = entry.contents.find(Utf16("<System"));
      ASSERT_NE(system, std::string::npos);
      for (const auto& [attribute, given] : attributes) {
        const std::string written = Utf16(" " + attribute + "=\"");
        const std::size_t at = entry.contents.find(written, system);
        if (at != std::string::npos) {
          const std::size_t value = at + written.size();
          entry.contents.replace(value, entry.contents.find(Utf16("\""), value) - value, Utf16(given));
        } else {
          entry.contents.insert(system + Utf16("<System").size(), written + Utf16(given + "\""));
        }
      }
      placed = true;
    }
    ASSERT_TRUE(placed) << "no project file in " << project;
    ASSERT_TRUE(platform::WriteZipArchive(project, entries));
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
  // The workbooks of the run besides the numeric output's (which the settings ask for too).
  std::vector<std::filesystem::path> ReportWorkbooks() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      const std::string extension = entry.path().extension().string();
      if ((extension == ".xlsx" || extension == ".xls") &&
          entry.path().filename() != "!Demand Numeric Output.xlsx")
        found.push_back(entry.path());
    }
    return found;
  }
  void ExpectFailedNaming(const std::string& cause) {
    EXPECT_EQ(Log(), "0") << Output();
    EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
    EXPECT_NE(Output().find(cause), std::string::npos) << Output();
    EXPECT_TRUE(ReportWorkbooks().empty()) << ReportWorkbooks().front();
  }
};

// Every sheet's name; for each sheet the cell of its report title ("<sheet> title:<cell>
// <text>") and its forecast rows ("<sheet> forecast:<label>=<value>,..."), the rows under
// the "Date" heading of the forecast section with the numbers of its "Forecast" column; then
// every picture of the book as "picture <width>x<height> <colours>", the colours counted over
// its pixels (a blank picture has one).
const char* const kReadReportBook = R"(import sys, zipfile, zlib, struct, openpyxl
from openpyxl.utils import get_column_letter
book = openpyxl.load_workbook(sys.argv[1])
print('sheets:' + '|'.join(book.sheetnames))
for sheet in book.worksheets:
    cells = {(c.row, c.column): c.value for row in sheet.iter_rows() for c in row if c.value is not None}
    for (r, c), v in sorted(cells.items()):
        if isinstance(v, str) and v.startswith('Forecast Report for '):
            print('%s title:%s%d %s' % (sheet.title, get_column_letter(c), r, v))
            break
    rows = []
    for (r, c), v in sorted(cells.items()):
        columns = [k for (rr, k), w in cells.items() if rr == r and w == 'Forecast']
        if v == 'Date' and columns:
            row = r + 1
            while isinstance(cells.get((row, c + 1)), str):
                rows.append('%s=%g' % (cells[(row, c + 1)], cells.get((row, columns[0] + 1), -1)))
                row += 1
            break
    print(sheet.title + ' forecast:' + ','.join(rows))
def pixels(data):
    width, height, depth, kind = struct.unpack('>IIBB', data[16:26])
    at, idat = 8, b''
    while at < len(data):
        size, name = struct.unpack('>I4s', data[at:at + 8])
        if name == b'IDAT': idat += data[at + 8:at + 8 + size]
        at += 12 + size
    raw = zlib.decompress(idat)
    step = {2: 3, 6: 4}[kind]
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind_, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind_ == 1: row[x] = (row[x] + a) & 255
            elif kind_ == 2: row[x] = (row[x] + b) & 255
            elif kind_ == 3: row[x] = (row[x] + (a + b) // 2) & 255
            elif kind_ == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    colours = set()
    for row in rows:
        for x in range(0, stride, step): colours.add(bytes(row[x:x + 3]))
    return width, height, len(colours)
with zipfile.ZipFile(sys.argv[1]) as book_zip:
    for name in sorted(book_zip.namelist()):
        if name.startswith('xl/media/'):
            print('picture %dx%d %d' % pixels(book_zip.read(name)))
)";

// The project's report of all its items is written by the batch run: each item's sheet holds
// its forecast report (the title, North > P1's forecast rows with the forecasts its database
// stores) below the graph picture of the item, drawn without a display.
TEST_F(ForecastReportJobTest, TheProjectsForecastReportIsWrittenWithEachItemsTableBelowItsGraph) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-openpyxl is not installed";
  MakeProjectAsking(
      {{"OutputForecastReport", "1"}, {"OutputForecastReportHotList", "0"}, {"ExportItems", "2"}});
  // The run takes its outputs from the program's settings, so they ask for the report too.
  WriteProgramSettings({"OutputForecastReport=1", "OutputForecastReportHotList=0"});
  EXPECT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_TRUE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  const std::vector<std::filesystem::path> books = ReportWorkbooks();
  ASSERT_EQ(books.size(), 1U) << Output();
  EXPECT_EQ(books[0].extension(), ".xlsx");
  const ProgramRun read = RunPythonOn(kReadReportBook, "read_report_book.py", books[0]);
  ASSERT_EQ(read.exitStatus, 0) << read.out << read.errors;
  const std::string& book = read.out;

  // A sheet for each item, its report below the 16 rows of the picture (and the book's first
  // row and column, which stay empty).
  const std::string sheets = "|" + book.substr(7, book.find('\n') - 7) + "|";
  for (const char* item : {"P1", "P2", "P3", "P4"}) {
    EXPECT_NE(sheets.find("|" + std::string(item) + "|"), std::string::npos) << item << "\n" << book;
    EXPECT_NE(book.find("\n" + std::string(item) + " title:B18 Forecast Report for " + item + "\n"),
              std::string::npos)
        << book;
  }
  // North > P1's forecast rows: the twelve months after the 36 of history from January 2021,
  // each with the forecast the project's database stores for them (in the report's decimals).
  const std::size_t p1 = book.find("\nP1 forecast:");
  ASSERT_NE(p1, std::string::npos) << book;
  std::stringstream rows(book.substr(p1 + 13, book.find('\n', p1 + 1) - p1 - 13));
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = 0;
  for (std::string row; std::getline(rows, row, ',');) {
    ASSERT_LT(month, 12) << book;
    EXPECT_EQ(row.substr(0, row.find('=')), std::string("2024-") + months[month]) << book;
    const double shown = std::stod(row.substr(row.find('=') + 1));
    EXPECT_NEAR(shown, StoredForecast("P1", 2024 * 12 + month + 1), 0.5) << row;
    ++month;
  }
  EXPECT_EQ(month, 12) << book;
  // One picture per sheet at the size the sheet places it, with the graph drawn on it.
  int pictures = 0;
  for (std::size_t at = book.find("picture "); at != std::string::npos; at = book.find("picture ", at + 1)) {
    ++pictures;
    const std::string line = book.substr(at, book.find('\n', at) - at);
    EXPECT_EQ(line.substr(0, 16), "picture 894x312 ") << line;
    EXPECT_GT(std::stoi(line.substr(16)), 2) << "a picture with lines and text: " << line;
  }
  EXPECT_EQ(pictures, 4) << book;
}

// Every output whose item scope holds nothing follows one rule: no file, no failure, and a
// message naming the output and the scope. The settings' default asks for the hot list's
// reports, and the new project keeps its hot list empty; a batch run has no active item.
TEST_F(ForecastReportJobTest, AnOutputOfAnEmptyScopeIsNotWrittenAndSaysSo) {
  const struct {
    std::vector<std::pair<std::string, std::string>> project;
    std::vector<std::string> settings;
    std::string switches;
    std::string said;
  } cases[] = {
      {{{"OutputForecastReport", "1"}, {"OutputForecastReportHotList", "1"}},
       {"OutputForecastReport=1", "OutputForecastReportHotList=1"},
       "",
       "Forecast Report is not written: its item scope (Hot List) holds no items."},
      {{{"OutputForecastReport", "1"}, {"OutputForecastReportHotList", "0"}},
       {"OutputForecastReport=1", "OutputForecastReportHotList=0"},
       "",
       "Forecast Report is not written: its item scope (Active Item) holds no items."},
      {{{"OutputWaterfallReport", "1"}, {"OutputWaterfallReportHotList", "1"}},
       {"OutputWaterfallReport=1", "OutputWaterfallReportHotList=1"},
       "",
       "Tracking Report is not written: its item scope (Hot List) holds no items."},
      {{}, {}, "/SCOPE=3", "Numeric Output is not written: its item scope (Hot List) holds no items."},
      {{}, {}, "/ITEM /SCOPE=3", "Item Report is not written: its item scope (Hot List) holds no items."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    WriteProgramSettings({}); // the first night's run asks for no report
    MakeProjectAsking(c.project);
    std::filesystem::remove(Out() / "!Demand Numeric Output.xlsx");
    WriteProgramSettings(c.settings);
    EXPECT_EQ(RunNightly(c.switches), 0) << Output();
    EXPECT_EQ(Log(), "1");
    EXPECT_TRUE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
    EXPECT_EQ(CountOf(Stdout(), "Warning - " + c.said), 1) << Output();
    EXPECT_TRUE(ReportWorkbooks().empty()) << ReportWorkbooks().front();
    if (c.switches.find("/SCOPE") != std::string::npos) {
      EXPECT_FALSE(std::filesystem::exists(Out() / "!Demand Numeric Output.xlsx"));
    }
  }
}

} // namespace
} // namespace vantrel
