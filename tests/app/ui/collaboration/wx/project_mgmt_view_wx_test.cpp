// The super project's management window on a display over the example project in the real
// main window, the example project being the super project and copies of it its children:
// what the window shows when it opens, children added, ticked, refused and removed, the
// option boxes handed to the logic and the enabling that follows.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include <regex>
#include <string>
#include <vector>

#include "app/commands/collaboration/super_project_dlg.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/ui/collaboration/wx/project_mgmt_view.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/xml/xml_document.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class ProjectMgmtViewWx : public desktop_test::DialogWindowTest {
 protected:
  static wxWindow& Find(wxWindow& window, int id) {
    wxWindow* control = wxWindow::FindWindowByName(std::to_string(id), &window);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  static wxListCtrl& List(wxWindow& view) { return dynamic_cast<wxListCtrl&>(Find(view, kPmList)); }
  // The child's row, by the first cell's file name.
  static std::regex RowOf(const std::filesystem::path& child) {
    return std::regex("^" + child.stem().string());
  }
  // Adds the child through Add, as its file dialog would.
  void Add(wxWindow& view, const std::filesystem::path& child) {
    fileAnswers_.Queue(child.string());
    Click(Find(view, kPmAdd));
  }
  QueuedFileAnswers fileAnswers_;
  std::vector<ChildProjectRecord> children_;
  ImportSwitches options_;
  std::vector<ListedProj> listed_;
};

TEST_F(ProjectMgmtViewWx, TheWindowListsTicksAndRemovesAChildAndShowsTheEnablingOfAProjectWithAForecast) {
  const std::filesystem::path child = SavableExampleCopy("North");
  ASSERT_FALSE(child.empty());
  CScriptDoc& doc = *Frame().Document();
  CProjMgmtDlg logic(doc, children_, options_, listed_);
  CProjMgmtView view(&Frame(), logic, {});
  view.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(view.GetTitle(), "Super Project");
  wxListCtrl& list = List(view);
  EXPECT_EQ(list.GetItemCount(), 0);
  ASSERT_EQ(list.GetColumnCount(), 7);
  const char* titles[] = {"Project", "Time Stamp", "Origin",          "Comment",
                          "Version", "Attributes", "Periods per Year"};
  for (int c = 0; c < 7; ++c) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(c, column);
    EXPECT_EQ(column.GetText(), titles[c]) << c;
  }

  // The example project has data and a forecast: its settings are not imported again, every
  // other option is offered; OK waits for a child and Remove for a selected row.
  struct State {
    const char* step;
    std::vector<std::pair<int, bool>> enabled;
  };
  const auto expect = [&view](const State& state) {
    for (const auto& [id, enabled] : state.enabled)
      EXPECT_EQ(Find(view, id).IsEnabled(), enabled) << state.step << ": " << id;
  };
  expect({"opened",
          {{kPmImportSet, false},
           {kPmImportScript, true},
           {kPmImportHelpers, true},
           {kPmEraseHelpers, true},
           {kPmImportOverrides, true},
           {kPmEraseOverrides, true},
           {kPmImportBookmarks, true},
           {kPmAdd, true},
           {kPmRemove, false},
           {kPmOk, false},
           {kPmCancel, true}}});
  EXPECT_FALSE(Find(view, kPmImportMappedHist).IsShown()) << "mapped history is never offered";
  EXPECT_TRUE(dynamic_cast<wxCheckBox&>(Find(view, kPmImportScript)).GetValue());

  // Added: one unticked row named by the file, with the example's three levels and twelve
  // periods a year.
  Add(view, child);
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 0),
            child.extension() == ".VTZip" ? child.filename().string() : child.stem().string());
  EXPECT_FALSE(list.IsItemChecked(0));
  EXPECT_EQ(list.GetItemText(0, 6), "12");
  ASSERT_EQ(listed_.size(), 1U);
  EXPECT_TRUE(children_.empty());

  // Ticked: the child is loaded and OK enabled; unticked again, it leaves.
  ASSERT_TRUE(driver_->CheckEntry("1515", RowOf(child), true, &view).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_EQ(children_.size(), 1U);
  EXPECT_EQ(children_[0].Path, child.string());
  EXPECT_TRUE(list.IsItemChecked(0));
  expect({"ticked", {{kPmOk, true}}});
  Screenshot(view, "ProjectMgmtViewWx.Ticked");
  ExpectControlsInside(view);

  // An option box reaches the logic, and its erase-first box follows.
  ASSERT_TRUE(driver_->SetControl(std::to_string(kPmImportHelpers), "0", &view).ok);
  EXPECT_EQ(options_.bImportHelpers, 0);
  expect({"helpers off", {{kPmEraseHelpers, false}, {kPmOk, true}}});
  ASSERT_TRUE(driver_->SetControl(std::to_string(kPmImportHelpers), "1", &view).ok);
  EXPECT_EQ(options_.bImportHelpers, 1);

  ASSERT_TRUE(driver_->CheckEntry("1515", RowOf(child), false, &view).ok);
  EXPECT_TRUE(children_.empty());
  expect({"unticked", {{kPmOk, false}}});

  // Selected, the row can be removed: the entry leaves the listed projects.
  ASSERT_TRUE(driver_->SetControl("1515", "^" + child.stem().string(), &view).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  expect({"selected", {{kPmRemove, true}}});
  Click(Find(view, kPmRemove));
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_TRUE(listed_.empty());
  expect({"removed", {{kPmRemove, false}, {kPmOk, false}}});
}

TEST_F(ProjectMgmtViewWx, AChildWhoseSettingsDisagreeIsRefusedAndItsRowUnticked) {
  const std::filesystem::path north = SavableExampleCopy("North");
  ASSERT_FALSE(north.empty());
  // A second child that differs from the first in its override mode alone.
  CScriptDoc& doc = *Frame().Document();
  const std::filesystem::path south = north.parent_path() / "South.VTProj";
  const int mode = doc.Options().OverrideMode;
  doc.Options().OverrideMode = mode == 0 ? 1 : 0;
  pugi::xml_document definition;
  project_file::BuildProjectDefinition(doc, south.string(), definition);
  doc.Options().OverrideMode = mode;
  std::error_code error;
  ASSERT_TRUE(
      platform::xml::SaveFile(definition, south.string(), platform::xml::FileEncoding::Utf16Le, error))
      << error.message();
  CProjMgmtDlg logic(doc, children_, options_, listed_);
  CProjMgmtView view(&Frame(), logic, {});
  view.Show();
  ASSERT_TRUE(driver_->WaitIdle());
  Add(view, north);
  Add(view, south);
  wxListCtrl& list = List(view);
  ASSERT_EQ(list.GetItemCount(), 2);
  ASSERT_TRUE(driver_->CheckEntry("1515", RowOf(north), true, &view).ok);
  driver_->Boxes().Queue(wxID_OK);
  ASSERT_TRUE(driver_->CheckEntry("1515", std::regex("^South$"), true, &view).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(list.IsItemChecked(1)) << "the refused child's row is unticked again";
  EXPECT_TRUE(list.IsItemChecked(0));
  ASSERT_EQ(children_.size(), 1U);
  EXPECT_EQ(children_[0].Path, north.string());
  ASSERT_FALSE(driver_->BoxTexts().empty());
  EXPECT_EQ(driver_->BoxTexts().back(), "Error - the settings of the selected projects are inconsistent");
  Screenshot(view, "ProjectMgmtViewWx.Refused");
}

} // namespace
} // namespace vantrel::ui
