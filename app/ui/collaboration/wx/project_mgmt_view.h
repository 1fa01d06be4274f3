// The super project's management window (dialog 170) over CProjMgmtDlg: the list 1515 of the
// listed child projects with a check box per row that includes the child, the import
// options in a column beside it under the caption 1992, and Add (1025), Remove (1246), OK,
// Cancel and Help under the list. Every click goes to the logic at once and the window shows
// the rows and control states it answers; the controls sit where the logic's layout puts
// them for the window's size. The window opens where the last one closed in this run.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "app/commands/collaboration/super_project_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxStaticText;

namespace vantrel::ui {

class CProjMgmtView final : public CVTDialogEx {
 public:
  // `help` shows the window's help topic; none leaves Help disabled.
  CProjMgmtView(wxWindow* parent, CProjMgmtDlg& logic, std::function<void()> help);
  ~CProjMgmtView() override;

  // The rows again from the logic, their ticks and the selection's row included.
  void ShowRows();
  // Places the controls for the client size, as the logic lays them out.
  void PlaceControls();

 private:
  void ShowState();
  // The sizes the layout gives every option box and every button.
  PmSize CheckBoxSize() const;
  PmSize ButtonSize() const;
  std::optional<int> EntryOfRow(long row) const;
  void OnTick(wxListEvent& event, bool ticked);
  void OnSelection();
  void OnMotion(wxMouseEvent& event);
  void OnAdd();
  void OnRemove();
  void OnCancelAsked();

  CProjMgmtDlg& logic_;
  std::function<void()> help_;
  wxListCtrl* list_ = nullptr;
  wxStaticText* caption_ = nullptr;
  std::map<int, wxCheckBox*> boxes_;
  std::map<int, wxWindow*> buttons_;
  bool showing_ = false; // ShowRows sets ticks and selection: no handler runs
};

// The desktop's window of the Super Project command: the view above, modal over the given
// window, its Help showing the dialog's topic.
class WxProjectManagementWindow final : public ProjectManagementWindow {
 public:
  WxProjectManagementWindow(std::function<wxWindow*()> parent, std::function<void(int helpId)> help)
      : parent_(std::move(parent)), help_(std::move(help)) {}
  bool CanShow() const override { return true; }
  bool ShowModal(CProjMgmtDlg& dialog) override;

 private:
  std::function<wxWindow*()> parent_;
  std::function<void(int helpId)> help_;
};

} // namespace vantrel::ui
