// The override window's window tests' shared steps: typing into a grid cell through its
// in-place editor, and the fixture that opens the override window on the project the bundled
// batch example makes (or on a copy of it, for tests that save).
#pragma once

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui::override_test {

using desktop_test::Frame;

// Types the text into the grid's cell through its in-place editor and confirms it, as Enter
// does; false when the editor did not open. The editor is driven through the grid's own
// calls, since the shared display gives its keyboard focus to one test's window at a time.
inline bool TypeIntoCell(wxGrid& grid, int row, int column, const std::string& text) {
  grid.SetGridCursor(row - 1, column - 1);
  // A cell the model marks read-only is read-only to the grid: it opens no editor.
  if (!grid.CanEnableCellControl()) return false;
  grid.EnableCellEditControl();
  if (!grid.IsCellEditControlEnabled()) return false;
  wxGridCellEditor* editor = grid.GetCellEditor(row - 1, column - 1);
  auto* box = dynamic_cast<wxTextCtrl*>(editor->GetWindow());
  editor->DecRef();
  if (box == nullptr) return false;
  box->SetValue(wxString::FromUTF8(text));
  grid.DisableCellEditControl();
  return true;
}

// The text box of the grid's open cell editor; null when none is open.
inline wxTextCtrl* OpenEditorBox(wxGrid& grid) {
  if (!grid.IsCellEditControlEnabled()) return nullptr;
  wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  auto* box = dynamic_cast<wxTextCtrl*>(editor->GetWindow());
  editor->DecRef();
  return box;
}

// The window tests of the override window on the project the bundled batch example makes,
// forecast, with the opening steps they share.
class OverrideWindowTest : public desktop_test::OpenProjectTest {
 protected:
  explicit OverrideWindowTest(desktop_test::SetUpOpens opens = desktop_test::SetUpOpens::kProject)
      : OpenProjectTest(opens) {}
  // Opens the forecast batch example.
  void SetUp() override {
    if (OpensAtSetUp()) OpenBatchExample(true);
  }
  static COverrideFormView* Form() { return Frame().OverrideForm(); }

  // For a test that changes and saves the project: a copy of the forecast example project in
  // the scratch folder of the name (`copy_`), opened.
  void OpenExampleCopy(const std::string& folderName) {
    std::string failure;
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    const std::filesystem::path& example = desktop_test::ForecastBatchExampleProject(failure);
    ASSERT_TRUE(failure.empty()) << failure;
    const std::filesystem::path folder = desktop_test::Scratch() / folderName;
    std::filesystem::create_directories(folder);
    copy_ = folder / example.filename();
    std::filesystem::copy_file(example, copy_, std::filesystem::copy_options::overwrite_existing);
    OpenProject(copy_);
  }

  // The project forecast when it is not yet, the item of the navigator path chosen (`item_`)
  // and the views shown by their commands, each only when it is not shown yet: the views of
  // `before` (kind, command), then the override window.
  void ShowOverrideWindow(const std::vector<std::pair<int, int>>& before = {},
                          const std::vector<std::string>& path = {"R1", "C1", "P0001"}) {
    if (Doc().GetProjectState() < kStateForecastMade) {
      Frame().RouteCommand(ID_DATA_FORECAST);
      ASSERT_TRUE(driver_->WaitIdle());
    }
    const DriveResult selected = driver_->SelectItem(path);
    ASSERT_TRUE(selected.ok) << selected.reason;
    driver_->WaitIdle();
    std::string pathText;
    for (const std::string& part : path) pathText += (pathText.empty() ? "" : " > ") + part;
    item_ = ItemByPath(pathText);
    ASSERT_GE(item_, 0) << pathText;
    ASSERT_EQ(Doc().GetActiveIndex(), item_);
    std::vector<std::pair<int, int>> views = before;
    views.emplace_back(kViewKindOverride, ID_VIEW_OVERRIDE);
    for (const auto& [kind, command] : views) {
      if (driver_->ViewShown(kind)) continue;
      const DriveResult shown = driver_->Command(command);
      ASSERT_TRUE(shown.ok) << command << ": " << shown.reason;
      driver_->WaitIdle();
      ASSERT_TRUE(driver_->ViewShown(kind)) << kind;
    }
    ASSERT_NE(Form(), nullptr);
  }

  std::filesystem::path copy_;
  int item_ = -1;
};

} // namespace vantrel::ui::override_test
