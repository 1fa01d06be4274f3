// The delete-comments dialog's window (dialog 279) over CDeleteCommentsDlg: radio buttons
// 3465 (this item), 3466 (it and its descendants) and 3467 (all items), check box 3133 and
// the date box 2653 for the age, the count 3449, and OK, Apply (1009) and Cancel. Every
// change is handed to the logic and the window shows its state; Enter and Esc do nothing,
// the dialog closes through its buttons.
#pragma once

#include <map>

#include "app/ui/comments/delete_comments_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxControl;
class wxStaticText;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kDeleteCommentsDialogId = 279;

class DeleteCommentsWindow final : public CVTDialogEx {
 public:
  DeleteCommentsWindow(wxWindow* parent, CDeleteCommentsDlg& logic);
  ~DeleteCommentsWindow() override;

 private:
  void ShowState();
  // Apply, and OK before it closes: a date the logic refuses is said, with the focus on
  // the date box, and nothing is deleted; false then.
  bool Apply();

  CDeleteCommentsDlg& logic_;
  std::map<int, wxControl*> radios_;
  wxControl* olderThan_ = nullptr;
  wxTextCtrl* date_ = nullptr;
  wxStaticText* count_ = nullptr;
  wxControl* apply_ = nullptr;
};

} // namespace vantrel::ui
