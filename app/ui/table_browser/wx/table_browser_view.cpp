#include "app/ui/table_browser/wx/table_browser_view.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

namespace {
constexpr int kTableList = 1517;
constexpr int kResetConnection = 1247;
} // namespace

CTableView::CTableView(wxWindow* parent, CTableDlg& logic)
    : CVTDialogEx(kTableBrowserDialogId, parent, DialogCaption(kTableBrowserDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(&logic) {
  Build(logic.TableNames(), true);
}

CTableView::CTableView(wxWindow* parent, const std::vector<std::string>& tables)
    : CVTDialogEx(kTableBrowserDialogId, parent, DialogCaption(kTableBrowserDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  Build(tables, false);
}

void CTableView::Build(const std::vector<std::string>& tables, bool withReset) {
  SetName(ControlName(kTableBrowserDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(360, 280), 0, nullptr,
                        wxLB_SINGLE | wxLB_HSCROLL);
  list_->SetName(ControlName(kTableList));
  for (const std::string& table : tables) list_->Append(wxString::FromUTF8(table));
  sizer->Add(list_, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  if (withReset) {
    auto* reset = new wxButton(this, wxID_ANY, DialogLabel(kTableBrowserDialogId, kResetConnection));
    reset->SetName(ControlName(kResetConnection));
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (logic_->OnResetConnection()) EndModal(wxID_CANCEL);
    });
    buttons->Add(reset);
  }
  buttons->AddStretchSpacer();
  ok_ = new wxButton(this, wxID_OK, DialogLabel(kTableBrowserDialogId, 1));
  ok_->SetName(ControlName(1));
  auto* cancel = new wxButton(this, wxID_CANCEL, DialogLabel(kTableBrowserDialogId, 2));
  cancel->SetName(ControlName(2));
  buttons->Add(ok_);
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  ok_->Enable(false);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    OnSelectionChanged();
    if (ok_->IsEnabled()) EndModal(wxID_OK);
  });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CTableView::OnSelectionChanged() {
  selected_ = list_->GetStringSelection().utf8_string();
  if (logic_ != nullptr) logic_->OnSelChange(selected_);
  ok_->Enable(logic_ != nullptr ? logic_->IsOkEnabled() : !selected_.empty());
}

std::optional<std::string> ChooseTableFrom(wxWindow* parent, const std::vector<std::string>& tables) {
  CTableView dialog(parent, tables);
  if (dialog.ShowModal() != wxID_OK || dialog.Selected().empty()) return std::nullopt;
  return dialog.Selected();
}

std::optional<std::string> BrowseTables(wxWindow* parent, CScriptDoc& doc,
                                        platform::OdbcConnection& connection) {
  CTableDlg logic(doc, connection);
  if (!logic.OnInitDialog()) return std::nullopt;
  CTableView dialog(parent, logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return logic.OnOK();
}

} // namespace vantrel::ui
