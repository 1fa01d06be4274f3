// Reading a collaboration workbook back into the project on the real document and project
// database (SQLite, and the private PostgreSQL server): the flat and rising project (NORTH
// with P1 and P2) exported into a kit-made template, the overrides sheet written by
// openpyxl, and the conflicts with stored in-process overrides settled by a scripted chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/document/document/report_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/collaboration/collab_import_fixture.h"

namespace vantrel::testing {
namespace {

using CollabImport = CollabImportTest;

// One conflict case: the stored overrides at January, the imported entry, the choice, and
// what comes out: the accepted values, the stored items removed, the reported conflicts and
// whether the planner was asked.
struct ConflictCase {
  std::string name;
  std::vector<std::pair<char, double>> stored; // 'N' NORTH, '1' P1, '2' P2 (row 1; 'x' P1 row 2)
  char importedItem;
  double importedValue;
  ConflictChoice choice;
  bool accepted;
  std::vector<char> removed;
  int conflicts;
  bool asked;
};

TEST_P(CollabImport, ConflictTable) {
  const auto index = [this](char item) { return item == 'N' ? north_ : item == '2' ? p2_ : p1_; };
  const auto path = [](char item) {
    return item == 'N' ? std::vector<std::string>{"North", "NULL"}
                       : std::vector<std::string>{"North", item == '2' ? "P2" : "P1"};
  };
  using C = ConflictChoice;
  const std::vector<ConflictCase> cases = {
      // A group import below its children's sum (10 + 24 = 34 > 30).
      {"group below children, import wins",
       {{'1', 10}, {'2', 24}},
       'N',
       30,
       C::ImportAndDeleteStored,
       true,
       {'1', '2'},
       2,
       true},
      {"group below children, stored kept",
       {{'1', 10}, {'2', 24}},
       'N',
       30,
       C::KeepStored,
       false,
       {},
       1,
       true},
      // Equal to the sum of every child's override: no question.
      {"group equal to all children", {{'1', 10}, {'2', 24}}, 'N', 34, C::CancelImport, true, {}, 0, false},
      // Above the only overridden child, the other free: fits.
      {"group above one child", {{'1', 10}}, 'N', 40, C::CancelImport, true, {}, 0, false},
      {"group below one child", {{'1', 10}}, 'N', 5, C::KeepStored, false, {}, 1, true},
      // The highest row stands for P1 (30 + 24 = 54), not the first (10 + 24).
      {"highest row wins", {{'1', 10}, {'x', 30}, {'2', 24}}, 'N', 54, C::CancelImport, true, {}, 0, false},
      // Ancestors: NORTH 30 with P2 free leaves room for P1 up to 30.
      {"child within the free group", {{'N', 30}}, '1', 30, C::CancelImport, true, {}, 0, false},
      {"child above the group", {{'N', 30}}, '1', 50, C::ImportAndDeleteStored, true, {'N'}, 1, true},
      {"child above the group, stored kept", {{'N', 30}}, '1', 50, C::KeepStored, false, {}, 1, true},
      // NORTH 30 with P2 fixed at 20: P1 must be the remaining 10.
      {"child completing the group", {{'N', 30}, {'2', 20}}, '1', 10, C::CancelImport, true, {}, 0, false},
      {"child not completing the group", {{'N', 30}, {'2', 20}}, '1', 12, C::KeepStored, false, {}, 1, true},
      {"cancel", {{'N', 30}}, '1', 50, C::CancelImport, false, {}, 0, true},
  };
  for (const ConflictCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoredOverrides stored;
    for (const auto& [item, value] : c.stored) {
      data::OverrideEntry entry = Entry(index(item), kJanuary, value, item == 'x' ? 2 : 1);
      stored[entry.nItem].push_back(entry);
    }
    data::OverrideEntryMap imported{{path(c.importedItem), {Entry(-1, kJanuary, c.importedValue)}}};
    imported.begin()->second.front().dValue = kMissingValue; // the text is evaluated
    ScriptedChooser chooser(c.choice);
    ConflictOutcome outcome;
    const bool settled = SettleOverrideConflicts(doc_->MainHierarchy(), stored, imported, chooser, outcome);
    EXPECT_EQ(settled, c.choice != C::CancelImport || !c.asked);
    EXPECT_EQ(chooser.asked, c.asked ? 1 : 0);
    if (!settled) {
      EXPECT_TRUE(outcome.removals.empty());
      continue;
    }
    ASSERT_EQ(imported.size(), c.accepted ? 1u : 0u);
    if (c.accepted) {
      EXPECT_EQ(imported.begin()->second.front().dValue, c.importedValue);
      EXPECT_EQ(imported.begin()->second.front().nItem, index(c.importedItem));
    }
    std::vector<StoredOverrideRemoval> removed;
    for (const char item : c.removed) removed.push_back({index(item), kJanuary});
    EXPECT_EQ(outcome.removals, removed);
    EXPECT_EQ(static_cast<int>(outcome.conflicts.size()), c.conflicts);
  }
}

TEST_P(CollabImport, OneQuestionPerImportAndDroppedEntriesCounted) {
  StoredOverrides stored;
  stored[p1_] = {Entry(p1_, kJanuary, 10), Entry(p1_, kFebruary, 10)};
  stored[p2_] = {Entry(p2_, kJanuary, 24), Entry(p2_, kFebruary, 24)};
  data::OverrideEntryMap imported;
  imported[{"North", "NULL"}] = {Entry(-1, kJanuary, 30), Entry(-1, kFebruary, 31)};
  data::OverrideEntry empty = Entry(-1, kJanuary, 1);
  empty.strText1.clear();
  data::OverrideEntry invalid = Entry(-1, kFebruary, kMissingValue);
  invalid.strText1 = "=1/0";
  imported[{"North", "P2"}] = {empty, invalid};
  imported[{"South", "P9"}] = {Entry(-1, kJanuary, 5)};
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  ConflictOutcome outcome;
  ASSERT_TRUE(SettleOverrideConflicts(doc_->MainHierarchy(), stored, imported, chooser, outcome));
  EXPECT_EQ(chooser.asked, 1) << "the first answer holds for the second conflict";
  ASSERT_EQ(imported.size(), 1u);
  EXPECT_EQ(imported.at({"North", "NULL"}).size(), 2u);
  EXPECT_EQ(outcome.removals.size(), 4u);
  EXPECT_EQ(outcome.reportEntries.size(), 4u);
  EXPECT_EQ(outcome.dropped, 3);
  EXPECT_EQ(outcome.droppedPaths, (std::vector<std::string>{"North > P2", "South > P9"}));
  ReportOverrideConflicts(*doc_, outcome);
  const auto texts = MessageTexts(*doc_);
  EXPECT_NE(std::find_if(
                texts.begin(), texts.end(),
                [](const std::string& t) { return t.rfind("3 imported overrides were left out", 0) == 0; }),
            texts.end())
      << ::testing::PrintToString(texts);
}

TEST_P(CollabImport, BatchRunsImportUnchecked) {
  doc_->RunSession().SetMode(RunMode::Batch);
  data::OverrideEntryMap imported{{{"North", "NULL"}, {Entry(-1, kJanuary, 1)}}};
  ScriptedChooser chooser(ConflictChoice::CancelImport);
  ConflictOutcome outcome;
  ASSERT_TRUE(ResolveOverrideConflicts(*doc_, imported, chooser, outcome));
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_EQ(imported.size(), 1u);
}

// Export, the planners' overrides written into the overrides sheet, import: the project
// holds exactly those, and NORTH's January override replaces its children's stored ones.
TEST_P(CollabImport, RoundTripReplacesTheConflictingStoredOverrides) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(kJanuary, 10)}));
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p2_, {StoredRow(kJanuary, 24)}));
  ExportAndEdit(
      {{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "30"}, Row("P2", kFebruary, "12.5")});
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  ASSERT_TRUE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(chooser.asked, 1) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(StoredCount(), 2) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kFebruary), 12.5);
  EXPECT_EQ(
      Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE Abs_Period = " + std::to_string(kJanuary)),
      1)
      << "the children's January overrides are gone";
  EXPECT_EQ(Number(*doc_, "SELECT Override_Value FROM ZELT_IPOverrides WHERE Abs_Period = " +
                              std::to_string(kJanuary)),
            30);
}

// The cells of the workbook's first sheet as openpyxl reads them, row by row.
std::vector<std::vector<std::string>> ReadBackCells(const std::filesystem::path& folder,
                                                    const std::filesystem::path& book) {
  const std::filesystem::path out = folder / "cells.tsv";
  const std::string python =
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "with open(sys.argv[2], 'w') as out:\n"
      "    for row in sheet.iter_rows(values_only=True):\n"
      "        out.write('\\t'.join('' if v is None else str(v) for v in row) + '\\n')\n";
  EXPECT_EQ(wb::testing::RunPython(folder, python, "'" + book.string() + "' '" + out.string() + "'"), 0);
  std::vector<std::vector<std::string>> rows;
  std::ifstream file(out);
  for (std::string line; std::getline(file, line);) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The row of the item (its last key) whose cells hold the value.
bool HasReportRow(const std::vector<std::vector<std::string>>& rows, const std::string& key, double value) {
  return std::any_of(rows.begin() + 1, rows.end(), [&](const std::vector<std::string>& cells) {
    const bool named = std::find(cells.begin(), cells.end(), key) != cells.end();
    return named && std::any_of(cells.begin(), cells.end(), [value](const std::string& cell) {
             char* end = nullptr;
             const double number = std::strtod(cell.c_str(), &end);
             return !cell.empty() && *end == '\0' && number == value;
           });
  });
}

// The planner asked for the conflict report: the entries the choice removed or refused are
// saved in the workbook the save dialog names, proposed after the project in its folder.
TEST_P(CollabImport, TheConflictReportListsWhatTheChoiceGaveUp) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  struct Case {
    ConflictChoice choice;
    std::vector<std::pair<std::string, double>> rows; // last key, value
  };
  const Case cases[] = {{ConflictChoice::ImportAndDeleteStored, {{"P1", 10}, {"P2", 24}}},
                        {ConflictChoice::KeepStored, {{"North", 30}}}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    ASSERT_TRUE(data::ExecuteSql(Connection(*doc_), "DELETE FROM ZELT_IPOverrides", false));
    ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(kJanuary, 10)}));
    ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p2_, {StoredRow(kJanuary, 24)}));
    ExportAndEdit({{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "30"}});
    const std::filesystem::path report = dir_.path() / ("conflicts" + std::to_string(++run) + ".xlsx");
    dialogs_->saveFileName = report.string();
    dialogs_->saveRequests.clear();
    ScriptedChooser chooser(c.choice, true);
    ASSERT_TRUE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser))
        << ::testing::PrintToString(MessageTexts(*doc_));
    ASSERT_EQ(dialogs_->saveRequests.size(), 1u);
    EXPECT_EQ(dialogs_->saveRequests[0].fileName, "Plan_Override Conflicts.xlsx");
    EXPECT_EQ(dialogs_->saveRequests[0].initialFolder, doc_->Location().ProjectFolder());
    const auto texts = MessageTexts(*doc_);
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "The override conflicts were saved in " + report.string()),
        texts.end())
        << ::testing::PrintToString(texts);
    const auto rows = ReadBackCells(dir_.path(), report);
    ASSERT_EQ(rows.size(), c.rows.size() + 1) << "the headings and one row per entry";
    for (const auto& [key, value] : c.rows)
      EXPECT_TRUE(HasReportRow(rows, key, value)) << key << " " << value;
  }
}

// Cancelled at the save dialog: the import stands, no report is written.
TEST_P(CollabImport, NoReportWhenTheSaveIsCancelled) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(kJanuary, 10)}));
  ExportAndEdit({{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "5"}});
  dialogs_->saveFileName.reset();
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored, true);
  ASSERT_TRUE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser));
  EXPECT_EQ(dialogs_->saveRequests.size(), 1u);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(StoredValue("ItemId1 = 'P1'", kJanuary), -1) << "P1's stored override was replaced";
}

// The database refusing the import: the stored overrides a choice gave up stay.
TEST_P(CollabImport, AFailedImportDeletesNoStoredOverride) {
  if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "the refusal is an SQLite trigger";
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(kJanuary, 10)}));
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p2_, {StoredRow(kJanuary, 24)}));
  ExportAndEdit({{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "30"}});
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc_),
                               "CREATE TRIGGER refuse BEFORE INSERT ON ZELT_IPOverrides "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               true));
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  ImportCollaborationWorkbook(*doc_, definition_, true, chooser);
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(StoredValue("ItemId1 = 'P1'", kJanuary), 10);
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kJanuary), 24);
}

// The database refusing the second item's rows after the first was written: the whole import
// is undone, and the stored overrides the choice gave up stay.
TEST_P(CollabImport, ARefusalHalfwayKeepsEveryStoredOverride) {
  if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "the refusal is an SQLite trigger";
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(kJanuary, 10)}));
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p2_, {StoredRow(kJanuary, 24)}));
  // NORTH comes first in path order and is written before P2 is refused.
  ExportAndEdit({{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "30"}, Row("P2", kFebruary, "8")});
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc_),
                               "CREATE TRIGGER refuse BEFORE INSERT ON ZELT_IPOverrides "
                               "WHEN NEW.Override_Value = 8 BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               true));
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  EXPECT_FALSE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser));
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(StoredCount(), 2) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(StoredValue("ItemId1 = 'P1'", kJanuary), 10);
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kJanuary), 24);
  const auto texts = MessageTexts(*doc_);
  EXPECT_NE(
      std::find(texts.begin(), texts.end(),
                "Error - the overrides of North.xlsx could not be imported; the project's overrides are as "
                "they were"),
      texts.end())
      << ::testing::PrintToString(texts);
}

// A newly adopted workbook in the other hierarchy order whose import the database refuses:
// the project goes back to its own order and the definition is not adopted.
TEST_P(CollabImport, AFailedImportOfANewWorkbookRestoresTheHierarchyOrder) {
  if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "the refusal is an SQLite trigger";
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_EQ(GetHierarchyOrderText(*doc_, true), "1-2");
  // Product first, as the workbook's order has it.
  const std::filesystem::path file =
      ExportAndEdit({{"P2", "North", GetPeriodLabel(*doc_, kFebruary), "1", "7"}},
                    "for row in book['Keydata'].iter_rows():\n"
                    "    if row[0].value == 'Hierarchy':\n"
                    "        row[1].value = '2-1'\n");
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc_),
                               "CREATE TRIGGER refuse BEFORE INSERT ON ZELT_IPOverrides "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               true));
  dialogs_->openFileName = file.string();
  CollabSet adopted;
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  EXPECT_FALSE(ImportCollaborationWorkbook(*doc_, adopted, false, chooser));
  EXPECT_EQ(GetHierarchyOrderText(*doc_, true), "1-2") << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_TRUE(adopted.path.empty());
  EXPECT_EQ(StoredCount(), 0);
}

// Cells a planner or a tool may leave in the overrides sheet: texts that are no number or
// formula, formulas that cannot be evaluated or refer to cells, a formula the spreadsheet
// would compute (never evaluated here), a very long formula, a period given as a date, a row
// given as text, and an item of another project. Only the sound entries are imported.
TEST_P(CollabImport, HostileOverrideCells) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const auto period = [this](int offset) { return GetPeriodLabel(*doc_, kJanuary + offset); };
  // 5,000 ones added: 10,000 characters.
  std::string longFormula = "=1";
  for (int i = 1; i < 5000; ++i) longFormula += "+1";
  ASSERT_EQ(longFormula.size(), 10000u);
  ExportAndEdit({Row("P1", kJanuary, "CLEAR"),
                 Row("P1", kJanuary + 1, "EQUALS"),
                 Row("P1", kJanuary + 2, "DIVIDE"),
                 Row("P1", kJanuary + 3, "CELL"),
                 Row("P1", kJanuary + 4, "LONG"),
                 Row("P2", kJanuary, "FORMULA"),
                 Row("P2", kJanuary + 1, "7"),
                 {"North", "P2", "DATE", "1", "9"},
                 {"North", "P2", period(3), "first", "4"},
                 {"South", "P9", period(0), "1", "5"}},
                // Override texts as text cells; a formula cell without a cached value; a
                // period as an Excel date.
                "import datetime\n"
                "texts = {'EQUALS': '=', 'DIVIDE': '=1/0', 'CELL': '=A1', 'LONG': '" +
                    longFormula +
                    "'}\n"
                    "for row in sheet.iter_rows(min_row=2):\n"
                    "    if row[4].value in texts:\n"
                    "        row[4].value = texts[row[4].value]\n"
                    "        row[4].data_type = 's'\n"
                    "    elif row[4].value == 'FORMULA':\n"
                    "        row[4].value = '=2*3'\n"
                    "    if row[2].value == 'DATE':\n"
                    "        row[2].value = datetime.datetime(2022, 3, 1)\n");
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  ASSERT_TRUE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kFebruary), 7) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(StoredValue("ItemId1 = 'P1'", kJanuary + 4), 5000) << "the long formula, 5,000 ones";
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kJanuary), -1)
      << "a formula never computed is no override, not 6 or 0";
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kJanuary + 2), 9) << "March 2022 given as a date";
  EXPECT_EQ(StoredCount(), 3) << ::testing::PrintToString(MessageTexts(*doc_));
  const auto texts = MessageTexts(*doc_);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Warning - North > P2: the override row first is not known; the row was skipped."),
            texts.end())
      << ::testing::PrintToString(texts);
  EXPECT_NE(
      std::find(texts.begin(), texts.end(),
                "Warning - North > P2: the override for " + period(0) + " has no value and no comment."),
      texts.end())
      << ::testing::PrintToString(texts);
  // CLEAR, "=", "=1/0" and "=A1" of P1, P2's uncomputed formula and the item of another project.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const std::string& text) {
                           return text.rfind("6 imported overrides were left out", 0) == 0 &&
                                  text.find("North > P1; North > P2; South > P9") != std::string::npos;
                         }),
            texts.end())
      << ::testing::PrintToString(texts);
}

// A new workbook written for another project is refused before the project changes; the
// project's own definition imports whatever the name says.
TEST_P(CollabImport, ANewWorkbookOfAnotherProjectIsRefused) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::filesystem::path file = ExportAndEdit({Row("P2", kFebruary, "7")},
                                                   "for row in book['Keydata'].iter_rows():\n"
                                                   "    if row[0].value == 'Project Name':\n"
                                                   "        row[1].value = 'Elsewhere'\n");
  dialogs_->openFileName = file.string();
  CollabSet adopted;
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  EXPECT_FALSE(ImportCollaborationWorkbook(*doc_, adopted, false, chooser));
  EXPECT_TRUE(adopted.path.empty());
  EXPECT_EQ(StoredCount(), 0);
  const auto boxes = prompt_->Messages();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Warning - North.xlsx was written for the project Elsewhere, not for " +
                                   doc_->Location().Title() + "; nothing was imported.");
  ASSERT_TRUE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser));
  EXPECT_EQ(StoredValue("ItemId1 = 'P2'", kFebruary), 7);
}

// The whole key block is checked first: a missing key leaves the project without the
// collaboration row the block's target asks for.
TEST_P(CollabImport, KeyBlockCheckedBeforeTheProjectChanges) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::string retarget =
      "keys = book['Keydata']\n"
      "for row in keys.iter_rows():\n"
      "    if row[0].value == 'Target Row':\n"
      "        row[1].value = 'Excel Collaboration'\n";
  const std::string dropUnits =
      "    if row[0].value == 'Units':\n"
      "        row[0].value = None\n";
  ExportAndEdit({Row("P2", kFebruary, "7")}, retarget + dropUnits);
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  EXPECT_FALSE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser));
  EXPECT_EQ(doc_->Options().OverrideRows, 3);
  EXPECT_EQ(doc_->Options().InclOverrideCollabRow, 0);
  EXPECT_EQ(StoredCount(), 0);

  // With the block whole, the row is made and takes the overrides the add-in wrote into it.
  ExportAndEdit({Row("P2", kFebruary, "7", "4")}, retarget);
  ASSERT_TRUE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(doc_->Options().OverrideRows, 4);
  EXPECT_EQ(doc_->Options().InclOverrideCollabRow, 1);
  const auto& rows = doc_->ProjectSettings().Rows(kRowOverride).rows;
  const auto made =
      std::find_if(rows.begin(), rows.end(), [](const ExtType& r) { return r.OverrideRow == 4; });
  ASSERT_NE(made, rows.end());
  EXPECT_EQ(made->name, platform::GetResourceString(platform::kIdsExcelCollaboration));
  // The collaboration green (29, 111, 66), lighter.
  const Colour colour = made->backgroundColour;
  EXPECT_GT(ColourRed(colour), 29);
  EXPECT_GT(ColourGreen(colour), 111);
  EXPECT_GT(ColourBlue(colour), 66);
  EXPECT_GT(ColourGreen(colour), ColourRed(colour));
  EXPECT_EQ(Number(*doc_, "SELECT Override_Row FROM ZELT_IPOverrides"), 4);
}

// A newly adopted workbook naming one level in this two-level project is refused with the
// level count by the (length + 1) / 2 rule, the hierarchy and units left alone.
TEST_P(CollabImport, ANewWorkbookOfAnotherLevelCountIsRefused) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::filesystem::path file = ExportAndEdit({Row("P2", kFebruary, "7")},
                                                   "for row in book['Keydata'].iter_rows():\n"
                                                   "    if row[0].value == 'Hierarchy':\n"
                                                   "        row[1].value = '2'\n");
  dialogs_->openFileName = file.string();
  CollabSet adopted;
  ScriptedChooser chooser(ConflictChoice::ImportAndDeleteStored);
  EXPECT_FALSE(ImportCollaborationWorkbook(*doc_, adopted, false, chooser));
  const auto texts = MessageTexts(*doc_);
  const std::string expected = "1 attributes in North.xlsx do not match the number of the project.";
  EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << ::testing::PrintToString(texts);
  EXPECT_TRUE(adopted.path.empty());
  EXPECT_EQ(StoredCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, CollabImport, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
