#include "app/ui/collaboration/wx/conflict_resolution_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kIdText = 3105;
constexpr int kIdActionBox = 3108;

wxString ConflictLabel(int id) { return DialogLabel(kConflictResolutionDialogId, id); }

} // namespace

CConflictResolutionView::CConflictResolutionView(wxWindow* parent, CConflictResolutionDlg& logic)
    : CVTDialogEx(kConflictResolutionDialogId, parent, DialogCaption(kConflictResolutionDialogId)),
      logic_(logic) {
  SetName(ControlName(kConflictResolutionDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxStaticText(this, wxID_ANY, ConflictLabel(kIdText));
  text->SetName(ControlName(kIdText));
  sizer->Add(text, 0, wxALL, kGapWide);
  auto* actions = new wxStaticBoxSizer(wxVERTICAL, this, ConflictLabel(kIdActionBox));
  actions->GetStaticBox()->SetName(ControlName(kIdActionBox));
  for (const int id : {IDC_CONFLICT_IMPORT_ALL, IDC_CONFLICT_IMPORT_FREE, IDC_CONFLICT_CANCEL_IMPORT}) {
    auto* radio = new wxRadioButton(actions->GetStaticBox(), wxID_ANY, ConflictLabel(id), wxDefaultPosition,
                                    wxDefaultSize, id == IDC_CONFLICT_IMPORT_ALL ? wxRB_GROUP : 0);
    radio->SetName(ControlName(id));
    radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
      logic_.OnRadioClicked(id);
      ShowState();
    });
    radios_[id] = radio;
    actions->Add(radio, 0, wxALL, kGapWide / 2);
  }
  sizer->Add(actions, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapWide);
  report_ = new wxCheckBox(this, wxID_ANY, ConflictLabel(IDC_CONFLICT_SAVE_REPORT));
  report_->SetName(ControlName(IDC_CONFLICT_SAVE_REPORT));
  report_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { logic_.OnReportClicked(report_->GetValue()); });
  sizer->Add(report_, 0, wxALL, kGapWide);
  auto* ok = new wxButton(this, wxID_ANY, ConflictLabel(1));
  ok->SetName(ControlName(1));
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnOK();
    EndModal(wxID_OK);
  });
  sizer->Add(ok, 0, wxALIGN_CENTRE | wxALL, kGapWide);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !logic_.OnCancel()) return;
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (!logic_.OnCancel()) event.Veto();
  });
  ShowState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CConflictResolutionView::ShowState() {
  for (const auto& [id, radio] : radios_) radio->SetValue(logic_.IsRadioSet(id));
  report_->SetValue(logic_.IsReportChecked());
}

bool WxConflictResolutionWindow::RunModal(CConflictResolutionDlg& dialog) {
  CConflictResolutionView view(parent_ ? parent_() : nullptr, dialog);
  return view.ShowModal() == wxID_OK;
}

} // namespace vantrel::ui
