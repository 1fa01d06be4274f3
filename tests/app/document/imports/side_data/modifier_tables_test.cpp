// Modifier tables: export and import round trip, conflicting duplicates, the child-project
// rules and the Retain/Delete question.
#include "app/document/imports/side_data/modifier_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Writes modifier tables to disk, reads them back into a map from key path to modifier text, and
// applies that map to the items of a project script. ImportModifierFile fills the map and a row
// count without touching the items; ApplyModifierMap is the step that changes them. Item indexes
// are script positions counted from 0, with group headings and _END lines included. Answers for
// dialogs_ and prompt_ have to be set before the call that asks for them.
class ModifierTableTest : public InputDataTest {
 protected:
  static std::string ModifierOf(CScriptDoc& doc, int index) {
    return std::string(
        app::TrimWhiteSpace(doc.MainHierarchy().GetItem(index)->line.GetModifierText(false, false)));
  }
};

// Text files in the encodings planners' tools write, and a file of 100,000 rows.
TEST_F(ModifierTableTest, ModifierFilesInOtherEncodingsAndOfManyRowsAreRead) {
  auto doc = MakeProject({"_GROUP=North", "A", "B", "_END", "_GROUP=South", "C", "_END"});
  // The lines end in CRLF, yet the expected modifier texts carry no carriage return, so the reader
  // has to strip it from the last column.
  const std::string text = "Region,Customer,MODIFIER\r\nNorth,A,\\LEADTIME=2\r\nSouth,C,\\EXSM\r\n";
  // FF FE is the byte order mark of little-endian UTF-16, so each ASCII character is followed by a
  // zero byte.
  std::string utf16 = "\xFF\xFE";
  // The braces matter: they build a string of two characters, while parentheses would ask for a
  // count of zero bytes.
  for (const char c : text) utf16 += std::string{c, '\0'};
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In the Latin-1 file E9 and EF stand alone as single-byte letters, which is not valid UTF-8.
  // Its extra Note column also shows that columns after the modifier are ignored.
  for (const Case& c : {Case{"utf8bom.csv", "\xEF\xBB\xBF" + text}, Case{"utf16.csv", utf16},
                        Case{"latin1.csv",
                             "Region,Customer,MODIFIER,Note\r\nNorth,A,\\LEADTIME=2,caf\xE9\r\n"
                             "South,C,\\EXSM,na\xEFve\r\n"}}) {
    SCOPED_TRACE(c.name);
    std::string path = (input_ / c.name).string();
    // The temporary stream closes at the end of the statement, so the import sees a complete file.
    // Binary mode keeps the UTF-16 bytes free of newline translation.
    std::ofstream(path, std::ios::binary) << c.bytes;
    // A new map for each encoding, so entries from the previous file cannot satisfy the checks.
    CScriptDoc::ModifierMap map;
    int rows = 0;
    ASSERT_EQ(ImportModifierFile(*doc, path, map, rows), 2) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(map.at((KeyPath{"North", "A"})), "\\LEADTIME=2");
    EXPECT_EQ(map.at((KeyPath{"South", "C"})), "\\EXSM");
  }
  std::string path = (input_ / "many.csv").string();
  {
    // The enclosing block closes the stream before the import opens the same file.
    std::ofstream out(path, std::ios::binary);
    out << "Region,Customer,MODIFIER\n";
    for (int row = 0; row < 100000; ++row) out << "North,X" << row << ",\\LEADTIME=" << 1 + row % 3 << "\n";
  }
  CScriptDoc::ModifierMap map;
  int rows = 0;
  // None of the customers X0 to X99999 is an item of the project: the import fills the map without
  // looking the keys up.
  EXPECT_EQ(ImportModifierFile(*doc, path, map, rows), 100000);
  // Row 99999 is divisible by 3, so its lead time is 1 + 0 = 1.
  EXPECT_EQ(map.at((KeyPath{"North", "X99999"})), "\\LEADTIME=1");
}

TEST_F(ModifierTableTest, ExportThenImportReproducesTheModifierTexts) {
  auto doc = MakeProject(
      {"_GROUP=North \\EXSM", "A \\LEADTIME=2", "B", "_END", "_GROUP=South", "C \\TIMEFENCE=3", "_END"});
  doc->ProjectSettings().attributeLabels = {"Region", "Customer"};
  doc->Options().NullOutputToken = "-";
  doc->Location().SetTitle("Shop");
  doc->Options().OutputDirectory = output_.string() + "/";
  // Positions 0, 1 and 5 are North, A and C, the three lines with modifiers; the _END line at 3
  // counts as a position too.
  const std::vector<std::string> before = {ModifierOf(*doc, 0), ModifierOf(*doc, 1), ModifierOf(*doc, 5)};
  // Without this guard the comparison at the end could pass with empty texts on both sides.
  ASSERT_FALSE(before[0].empty());
  std::string path = (output_ / "Shop_Modifiers.xlsx").string();
  dialogs_->saveFileName = path; // the user keeps the proposed file
  EXPECT_EQ(ExportModifiersToExcel(*doc), 3);

  ASSERT_TRUE(std::filesystem::exists(path));
  // The workbook as written: level names and the modifier heading, then the group North
  // with the null-output token for its missing level.
  app::CSheetTable written;
  // The sheet is read through a copy, so path still names the workbook for the import below.
  std::string copy = path;
  ASSERT_TRUE(ReadExcelSheet(*doc, {}, copy, written, 0, true));
  EXPECT_EQ(written.GetTextOrNull(1, 1), "Region");
  EXPECT_EQ(written.GetTextOrNull(1, 3), "Modifier");
  EXPECT_EQ(written.GetTextOrNull(2, 1), "North");
  EXPECT_EQ(written.GetTextOrNull(2, 2), "-");
  CScriptDoc::ModifierMap map;
  int rows = 0;
  ASSERT_EQ(ImportModifierFile(*doc, path, map, rows), 3);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(map.at((KeyPath{"North", "NULL"})), before[0]); // the null token reads NULL again
  EXPECT_EQ(map.at((KeyPath{"North", "A"})), before[1]);

  // Clear the items, then apply the map read back: the texts return.
  doc->MainHierarchy().ClearItemModifiers(true);
  // Proves that the clearing worked; otherwise the comparison after applying the map would show
  // nothing.
  EXPECT_TRUE(ModifierOf(*doc, 1).empty());
  EXPECT_EQ(ApplyModifierMap(*doc, false, map, nullptr, nullptr), 3);
  EXPECT_EQ((std::vector<std::string>{ModifierOf(*doc, 0), ModifierOf(*doc, 1), ModifierOf(*doc, 5)}),
            before);
  // Applying a modifier also marks the item as needing a new forecast.
  EXPECT_TRUE(doc->GetItem(1)->bForecastPending);
}

TEST_F(ModifierTableTest, AProjectWithoutModifiersExportsTheHeadingOnly) {
  auto doc = MakeProject();
  doc->ProjectSettings().attributeLabels = {"Region", "Customer"};
  doc->Location().SetTitle("Plain");
  doc->Options().OutputDirectory = output_.string() + "/";
  // The save dialog proposes the project's name in the output folder; the user picks another.
  std::string path = (output_ / "Chosen.xlsx").string();
  dialogs_->saveFileName = path;
  // Zero counts the exported modifiers, not the files: the workbook is still written with its
  // heading row.
  EXPECT_EQ(ExportModifiersToExcel(*doc), 0);
  ASSERT_EQ(dialogs_->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs_->saveRequests[0].fileName, "Plain_Modifiers.xlsx");
  EXPECT_EQ(dialogs_->saveRequests[0].defaultExtension, "xlsx");
  EXPECT_FALSE(std::filesystem::exists(output_ / "Plain_Modifiers.xlsx"));
  app::CSheetTable written;
  ASSERT_TRUE(ReadExcelSheet(*doc, {}, path, written, 0, true));
  EXPECT_EQ(written.GetLastRow(), written.GetFirstRow());

  // A cancelled dialog writes nothing; a batch run asks nobody and takes the proposed file.
  dialogs_->saveFileName.reset();
  // The first export left this file behind, so it has to go before its absence can prove the
  // cancellation.
  std::filesystem::remove(path);
  ExportModifiersToExcel(*doc);
  EXPECT_FALSE(std::filesystem::exists(path));
  RunAsBatch();
  ExportModifiersToExcel(*doc);
  // Two requests are the first export and the cancelled one; the batch run added none.
  EXPECT_EQ(dialogs_->saveRequests.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(output_ / "Plain_Modifiers.xlsx"));
}

TEST_F(ModifierTableTest, ConflictingDuplicatesStopTheImport) {
  auto doc = MakeProject();
  std::string same =
      WriteFixture("same.xlsx", {{"R", "C", "modifier"}, {"North", "A", "\\EXSM"}, {"North", "A", "\\EXSM"}});
  CScriptDoc::ModifierMap map;
  int rows = 0;
  // Both rows are counted although they share one key, so the result can exceed the size of the
  // map.
  EXPECT_EQ(ImportModifierFile(*doc, same, map, rows), 2);
  EXPECT_EQ(map.size(), 1u);

  std::string clash = WriteFixture(
      "clash.xlsx", {{"R", "C", "MODIFIER"}, {"North", "A", "\\EXSM"}, {"North", "A", "\\CROSTON"}});
  // Emptied so that the conflict can come only from the two rows of the second file.
  map.clear();
  // The result is -1 on a conflict, while the row count is still filled in.
  EXPECT_EQ(ImportModifierFile(*doc, clash, map, rows), -1);
  EXPECT_EQ(rows, 2);
  const auto entries = doc->Messages().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "Item North > A has duplicate entries in " + clash + ".");
  // The message carries A's script position, 1, which ties it to the item concerned.
  EXPECT_EQ(entries[0].item, 1);
}

TEST_F(ModifierTableTest, AMissingModifierColumnIsNamed) {
  auto doc = MakeProject();
  // A MODIFIER heading inside the key columns is a key column.
  std::string path = WriteFixture("nocol.xlsx", {{"MODIFIER", "C", "Other"}, {"North", "A", "\\EXSM"}});
  std::vector<CScriptDoc::ModifierTableRow> rows;
  // The project has two key levels, so the search starts at the third column, which holds only
  // "Other".
  EXPECT_EQ(ReadModifierTable(*doc, path, rows, {"MODIFIER"}), -1);
  EXPECT_EQ(MessageTexts(*doc), (std::vector<std::string>{"Error - the MODIFIER column was not found."}));
}

TEST_F(ModifierTableTest, AChildProjectRefusesLeadTimesAndKeepsItsTimeFences) {
  auto doc = MakeProject({"_GROUP=North", "A \\TIMEFENCE=3", "B", "_END"});
  doc->ProjectSettings().ProjCollabType = 1;
  // A's entry would be acceptable alone. It shares the map with a refused one to show that the
  // whole table is checked before any item changes.
  const CScriptDoc::ModifierMap refused = {{{"North", "A"}, "\\EXSM"}, {{"North", "B"}, "\\LEADTIME=2"}};
  EXPECT_EQ(ApplyModifierMap(*doc, false, refused, nullptr, nullptr), 0);
  EXPECT_EQ(
      MessageTexts(*doc),
      (std::vector<std::string>{"Error - the modifier \\LEADTIME=2 is not valid for a child project."}));
  EXPECT_TRUE(ModifierOf(*doc, 2).empty());
  EXPECT_EQ(ModifierOf(*doc, 1).find("EXSM"), std::string::npos);

  // A table that does not mention the time fence leaves it in place.
  const CScriptDoc::ModifierMap accepted = {{{"North", "A"}, "\\EXSM"}};
  ApplyModifierMap(*doc, false, accepted, nullptr, nullptr);
  EXPECT_NE(ModifierOf(*doc, 1).find("TIMEFENCE=3"), std::string::npos) << ModifierOf(*doc, 1);
  EXPECT_NE(ModifierOf(*doc, 1).find("EXSM"), std::string::npos);
}

TEST_F(ModifierTableTest, RetainOrDelete) {
  // The map names only A, so B's own modifier shows what happens to items the table leaves out.
  const CScriptDoc::ModifierMap map = {{{"North", "A"}, "\\EXSM"}};
  {
    auto doc = MakeProject({"_GROUP=North", "A", "B \\EXSM", "_END"});
    prompt_->QueueAnswer(platform::PromptAnswer::No); // Delete
    EXPECT_EQ(ApplyModifierMap(*doc, true, map, nullptr, nullptr), 1);
    EXPECT_TRUE(ModifierOf(*doc, 2).empty());
  }
  {
    auto doc = MakeProject({"_GROUP=North", "A", "B \\EXSM", "_END"});
    prompt_->QueueAnswer(platform::PromptAnswer::Yes); // Retain
    ApplyModifierMap(*doc, true, map, nullptr, nullptr);
    EXPECT_FALSE(ModifierOf(*doc, 2).empty());
  }
  {
    // Batch mode asks the session's prompt, never blocks, and retains whatever it answers.
    RunAsBatch(true);
    auto doc = MakeProject({"_GROUP=North", "A", "B \\EXSM", "_END"});
    // Delete is queued on purpose: if batch mode obeyed the answer, B would lose its modifier.
    prompt_->QueueAnswer(platform::PromptAnswer::No);
    ApplyModifierMap(*doc, true, map, nullptr, nullptr);
    EXPECT_EQ(prompt_->Messages().size(), 1u);
    EXPECT_FALSE(ModifierOf(*doc, 2).empty());
  }
}

} // namespace
} // namespace vantrel::testing
