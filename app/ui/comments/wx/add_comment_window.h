// The add-comment window on wxWidgets: a thin view over CAddCommentDlg. Modeless, one per
// document; it lists the item's comments, takes a new one in the entry box and posts it with
// the post button or Ctrl+Enter.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <optional>

#include "app/ui/comments/add_comment_dlg.h"
#include "app/ui/dialogs/edit_controls.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace vantrel::ui {

class CVTEditCtrl;
class CVTRichEditCtrl;

class AddCommentWindow final : public wxDialog, public AddCommentView {
 public:
  // Creates and shows the window for the item; `beside` places it (the first window of a
  // document goes next to the navigator), else the last window's place when it is still on
  // a screen, else the centre of the parent.
  static std::shared_ptr<CAddCommentDlg> Open(wxWindow* parent, CScriptDoc& doc, int item,
                                              std::optional<wxPoint> bottomLeft);

  // AddCommentView.
  void ShowTitle(const std::string& title) override;
  void ShowList(const std::vector<CommentParagraph>& pieces) override;
  void SetEntryText(const std::string& text, bool prompt) override;
  void EnableControls(const AddCommentControls& controls) override;
  void FocusEntry() override;
  bool IsShown() const override { return wxDialog::IsShown(); }
  void CloseWindow() override;

 private:
  AddCommentWindow(wxWindow* parent, std::shared_ptr<CAddCommentDlg> logic);
  void OnCharHook(wxKeyEvent& event);
  void OnListNotice(RichEditNotice notice, long position);

  std::shared_ptr<CAddCommentDlg> logic_;
  wxStaticText* title_ = nullptr;
  CVTRichEditCtrl* list_ = nullptr;
  CVTEditCtrl* entry_ = nullptr;
  wxButton* post_ = nullptr;
  wxButton* cancel_ = nullptr;
  bool closed_ = false;
};

} // namespace vantrel::ui
