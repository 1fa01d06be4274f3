/*
 * Shows the top/bottom rule of a column and passes it to a CFilterTop10Dlg, which makes the
 * preview and writes the rule. A change to either list or to the quantity is pulled into the
 * logic, and the new preview becomes the quantity's tooltip. Apply and OK share Applied(), which
 * shows a refusal and reports whether the rule was taken.
 */
#include "app/ui/filters/wx/top_filter_dlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

#include "app/document/document/window_document.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kQuantityWidth = 90;
constexpr int kIdTopCaption = 2019;

// Creates a list that is already filled and named. A negative selection leaves nothing chosen.
wxChoice* FilledChoice(wxWindow* parent, int id, const ComboList& list) {
  auto* choice = Named(new wxChoice(parent, wxID_ANY), id);
  for (const ListEntry& entry : list.entries) choice->Append(wxString::FromUTF8(entry.text));
  if (list.selection >= 0) choice->SetSelection(list.selection);
  return choice;
}

// The label's text is a format of the column's title.
wxString ColumnLabel(const std::string& title) {
  std::string text = platform::DialogText(kTopFilterDialogId, kIdTopColumnLabel);
  // The first %1 gives way to the title: "Rows of %1" with the title Price becomes "Rows of
  // Price". A text without the mark is shown unchanged.
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, title);
  return wxString::FromUTF8(text);
}

} // namespace

WxFilterTop10Dlg::WxFilterTop10Dlg(wxWindow* parent, CScriptDoc& document, int viewKind, int column,
                                   std::vector<double> values, std::string title)
    : CVTDialogEx(&document, kTopFilterDialogId, parent, DialogCaption(kTopFilterDialogId)),
      logic_(WindowSide(document), viewKind, column, std::move(values), std::move(title)) {
  SetName(ControlName(kTopFilterDialogId));
  // Sets up the lists and the quantity text that Build puts into the controls.
  logic_.OnInitDialog();
  Build();
  // One handler serves both lists and the edit, since the preview depends on all three.
  const auto changed = [this](wxCommandEvent&) {
    Pull();
    logic_.OnChanged();
    quantity_->SetToolTip(wxString::FromUTF8(logic_.preview));
  };
  // Bound after Build, so filling the controls does not run the handler.
  direction_->Bind(wxEVT_CHOICE, changed);
  unit_->Bind(wxEVT_CHOICE, changed);
  quantity_->Bind(wxEVT_TEXT, changed);
  // The label is a format: the language's texts applied on opening give it back its title.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
    ApplyLanguageTexts();
    SetDlgItemText(kIdTopColumnLabel, ColumnLabel(logic_.columnTitle).utf8_string());
    // This handler does not skip the event, so it makes the transfer that wx would otherwise make.
    TransferDataToWindow();
  });
  // Apply leaves the dialog open whether or not the rule was taken. The result can be dropped
  // because Applied has already shown any refusal.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { (void)Applied(); }, wxID_APPLY);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // After a refusal the dialog stays open so that the quantity can be corrected.
        if (Applied()) EndModal(wxID_OK);
      },
      wxID_OK);
  quantity_->SetToolTip(wxString::FromUTF8(logic_.preview));
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxFilterTop10Dlg::Build() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(
      Named(new wxStaticText(this, wxID_ANY, DialogLabel(kTopFilterDialogId, kIdTopCaption)), kIdTopCaption),
      0, wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  direction_ = FilledChoice(this, kIdTopDirection, logic_.direction);
  quantity_ = Named(new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logic_.quantityText), wxDefaultPosition,
                                   wxSize(kQuantityWidth, -1)),
                    kIdTopQuantity);
  auto* spin = Named(new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL),
                     kIdTopQuantitySpin);
  // The range matches the quantities the logic accepts. It limits the arrows but not typed text,
  // which Apply() checks.
  spin->SetRange(0, kTopQuantityMax);
  BindSpinToEdit(*spin, *quantity_);
  unit_ = FilledChoice(this, kIdTopUnit, logic_.unit);
  line->Add(direction_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapNarrow);
  line->Add(quantity_, 0, wxALIGN_CENTRE_VERTICAL);
  line->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapNarrow);
  line->Add(unit_, 0, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
  sizer->Add(Named(new wxStaticText(this, wxID_ANY, ColumnLabel(logic_.columnTitle)), kIdTopColumnLabel), 0,
             wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND | wxALL, kGapNarrow * 2);
  SetSizerAndFit(sizer);
  // The buttons are found by their wx ids and then named by the dialog's own numbers, like the
  // other controls.
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdTopApply}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxFilterTop10Dlg::Pull() {
  logic_.direction.selection = direction_->GetSelection();
  logic_.unit.selection = unit_->GetSelection();
  // The text is passed on as typed; turning it into a number is left to the logic.
  logic_.quantityText = quantity_->GetValue().utf8_string();
}

bool WxFilterTop10Dlg::Applied() {
  // Reads the controls again, so the rule written is the one on screen.
  Pull();
  if (const std::optional<FilterRefusal> refused = logic_.Apply()) {
    ShowDialogMessage(this, refused->message);
    // The quantity is what a refusal is about, so the focus goes there.
    quantity_->SetFocus();
    return false;
  }
  return true;
}

} // namespace vantrel::ui
