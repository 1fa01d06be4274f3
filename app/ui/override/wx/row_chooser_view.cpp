/*
 * Shows a window in which a category filter narrows a list of named rows with check boxes. The
 * window keeps no choice of its own: each handler passes the user's action to the logic object,
 * and the controls are then set from what that object holds. The logic is held by reference, so it
 * must outlive the window. The window's rectangle is handed over on destruction and read back when
 * the next window is built.
 */
#include "app/ui/override/wx/row_chooser_view.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

wxString ChooserLabel(int control) { return DialogLabel(kRowChooserDialogId, control); }

} // namespace

CExtTypeSelView::CExtTypeSelView(wxWindow* parent, CExtTypeSelDlg& logic)
    : CVTDialogEx(kRowChooserDialogId, parent, DialogCaption(kRowChooserDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kRowChooserDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(this, wxID_ANY, ChooserLabel(kIdcRowChooserFilterLabel));
  label->SetName(ControlName(kIdcRowChooserFilterLabel));
  filterRow->Add(label, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  filter_ = new wxChoice(this, wxID_ANY);
  filter_->SetName(ControlName(kIdcRowChooserFilter));
  for (const int entry : CExtTypeSelDlg::FilterEntries()) filter_->Append(StringLabel(entry));
  filterRow->Add(filter_, 1);
  sizer->Add(filterRow, 0, wxEXPAND | wxALL, 10);
  list_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(300, 320));
  list_->SetName(ControlName(kIdcRowChooserList));
  sizer->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* clear = new wxButton(this, wxID_ANY, ChooserLabel(kIdcRowChooserClear));
  clear->SetName(ControlName(kIdcRowChooserClear));
  buttons->Add(clear);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, ChooserLabel(1));
  ok->SetName(ControlName(1));
  buttons->Add(ok, 0, wxRIGHT, kGapMedium);
  auto* cancel = new wxButton(this, wxID_CANCEL, ChooserLabel(2));
  cancel->SetName(ControlName(2));
  buttons->Add(cancel);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  SaveInitialRect();
  // The fitted size becomes the smallest one, so resizing can't squeeze the buttons out of view.
  SetMinSize(GetSize());
  // The logic fills its lists first; ShowLogic only copies them into the controls.
  logic_.OnInitDialog();
  ShowLogic();
  filter_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    logic_.OnFilterChange(filter_->GetSelection());
    ShowLogic();
  });
  list_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
    const int position = event.GetInt();
    // Only OK is refreshed here: the box already shows its new mark, and refilling the list could
    // lose its scroll position.
    logic_.OnCheckChange(position, list_->IsChecked(static_cast<unsigned>(position)));
    FindWindow(wxID_OK)->Enable(logic_.IsOkEnabled());
  });
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnClear();
    ShowLogic();
  });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    logic_.OnOK();
    // Skipping lets the dialog's own handling of OK run and close the window.
    event.Skip();
  });
  if (const std::optional<app::Rect> saved = CExtTypeSelDlg::SavedRectangle()) {
    SetSize(saved->left, saved->top, saved->Width(), saved->Height());
  } else if (!CenterOnMainWindow()) {
    CentreOnParent();
  }
  SetInitialised(true);
}

CExtTypeSelView::~CExtTypeSelView() {
  const wxRect shown = GetRect();
  // wxRect's right and bottom edges lie inside the rectangle, the stored ones just past it: left
  // 100 and width 300 give a right edge of 399, stored as 400.
  CExtTypeSelDlg::OnDestroy({shown.GetLeft(), shown.GetTop(), shown.GetRight() + 1, shown.GetBottom() + 1});
}

void CExtTypeSelView::ShowLogic() {
  filter_->SetSelection(logic_.FilterIndex());
  list_->Clear();
  const std::vector<std::string>& names = logic_.ListedNames();
  const std::vector<bool>& checks = logic_.ListedChecks();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int at = list_->Append(wxString::FromUTF8(names[i]));
    list_->Check(static_cast<unsigned>(at), checks[i]);
  }
  FindWindow(wxID_OK)->Enable(logic_.IsOkEnabled());
}

} // namespace vantrel::ui
