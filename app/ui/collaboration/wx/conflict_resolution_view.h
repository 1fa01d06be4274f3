// The window that asks what to do at the first override conflict of a collaboration import
// (dialog 259) over CConflictResolutionDlg: the fixed text 3105, the radio buttons 2997
// (import all, delete the conflicting project overrides), 3106 (import only those without a
// conflict) and 3107 (cancel the import), the check box 3109 (save a conflict report) and OK.
// Escape and the title bar's close do nothing: every import gets an answer. The desktop's
// ConflictResolutionWindow runs it modally.
#pragma once

#include <map>

#include "app/commands/collaboration/conflict_resolution_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxCheckBox;
class wxRadioButton;

namespace vantrel::ui {

inline constexpr int kConflictResolutionDialogId = 259;

class CConflictResolutionView final : public CVTDialogEx {
 public:
  CConflictResolutionView(wxWindow* parent, CConflictResolutionDlg& logic);

 private:
  void ShowState();

  CConflictResolutionDlg& logic_;
  std::map<int, wxRadioButton*> radios_;
  wxCheckBox* report_ = nullptr;
};

// The desktop's conflict question: the window above, modal over the given window.
class WxConflictResolutionWindow final : public ConflictResolutionWindow {
 public:
  explicit WxConflictResolutionWindow(std::function<wxWindow*()> parent) : parent_(std::move(parent)) {}
  bool RunModal(CConflictResolutionDlg& dialog) override;

 private:
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
