/*
 * Shows the choice of which comments to delete and keeps no state of its own about it: each
 * control's handler tells CDeleteCommentsDlg what changed, then ShowState reads back the date
 * box's enabling, the count and whether Apply is allowed. OK and Apply share one path, Apply(),
 * which checks the date before deleting; OK also ends the dialog when that succeeds. The
 * constructor builds the controls first, then initialises the logic, fills the date and places the
 * window.
 */
#include "app/ui/comments/wx/delete_comments_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kIdThisItem = 3465;
constexpr int kIdWithDescendants = 3466;
constexpr int kIdAllItems = 3467;
constexpr int kIdOlderThan = 3133;
constexpr int kIdDate = 2653;
constexpr int kIdCount = 3449;
constexpr int kIdApply = 1009;

// An id other than the two tested falls back to the narrowest scope, this item alone.
DeleteCommentsScope ScopeOf(int id) {
  if (id == kIdWithDescendants) return DeleteCommentsScope::ItemAndDescendants;
  if (id == kIdAllItems) return DeleteCommentsScope::AllItems;
  return DeleteCommentsScope::ThisItem;
}

} // namespace

// The logic is held by reference and has to outlive the window.
DeleteCommentsWindow::DeleteCommentsWindow(wxWindow* parent, CDeleteCommentsDlg& logic)
    : CVTDialogEx(kDeleteCommentsDialogId, parent, DialogCaption(kDeleteCommentsDialogId)), logic_(logic) {
  SetName(ControlName(kDeleteCommentsDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const int id : {kIdThisItem, kIdWithDescendants, kIdAllItems}) {
    // wxRB_GROUP on the first button starts the group and the next two join it, so choosing one
    // clears the others.
    auto* radio = new wxRadioButton(this, wxID_ANY, DialogLabel(kDeleteCommentsDialogId, id),
                                    wxDefaultPosition, wxDefaultSize, id == kIdThisItem ? wxRB_GROUP : 0);
    radio->SetName(ControlName(id));
    // SetValue sends no event, so the logic is not told of this default; its own starting scope
    // has to match.
    radio->SetValue(id == kIdThisItem);
    radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
      logic_.SetScope(ScopeOf(id));
      ShowState();
    });
    sizer->Add(radio, 0, wxLEFT | wxRIGHT | wxTOP, kGapWide);
    radios_[id] = radio;
  }
  auto* age = new wxBoxSizer(wxHORIZONTAL);
  auto* olderThan = new wxCheckBox(this, wxID_ANY, DialogLabel(kDeleteCommentsDialogId, kIdOlderThan));
  olderThan->SetName(ControlName(kIdOlderThan));
  olderThan->Bind(wxEVT_CHECKBOX, [this, olderThan](wxCommandEvent&) {
    logic_.SetOlderThan(olderThan->GetValue());
    // The box may hold text from before the tick, so it is handed over again now. date_ is created
    // further down, which is fine because the handler reads it only when the event comes.
    if (olderThan->GetValue()) logic_.OnDateText(date_->GetValue().utf8_string());
    ShowState();
  });
  olderThan_ = olderThan;
  age->Add(olderThan, 0, wxALIGN_CENTRE_VERTICAL);
  date_ = new wxTextCtrl(this, wxID_ANY);
  date_->SetName(ControlName(kIdDate));
  date_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    logic_.OnDateText(date_->GetValue().utf8_string());
    ShowState();
  });
  age->Add(date_, 0, wxLEFT | wxALIGN_CENTRE_VERTICAL, kGapWide);
  sizer->Add(age, 0, wxALL, kGapWide);
  // The count is the logic's text, never the table's (which the dialog puts back when shown).
  count_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  count_->SetName(ControlName(kIdCount));
  sizer->Add(count_, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapWide);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The buttons carry wxID_ANY, not the stock ids, so wxDialog's own OK and Cancel handling does
  // not act on them; the dialog ends only where EndModal is called.
  auto* ok = new wxButton(this, wxID_ANY, DialogLabel(kDeleteCommentsDialogId, 1));
  ok->SetName(ControlName(1));
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A refused date keeps the dialog open for correction.
    if (Apply()) EndModal(wxID_OK);
  });
  buttons->Add(ok);
  auto* apply = new wxButton(this, wxID_ANY, DialogLabel(kDeleteCommentsDialogId, kIdApply));
  apply->SetName(ControlName(kIdApply));
  apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { (void)Apply(); });
  apply_ = apply;
  buttons->Add(apply, 0, wxLEFT, 8);
  auto* cancel = new wxButton(this, wxID_ANY, DialogLabel(kDeleteCommentsDialogId, 2));
  cancel->SetName(ControlName(2));
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, kGapWide);
  SetSizer(sizer);

  // Enter and Esc do nothing here; the title bar's close is Cancel.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) return;
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });

  logic_.OnInitDialog();
  // The date is read after OnInitDialog, and ChangeValue sends no wxEVT_TEXT, so filling the box
  // does not call OnDateText.
  date_->ChangeValue(wxString::FromUTF8(logic_.DateText()));
  // The width follows the starting date's text plus four gaps of slack; -1 leaves the height to
  // the control.
  date_->SetMinSize(wxSize(date_->GetTextExtent(date_->GetValue()).GetWidth() + 4 * kGapWide, -1));
  // The count text has to be in place before Fit, which sizes the window to its contents.
  ShowState();
  Fit();
  const std::optional<wxRect>& remembered = RememberedDialogRect(kDeleteCommentsDialogId);
  if (remembered && OnSomeScreen(*remembered)) {
    // Only the place is restored; the size stays the one Fit worked out.
    Move(remembered->GetTopLeft());
  } else if (!CenterOnMainWindow()) {
    CentreOnParent();
  }
  SetInitialised(true);
}

// The place is kept here, whichever button or title bar close ended the dialog.
DeleteCommentsWindow::~DeleteCommentsWindow() {
  RememberedDialogRect(kDeleteCommentsDialogId) = GetScreenRect();
}

// Call it after anything that changes the logic, since nothing else refreshes these three
// controls.
void DeleteCommentsWindow::ShowState() {
  date_->Enable(logic_.DateEnabled());
  count_->SetLabel(wxString::FromUTF8(logic_.CountText()));
  apply_->Enable(logic_.ApplyEnabled());
}

bool DeleteCommentsWindow::Apply() {
  if (const std::string problem = logic_.DateProblem(); !problem.empty()) {
    ShowDialogMessage(this, problem);
    date_->SetFocus();
    return false;
  }
  (void)logic_.OnApply();
  // The deletion can change the count, so the state is shown again. OnApply's result is dropped:
  // true from here means the date was accepted, not that comments were deleted.
  ShowState();
  return true;
}

} // namespace vantrel::ui
