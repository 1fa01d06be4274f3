// The comments pane on wxWidgets, in the navigator's Comments tab: the active item's
// comments, newest first, and the button that asks the main window for the add-comment
// window; a click into the comments asks too. A thin view over CCommentCtrls.
#pragma once

#include <wx/panel.h>

#include <functional>

#include "app/ui/comments/comment_ctrls.h"

class wxButton;
class wxTextCtrl;

namespace vantrel::ui {

class CommentPane : public wxPanel {
 public:
  // `manage`: the button was pressed (the main window opens the add-comment window).
  CommentPane(wxWindow* parent, std::function<void()> manage);

  // The document's contents; the button follows them and the pane's own rule.
  void Show(const ItemCommentsPane& pane, bool buttonAllowed);
  void EnableButton(bool enabled);
  const CCommentCtrls& Logic() const { return logic_; }
  wxTextCtrl& List() const { return *list_; }
  wxButton& Button() const { return *button_; }
  // The button's click, as the user gives it.
  void OnManage();

 private:
  void LayoutControls();

  std::function<void()> manage_;
  CCommentCtrls logic_;
  wxTextCtrl* list_ = nullptr;
  wxButton* button_ = nullptr;
  int listLeastHeight_ = 0; // the lowest the toolkit lays the list out (see LayoutControls)
};

} // namespace vantrel::ui
