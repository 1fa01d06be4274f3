/*
 * Shows the state of a CEventCodeDlg and sends what the planner does back to it; the window keeps
 * no codes of its own. Nearly every handler follows the same path: pass the input to the logic,
 * then call Refill to rewrite the controls from it. Since Refill itself changes controls that
 * raise events, the ready_ flag is down while it runs and the text and row handlers return early.
 * The logic is held by reference and must outlive the window.
 */
#include "app/ui/modeldialogs/wx/event_code_dlg_view.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kCodeEdit = 1385, kCodeSpin = 1828, kCodeDescriptionEdit = 1388, kAddButton = 1025,
              kRemoveButton = 1246, kCodeList = 1442, kCodeCommitButton = 1359, kCodeExitButton = 2;
// In column order: Refill writes the code text to column 0, the description to column 1 and the
// status to column 2.
constexpr int kCodeColumnHeaders[] = {platform::kIdsEventCode, platform::kIdsWordDescription,
                                      platform::kIdsWordStatus};

// Two ids are in play: id finds the label and the control name, while windowId is what wx itself
// sees. Only Exit passes a wx id of its own.
wxButton* AddCodeButton(wxWindow* parent, int dialog, int id, int windowId = wxID_ANY) {
  auto* button = new wxButton(parent, windowId, DialogLabel(dialog, id), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, ControlName(id));
  return button;
}

} // namespace

// The controls must exist before Refill, which writes to them without null checks. ready_ starts
// false, so events raised during the building do not reach the logic.
WxEventCodeDlg::WxEventCodeDlg(wxWindow* parent, CScriptDoc& doc, CEventCodeDlg& logic)
    : CVTDialogEx(&doc, kEventCodeDialogId, parent, DialogCaption(kEventCodeDialogId)), logic_(logic) {
  SetName(ControlName(kEventCodeDialogId));
  BuildControls();
  Refill();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
  ready_ = true;
}

// Creates the controls first and binds the handlers last, so the handlers find their member
// pointers set.
void WxEventCodeDlg::BuildControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* entry = new wxBoxSizer(wxHORIZONTAL);
  entry->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kEventCodeDialogId, kCodeEdit)), 0,
             wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  code_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(80), -1),
                         wxTE_PROCESS_ENTER, wxDefaultValidator, ControlName(kCodeEdit));
  entry->Add(code_, 0, wxALIGN_CENTRE_VERTICAL);
  spin_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin_->SetName(ControlName(kCodeSpin));
  spin_->SetRange(0, kEventCodeHighest);
  entry->Add(spin_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapWide);
  entry->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kEventCodeDialogId, kCodeDescriptionEdit)), 0,
             wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  description_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(220), -1),
                                wxTE_PROCESS_ENTER, wxDefaultValidator, ControlName(kCodeDescriptionEdit));
  // The limit acts on typing in the control; it counts characters, whereas the logic receives
  // UTF-8, where one character can take several bytes.
  description_->SetMaxLength(static_cast<unsigned long>(kEventCodeLongestDescription));
  entry->Add(description_, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapWide);
  wxButton* add = AddCodeButton(this, kEventCodeDialogId, kAddButton);
  entry->Add(add, 0, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(entry, 0, wxEXPAND | wxALL, kGapWide);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  list_ =
      new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(420), FromDIP(260)),
                     wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES, wxDefaultValidator, ControlName(kCodeList));
  list_->AppendColumn(StringLabel(kCodeColumnHeaders[0]), wxLIST_FORMAT_CENTRE, FromDIP(90));
  for (int column = 1; column < 3; ++column)
    list_->AppendColumn(StringLabel(kCodeColumnHeaders[column]), wxLIST_FORMAT_CENTRE,
                        wxLIST_AUTOSIZE_USEHEADER);
  body->Add(list_, 1, wxEXPAND | wxRIGHT, kGapWide);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  wxButton* remove = AddCodeButton(this, kEventCodeDialogId, kRemoveButton);
  wxButton* commit = AddCodeButton(this, kEventCodeDialogId, kCodeCommitButton);
  wxButton* exit = AddCodeButton(this, kEventCodeDialogId, kCodeExitButton, wxID_CANCEL);
  buttons->Add(remove, 0, wxEXPAND | wxBOTTOM, kGapWide);
  buttons->Add(commit, 0, wxEXPAND | wxBOTTOM, kGapWide);
  buttons->AddStretchSpacer();
  buttons->Add(exit, 0, wxEXPAND);
  body->Add(buttons, 0, wxEXPAND);
  sizer->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);
  SetSizerAndFit(sizer);
  // Exit carries wxID_CANCEL, which wx would otherwise press on Escape; wxID_NONE switches that
  // mapping off.
  SetEscapeId(wxID_NONE);

  BindSpinToEdit(*spin_, *code_);
  code_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnCodeChanged(); });
  // The edit has wxTE_PROCESS_ENTER, so Enter arrives here as an event; the empty handler does not
  // skip it, which ends its processing.
  code_->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {}); // Enter in the code does nothing
  description_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!ready_) return;
    logic_.EditDescription(description_->GetValue().utf8_string());
    Refill();
  });
  description_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnDescriptionEnter(); });
  // The result of Add is dropped because Refill follows in either case and shows whatever state
  // the logic is in.
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    (void)logic_.Add();
    Refill();
  });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.Remove();
    Refill();
  });
  commit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.Commit();
    Refill();
  });
  exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExit(); });
  // The event is neither skipped nor passed on, so the title bar's close goes through the same
  // question to the logic as the Exit button.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnExit(); });
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { OnRowSelected(event); });
}

// The logic may answer a new code with another description, so Refill comes before the description
// is looked at. A description that is there is then selected whole, ready to be typed over.
void WxEventCodeDlg::OnCodeChanged() {
  if (!ready_) return;
  logic_.EditCode(code_->GetValue().utf8_string());
  Refill();
  if (!description_->IsEmpty()) {
    // The pair -1, -1 selects all the text; ShowPosition then scrolls to the end of it.
    description_->SetSelection(-1, -1);
    description_->ShowPosition(description_->GetLastPosition());
  }
}

// Refill selects the logic's row again, which raises this same event; the ready_ test stops that
// from recursing. A negative index means no row.
void WxEventCodeDlg::OnRowSelected(const wxListEvent& event) {
  if (!ready_ || event.GetIndex() < 0) return;
  logic_.SelectRow(static_cast<int>(event.GetIndex()));
  Refill();
}

// Enter adds only when there is a description; with an empty one nothing is sent to the logic and
// nothing is redrawn.
void WxEventCodeDlg::OnDescriptionEnter() {
  if (description_->IsEmpty()) return;
  (void)logic_.Add();
  Refill();
}

// The logic decides whether the window may go. When it refuses, the window stays open and is
// redrawn, as the logic's state may have changed. The modal result is wxID_CANCEL on every exit
// from here, so it tells the caller nothing about what was committed.
void WxEventCodeDlg::OnExit() {
  if (logic_.Exit())
    EndModal(wxID_CANCEL);
  else
    Refill();
}

// Rebuilds the whole display from the logic. ready_ must be false until the end: selecting a row
// below raises a selection event that would otherwise come back as a planner's click.
void WxEventCodeDlg::Refill() {
  ready_ = false;
  const wxString code = wxString::FromUTF8(logic_.CodeText());
  // Text is replaced only when it differs, because replacing it while the planner types would move
  // the caret. ChangeValue, unlike SetValue, raises no text event.
  if (code_->GetValue() != code) code_->ChangeValue(code);
  spin_->SetValue(logic_.StepPosition());
  const wxString description = wxString::FromUTF8(logic_.DescriptionText());
  if (description_->GetValue() != description) description_->ChangeValue(description);
  const std::vector<EventCodeRow>& rows = logic_.Rows();
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const long row = list_->InsertItem(static_cast<long>(i), wxString::FromUTF8(rows[i].codeText));
    list_->SetItem(row, 1, wxString::FromUTF8(rows[i].description));
    list_->SetItem(row, 2, wxString::FromUTF8(rows[i].status));
  }
  // A negative row means no selection, and the freshly filled list then stays without one.
  if (const int selected = logic_.SelectedRow(); selected >= 0) {
    list_->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->EnsureVisible(selected);
  }
  // Each column as wide as the wider of its texts and its header, and a little more.
  if (!rows.empty()) {
    // Measures the texts first, then the header, and keeps the larger. With texts 80 wide and a
    // header of 60 the column becomes 80 plus the margin. An empty list skips this and keeps its
    // widths.
    for (int column = 0; column < list_->GetColumnCount(); ++column) {
      list_->SetColumnWidth(column, wxLIST_AUTOSIZE);
      const int content = list_->GetColumnWidth(column);
      list_->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
      list_->SetColumnWidth(column, std::max(content, list_->GetColumnWidth(column)) + FromDIP(10));
    }
  }
  EnableDlgItem(kRemoveButton, logic_.CanRemove());
  EnableDlgItem(kCodeCommitButton, logic_.CanCommit());
  ready_ = true;
}

} // namespace vantrel::ui
