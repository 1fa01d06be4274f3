/*
 * Builds a modal grid with a caption row and one label and text edit per value, and returns what
 * was typed. WxValuesEditor creates the dialog, waits for OK or Cancel, and reads the edits while
 * the dialog still exists. The edits are kept in the order of the grid's rows, so the caller can
 * match the texts to the rows by position.
 */
#include "app/ui/item_dialogs/wx/edit_values_dlg.h"

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kLabelColumn = 3001;
constexpr int kValueColumn = 3002;
constexpr int kFirstRowEdit = 4000;
constexpr int kMostVisibleHeight = 420;

wxStaticText* Caption(wxWindow* parent, int id, const std::string& text) {
  auto* caption = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text));
  caption->SetName(ControlName(id));
  caption->SetFont(caption->GetFont().Bold());
  return caption;
}

} // namespace

CEditValuesDlg::CEditValuesDlg(wxWindow* parent, const ValueGrid& grid)
    : CVTDialogEx(kEditValuesDialogId, parent, DialogCaption(kEditValuesDialogId)) {
  SetName(ControlName(kEditValuesDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* scrolled = new wxScrolledWindow(this, wxID_ANY);
  auto* cells = new wxFlexGridSizer(2, 4, 12);
  cells->Add(Caption(scrolled, kLabelColumn, grid.labelCaption), 0, wxALIGN_CENTRE_VERTICAL);
  cells->Add(Caption(scrolled, kValueColumn, grid.valueCaption), 0, wxALIGN_CENTRE_VERTICAL);
  // Edits are named by row: the first gets 4000, the third 4002.
  int id = kFirstRowEdit;
  for (const EditedValueRow& row : grid.rows) {
    cells->Add(new wxStaticText(scrolled, wxID_ANY, wxString::FromUTF8(row.label)), 0,
               wxALIGN_CENTRE_VERTICAL);
    const std::string text = TypedValueText(row.value, grid.precision);
    auto* edit =
        new wxTextCtrl(scrolled, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxSize(140, -1));
    edit->SetName(ControlName(id++));
    cells->Add(edit);
    edits_.push_back(edit);
  }
  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->Add(cells, 0, wxALL, 8);
  scrolled->SetSizer(inner);
  scrolled->FitInside();
  scrolled->SetScrollRate(0, 10);
  const wxSize wanted = inner->GetMinSize();
  // The rows' full height counts only up to the limit: 200 stays 200, while 600 becomes 420 and
  // the rest scrolls. The extra width leaves room for the vertical scroll bar.
  scrolled->SetMinSize(wxSize(wanted.x + 20, std::min(wanted.y, kMostVisibleHeight)));
  top->Add(scrolled, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  for (const auto& [control, standard] : {std::pair{1, wxID_OK}, std::pair{2, wxID_CANCEL}}) {
    auto* button = new wxButton(this, standard, DialogLabel(kEditValuesDialogId, control));
    button->SetName(ControlName(control));
    buttons->Add(button, 0, wxLEFT, 6);
  }
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  if (!CenterOnMainWindow()) CentreOnParent();
}

std::vector<std::string> CEditValuesDlg::Texts() const {
  std::vector<std::string> texts;
  for (const wxTextCtrl* edit : edits_) texts.push_back(edit->GetValue().utf8_string());
  return texts;
}

// Cancel gives no value at all, which differs from OK on a grid without rows: that gives an empty
// list. The parent is asked for at each call.
std::optional<std::vector<std::string>> WxValuesEditor::EditValues(const ValueGrid& grid) {
  CEditValuesDlg dialog(parent_(), grid);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Texts();
}

} // namespace vantrel::ui
