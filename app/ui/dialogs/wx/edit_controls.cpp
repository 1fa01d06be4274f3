/*
 * Adapts text controls to the program's own rules for menus, clicks and formatted text. The
 * handlers gather what wx knows, such as a hit position, a selection or a timer, and leave most
 * decisions to toolkit-free helpers such as EditContextMenuAction, EditCommandMenu and
 * RichEditClicks. Work that must come after the control's native click handling is put off with
 * CallAfter. In the rich text control, mouse movement and releases feed one RichEditClicks object,
 * and a one-shot timer later asks it for the notice to send.
 */
#include "app/ui/dialogs/wx/edit_controls.h"

#include <wx/app.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

#include "app/core/settings/colour.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

ContextMenuEdit::ContextMenuEdit(wxWindow* parent, int controlId, long style)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style) {
  SetName(ControlName(controlId));
  Bind(wxEVT_CONTEXT_MENU, &ContextMenuEdit::OnContextMenu, this);
}

void ContextMenuEdit::SetContextMenu(int menuId, MenuModel menu) {
  menuId_ = menuId;
  menu_ = std::move(menu);
}

// The event is not skipped on any path, so the toolkit's default menu stays away whatever the rule
// decides. The window that receives the menu commands is the notify window if set, else the
// application's top window.
void ContextMenuEdit::OnContextMenu(wxContextMenuEvent& event) {
  switch (EditContextMenuAction(menuId_, notify_ != nullptr)) {
    case EditMenuAction::kShowMenu: {
      wxWindow* target = notify_ != nullptr ? notify_ : wxTheApp->GetTopWindow();
      if (target == nullptr) return;
      SetFocus();
      // A context menu event carries screen coordinates, or wxDefaultPosition when it came from
      // the keyboard, in which case the mouse position stands in. ShowPopupMenu is given the point
      // relative to the target window, not to this edit.
      const wxPoint screen =
          event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
      ShowPopupMenu(*target, menu_, target->ScreenToClient(screen));
      return;
    }
    case EditMenuAction::kForwardToNotifyWindow: {
      wxContextMenuEvent told(wxEVT_CONTEXT_MENU, GetId(), wxGetMousePosition());
      told.SetEventObject(this);
      // The notify window is used unchecked here, so the rule may choose this case only when it
      // was told that there is one. ProcessEvent runs the handler at once, which is why the event
      // can live on the stack.
      notify_->GetEventHandler()->ProcessEvent(told);
      return;
    }
    case EditMenuAction::kNone:
      return; // not even the toolkit's own menu
  }
}

CColorEdit::CColorEdit(wxWindow* parent, int controlId, long style)
    : ContextMenuEdit(parent, controlId, style) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  SetForegroundColour(*wxBLACK);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    event.Skip();
    // The focus is set after the native handling of the click has finished, so that handling
    // cannot override it.
    if (IsEnabled()) CallAfter([this] { SetFocus(); });
  });
}

void CColorEdit::SetTextColour(const wxColour& colour) {
  SetForegroundColour(colour);
  Refresh();
}

CVTEdit::CVTEdit(wxWindow* parent, int controlId, long style) : ContextMenuEdit(parent, controlId, style) {
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    const bool enabled = IsEnabled();
    long position = -1;
    // The position is taken while the event is being handled and kept for the deferred step. Only
    // an unknown hit is dropped, so a click past the end of the text may count as well.
    const bool onText = HitTest(event.GetPosition(), &position) != wxTE_HT_UNKNOWN;
    event.Skip();
    if (!enabled || !onText) return;
    // After the control's own handling, which may have begun a selection.
    CallAfter([this, position] {
      SetFocus();
      // An empty range is a bare caret: a click at position 4 selects from 4 to 4 and clears
      // whatever the native click had selected.
      SetSelection(position, position);
      ShowPosition(position);
    });
  });
}

CVTEditCtrl::CVTEditCtrl(wxWindow* parent, int controlId, long style)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style) {
  SetName(ControlName(controlId));
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    const wxPoint screen =
        event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
    ShowPopupMenu(*this, ContextMenu(), ScreenToClient(screen));
  });
  // Binds a whole id range with one handler, so the four edit command ids must lie between the cut
  // id and the select-all id. ShowPopupMenu uses this control as its target, which brings the
  // commands here.
  Bind(
      wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); }, ID_EDIT_CUT_TEXT,
      ID_EDIT_SELECT_ALL_TEXT);
}

// Built anew from the control's state at each call: one flag says whether the selection holds
// text, the other whether the control holds any text at all.
MenuModel CVTEditCtrl::ContextMenu() const {
  long start = 0;
  long end = 0;
  GetSelection(&start, &end);
  return EditCommandMenu(!GetSelectedText(GetValue().utf8_string(), start, end).empty(),
                         GetLastPosition() > 0);
}

void CVTEditCtrl::RunCommand(int command) {
  switch (command) {
    case ID_EDIT_CUT_TEXT:
      Cut();
      break;
    case ID_EDIT_COPY_TEXT:
      Copy();
      break;
    case ID_EDIT_PASTE_TEXT:
      Paste();
      break;
    case ID_EDIT_SELECT_ALL_TEXT:
      SelectAll();
      // A one-line entry would lose the selection to its caret.
      if (IsMultiLine()) ShowPosition(GetLastPosition());
      break;
    default:
      break;
  }
}

CVTRichEditCtrl::CVTRichEditCtrl(wxWindow* parent, int controlId, Notify notify)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxBORDER_NONE),
      notify_(std::move(notify)),
      settle_(this) {
  SetName(ControlName(controlId));
  // Gives the text position under the mouse, or -1 when the hit test cannot tell; MouseOver then
  // looks up an empty string.
  const auto positionOf = [this](const wxMouseEvent& event) {
    long position = -1;
    return HitTest(event.GetPosition(), &position) == wxTE_HT_UNKNOWN ? -1L : position;
  };
  Bind(wxEVT_MOTION, [this, positionOf](wxMouseEvent& event) {
    event.Skip();
    MouseOver(positionOf(event));
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
    event.Skip();
    DoubleClicked();
  });
  Bind(wxEVT_LEFT_UP, [this, positionOf](wxMouseEvent& event) {
    event.Skip();
    Released(positionOf(event));
  });
  // The timer names this control as its owner, so its event arrives here.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Settle(); });
}

void CVTRichEditCtrl::MouseOver(long position) {
  // Two characters from the position: a sign of two UTF-16 units is found at either half.
  const wxString characters =
      position >= 0 ? GetRange(position, std::min(position + 2, GetLastPosition())) : wxString();
  SetCursor(clicks_.OnMouseOver(characters.utf8_string()) ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}

// Puts the notice off until no second click can follow. With a double-click time of 400 ms,
// releases at 0 and 150 ms settle once, at 550 ms, with the position of the second release.
void CVTRichEditCtrl::Released(long position) {
  releasedAt_ = position;
  // A later release within the time (the end of a double click) starts the wait again.
  const int doubleClickTime = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
  // GetMetric gives -1 where the platform has no such setting; 500 ms is used then.
  settle_.StartOnce(doubleClickTime > 0 ? doubleClickTime : 500);
}

// No text is passed here, so the kind of notice rests on what clicks_ gathered from the earlier
// mouse calls. The position may be -1 if the release was not over text.
void CVTRichEditCtrl::Settle() {
  const RichEditNotice notice = clicks_.OnReleaseSettled();
  if (notice != RichEditNotice::kNone && notify_) notify_(notice, releasedAt_);
}

wxColour ToWxColour(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

void AppendRichEditText(wxTextCtrl& rich, const std::string& text, int flags, Colour colour) {
  const RichTextFormat format = RichTextFormatOfFlags(flags, colour);
  // Each run starts from the control's own font, so bold or italic from an earlier run does not
  // carry over. Flags of 33 (1 + 32) give a bold link, which is also underlined and has its own
  // text as the URL.
  wxFont font = rich.GetFont();
  font.SetWeight(format.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  font.SetStyle(format.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  font.SetUnderlined(format.underline || format.link);
  wxTextAttr style(ToWxColour(format.colour), wxNullColour, font);
  if (format.link) style.SetURL(wxString::FromUTF8(text));
  rich.SetInsertionPointEnd();
  // The default style applies to text added afterwards, so it must be set before AppendText.
  rich.SetDefaultStyle(style);
  rich.AppendText(wxString::FromUTF8(text));
}

} // namespace vantrel::ui
