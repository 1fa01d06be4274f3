/*
 * Builds the comment window's controls and passes what the user does in them to CAddCommentDlg,
 * which answers through the AddCommentView methods. Open ties the two together: the window holds a
 * shared pointer to the logic, and the logic is given the window through Attach before it is
 * initialised. Typing, posting, cancelling and clicks in the list go to the logic; titles,
 * paragraphs, entry text and enabling come back from it. Closing runs the same way, with
 * CloseWindow doing the actual work when the logic calls it.
 */
#include "app/ui/comments/wx/add_comment_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/core/settings/colour.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kDialogId = 301;
constexpr int kIdTitle = 3473;
constexpr int kIdList = 3590;
constexpr int kIdEntry = 1358;
constexpr int kIdPost = 1025;
constexpr int kIdCancel = 1059;
constexpr int kListFontSize = 12; // Arial at 16 pixels

} // namespace

std::shared_ptr<CAddCommentDlg> AddCommentWindow::Open(wxWindow* parent, CScriptDoc& doc, int item,
                                                       std::optional<wxPoint> bottomLeft) {
  auto logic = std::make_shared<CAddCommentDlg>(doc, item);
  auto* window = new AddCommentWindow(parent, logic);
  // The view is attached before OnInitDialog, so the logic already has a window to fill by then.
  // Placing and showing follow, and the window appears with its contents in place.
  logic->Attach(*window);
  logic->OnInitDialog();
  if (bottomLeft) {
    // The point is where the window's lower left corner goes, so the height is taken off: with y
    // at 900 and a height of 480 the top lands at 420.
    window->Move(bottomLeft->x, bottomLeft->y - window->GetSize().GetHeight());
  } else if (const std::optional<wxRect>& remembered = RememberedDialogRect(kDialogId);
             remembered && OnSomeScreen(*remembered)) {
    // This restores the size as well as the place; the other two branches keep the size the
    // constructor gave.
    window->SetSize(*remembered);
  } else {
    window->CentreOnParent();
  }
  window->Show();
  return logic;
}

// The shared pointer keeps the logic alive as long as the window, even when the caller of Open
// drops its own.
AddCommentWindow::AddCommentWindow(wxWindow* parent, std::shared_ptr<CAddCommentDlg> logic)
    : wxDialog(parent, wxID_ANY, DialogCaption(kDialogId), wxDefaultPosition, wxSize(420, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(std::move(logic)) {
  SetName(ControlName(kDialogId));
  title_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  title_->SetName(ControlName(kIdTitle));
  wxFont titleFont = title_->GetFont();
  // The cast cuts the fraction off: 10 points become 11, while 9 points give 9.9 and stay 9,
  // leaving only the bold weight to mark the title.
  titleFont.SetPointSize(static_cast<int>(titleFont.GetPointSize() * 1.1));
  titleFont.SetWeight(wxFONTWEIGHT_BOLD);
  title_->SetFont(titleFont);
  list_ = new CVTRichEditCtrl(
      this, kIdList, [this](RichEditNotice notice, long position) { OnListNotice(notice, position); });
  list_->SetFont(wxFont(wxFontInfo(kListFontSize).FaceName("Arial")));
  entry_ = new CVTEditCtrl(this, kIdEntry, wxTE_MULTILINE);
  post_ = new wxButton(this, wxID_ANY, DialogLabel(kDialogId, kIdPost));
  post_->SetName(ControlName(kIdPost));
  post_->SetToolTip(wxString::FromUTF8(platform::GetResourceString(platform::kIdsPostCommentTip)));
  cancel_ = new wxButton(this, wxID_ANY, DialogLabel(kDialogId, kIdCancel));
  cancel_->SetName(ControlName(kIdCancel));
  cancel_->SetToolTip(wxString::FromUTF8(platform::GetResourceString(platform::kIdsCancelCommentTip)));

  // The list takes three quarters of a change in height, the entry box the rest.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(title_, 0, wxEXPAND | wxALL, 6);
  sizer->Add(list_, 3, wxEXPAND | wxLEFT | wxRIGHT, 6);
  sizer->Add(entry_, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(post_);
  buttons->AddSpacer(6);
  buttons->Add(cancel_);
  sizer->Add(buttons, 0, wxALL, 6);
  SetSizer(sizer);

  entry_->Bind(wxEVT_TEXT,
               [this](wxCommandEvent&) { logic_->OnCommentChange(entry_->GetValue().utf8_string()); });
  post_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { logic_->OnPostComment(); });
  cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { logic_->OnCloseButton(); });
  // The event is not skipped, so the default close handling does not run and the logic decides.
  // Once CloseWindow has set closed_, a further close event is ignored.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (!closed_) logic_->OnCloseButton();
  });
  // The hook sees keys before the focused control does, so Ctrl+Enter posts instead of reaching
  // the multi-line entry box.
  Bind(wxEVT_CHAR_HOOK, &AddCommentWindow::OnCharHook, this);
}

void AddCommentWindow::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) return; // the window closes through its buttons
  if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) && event.ControlDown()) {
    logic_->OnPostComment();
    return;
  }
  // Other keys, plain Enter among them, go on to the focused control; without Skip nothing could
  // be typed.
  event.Skip();
}

void AddCommentWindow::OnListNotice(RichEditNotice notice, long position) {
  // The list tells a single click on a sign once the double-click time has passed.
  if (notice == RichEditNotice::kTextClicked || position < 0) return;
  logic_->OnListClick(static_cast<int>(position));
}

void AddCommentWindow::ShowTitle(const std::string& title) { title_->SetLabel(wxString::FromUTF8(title)); }

void AddCommentWindow::ShowList(const std::vector<CommentParagraph>& pieces) {
  list_->Freeze();
  list_->Clear();
  for (const CommentParagraph& piece : pieces)
    AppendRichEditText(*list_, piece.text,
                       (piece.bold ? kRichTextBold : 0) | (piece.italic ? kRichTextItalic : 0), piece.colour);
  // Appending leaves the insertion point at the end; moving it to 0 shows the list from its first
  // paragraph.
  list_->SetInsertionPoint(0);
  list_->Thaw();
}

void AddCommentWindow::SetEntryText(const std::string& text, bool prompt) {
  wxFont font = entry_->GetFont();
  font.SetStyle(prompt ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  entry_->SetFont(font);
  // ChangeValue sends no wxEVT_TEXT, unlike SetValue, so text set by the logic is not reported
  // back to it as the user's typing.
  entry_->ChangeValue(wxString::FromUTF8(text));
  entry_->SetInsertionPointEnd();
}

void AddCommentWindow::EnableControls(const AddCommentControls& controls) {
  post_->Enable(controls.post);
  entry_->Enable(controls.entry);
  cancel_->Enable(controls.cancel);
}

void AddCommentWindow::FocusEntry() { entry_->SetFocus(); }

void AddCommentWindow::CloseWindow() {
  closed_ = true;
  // Taken in screen coordinates, as Open compares it with the screens and applies it when no
  // bottomLeft is given.
  RememberedDialogRect(kDialogId) = GetScreenRect();
  Hide();
  // The logic may still be running the call that closes the window: it goes once idle.
  wxDialog::Destroy();
}

} // namespace vantrel::ui
