// The read path's failures: each gives its message, and batch mode shows no box but sets
// the failure flag.
#include <fstream>

#include "app/core/settings/data_source_types.h"
#include "tests/app/data/data_manager/data_manager_fixture.h"

namespace vantrel::app::testing_dm {
namespace {

// Drives the data manager into its read failures, and into a few unusual inputs it accepts,
// checking the return value together with what the host recorded. Some tests write a file and go
// through ReadSource; the sheet tests skip the file and hand a CSheetTable to ProcessSheet.
// Options, version and batch flag are set on host_ before the read, and host_ is cleared or
// replaced where counts must start afresh. NoTables answers that no table exists, so the
// missing-table path runs without a database.
class NoTables : public InputTableReader {
 public:
  bool TableExists(const std::string&) override { return false; }
  bool ReadTableIntoSheet(const std::string&, CSheetTable&) override { return false; }
  // An empty optional says that the table is not in the input layout and is left to the sheet
  // path; an optional holding false would be a different answer.
  std::optional<bool> ReadInputRecords(const std::string&, InputRecordMap&, InputRecordMap&) override {
    return std::nullopt;
  }
  int NextItemIdColumnNumber(const std::string&) override { return 0; }
};

class ReadFailuresTest : public DataManagerTest {
 protected:
  // The path serves only as a name for messages, since the cells come from the sheet and no such
  // file is written. The records are dropped, so this suits tests that look at the result and the
  // messages alone.
  int Process(CSheetTable& sheet) {
    InputRecordMap records;
    InputRecordMap side;
    return MakeManager("/data/plan.csv", kDataSourceCsv)
        ->ProcessSheet(sheet, "/data/plan.csv", records, side);
  }
};

TEST_F(ReadFailuresTest, MissingFileAndSilentKinds) {
  InputRecordMap records;
  InputRecordMap side;
  EXPECT_EQ(MakeManager(PathOf("absent.csv"), kDataSourceCsv)->ReadSource(records, side), 1);
  EXPECT_EQ(host_.CountMessages("The file or table absent cannot be opened."), 1) << host_.AllMessages();

  // The message about the absent file must go first, or the check for silence at the end would
  // fail.
  host_.messages.clear();
  std::ofstream(folder_.path() / "plan.xml") << "<x/>";
  std::ofstream(folder_.path() / "plan.xlsm") << "not a workbook";
  EXPECT_EQ(MakeManager(PathOf("plan.xml"), kDataSourceXml)->ReadSource(records, side), 1);
  EXPECT_EQ(MakeManager(PathOf("plan.xlsm"), kDataSourceXlsx)->ReadSource(records, side), 1);
  EXPECT_EQ(MakeManager("", 14)->ReadSource(records, side), 0) << "nothing to read, no file needed";
  EXPECT_TRUE(host_.messages.empty()) << host_.AllMessages();
}

// A workbook that is none, or is cut off, says so; the access text is for files the system
// refuses.
TEST_F(ReadFailuresTest, UnreadableWorkbookSaysSo) {
  std::ofstream(folder_.path() / "broken.xlsx") << "not a zip";
  // These four bytes open a zip entry, so the file passes as a zip and fails later, at the missing
  // directory. The blank after \x04 ends the hex escape.
  std::ofstream(folder_.path() / "cut.xlsx") << "PK\x03\x04 the rest is gone";
  const std::pair<const char*, std::string> cases[] = {
      {"broken.xlsx", "cannot be read: it is not a workbook of the xlsx format."},
      {"cut.xlsx", "cannot be read: it is cut off or damaged: its zip directory is missing."},
  };
  for (const auto& [name, cause] : cases) {
    host_.messages.clear();
    InputRecordMap records;
    InputRecordMap side;
    EXPECT_EQ(MakeManager(PathOf(name), kDataSourceXlsx)->ReadSource(records, side), 1);
    ASSERT_EQ(host_.messages.size(), 1u) << host_.AllMessages();
    // The whole message is compared, and it gives the full path, whereas the message for the
    // absent file gave only the bare name.
    EXPECT_EQ(host_.messages[0].first, "The workbook " + PathOf(name) + " " + cause);
    EXPECT_EQ(host_.AllMessages().find("was denied"), std::string::npos) << host_.AllMessages();
  }
}

TEST_F(ReadFailuresTest, SheetWithoutDescription) {
  CSheetTable sheet;
  sheet.SetText(0, 0, "Item");
  sheet.SetText(0, 1, "Notes");
  sheet.SetInteger(1, 1, 3);
  EXPECT_EQ(Process(sheet), 1);
  EXPECT_EQ(host_.CountMessages("Field DESCRIPTION was not found in file /data/plan.csv."), 1)
      << host_.AllMessages();
}

TEST_F(ReadFailuresTest, HeadlessSheetOfAnOldProject) {
  host_.version = 90;
  CSheetTable sheet;
  sheet.SetText(0, 0, "Widget");
  sheet.SetText(0, 1, "Blue widget");
  sheet.SetText(1, 0, "Gadget");
  sheet.SetText(1, 1, "Gadget");
  for (int r = 0; r < 2; ++r) {
    // The calendar and values as texts keep the first two columns all-text.
    const char* cells[] = {"2021", "1", "12", "12", "5", "6"};
    for (int c = 0; c < 6; ++c) sheet.SetText(r, 2 + c, cells[c]);
  }
  InputRecordMap records;
  InputRecordMap side;
  ASSERT_EQ(MakeManager("/d/old.csv", kDataSourceCsv)->ProcessSheet(sheet, "/d/old.csv", records, side), 0)
      << host_.AllMessages();
  ASSERT_EQ(records.size(), 2u) << "collected in sorted mode";
  EXPECT_EQ(records.at({"Widget"}).values, (std::map<int, double>{{2021 * 12 + 1, 5}, {2021 * 12 + 2, 6}}));
}

TEST_F(ReadFailuresTest, FillDownFailureAndOldScriptCells) {
  CSheetTable sheet;
  const char* headings[] = {"Region", "Product", "DESCRIPTION", "Year", "Period", "PPY", "PPC", "M1", "M2"};
  for (int c = 0; c < 9; ++c) sheet.SetText(0, c, headings[c]);
  // A blank key cell can be filled from the row above, but the first data row has only the
  // headings above it.
  sheet.SetText(1, 1, "Widget"); // no region in the first data row
  sheet.SetText(1, 2, "d");
  sheet.SetInteger(1, 3, 2021);
  EXPECT_EQ(Process(sheet), 1);
  EXPECT_EQ(host_.CountMessages("The data format is invalid"), 1);
  EXPECT_EQ(host_.CountMessages("A blank cell was found while reading attributes."), 1);

  // A new host drops the options along with the messages, so AutoSortInput has to be set after
  // this line.
  host_ = FakeHost();
  host_.options.AutoSortInput = 0;
  CSheetTable script;
  FillWideSheet(script);
  script.SetText(2, 0, "_GROUP=Old");
  EXPECT_EQ(Process(script), 1);
  EXPECT_EQ(host_.CountMessages("   _GROUP=Old"), 1) << host_.AllMessages();
}

TEST_F(ReadFailuresTest, HolesInKeyAndCalendarColumnsWithWarnings) {
  host_.options.AutoSortInput = 0;
  host_.options.ReportWarnings = 1;
  CSheetTable sheet;
  FillWideSheet(sheet);
  // One hole is a missing cell and the other an empty text; both are reported in the same run.
  // Messages count rows from 1, so sheet row 2 appears as row 3.
  sheet.PutCell(2, 4, nullptr);
  sheet.SetText(3, 5, "");
  EXPECT_EQ(Process(sheet), 1);
  EXPECT_EQ(host_.CountMessages("Error - column 'Period' contains blank or missing cell on or near row 3"), 1)
      << host_.AllMessages();
  EXPECT_EQ(host_.CountMessages("Error - column 'PPY' contains blank or missing cell on or near row 4"), 1);
}

TEST_F(ReadFailuresTest, CsvNumbersFollowTheProgramsDecimalCharacter) {
  // A decimal comma makes the list separator a semicolon; the process locale plays no part.
  platform::LocaleInfo::Instance().SetOverrides({",", ".", ";"});
  std::ofstream(folder_.path() / "comma.csv") << "Item;DESCRIPTION;Year;Period;PPY;PPC;M1;M2\n"
                                                 "A;a;2021;1;12;12;1.234,5;0,25\n";
  InputRecordMap records;
  InputRecordMap side;
  auto manager = MakeManager(PathOf("comma.csv"), kDataSourceCsv);
  // The decimal character comes first, then the thousands character: 1.234,5 becomes 1234.5 and
  // 0,25 becomes 0.25.
  manager->numberCharacters = {U',', U'.'};
  ASSERT_EQ(manager->ReadSource(records, side), 0) << host_.AllMessages();
  EXPECT_EQ(records.at({"A"}).values,
            (std::map<int, double>{{2021 * 12 + 1, 1234.5}, {2021 * 12 + 2, 0.25}}));
}

TEST_F(ReadFailuresTest, MissingTableInBatchAndInteractiveMode) {
  NoTables tables;
  // The database file has to exist, so that the failure comes from the table lookup and not from a
  // file that cannot be opened.
  std::ofstream(folder_.path() / "input.db") << "";
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch);
    host_ = FakeHost();
    host_.batch = batch;
    InputRecordMap records;
    InputRecordMap side;
    auto manager = MakeManager(PathOf("input.db"), kDataSourceSQLite, "Sales");
    manager->tableReader = &tables;
    EXPECT_EQ(manager->ReadSource(records, side), 1);
    // The name is taken from the parsed line, because its letter case may differ from the one
    // passed in.
    const std::string text = "Database table " + manager->parsedLine.szName + " does not exist.";
    EXPECT_EQ(host_.batchFailure, batch);
    EXPECT_EQ(host_.CountMessages(text), batch ? 1 : 0);
    // The two modes exclude each other: batch records a message and sets the flag, interactive
    // shows one box and leaves both alone.
    EXPECT_EQ(host_.boxes, batch ? std::vector<std::string>{} : std::vector<std::string>{text});
  }
}

} // namespace
} // namespace vantrel::app::testing_dm
