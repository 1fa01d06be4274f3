// The document's sheet reader over the three file forms, key-text normalisation, item lists
// and the hot list.
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_log.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Cell texts relative to the table's first row and column.
std::vector<std::vector<std::string>> RelativeTexts(const app::CSheetTable& table) {
  std::vector<std::vector<std::string>> rows;
  // Both bounds are inclusive, so a table with a single row gives one entry.
  for (int r = table.GetFirstRow(); r <= table.GetLastRow(); ++r) {
    std::vector<std::string> row;
    for (int c = table.GetFirstColumn(); c <= table.GetLastColumn(); ++c) {
      const app::SheetCell* cell = table.FindCell(r, c);
      // A position without a cell yields a null pointer. An empty text in its place keeps the
      // later columns aligned and all rows equally wide.
      row.push_back(cell == nullptr ? std::string() : cell->GetText());
    }
    rows.push_back(row);
  }
  return rows;
}

// Adds access to the project log, because some failed reads leave no message and can be seen only
// there.
class SheetReaderTest : public InputDataTest {
 protected:
  void EnableProjectLog(CScriptDoc& doc) {
    doc.Settings()->Options.ProjectLog = 1;
    doc.Location().SetProjectFilePath((projects_ / "Shop.VTProj").string());
  }
  // A log that does not exist gives an empty list, since getline fails at once on an unopened
  // stream. The tests that delete the log rely on this.
  static std::vector<std::string> LogLines(const CScriptDoc& doc) {
    std::vector<std::string> lines;
    std::ifstream in(doc.GetProjectLogPath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(SheetReaderTest, TheSameSheetReadsAlikeFromXlsXlsxAndCsv) {
  auto doc = MakeProject();
  // A leading # makes the fixture write a number cell: "#12.5" is read back as 12.5.
  const std::vector<FixtureRow> rows = {
      {"Region", "Customer", "Note"}, {"  North ", "A", "#12.5"}, {"South", "C", "#3"}};
  // Relative to the table's first row and column, with text cells trimmed.
  const std::vector<std::vector<std::string>> expected = {
      {"Region", "Customer", "Note"}, {"North", "A", "12.5"}, {"South", "C", "3"}};
  // The upper-case names check that the file form is recognised whatever the case of the
  // extension.
  for (const std::string name :
       {"list.xls", "list.xlsx", "list.csv", "LIST2.XLSX", "LIST3.CSV", "LIST4.XLS"}) {
    std::string path = WriteFixture(name, rows);
    app::CSheetTable table;
    ASSERT_TRUE(ReadExcelSheet(*doc, {}, path, table, 2, false)) << name;
    EXPECT_EQ(RelativeTexts(table), expected) << name;
  }
  EXPECT_TRUE(doc->Messages().Empty());
}

TEST_F(SheetReaderTest, WorkbookTableStartsAtRowAndColumnOne) {
  auto doc = MakeProject();
  // The middle column is empty in the heading and in the data row, so the reader can drop it.
  std::string path = WriteFixture("shift.xlsx", {{"K", "", "V"}, {"x", "", "#1"}});
  app::CSheetTable table;
  ASSERT_TRUE(ReadExcelSheet(*doc, {}, path, table, 0, false));
  EXPECT_EQ(table.GetFirstRow(), 1);
  EXPECT_EQ(table.GetFirstColumn(), 1);
  ASSERT_NE(table.FindCell(1, 2), nullptr); // column 3 moved into the empty column 2
  EXPECT_EQ(table.FindCell(1, 2)->text, "V");
}

TEST_F(SheetReaderTest, OtherExtensionsReadNothingSilentlyButAreLogged) {
  auto doc = MakeProject();
  EnableProjectLog(*doc);
  for (const std::string name : {"notes.txt", "data.json"}) {
    // The content would be a valid comma-separated table, so the refusal rests on the extension
    // alone.
    std::ofstream(input_ / name) << "a,b\n1,2\n";
    std::string path = (input_ / name).string();
    // Each file starts with a fresh log; otherwise the second pass would find four lines instead
    // of two.
    std::filesystem::remove(doc->GetProjectLogPath());
    app::CSheetTable table;
    EXPECT_FALSE(ReadExcelSheet(*doc, {}, path, table, 0, false));
    EXPECT_TRUE(doc->Messages().Empty());
    const std::vector<std::string> lines = LogLines(*doc);
    // This has to stop the test on failure, because the next checks index both lines.
    ASSERT_EQ(lines.size(), 2u) << name;
    EXPECT_NE(lines[0].find("Opening Excel file " + path), std::string::npos);
    EXPECT_NE(lines[1].find("Closed Excel file " + path), std::string::npos);
  }
}

TEST_F(SheetReaderTest, AFailedWorkbookReadIsReportedAndStillLogged) {
  auto doc = MakeProject();
  EnableProjectLog(*doc);
  // The file exists and has a supported extension, so the read gets as far as opening it and fails
  // on the content.
  std::ofstream(input_ / "broken.xls") << "not a workbook";
  std::string path = (input_ / "broken.xls").string();
  app::CSheetTable table;
  EXPECT_FALSE(ReadExcelSheet(*doc, {}, path, table, 0, false));
  EXPECT_EQ(doc->Messages().Size(), 2u); // cannot open, file in use?
  // The closing line is written on the failure path too, which keeps the log entries paired.
  EXPECT_EQ(LogLines(*doc).size(), 2u);

  // A missing file and a cancelled question read nothing and log nothing.
  std::filesystem::remove(doc->GetProjectLogPath());
  std::string missing = (input_ / "missing.xlsx").string();
  std::string none;
  EXPECT_FALSE(ReadExcelSheet(*doc, {}, missing, table, 0, false));
  EXPECT_FALSE(ReadExcelSheet(*doc, {}, none, table, 0, false));
  EXPECT_TRUE(LogLines(*doc).empty());
}

TEST_F(SheetReaderTest, NullKeysAreNormalised) {
  auto doc = MakeProject();
  doc->Options().NullOutputToken = "n/a";
  // "N/A" matches the token "n/a", so case is ignored, and "Nullity" stays because the whole text
  // has to match, not just its start.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" null ", "NULL"}, {"", "NULL"}, {"N/A", "NULL"}, {"  North  ", "North"}, {"Nullity", "Nullity"}};
  for (const auto& [in, out] : cases) {
    // The loop binds const values, so the call gets a copy of its own to work on.
    std::string text = in;
    EXPECT_EQ(NormaliseNullKey(*doc, text), out) << in;
  }
  std::vector<std::string> keys = {" x", "NuLL"};
  EXPECT_EQ(NormaliseNullKeys(*doc, keys), (std::vector<std::string>{"x", "NULL"}));
}

class ItemListTest : public InputDataTest {};

TEST_F(ItemListTest, MissingLevelsReadNullAndNameGroups) {
  auto doc = MakeProject();
  std::string path = WriteFixture("items.xlsx", {{"Region", "Customer", "Notes"},
                                                 {"North", "A", "keep"},
                                                 {"North", "", "group"},
                                                 {"West", "Z", "none"}});
  std::vector<KeyPath> paths;
  // The result counts data rows, and the heading is not one of them.
  ASSERT_EQ(ReadItemListFile(*doc, path, paths), 3);
  EXPECT_EQ(paths[0], (KeyPath{"North", "A"}));
  EXPECT_EQ(paths[1], (KeyPath{"North", "NULL"}));
  std::vector<int> indexes;
  // Three rows were read but only two named something, so the return value must not be taken as
  // the number of indexes.
  ASSERT_EQ(ImportItemListFile(*doc, path, indexes), 3);
  EXPECT_EQ(indexes, (std::vector<int>{1, 0})); // A, the group North; West > Z names nothing

  std::string missing = (input_ / "none.xlsx").string();
  // A file that cannot be read gives -1, which tells it apart from a list without rows.
  EXPECT_EQ(ImportItemListFile(*doc, missing, indexes), -1);
}

TEST_F(ItemListTest, TheKeyLevelsComeFromTheDatabaseWithoutItems) {
  auto doc = MakeDocument(); // no items, database closed: no key levels
  std::string path = WriteFixture("plain.xlsx", {{"Region", "Customer"}, {"North", "A"}});
  std::vector<KeyPath> paths;
  // With no key levels known the row still counts, but its path has no parts.
  ASSERT_EQ(ReadItemListFile(*doc, path, paths), 1);
  EXPECT_TRUE(paths[0].empty());

  database_->connected = true;
  database_->levels = 2;
  // Emptied so that paths[0] can come only from the second read.
  paths.clear();
  ASSERT_EQ(ReadItemListFile(*doc, path, paths), 1);
  EXPECT_EQ(paths[0], (KeyPath{"North", "A"}));
}

TEST_F(ItemListTest, KeysThatAreNoValidNamesNeverReachALookup) {
  auto doc = MakeProject();
  // A backslash begins a modifier in a script line, so this customer text would otherwise bring a
  // lead time along with the name.
  std::string path = WriteFixture("bad.csv", {{"Region", "Customer"}, {"North", "A\\LEADTIME=3"}});
  std::vector<KeyPath> paths;
  ASSERT_EQ(ReadItemListFile(*doc, path, paths), 1);
  // The row is kept under a generated name, and a single message reports the replacement.
  EXPECT_EQ(paths[0][1], "Var0000");
  EXPECT_EQ(doc->Messages().Size(), 1u);
}

TEST_F(ItemListTest, DiscontinuedItemsStayOnlyWhenLiveAfterTheReferencePeriod) {
  // The two dates lie on either side of the reference period: A has ended by then, B is still
  // live.
  auto doc = MakeProject({"_GROUP=North", "A \\DISCONTAFT(2020,6)", "B \\DISCONTAFT(2022,3)", "_END"});
  // The periods are cached before the import, so they are in place when the list is filtered.
  doc->MainHierarchy().CacheDiscontinuePeriods();
  std::string path = WriteFixture("child.xlsx", {{"Region", "Customer"}, {"North", "A"}, {"North", "B"}});
  std::vector<int> indexes;
  // Both rows count as read although A is then dropped from the indexes.
  ASSERT_EQ(ImportItemListFile(*doc, path, indexes), 2);
  EXPECT_EQ(indexes, (std::vector<int>{2}));
}

TEST_F(ItemListTest, NoToTheQuestionAddsToTheHotList) {
  auto doc = MakeProject();
  // None of these five equals an index named below, so adding three gives exactly eight.
  doc->SetHotList({10, 11, 12, 13, 14});
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  EXPECT_EQ(ReplaceHotList(*doc, {{"North", "A"}, {"North", "B"}, {"South", "C"}, {"West", "Z"}}), 3);
  EXPECT_EQ(frame_->hotList.size(), 8u);

  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_EQ(ReplaceHotList(*doc, {{"South", "C"}}), 1);
  EXPECT_EQ(frame_->hotList, (std::vector<int>{5}));

  // Batch mode keeps the list without asking.
  RunAsBatch(true);
  // The prompt keeps its earlier questions, so the check compares counts instead of expecting
  // none.
  const size_t asked = prompt_->Messages().size();
  EXPECT_EQ(ReplaceHotList(*doc, {{"North", "A"}}), 1);
  EXPECT_EQ(prompt_->Messages().size(), asked);
  // A, at position 1, goes behind the entry already there.
  EXPECT_EQ(frame_->hotList, (std::vector<int>{5, 1}));
}

} // namespace
} // namespace vantrel::testing
