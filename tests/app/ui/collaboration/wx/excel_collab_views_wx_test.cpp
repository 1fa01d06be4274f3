// The Excel collaboration windows and the import's conflict question on a display over the
// example project in the real main window: what each shows when it opens, the clicks handed
// to the logic and the enabling that follows.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/commands/collaboration/conflict_resolution_dlg.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/document/document/collaboration_sets.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/script_doc.h"
#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "app/ui/collaboration/excel_collab_dlg.h"
#include "app/ui/collaboration/proj_collab_create_dlg.h"
#include "app/ui/collaboration/proj_collab_dlg.h"
#include "app/ui/collaboration/wx/collab_manager_view.h"
#include "app/ui/collaboration/wx/conflict_resolution_view.h"
#include "app/ui/collaboration/wx/excel_collab_create_view.h"
#include "app/ui/collaboration/wx/proj_collab_create_view.h"
#include "app/ui/collaboration/wx/wx_excel_collab_shell.h"
#include "app/ui/collaboration/wx/wx_proj_collab_shell.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// Opens the two collaboration managers, their create windows and the conflict question over the
// main window's document, and checks that the controls and the logic behind them agree. A test
// builds the logic first and a view over it, shows the view and waits for idle, then acts on the
// controls and reads both sides. The document belongs to the main window and not to the test, so
// the lists of workbook and child definitions that the tests replace are copied beforehand and put
// back afterwards. Controls are looked up by number, which keeps the tests independent of captions
// and layout.
class ExcelCollabViewsWx : public desktop_test::DialogWindowTest {
 protected:
  // The base set-up runs first because Ready() is asked right after it; when it answers false, the
  // main window's document is not touched.
  void SetUp() override {
    DialogWindowTest::SetUp();
    if (!Ready()) return;
    // Both lists are copied by value, so clearing or replacing the document's lists in a test
    // leaves the copies as they were.
    saved_ = Frame().Document()->Collaboration().WorkbookSets();
    savedChildren_ = Frame().Document()->Collaboration().ChildSets();
  }
  // The lists go back before the base tear-down runs, and under the same Ready() condition as in
  // SetUp. Without that condition an unready run would write two empty lists.
  void TearDown() override {
    if (Ready()) {
      Frame().Document()->Collaboration().WorkbookSets() = saved_;
      Frame().Document()->Collaboration().ChildSets() = savedChildren_;
    }
    DialogWindowTest::TearDown();
  }
  // A control's window name is its id in decimal, so id 1510 is looked up as "1510" among the
  // descendants of the given window. Callers cast the result by reference, and a control of
  // another class then ends the test with std::bad_cast.
  static wxWindow& Find(wxWindow& window, int id) {
    wxWindow* control = wxWindow::FindWindowByName(std::to_string(id), &window);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  // A definition whose workbook is not where it says.
  static CollabSet Missing(const std::string& name) {
    // Only the path is set and the rest keeps its defaults: Missing("Beta") gives
    // "/nowhere/Beta.xlsx". The tests rely on both halves, the absent file for the status column
    // and the empty definition for the refused import.
    CollabSet definition;
    definition.path = "/nowhere/" + name + ".xlsx";
    return definition;
  }
  std::vector<CollabSet> saved_;
  std::vector<ProjCollabSet> savedChildren_;
};

TEST_F(ExcelCollabViewsWx, TheManagerShowsTheListTheDetailsAndTheButtonsTheLogicEnables) {
  CScriptDoc& doc = *Frame().Document();
  // Beta is put before Alpha on purpose of the row check below: row 0 must show Beta, so the
  // window opens in the order of the project's list and not by name.
  doc.Collaboration().WorkbookSets() = {Missing("Beta"), Missing("Alpha")};
  WxExcelCollabShell shell(doc, [] { return &Frame(); });
  CExcelCollabDlg logic(doc, shell);
  CollabManagerView view(&Frame(), ExcelCollabManagerLogic(logic));
  view.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(view.GetTitle(), "Excel Collaboration");
  auto& list = dynamic_cast<wxListCtrl&>(Find(view, 1510));
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), "Beta.xlsx");
  EXPECT_EQ(list.GetItemText(0, 1), "Not found") << "the workbook is missing";
  EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(view, 3101)).GetValue().utf8_string(), logic.UnitsText());
  EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(view, 3102)).GetValue().utf8_string(), logic.HierarchyText());
  Screenshot(view, "ExcelCollabViewsWx.Manager");

  // Enabling, table-driven: nothing selected, one row selected, every row (Select All).
  struct State {
    const char* step;
    bool update, import, selectAll;
  };
  // Update is 1283, Import 2997 and Select All 1255. The last two buttons, 3134 and 2998, do not
  // depend on the selection and must be enabled at each step.
  const auto expect = [&](const State& state) {
    EXPECT_EQ(Find(view, 1283).IsEnabled(), state.update) << state.step;
    EXPECT_EQ(Find(view, 2997).IsEnabled(), state.import) << state.step;
    EXPECT_EQ(Find(view, 1255).IsEnabled(), state.selectAll) << state.step;
    EXPECT_TRUE(Find(view, 3134).IsEnabled()) << state.step;
    EXPECT_TRUE(Find(view, 2998).IsEnabled()) << state.step;
  };
  // Select All is enabled although nothing is selected, because the list has rows; after the
  // removal at the end the same button must be disabled.
  expect({"opened", false, false, true});
  // The row is picked by a pattern on its text, so the step does not depend on where Alpha stands
  // in the list. The enabling is read only after the idle wait.
  ASSERT_TRUE(driver_->SetControl("1510", "^Alpha", &view).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  // The definition names neither the project's units nor its level order, so it cannot be
  // imported; a missing workbook can still be made again by Update.
  expect({"one row", true, false, true});
  Click(Find(view, 1255));
  EXPECT_EQ(logic.GetSelectedDefinitionIndexes().size(), 2U);

  // A click on a title sorts by it and marks it; the row menu greys what a missing file
  // cannot do.
  wxListEvent title(wxEVT_LIST_COL_CLICK, list.GetId());
  // The event is built by hand and processed synchronously, so the sort is done and the title
  // changed when ProcessEvent returns.
  title.SetEventObject(&list);
  title.m_col = 0;
  list.GetEventHandler()->ProcessEvent(title);
  wxListItem header;
  // GetColumn fills in only the fields named by the mask; without the text mask the title would
  // not be read.
  header.SetMask(wxLIST_MASK_TEXT);
  list.GetColumn(0, header);
  // The sort direction is read from the class, not from this dialog, so the test does not assume
  // one: the title must carry the downward mark when the flag is set and the upward mark
  // otherwise.
  EXPECT_NE(header.GetText().utf8_string().find(CExcelCollabDlg::SortFlag(0) ? "\u25BC" : "\u25B2"),
            std::string::npos)
      << header.GetText().utf8_string();
  // RowMenu gives the menu as data without popping it up, so its entries can be compared while no
  // menu is waiting for input.
  const MenuModel menu = view.RowMenu(0);
  std::vector<std::pair<int, bool>> entries;
  for (const MenuEntry& entry : menu.Entries())
    if (!entry.IsSeparator()) entries.emplace_back(entry.command, entry.enabled);
  // Comparing whole vectors checks the order of the commands along with their enabling. Separators
  // were left out above, so adding or moving one does not break this.
  EXPECT_EQ(entries, (std::vector<std::pair<int, bool>>{
                         {3067, true}, {2999, true}, {3000, true}, {2312, false}, {3068, false}}));
  EXPECT_EQ(menu.Entries().front().text, "Update");
  // The list has rows 0 and 1, so row 5 stands for a click below the last row and gets a menu
  // without entries.
  EXPECT_TRUE(view.RowMenu(5).Entries().empty()) << "off the rows";

  // Remove from the menu: the selected definitions leave the project's list and the rows.
  Click(Find(view, 1255));
  // The command is run directly by its id. Select All just before it makes both definitions part
  // of the removal, whatever the sort did to the selection.
  view.RunCommand(ID_COLLAB_MENU_REMOVE);
  EXPECT_FALSE(doc.Collaboration().HasWorkbookSets());
  EXPECT_EQ(list.GetItemCount(), 0);
  expect({"removed", false, false, false});
}

TEST_F(ExcelCollabViewsWx, TheCreateWindowShowsTheLogicsChoicesAndHandsChangesBack) {
  CScriptDoc& doc = *Frame().Document();
  doc.Collaboration().WorkbookSets().clear();
  WxExcelCollabShell shell(doc, [] { return &Frame(); });
  CExcelCollabDlg manager(doc, shell);
  // No view is opened for the manager in this test, so it is initialised by hand before the create
  // logic is built on it.
  manager.OnInitDialog();
  CExcelCollabCreateNewDlg logic(doc, manager, shell);
  // The answer must be queued before OnInitDialog, since the message about the template comes up
  // during that call.
  driver_->Boxes().Queue(wxID_OK); // the example installs no workbook template
  logic.OnInitDialog();
  CExcelCollabCreateView view(&Frame(), logic);
  view.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(view.GetTitle(), "Create Excel Collaboration Workbooks");
  EXPECT_FALSE(Find(view, IDC_CREATE_CREATE).IsEnabled()) << "no template";
  EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(view, IDC_CREATE_FOLDER)).GetValue().utf8_string(),
            logic.Text(IDC_CREATE_FOLDER));
  EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(view, IDC_CREATE_TOTAL)).GetValue().utf8_string(),
            logic.Text(IDC_CREATE_TOTAL));
  auto& level = dynamic_cast<wxChoice&>(Find(view, IDC_CREATE_LEVEL));
  // Only the number of entries is compared, which shows that the view took over the logic's list
  // without tying the test to the example's level names.
  EXPECT_EQ(level.GetCount(), logic.ComboEntries(IDC_CREATE_LEVEL).size());
  Screenshot(view, "ExcelCollabViewsWx.Create");

  // Each scope reaches the logic; the filter combos follow it.
  struct Scope {
    int radio;
    bool filter, perValue;
  };
  // The order makes each step undo the one before: the filter combo goes on, then off as the
  // per-value combo goes on, and at last both are off.
  for (const Scope& scope :
       {Scope{IDC_CREATE_FILTERED, true, false}, Scope{IDC_CREATE_PER_VALUE, false, true},
        Scope{IDC_CREATE_ALL_ITEMS, false, false}}) {
    ASSERT_TRUE(driver_->SetControl(std::to_string(scope.radio), "1", &view).ok) << scope.radio;
    EXPECT_EQ(logic.CheckedScope(), scope.radio);
    EXPECT_EQ(Find(view, IDC_CREATE_FILTER_ATTRIBUTE).IsEnabled(), scope.filter) << scope.radio;
    EXPECT_EQ(Find(view, IDC_CREATE_MULT_ATTRIBUTE).IsEnabled(), scope.perValue) << scope.radio;
    EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(view, IDC_CREATE_TOTAL)).GetValue().utf8_string(),
              logic.Text(IDC_CREATE_TOTAL));
  }
  // An offset stepped across 0 skips it, as the logic says.
  auto& first = dynamic_cast<wxSpinCtrl&>(Find(view, IDC_CREATE_FIRST));
  // Starting from 1 gives the next step its direction: going from 1 to 0 is a step down, so the
  // skip lands on -1. The spin box and the definition must both hold -1, as the logic corrects the
  // value and the view has to take it back.
  ASSERT_TRUE(driver_->SetControl(std::to_string(IDC_CREATE_FIRST), "1", &view).ok);
  ASSERT_TRUE(driver_->SetControl(std::to_string(IDC_CREATE_FIRST), "0", &view).ok);
  EXPECT_EQ(first.GetValue(), -1);
  EXPECT_EQ(logic.Definition().OffsetBegin, -1);
  EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(view, IDC_CREATE_FIRST_LABEL)).GetValue().utf8_string(),
            logic.Text(IDC_CREATE_FIRST_LABEL));
}

TEST_F(ExcelCollabViewsWx, TheProjectManagerListsTheChildrenAndItsCreateWindowTheScopes) {
  CScriptDoc& doc = *Frame().Document();
  ProjCollabSet child;
  // The file does not exist and the other fields stay at their defaults, which gives the "Not
  // found" status and the refused import below.
  child.path = "/nowhere/Plan - North.VTZip";
  doc.Collaboration().ChildSets() = {child};
  WxProjCollabShell shell(doc.Services(), [] { return &Frame(); });
  CProjCollabDlg logic(doc, shell);
  // The same view class serves both managers; the wrapper passed here decides what it shows, such
  // as the title and the missing units box.
  CollabManagerView view(&Frame(), ProjCollabManagerLogic(logic));
  view.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(view.GetTitle(), "Project Collaboration");
  auto& list = dynamic_cast<wxListCtrl&>(Find(view, 1510));
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 0), "Plan - North.VTZip");
  EXPECT_EQ(list.GetItemText(0, 1), "Not found");
  // The lookup is made directly because Find would record a failure for a control that is meant to
  // be absent.
  EXPECT_EQ(wxWindow::FindWindowByName("3101", &view), nullptr) << "no units box here";
  // Nothing selected: Select All, Create Child and Add Child only.
  const std::pair<int, bool> opened[] = {
      {1255, true}, {2997, false}, {1283, false}, {3134, true}, {2998, true}};
  for (const auto& [id, enabled] : opened) EXPECT_EQ(Find(view, id).IsEnabled(), enabled) << id;
  // Selected, the child still cannot be updated or imported: its file is missing and it was
  // made for other units and levels than the project's.
  Click(Find(view, 1255));
  EXPECT_FALSE(Find(view, 1283).IsEnabled());
  EXPECT_FALSE(Find(view, 2997).IsEnabled());
  const MenuModel menu = view.RowMenu(0);
  ASSERT_FALSE(menu.Entries().empty());
  EXPECT_EQ(menu.Entries().front().text, "Update");
  Screenshot(view, "ExcelCollabViewsWx.ProjectManager");

  CProjCollabCreateNewDlg create(doc, logic, shell);
  create.OnInitDialog();
  // The manager's view is the parent of this window. Being declared later, the window is destroyed
  // first, which wxWidgets needs for windows on the stack: a parent deletes the children it still
  // has.
  CProjCollabCreateView window(&view, create);
  window.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(window.GetTitle(), "Create Child Projects");
  EXPECT_EQ(dynamic_cast<wxTextCtrl&>(Find(window, IDC_CHILD_FOLDER)).GetValue().utf8_string(),
            create.Text(IDC_CHILD_FOLDER));
  // The logic keeps its selection as an entry's data value while wxChoice counts positions, so the
  // value is turned into a position before the two are compared.
  EXPECT_EQ(
      dynamic_cast<wxChoice&>(Find(window, IDC_CREATE_LEVEL)).GetSelection(),
      FindComboItemData(create.ComboEntries(IDC_CREATE_LEVEL), create.ComboSelection(IDC_CREATE_LEVEL)));
  for (const int scope : {kCollabScopeLevelMulti, kCollabScopeFiltered, kCollabScopeLevelSingle}) {
    ASSERT_TRUE(driver_->SetControl(std::to_string(scope), "1", &window).ok) << scope;
    EXPECT_EQ(create.CheckedScope(), scope);
    // The expected enabling is asked of the logic and not written out, so this checks that the
    // view follows it after each change of scope.
    EXPECT_EQ(Find(window, IDC_CHILD_CREATE).IsEnabled(), create.IsEnabled(IDC_CHILD_CREATE)) << scope;
    EXPECT_EQ(Find(window, IDC_CREATE_FILTER_ATTRIBUTE).IsEnabled(),
              create.IsEnabled(IDC_CREATE_FILTER_ATTRIBUTE));
  }
  ASSERT_TRUE(driver_->SetControl(std::to_string(IDC_CHILD_FORECASTING), "1", &window).ok);
  // The box is compared with the logic's answer and not with the requested tick, so the view must
  // show what the logic made of the click.
  EXPECT_EQ(dynamic_cast<wxCheckBox&>(Find(window, IDC_CHILD_FORECASTING)).GetValue(),
            create.IsChecked(IDC_CHILD_FORECASTING));
  Screenshot(window, "ExcelCollabViewsWx.ProjectCreate");
}

TEST_F(ExcelCollabViewsWx, TheConflictQuestionStartsAtImportAllAndClosesOnlyWithOk) {
  data::OverrideEntry imported;
  CConflictResolutionDlg logic(imported, nullptr);
  CConflictResolutionView view(&Frame(), logic);
  view.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(view.GetTitle(), "Override Conflicts");
  EXPECT_TRUE(dynamic_cast<wxRadioButton&>(Find(view, IDC_CONFLICT_IMPORT_ALL)).GetValue());
  EXPECT_TRUE(dynamic_cast<wxCheckBox&>(Find(view, IDC_CONFLICT_SAVE_REPORT)).GetValue());
  Screenshot(view, "ExcelCollabViewsWx.Conflict");
  // Import All is set on opening, so the loop begins with another button and comes back to it
  // last; each pass therefore changes the choice. The inner loop checks all three buttons, so
  // exactly one may be set in both the logic and the view.
  for (const int radio : {IDC_CONFLICT_IMPORT_FREE, IDC_CONFLICT_CANCEL_IMPORT, IDC_CONFLICT_IMPORT_ALL}) {
    ASSERT_TRUE(driver_->SetControl(std::to_string(radio), "1", &view).ok);
    for (const int other : {IDC_CONFLICT_IMPORT_ALL, IDC_CONFLICT_IMPORT_FREE, IDC_CONFLICT_CANCEL_IMPORT}) {
      EXPECT_EQ(logic.IsRadioSet(other), other == radio) << radio << " " << other;
      EXPECT_EQ(dynamic_cast<wxRadioButton&>(Find(view, other)).GetValue(), other == radio) << radio;
    }
  }
  ASSERT_TRUE(driver_->SetControl(std::to_string(IDC_CONFLICT_SAVE_REPORT), "0", &view).ok);
  EXPECT_FALSE(logic.IsReportChecked());
  // Close() returns false when the close event is vetoed. The window must also stay shown, since
  // hiding it would leave the question unanswered.
  EXPECT_FALSE(view.Close()) << "the title bar's close is refused";
  EXPECT_TRUE(view.IsShown());
}

} // namespace
} // namespace vantrel::ui
