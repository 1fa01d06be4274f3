// The program's edit controls on wx (their rules in ../edit_controls.h):
// - ContextMenuEdit: an edit whose right click opens the owner's menu (its commands going to
//   the notify window, else the main window), tells the notify window, or shows nothing;
//   CColorEditEx is that edit as it is.
// - CColorEdit: with its own text colour on the button-face background; a click focuses it.
// - CVTEdit: a click puts the caret exactly at the clicked character, nothing selected.
// - CVTEditCtrl: the Cut/Copy/Paste/Select All menu.
// - CVTRichEditCtrl: the comments' rich text, in which the pencil and wastebasket signs act
//   as buttons; single clicks are told once the double-click time has passed.
// AppendRichEditText appends a formatted run to a rich text control.
#pragma once

#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/core/settings/colour.h"
#include "app/ui/dialogs/edit_controls.h"

namespace vantrel::ui {

class ContextMenuEdit : public wxTextCtrl {
 public:
  ContextMenuEdit(wxWindow* parent, int controlId, long style = 0);
  // The menu a right click shows (menu id 0: none of its own), and the window that gets its
  // commands or, without a menu, the right click itself.
  void SetContextMenu(int menuId, MenuModel menu);
  void SetNotifyWindow(wxWindow* notify) { notify_ = notify; }

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  int menuId_ = 0;
  MenuModel menu_;
  wxWindow* notify_ = nullptr;
};

class CColorEditEx final : public ContextMenuEdit {
 public:
  using ContextMenuEdit::ContextMenuEdit;
};

class CColorEdit final : public ContextMenuEdit {
 public:
  CColorEdit(wxWindow* parent, int controlId, long style = 0);
  // The owner may change the text colour at any time; the control redraws.
  void SetTextColour(const wxColour& colour);
};

class CVTEdit final : public ContextMenuEdit {
 public:
  CVTEdit(wxWindow* parent, int controlId, long style = 0);
};

class CVTEditCtrl final : public wxTextCtrl {
 public:
  CVTEditCtrl(wxWindow* parent, int controlId, long style = 0);
  // The menu as a right click shows it now.
  MenuModel ContextMenu() const;
  void RunCommand(int command);
};

class CVTRichEditCtrl final : public wxTextCtrl {
 public:
  // `notify` hears every notice with the text position of the click.
  using Notify = std::function<void(RichEditNotice notice, long position)>;
  CVTRichEditCtrl(wxWindow* parent, int controlId, Notify notify);
  // The mouse at the text position (the view's events call these; tests too).
  void MouseOver(long position);
  void Released(long position);
  void DoubleClicked() { clicks_.OnDoubleClick(); }

 private:
  void Settle();
  Notify notify_;
  RichEditClicks clicks_;
  wxTimer settle_;
  long releasedAt_ = -1;
};

wxColour ToWxColour(Colour colour);
// Appends the text at the end with the format of the flags (bold 1, italic 2, underline 4,
// link 32) in the colour, over the control's own font.
void AppendRichEditText(wxTextCtrl& rich, const std::string& text, int flags, Colour colour);

} // namespace vantrel::ui
