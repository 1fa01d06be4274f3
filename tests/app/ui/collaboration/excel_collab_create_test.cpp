// The create window of Excel collaboration workbooks on the real document, project database
// and workbooks: its enabling rules, offsets, counts, file names and the making of the files.
#include <sys/stat.h>

#include <fstream>

#include "app/core/utilities/string_helpers.h"
#include "app/document/collaboration/collab_workbook_files.h"
#include "app/document/document/project_queries.h"
#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/workbook/workbook.h"
#include "tests/app/ui/collaboration/excel_collab_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::GetResourceString;

// The results fit ((running - 1) % periodsPerYear) + 1 with C++'s remainder, which takes the sign
// of the dividend. 25 of 12 gives 24 % 12 + 1 = 1 and 12 of 12 gives 11 + 1 = 12, while 0 and -1
// stay 0 and -1; a floored remainder would turn them into 12 and 11.
TEST(ExcelCollabCreateRules, PeriodWithinYearTruncatesTowardZero) {
  struct Case {
    int running, periodsPerYear, expected;
  };
  for (const Case& c : {Case{13, 12, 1}, Case{12, 12, 12}, Case{0, 12, 0}, Case{25, 12, 1}, Case{-1, 12, -1},
                        Case{7, 1, 1}, Case{53, 52, 1}}) {
    ProjectCalendar calendar;
    calendar.periodsPerYear = c.periodsPerYear;
    EXPECT_EQ(calendar.PeriodWithinYear(c.running), c.expected) << c.running << " of " << c.periodsPerYear;
  }
}

// Reserved device names match in either case and with an extension, hence "_com1.txt", but COM10
// is not one of them. Trailing dots and spaces go, a name with nothing left becomes "_", and the
// result is cut at 200 bytes.
TEST(ExcelCollabCreateRules, NamesBecomeValidFileNamesOnBothDesktops) {
  struct Case {
    std::string name, expected;
  };
  const std::string longName(300, 'v');
  for (const Case& c : {Case{"a/b", "a_b"}, Case{"..", "_"}, Case{"CON", "_CON"},
                        Case{"com1.txt", "_com1.txt"}, Case{"COM10", "COM10"}, Case{"x:y", "x_y"},
                        Case{"East. ", "East"}, Case{"", "_"}, Case{longName, std::string(200, 'v')}}) {
    EXPECT_EQ(app::MakeValidFileName(c.name), c.expected) << c.name;
    // Ties the two functions together: whatever the one makes, the other must accept, so a rule
    // added to only one of them shows up here.
    EXPECT_TRUE(app::IsValidFileName(app::MakeValidFileName(c.name))) << c.name;
  }
  // A cut never splits a character: "é" is two bytes.
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(app::MakeValidFileName(accents).size(), 200U);
  // The limit counts bytes. 199 falls inside the hundredth two-byte character, so 99 whole ones
  // remain, 198 bytes; the default limit of 200 falls between two characters and loses nothing
  // more.
  EXPECT_EQ(app::MakeValidFileName(accents, 199).size(), 198U);
}

// Drives the create window through its handlers, as clicks and edits would. A test that needs
// other project choices sets them on doc_ before Open, because the window takes them up while it
// initialises.
class ExcelCollabCreate : public ExcelCollabTest {
 protected:
  // The manager and the create window over the document, initialised.
  void Open() {
    // The manager comes first because the create window is given a reference to it. A second call
    // builds both anew, which is how a test sees changed options take effect.
    manager_ = std::make_unique<CExcelCollabDlg>(*doc_, shell_);
    manager_->OnInitDialog();
    dialog_ = std::make_unique<CExcelCollabCreateNewDlg>(*doc_, *manager_, shell_);
    dialog_->OnInitDialog();
  }
  // One file per value of Region, every value checked.
  void ChooseEveryRegion() {
    // The order matters: the scope makes the attribute count, and the attribute decides which
    // values there are to check. Entry 0 is Region, the only filter type the fixture defines.
    dialog_->OnScopeClicked(IDC_CREATE_PER_VALUE);
    dialog_->OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
    dialog_->OnSelectAllValues();
  }
  // Tells a replaced file from one left alone. A new file put in place of an old one that still
  // exists has another inode number, while an untouched file keeps its own. A file that cannot be
  // read gives 0.
  static ino_t Inode(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  }

  // Declared before dialog_ so that it is destroyed after it; the window was built on this
  // manager.
  std::unique_ptr<CExcelCollabDlg> manager_;
  std::unique_ptr<CExcelCollabCreateNewDlg> dialog_;
};

TEST_P(ExcelCollabCreate, OpensWithTheProjectsChoicesAndItsRangesAndEnablesCreateForItems) {
  // The stored scope cannot be used with an empty hot list, so the window has to fall back to the
  // level's items and disable the hot list's button.
  doc_->Collaboration().WorkbookChoices().ItemsType = 1; // the hot list, which is empty
  Open();
  const CollabSet& set = dialog_->Definition();
  EXPECT_EQ(dialog_->CheckedScope(), IDC_CREATE_ALL_ITEMS);
  EXPECT_FALSE(dialog_->IsEnabled(IDC_CREATE_HOT_LIST));
  EXPECT_EQ(set.HierLevel, 2) << "two levels: the deepest";
  // The selection is the chosen entry's data and not its position: there are two entries, yet the
  // deepest level reads as 2.
  EXPECT_EQ(dialog_->ComboSelection(IDC_CREATE_LEVEL), 2);
  EXPECT_EQ(dialog_->ComboEntries(IDC_CREATE_LEVEL).size(), 2U);
  EXPECT_EQ(set.Hierarchy, "1-2");
  EXPECT_EQ(set.Units, GetResourceString(platform::kIdsWordDefault));
  // 24 months of history and a horizon of 6.
  EXPECT_EQ(dialog_->SpinRange(IDC_CREATE_FIRST_SPIN), std::make_pair(-24, 5));
  EXPECT_EQ(dialog_->SpinRange(IDC_CREATE_LAST_SPIN), std::make_pair(-23, 6));
  EXPECT_EQ(set.OffsetBegin, 1);
  EXPECT_EQ(set.OffsetEnd, 6);
  // Offset 1 is the first forecast month, so there is no offset 0 between it and -1, the last
  // month of history.
  EXPECT_EQ(dialog_->Text(IDC_CREATE_FIRST_LABEL), GetPeriodLabel(*doc_, kJanuary2022()));
  // Neither in-place overrides nor a collaboration row: one is offered after the 3 rows.
  const std::vector<ui::ListEntry>& rows = dialog_->ComboEntries(IDC_CREATE_OVERRIDE_ROW);
  // An assertion that ends the test, because back() on an empty list is undefined.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().text, GetResourceString(platform::kIdsExcelCollaboration));
  EXPECT_EQ(rows.back().data, 4);
  EXPECT_EQ(dialog_->ComboSelection(IDC_CREATE_OVERRIDE_ROW), 4);
  // P1 and P2 at the level; the template is there.
  EXPECT_EQ(dialog_->Text(IDC_CREATE_TOTAL), "2");
  EXPECT_EQ(dialog_->Tooltip(IDC_CREATE_ALL_ITEMS), "2 items");
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_CREATE));
  EXPECT_TRUE(prompt_->Messages().empty());

  // A filter without values holds nothing; checking East holds P1 only.
  dialog_->OnScopeClicked(IDC_CREATE_FILTERED);
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_FILTER_ATTRIBUTE));
  EXPECT_FALSE(dialog_->IsEnabled(IDC_CREATE_FILTER_VALUES)) << "no attribute chosen yet";
  dialog_->OnComboChosen(IDC_CREATE_FILTER_ATTRIBUTE, 0);
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_FILTER_VALUES));
  // The total and the Create button move together from here on: no matching item means no workbook
  // to make.
  EXPECT_EQ(dialog_->Text(IDC_CREATE_TOTAL), "0");
  EXPECT_FALSE(dialog_->IsEnabled(IDC_CREATE_CREATE));
  dialog_->OnCheckChanged(IDC_CREATE_FILTER_VALUES, "East", true);
  EXPECT_EQ(dialog_->Text(IDC_CREATE_TOTAL), "1");
  EXPECT_EQ(dialog_->Tooltip(IDC_CREATE_FILTERED), "1 items");
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_CREATE));
  // Another attribute choice clears the checks.
  dialog_->OnComboChosen(IDC_CREATE_FILTER_ATTRIBUTE, 0);
  EXPECT_EQ(dialog_->Text(IDC_CREATE_TOTAL), "0");
  // A hot-list file counts once it exists; the level's items do not matter then.
  dialog_->OnScopeClicked(IDC_CREATE_HOT_LIST_FILE);
  EXPECT_FALSE(dialog_->IsEnabled(IDC_CREATE_CREATE));
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_BROWSE_HOT_LIST));
  // The temporary stream closes the file at the end of the statement, before the window looks for
  // it. One byte that is no workbook is enough, since the button asks for existence and not for
  // content.
  std::ofstream(dir_.path() / "Top.xlsx") << "x";
  dialogs_->openFileName = (dir_.path() / "Top.xlsx").string();
  dialog_->OnBrowseHotListFile();
  EXPECT_EQ(dialog_->Text(IDC_CREATE_HOT_LIST_PATH), "Top.xlsx");
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_CREATE));
}

TEST_P(ExcelCollabCreate, OffsetsStepOverZeroAndNeverEndBeforeTheyBegin) {
  Open();
  // Bound by reference, so each check below reads the window's current offsets; a copy would keep
  // the first ones.
  const CollabSet& set = dialog_->Definition();
  // Zero is no offset, so an edit that lands on it goes on in the direction it came from: 1
  // becomes -1 here, and -1 becomes 1 next.
  dialog_->OnOffsetEdited(IDC_CREATE_FIRST, 0); // one step down from 1
  EXPECT_EQ(set.OffsetBegin, -1);
  dialog_->OnOffsetEdited(IDC_CREATE_FIRST, 0); // one step up from -1
  EXPECT_EQ(set.OffsetBegin, 1);
  dialog_->OnOffsetEdited(IDC_CREATE_LAST, -2); // before the first: put back, with the sound
  EXPECT_EQ(set.OffsetEnd, 6);
  EXPECT_EQ(shell_.asterisks, 1);
  dialog_->OnOffsetEdited(IDC_CREATE_LAST, 3);
  // The field being edited gives way, never the other one: 4 lies past the last offset 3, so the
  // first returns to 1 and the last stays 3.
  dialog_->OnOffsetEdited(IDC_CREATE_FIRST, 4); // past the last: the first goes back
  EXPECT_EQ(set.OffsetBegin, 1);
  EXPECT_EQ(set.OffsetEnd, 3);
  EXPECT_EQ(shell_.asterisks, 2);
  // An edit outside the range is moved to its nearest end, here -24, instead of being put back
  // like an edit in the wrong order.
  dialog_->OnOffsetEdited(IDC_CREATE_FIRST, -100); // beyond the spin's range
  EXPECT_EQ(set.OffsetBegin, -24);
  // Negative offsets add directly to the first forecast month: -24 from January 2022 is January
  // 2020, the oldest of the 24 months of history.
  EXPECT_EQ(dialog_->Text(IDC_CREATE_FIRST_LABEL), GetPeriodLabel(*doc_, kJanuary2022() - 24));
}

TEST_P(ExcelCollabCreate, OneWorkbookPerValueIsNamedByTheValueAndHoldsWhatItCounted) {
  Open();
  ChooseEveryRegion();
  EXPECT_EQ(dialog_->Text(IDC_CREATE_TOTAL), "2");
  dialog_->CreateWorkbooks();
  // The whole folder is listed, so a temporary file left behind would fail this check as surely as
  // a missing workbook.
  EXPECT_EQ(OutputFiles(),
            (std::vector<std::string>{"Plan - XC - Region - East.xlsx", "Plan - XC - Region - West.xlsx"}))
      << "no temporary copy stays";
  ASSERT_EQ(doc_->Collaboration().WorkbookSets().size(), 2U);
  for (const CollabSet& set : doc_->Collaboration().WorkbookSets()) {
    // Each recorded definition is narrowed to its own value: scope 9 with a single filter value,
    // not the list of values the window had checked. An update or import of one file therefore
    // concerns that value's items only.
    EXPECT_EQ(set.ItemsType, 9);
    EXPECT_EQ(set.FilterName, "Region");
    EXPECT_EQ(set.FilterValues.size(), 1U);
    EXPECT_EQ(set.Items, 1) << "the count the window showed per value";
    EXPECT_EQ(set.templatePath, (templates_ / "In Place.xlsx").string());
    EXPECT_GT(set.Created, 0);
    // Loads the file back, so an incomplete or damaged workbook fails even though its name is
    // right.
    EXPECT_TRUE(platform::workbook::Workbook::Load(set.path).book) << set.path;
  }
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[0].path, (out_ / "Plan - XC - Region - East.xlsx").string());
  EXPECT_EQ(manager_->Rows().size(), 2U) << "the manager's list shows them";
  EXPECT_TRUE(prompt_->Messages().empty()) << ::testing::PrintToString(Asked());

  // The same workbooks again: the list keeps one definition per file.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  dialog_->CreateWorkbooks();
  EXPECT_EQ(doc_->Collaboration().WorkbookSets().size(), 2U);
  EXPECT_EQ(Asked(), std::vector<std::string>{GetResourceString(platform::kIdsReplaceCollabWorkbooks)});
}

TEST_P(ExcelCollabCreate, ExistingWorkbooksAreReplacedOnlyByCompleteNewOnes) {
  Open();
  ChooseEveryRegion();
  dialog_->CreateWorkbooks();
  const fs::path east = out_ / "Plan - XC - Region - East.xlsx";
  // Taken while the first files are in place; the steps below compare against this number to see
  // whether East was replaced.
  const ino_t before = Inode(east);
  const std::vector<CollabSet> recorded = doc_->Collaboration().WorkbookSets();

  // No: nothing is touched.
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  dialog_->CreateWorkbooks();
  EXPECT_EQ(Inode(east), before);

  // A template the export cannot fill: each value fails, the old files and definitions stay.
  ASSERT_TRUE(MakeCollabTemplate(templates_ / "In Place.xlsx", {.comments = false, .macros = false}));
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  dialog_->CreateWorkbooks();
  EXPECT_EQ(Inode(east), before);
  // Compares the definitions whole, so a failed run may not even change a time stamp.
  EXPECT_EQ(doc_->Collaboration().WorkbookSets(), recorded);
  EXPECT_EQ(OutputFiles().size(), 2U) << "the failed copies are removed";
  const std::vector<std::string> asked = Asked();
  // The messages add up over the test: the question answered No, the question answered Yes, then
  // one failure for each of the two values. That makes index 2 the failure of East.
  ASSERT_EQ(asked.size(), 4U) << ::testing::PrintToString(asked);
  EXPECT_NE(asked[2].find(east.string()), std::string::npos) << asked[2];
  EXPECT_NE(asked[2].find(GetResourceString(platform::kIdsFileInUse)), std::string::npos);

  // A good template again: the file is a new one.
  ASSERT_TRUE(MakeCollabTemplate(templates_ / "In Place.xlsx", {.macros = false}));
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  dialog_->CreateWorkbooks();
  // A missing file would differ too, since Inode gives 0 for it; the count of two files below
  // rules that out.
  EXPECT_NE(Inode(east), before);
  EXPECT_EQ(OutputFiles().size(), 2U);
}

TEST_P(ExcelCollabCreate, HostileValuesMakeSafeNamesAndCollidingOnesAreRefusedBeforeWriting) {
  CollabSet set;
  set.FilterNameMult = "Region";
  set.Hierarchy = "1-2";
  set.Units = GetResourceString(platform::kIdsWordDefault);
  // The values are kept sorted by bytes, so the plan runs "..", "CON", "a/b", the long name,
  // "x:y". The indexes checked below rest on that order.
  set.FilterValuesMult = {"a/b", "..", "CON", "x:y", std::string(300, 'v')};
  std::string error;
  const std::vector<CollabValueWorkbook> planned =
      PlanValueWorkbooks(*doc_, set, doc_->Options().ExcelCollabDirectory, "xlsx", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(planned.size(), 5U);
  for (const CollabValueWorkbook& workbook : planned) {
    // A value must not act as a path: the slash in "a/b" may not open a subfolder, nor ".." climb
    // out of the output folder.
    EXPECT_EQ(workbook.target.parent_path(), out_) << workbook.target;
    EXPECT_TRUE(app::IsValidFileName(workbook.target.stem().string())) << workbook.target;
    // 200 bytes for the cleaned name and 5 for ".xlsx".
    EXPECT_LE(workbook.target.filename().string().size(), 205U);
  }
  // The whole name is cleaned after the value is joined on. "Plan - XC - Region - .." loses its
  // trailing dots and space, whereas ".." alone would have become "_".
  EXPECT_EQ(planned[0].target.filename(), "Plan - XC - Region -.xlsx") << "\"..\" sorts first";
  EXPECT_EQ(planned[2].target.filename(), "Plan - XC - Region - a_b.xlsx");

  // East and east would be one file where the workbooks are opened.
  doc_->GetItem(p2_)->attributeValues = {{-9999, -9999.0, "east"}};
  Open();
  ChooseEveryRegion();
  dialog_->CreateWorkbooks();
  // Not even East is written: the collision stops the run before its first file, so no
  // half-finished set of workbooks results.
  EXPECT_TRUE(OutputFiles().empty());
  EXPECT_FALSE(doc_->Collaboration().HasWorkbookSets());
  const std::vector<std::string> asked = Asked();
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_NE(asked[0].find("\"East\" and \"east\""), std::string::npos) << asked[0];
}

TEST_P(ExcelCollabCreate, AValueWithoutItemsGetsAMessageAndNoFile) {
  Open();
  dialog_->OnScopeClicked(IDC_CREATE_PER_VALUE);
  dialog_->OnComboChosen(IDC_CREATE_MULT_ATTRIBUTE, 0);
  dialog_->OnCheckChanged(IDC_CREATE_MULT_VALUES, "East", true);
  // Put straight into the document's choices after the window is open. That it is acted on shows
  // that creating reads these choices and not a copy taken earlier.
  doc_->Collaboration().WorkbookChoices().FilterValuesMult.insert("North"); // a value no item has
  dialog_->CreateWorkbooks();
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"Plan - XC - Region - East.xlsx"});
  // This message goes through the dialogs and not through the prompt, and it does not stop the
  // run: East's workbook is still made.
  ASSERT_EQ(dialogs_->shownMessages.size(), 1U);
  EXPECT_EQ(dialogs_->shownMessages[0].text,
            FormatTextArguments(GetResourceString(platform::kIdsCollabValueWithoutItems), {"North"}));
}

TEST_P(ExcelCollabCreate, OneWorkbookIsProposedByItsSourceAndSavedWhereThePlannerChose) {
  std::ofstream(dir_.path() / "Top.xlsx") << "x";
  // Scope 11 takes its items from the workbook named in HotList; both must be set before Open
  // reads them.
  doc_->Collaboration().WorkbookChoices().ItemsType = 11;
  doc_->Collaboration().WorkbookChoices().HotList = (dir_.path() / "Top.xlsx").string();
  Open();
  EXPECT_EQ(dialog_->CheckedScope(), IDC_CREATE_HOT_LIST_FILE);
  dialog_->CreateWorkbooks(); // the save dialog is cancelled
  ASSERT_EQ(dialogs_->saveRequests.size(), 1U);
  // The proposal ends in the hot list's file name without its extension; for one workbook the
  // planner may change it in the save dialog.
  EXPECT_EQ(dialogs_->saveRequests[0].fileName, "Plan - XC - Top.xlsx");
  EXPECT_EQ(dialogs_->saveRequests[0].initialFolder, out_.string() + "/");
  EXPECT_FALSE(doc_->Collaboration().HasWorkbookSets());
  EXPECT_TRUE(prompt_->Messages().empty()) << "a cancel says nothing";

  // The level's items, saved into another folder, which becomes the project's.
  dialog_->OnScopeClicked(IDC_CREATE_ALL_ITEMS);
  const fs::path other = dir_.path() / "elsewhere";
  fs::create_directories(other);
  // From here the save dialog is answered with this path instead of being cancelled.
  dialogs_->saveFileName = (other / "Mine.xlsx").string();
  dialog_->CreateWorkbooks();
  ASSERT_EQ(doc_->Collaboration().WorkbookSets().size(), 1U);
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[0].path, (other / "Mine.xlsx").string());
  EXPECT_EQ(doc_->Collaboration().WorkbookSets()[0].Items, 2);
  EXPECT_EQ(doc_->Options().ExcelCollabDirectory, other.string() + "/");
  dialog_->CreateWorkbooks(); // the same file: its definition is replaced
  EXPECT_EQ(doc_->Collaboration().WorkbookSets().size(), 1U);

  // The template is an .xlsx workbook, so a target with another extension is refused with the
  // template's message.
  dialogs_->saveFileName = (other / "Mine.csv").string();
  dialog_->CreateWorkbooks();
  EXPECT_EQ(Asked().back(), GetResourceString(platform::kIdsCollabTemplateNotWorkbook));
}

TEST_P(ExcelCollabCreate, AMissingOrUnusableTemplateNeverMakesAFile) {
  // Set before Open, because a missing template is reported while the window initialises and
  // leaves the definition's template path empty.
  doc_->Options().ExcelCollab = 2; // "By Selection.xlsx", which is not there
  Open();
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_NE(Asked()[0].find((templates_ / "By Selection.xlsx").string()), std::string::npos) << Asked()[0];
  EXPECT_EQ(prompt_->Messages()[0].icon, platform::PromptIcon::Error);
  EXPECT_EQ(dialog_->Definition().templatePath, "");
  EXPECT_FALSE(dialog_->IsEnabled(IDC_CREATE_CREATE));

  // A folder exists, so the button's test passes; that the path is no workbook is found out only
  // when the files are to be made.
  doc_->Options().ExcelCollab = 0; // the folder itself: Create can be pressed, then refuses
  Open();
  EXPECT_TRUE(dialog_->IsEnabled(IDC_CREATE_CREATE));
  ChooseEveryRegion();
  dialog_->CreateWorkbooks();
  EXPECT_EQ(Asked().back(), GetResourceString(platform::kIdsCollabTemplateNotWorkbook));
  EXPECT_TRUE(OutputFiles().empty());

  // The document's operation itself: no template, the template as target, no folder.
  CollabSet set = doc_->Collaboration().WorkbookChoices();
  set.ItemsType = 2;
  const std::string good = (templates_ / "In Place.xlsx").string();
  std::string why;
  EXPECT_FALSE(CreateCollabWorkbook(*doc_, set, (templates_ / "none.xlsx").string(), out_ / "a.xlsx", why));
  // Measured before the refused call so that a template truncated on the way to the refusal is
  // noticed.
  const std::uintmax_t size = fs::file_size(good);
  EXPECT_FALSE(CreateCollabWorkbook(*doc_, set, good, good, why));
  EXPECT_EQ(why, "the workbook would replace its own template");
  EXPECT_EQ(fs::file_size(good), size);
  // Missing folders are not created, and next a plain file standing where the folder should be is
  // refused as well.
  EXPECT_FALSE(CreateCollabWorkbook(*doc_, set, good, dir_.path() / "missing" / "a.xlsx", why));
  std::ofstream(dir_.path() / "plain") << "x";
  EXPECT_FALSE(CreateCollabWorkbook(*doc_, set, good, dir_.path() / "plain" / "a.xlsx", why));
  EXPECT_TRUE(OutputFiles().empty());
  // The same definition and template succeed with a usable target, which shows that the refusals
  // above came from their arguments. Success also writes the new path into the definition passed
  // in.
  EXPECT_TRUE(CreateCollabWorkbook(*doc_, set, good, out_ / "a.xlsx", why)) << why;
  EXPECT_EQ(set.path, (out_ / "a.xlsx").string());
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"a.xlsx"});
}

// TEST_P bodies run only through an instantiation; the two rule tests at the top are plain tests
// and run once without an engine.
INSTANTIATE_TEST_SUITE_P(Engines, ExcelCollabCreate, ::testing::Values(Engine::Sqlite),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
