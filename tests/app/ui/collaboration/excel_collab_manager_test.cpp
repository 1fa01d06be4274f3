// The manager of Excel collaboration workbooks on the real document, project database and
// workbooks: the rows it shows, sorting, the context menu, update, import, import other,
// create and remove.
#include <sys/stat.h>

#include <cctype>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/collaboration/collab_workbook_files.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/ui/collaboration/excel_collab_dlg.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/collaboration/excel_collab_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
namespace wb = platform::workbook;
using platform::GetResourceString;

// Builds definitions in two ways, Made with a real workbook behind it and Missing with a bare
// path. Tests put them into the document's list before Open, and the manager then turns each
// definition into a row. Rows are selected and commands run through the manager's handlers, and
// the results are read from the document's list, the rows and the recorded messages.
class ExcelCollabManager : public ExcelCollabTest {
 protected:
  // A workbook of the level's items (scope 2) or of one Region value, made from the template.
  CollabSet Made(const std::string& file, const std::string& region = {}) {
    CollabSet set;
    set.HierLevel = 2;
    set.OverrideRow = 1;
    // With no offset 0, -3 to 2 spans five months: three of history and two of forecast.
    set.OffsetBegin = -3;
    set.OffsetEnd = 2;
    // Without a region the filter stays without values and scope 2 takes every item of the level;
    // scope 9 takes the items of the one value.
    set.ItemsType = region.empty() ? 2 : 9;
    set.FilterName = "Region";
    if (!region.empty()) set.FilterValues = {region};
    set.Hierarchy = "1-2";
    set.Units = GetResourceString(platform::kIdsWordDefault);
    std::string why;
    // Creating the workbook also fills in the definition, its path among other things, so the set
    // is returned only afterwards. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(CreateCollabWorkbook(*doc_, set, (templates_ / "In Place.xlsx").string(), out_ / file, why))
        << why;
    return set;
  }
  // A definition whose workbook is not where it says.
  static CollabSet Missing(const std::string& path) {
    // Whether the workbook is really absent depends on the path alone: the import test passes an
    // existing file to get a definition with other units or another level order.
    CollabSet set;
    set.path = path;
    set.Hierarchy = "1-2";
    set.Units = GetResourceString(platform::kIdsWordDefault);
    set.Items = 7;
    return set;
  }
  void Open() {
    // Builds a new manager each time, so its columns and rows follow the settings and definitions
    // of that moment.
    manager_ = std::make_unique<CExcelCollabDlg>(*doc_, shell_);
    manager_->OnInitDialog();
  }
  // The rows' definitions by their workbook's file name, in row order.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const ui::ListRow& row : manager_->Rows()) names.push_back(row.cells[kColName].text);
    return names;
  }
  void SelectRows(const std::vector<int>& rows) {
    // Marking rows adds to the selection already there. The click handler then has to run, as
    // after a real click, for the buttons to follow.
    for (const int row : rows) manager_->SetSelected(row, true);
    manager_->OnClickList();
  }

  std::unique_ptr<CExcelCollabDlg> manager_;
};

TEST_P(ExcelCollabManager, RowsShowEachWorkbooksStateWithNotFoundInRedAndCutTooltips) {
  doc_->Collaboration().WorkbookSets() = {Made("Level.xlsx"), Made("East.xlsx", "East")};
  const std::string folder = dir_.path().string() + "/";
  // The lengths are built to meet the tooltip's limit exactly: with a folder of 30 characters, 44
  // letters and the 5 of ".xlsx" make 79. The folder may be at most 74 long, because the
  // subtraction is unsigned.
  const std::string at79 = folder + std::string(79 - folder.size() - 5, 'p') + ".xlsx";
  const std::string at80 = folder + std::string(80 - folder.size() - 5, 'q') + ".xlsx";
  ASSERT_EQ(at79.size(), 79U);
  doc_->Collaboration().WorkbookSets().push_back(Missing(at79));
  doc_->Collaboration().WorkbookSets().push_back(Missing(at80));
  // The columns are chosen when the manager is opened, so the debug keys are settled before Open.
  SetDebugKeys(false);
  Open();

  EXPECT_EQ(manager_->Headers().size(), 9U) << "8 columns and the empty one";
  EXPECT_EQ(manager_->Headers()[kColItems], GetResourceString(platform::kIdsHeadingItems));
  EXPECT_EQ(manager_->Headers().back(), "");
  ASSERT_EQ(manager_->Rows().size(), 4U);
  const ui::ListRow& level = manager_->Rows()[0];
  EXPECT_EQ(level.cells[kColName].text, "Level.xlsx");
  EXPECT_EQ(level.cells[kColName].tooltip, (out_ / "Level.xlsx").string());
  EXPECT_EQ(level.cells[kColLastAction].text, doc_->Collaboration().WorkbookSets()[0].GetLastActionText());
  EXPECT_NE(level.cells[kColLastAction].text, GetResourceString(platform::kIdsNotFound));
  // Expects a colour that is set and is 0; a cell without a colour of its own would fail.
  EXPECT_EQ(level.cells[kColLastAction].textColour, std::optional<std::uint32_t>(0));
  EXPECT_EQ(level.cells[kColItems].text, "2");
  EXPECT_EQ(manager_->Rows()[1].cells[kColItems].text, "1");
  EXPECT_EQ(level.cells[kColHierarchy].text, "1-2");
  // The cell shows the short order "1-2", its tooltip the longer text of the same order.
  EXPECT_EQ(level.cells[kColHierarchy].tooltip, GetHierarchyOrderText(*doc_, false));
  EXPECT_EQ(level.cells[kColTemplate].text, "In Place.xlsx");
  // The label recorded in the definition comes first; the row's label is looked up in the project
  // only if that one is empty.
  EXPECT_EQ(level.cells[kColRow].text, doc_->Collaboration().WorkbookSets()[0].RowLabel.empty()
                                           ? GetRowLabel(*doc_, 2, 4)
                                           : doc_->Collaboration().WorkbookSets()[0].RowLabel);
  const ui::ListRow& missing = manager_->Rows()[2];
  EXPECT_EQ(missing.cells[kColLastAction].text, GetResourceString(platform::kIdsNotFound));
  EXPECT_EQ(missing.cells[kColLastAction].textColour, std::optional<std::uint32_t>(0xCE1620));
  EXPECT_EQ(missing.cells[kColName].tooltip, at79) << "79 characters stay whole";
  // 78 characters and the ellipsis make 79 again, so a cut tooltip is as long as the longest whole
  // one.
  EXPECT_EQ(manager_->Rows()[3].cells[kColName].tooltip, at80.substr(0, 78) + "\u2026");
  // The missing workbook cannot be opened or shown in its folder.
  const std::vector<CollabMenuEntry> menu = manager_->ContextMenu(2);
  ASSERT_EQ(menu.size(), 7U);
  EXPECT_EQ(menu[0].command, ID_COLLAB_MENU_UPDATE);
  // An entry with command 0 runs nothing, but it counts in the positions of the entries after it.
  EXPECT_EQ(menu[2].command, 0);
  EXPECT_EQ(menu[5].command, ID_COLLAB_MENU_OPEN);
  EXPECT_FALSE(menu[5].enabled);
  EXPECT_FALSE(menu[6].enabled);
  EXPECT_TRUE(manager_->ContextMenu(0)[5].enabled);
  EXPECT_TRUE(manager_->ContextMenu(9).empty()) << "off the rows";
  EXPECT_EQ(manager_->UnitsText(), GetResourceString(platform::kIdsWordDefault));
  EXPECT_EQ(manager_->HierarchyText(), "1-2");

  // Buttons follow the selection.
  EXPECT_FALSE(manager_->IsEnabled(IDC_COLLAB_UPDATE));
  EXPECT_TRUE(manager_->IsEnabled(IDC_COLLAB_SELECT_ALL));
  SelectRows({1});
  EXPECT_TRUE(manager_->IsEnabled(IDC_COLLAB_UPDATE));
  EXPECT_TRUE(manager_->IsEnabled(IDC_COLLAB_IMPORT));

  // The debug keys add the template's date and the source.
  SetDebugKeys(true);
  Open();
  // Switched off again straight after Open: the manager keeps its 11 columns, and a failing check
  // below cannot leave the keys on for other tests.
  SetDebugKeys(false);
  ASSERT_EQ(manager_->Headers().size(), 11U);
  EXPECT_EQ(manager_->Rows()[1].cells[kColSource].text, "Region - East");
  EXPECT_FALSE(manager_->Rows()[1].cells[kColTemplateDate].text.empty());
  Open(); // back to 8 columns for the tests after
}

TEST_P(ExcelCollabManager, SortingAlternatesWithItsMarkersAndRemoveTakesTheRowsShown) {
  doc_->Collaboration().WorkbookSets() = {Missing("/x/b.xlsx"), Missing("/x/C.xlsx"), Missing("/x/a.xlsx")};
  doc_->Collaboration().WorkbookSets()[0].Items = 5;
  doc_->Collaboration().WorkbookSets()[1].Items = 1;
  doc_->Collaboration().WorkbookSets()[2].Items = 3;
  Open();
  // The direction of a column lasts the run: the click after a set flag sorts ascending.
  const bool ascending = CExcelCollabDlg::SortFlag(kColItems);
  manager_->OnColumnClick(kColItems);
  // Ascending by item count is C with 1, a with 3, b with 5. The second click on the same column
  // must give the exact reverse.
  EXPECT_EQ(RowNames(), ascending ? (std::vector<std::string>{"C.xlsx", "a.xlsx", "b.xlsx"})
                                  : (std::vector<std::string>{"b.xlsx", "a.xlsx", "C.xlsx"}));
  const std::string items = GetResourceString(platform::kIdsHeadingItems);
  EXPECT_EQ(manager_->Headers()[kColItems], items + (ascending ? " \u25B2" : " \u25BC"));
  manager_->OnColumnClick(kColItems);
  EXPECT_EQ(RowNames(), ascending ? (std::vector<std::string>{"b.xlsx", "a.xlsx", "C.xlsx"})
                                  : (std::vector<std::string>{"C.xlsx", "a.xlsx", "b.xlsx"}));
  EXPECT_EQ(manager_->Headers()[kColItems], items + (ascending ? " \u25BC" : " \u25B2"));
  // Names compare without case; another column takes the marker.
  const bool nameAscending = CExcelCollabDlg::SortFlag(kColName);
  manager_->OnColumnClick(kColName);
  // A comparison of bytes would put the capital C before a; without case it comes last.
  EXPECT_EQ(RowNames(), nameAscending ? (std::vector<std::string>{"a.xlsx", "b.xlsx", "C.xlsx"})
                                      : (std::vector<std::string>{"C.xlsx", "b.xlsx", "a.xlsx"}));
  EXPECT_EQ(manager_->Headers()[kColItems], items);

  // The two rows shown first go, whatever their place in the list.
  SelectRows({0, 1});
  // Read before the removal, while the row still exists. The tooltip holds the full path, which is
  // short enough here not to be cut, so it can be compared with the definition's path.
  const std::string kept = manager_->Rows()[2].cells[kColName].tooltip;
  manager_->OnRemove();
  ASSERT_EQ(doc_->Collaboration().WorkbookSets().size(), 1U);
  // Rows are positions on screen and the list has its own order. With names ascending a and b are
  // removed and C stays; descending, C and b go and a stays. Removing by list position would take
  // the wrong definitions.
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[0].path, kept);
  EXPECT_EQ(manager_->Rows().size(), 1U);

  // A definition of a listed path replaces it; another path is added.
  CollabSet again = Missing(kept);
  again.Items = 42;
  // Replaced in its place: the definition stays first in the list and only its content changes,
  // here to 42 items.
  manager_->AddOrReplaceDefinition(again);
  manager_->AddOrReplaceDefinition(Missing("/x/new.xlsx"));
  std::string upper = kept;
  // The cast to unsigned char is needed because toupper is undefined for negative values. The
  // "/x/" in the path makes the result differ whichever file was kept, so it counts as a third
  // path.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  manager_->AddOrReplaceDefinition(Missing(upper));
  ASSERT_EQ(doc_->Collaboration().WorkbookSets().size(), 3U) << "paths compare exactly";
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[0].Items, 42);
}

TEST_P(ExcelCollabManager, UpdateStopsAtTheFirstWorkbookThatCannotBeWritten) {
  doc_->Collaboration().WorkbookSets() = {Made("One.xlsx"), Made("Two.xlsx"), Made("Three.xlsx")};
  // Reset after the files are made, so a workbook written by the update is known by a stamp above
  // 1.
  for (CollabSet& set : doc_->Collaboration().WorkbookSets()) set.TimeStamp = 1; // long ago
  // Takes away the write permission of the second of three, so there is one workbook before the
  // failure and one after it.
  ASSERT_EQ(::chmod((out_ / "Two.xlsx").c_str(), 0444), 0);
  Open();
  manager_->OnSelectAll();
  manager_->OnUpdateWorkbooks();
  // The first workbook keeps its update; the failure ends the run but undoes nothing already
  // written.
  EXPECT_GT(doc_->Collaboration().WorkbookSets()[0].TimeStamp, 1);
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[1].TimeStamp, 1);
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[2].TimeStamp, 1)
      << "the workbooks after the failure are not written";
  const std::vector<std::string> asked = Asked();
  // A single message: the run stops at the failure and does not go on to collect others.
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0], FormatTextArguments(GetResourceString(platform::kIdsFileCannotBeCreated),
                                          {(out_ / "Two.xlsx").string()}) +
                          "\r\n\r\n" + GetResourceString(platform::kIdsFileInUse));
  ::chmod((out_ / "Two.xlsx").c_str(), 0644);
}

TEST_P(ExcelCollabManager, ImportReadsTheWorkbookAfterAskingBeforeTheProjectChanges) {
  doc_->Collaboration().WorkbookSets() = {Made("North.xlsx")};
  // The planner's override for P1 in January 2022.
  const std::string python =
      "import sys, openpyxl\n"
      "book = openpyxl.load_workbook(sys.argv[1])\n"
      "sheet = book['DLKDATA']\n"
      "sheet.delete_rows(1, sheet.max_row)\n"
      "sheet.append(['Region', 'Product', 'Date', 'Row', 'Override', 'Comment'])\n"
      "sheet.append(['North', 'P1', '" +
      GetPeriodLabel(*doc_, kJanuary2022()) +
      "', 1, 25.0])\n"
      "book.save(sys.argv[1])\n";
  // The script empties the sheet DLKDATA and writes a heading and one row: 25.0 for P1 in the
  // first forecast month, with no comment. The import below reads this row and not what the export
  // had put there.
  ASSERT_EQ(wb::testing::RunPython(dir_.path(), python, "'" + (out_ / "North.xlsx").string() + "'"), 0);
  // All three definitions name the same file and differ in units or level order, so each outcome
  // below comes from the definition and not from the workbook.
  CollabSet otherUnits = Missing((out_ / "North.xlsx").string());
  otherUnits.Units = "Cases"; // units the project does not have
  CollabSet otherOrder = Missing((out_ / "North.xlsx").string());
  otherOrder.Hierarchy = "2-1";
  doc_->Collaboration().WorkbookSets().push_back(otherUnits);
  doc_->Collaboration().WorkbookSets().push_back(otherOrder);
  Open();

  SelectRows({1});
  EXPECT_FALSE(manager_->IsEnabled(IDC_COLLAB_IMPORT)) << "the units cannot be applied";
  EXPECT_TRUE(manager_->IsEnabled(IDC_COLLAB_UPDATE));
  // Called directly, past the disabled button, to show that the import checks the units itself and
  // refuses by naming the workbook.
  manager_->ImportDefinitions({1});
  ASSERT_EQ(Asked().size(), 1U);
  EXPECT_EQ(Asked()[0],
            FormatTextArguments(GetResourceString(platform::kIdsChildStateDiffers), {"North.xlsx"}));

  // Another level order asks first; Cancel leaves the project and the workbook alone.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  manager_->ImportDefinitions({2});
  ASSERT_EQ(Asked().size(), 2U);
  EXPECT_EQ(Asked()[1], GetResourceString(platform::kIdsChildHierarchyChanges));
  EXPECT_EQ(GetHierarchyOrderText(*doc_, true), "1-2");
  // The stamp is set by an import that was carried out; 0 shows that the cancelled one never got
  // that far.
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[2].ApplTimeStamp, 0);

  // The workbook of the project's own units and order is read.
  const std::int64_t before = app::GetCurrentUtcTime();
  // Cleared first, so that the flag found below must come from this import.
  doc_->SetModified(false);
  manager_->ImportDefinitions({0});
  EXPECT_GE(doc_->Collaboration().WorkbookSets()[0].ApplTimeStamp, before)
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_TRUE(doc_->IsModified());
  // Counted over the whole test, across the refused, the cancelled and the completed import.
  EXPECT_EQ(shell_.exclamations, 3);
  // Looks in the database itself: the override must be stored for January 2022, which is period
  // 2022 * 12 + 1 = 24265, and exactly once.
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE Abs_Period = " +
                              std::to_string(kJanuary2022())),
            1.0);
}

TEST_P(ExcelCollabManager, ImportOtherAddsEveryWorkbookReadAndCreateNewRecordsWhatTheWindowMade) {
  // Made but not listed: the manager opens with no rows, so every entry found later comes from the
  // commands.
  const CollabSet made = Made("North.xlsx");
  Open();
  // The answer stays in place for both imports, so the same file is read twice. Unlike
  // AddOrReplaceDefinition, this command appends without looking for the path.
  dialogs_->openFileName = made.path;
  manager_->OnImportOther();
  manager_->OnImportOther();
  ASSERT_EQ(doc_->Collaboration().WorkbookSets().size(), 2U) << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[0].path, made.path);
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[1].path, made.path)
      << "kept as written: no check for a listed path";
  EXPECT_EQ(doc_->Collaboration().LastWorkbookSet().path, made.path);
  EXPECT_EQ(manager_->Rows().size(), 2U);

  // Create new runs the window; what it makes shows in the rows afterwards.
  shell_.onCreateDialog = [this](CExcelCollabCreateNewDlg& dialog) {
    dialog.OnScopeClicked(IDC_CREATE_PER_VALUE);
    dialog.OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
    dialog.OnCheckChanged(IDC_CREATE_MULT_VALUES, "West", true);
    dialog.CreateWorkbooks();
  };
  manager_->OnCreateNew();
  EXPECT_EQ(shell_.createDialogs, 1);
  // Two rows from the imports and one from the window. The rows are built anew after the window is
  // done, with no second Open.
  ASSERT_EQ(manager_->Rows().size(), 3U);
  EXPECT_EQ(manager_->Rows()[2].cells[kColName].text, "Plan - XC - Region - West.xlsx");

  // Open and explore go to the desktop, each folder once.
  manager_->OnSelectAll();
  manager_->OnOpenInExcel();
  manager_->OnExploreFolder();
  // Opening works row by row, so the path listed twice is opened twice. The three rows share one
  // folder, which is therefore shown once, after the files.
  EXPECT_EQ(dialogs_->desktopOpened,
            (std::vector<std::string>{made.path, made.path,
                                      (out_ / "Plan - XC - Region - West.xlsx").string(), out_.string()}));
}

// Runs each test of the manager on SQLite, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ExcelCollabManager, ::testing::Values(Engine::Sqlite),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
