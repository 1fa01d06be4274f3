/*
 * Lays out two radio buttons and four check boxes from top to bottom and keeps them in step with
 * the logic. Both local helpers record their control in controls_ under its dialog id. A click
 * passes that id to logic_, and ShowState then rereads the enabled and checked state of each
 * recorded control, so one choice can change the others.
 */
#include "app/ui/collaboration/wx/project_opts_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

CProjectOptsView::CProjectOptsView(wxWindow* parent, CProjectOptsDlg& logic)
    : CVTDialogEx(kProjectOptsDialogId, parent, DialogCaption(kProjectOptsDialogId)), logic_(logic) {
  SetName(ControlName(kProjectOptsDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  const auto text = [this](int id) {
    auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kProjectOptsDialogId, id));
    label->SetName(ControlName(id));
    return label;
  };
  sizer->Add(text(3901), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(text(3902), 0, wxALL, 10);
  const auto radio = [this, sizer](int id, long style) {
    auto* button = new wxRadioButton(this, wxID_ANY, DialogLabel(kProjectOptsDialogId, id), wxDefaultPosition,
                                     wxDefaultSize, style);
    button->SetName(ControlName(id));
    // The toolkit sends this event to the button that is switched on, hence the fixed true; the
    // other button's state comes back through ShowState.
    button->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
      logic_.OnClicked(id, true);
      ShowState();
    });
    sizer->Add(button, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    controls_[id] = button;
  };
  const auto box = [this, sizer](int id) {
    auto* check = new wxCheckBox(this, wxID_ANY, DialogLabel(kProjectOptsDialogId, id));
    check->SetName(ControlName(id));
    check->Bind(wxEVT_CHECKBOX, [this, id, check](wxCommandEvent&) {
      logic_.OnClicked(id, check->GetValue());
      ShowState();
    });
    sizer->Add(check, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    controls_[id] = check;
  };
  // wxRB_GROUP opens the group and the next radio button joins it, so this one has to be created
  // first.
  radio(IDC_REBUILD_KEEP, wxRB_GROUP);
  radio(IDC_REBUILD_RECALC, 0);
  box(IDC_REBUILD_HOT_LIST);
  box(IDC_REBUILD_SETTINGS);
  box(IDC_REBUILD_MODIFIERS);
  box(IDC_REBUILD_OVERRIDES);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The standard ids let wxDialog end the modal loop by itself, so neither button has a handler
  // here; the caller sees the choice as the result of ShowModal.
  auto* ok = new wxButton(this, wxID_OK, DialogLabel(kProjectOptsDialogId, 1));
  ok->SetName(ControlName(1));
  buttons->Add(ok);
  auto* cancel = new wxButton(this, wxID_CANCEL, DialogLabel(kProjectOptsDialogId, 2));
  cancel->SetName(ControlName(2));
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  // The logic sets its starting values before ShowState reads them.
  logic_.OnInitDialog();
  ShowState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// The map holds plain wxControl pointers, so the cast finds which SetValue applies. Setting values
// from code sends no click events, so no guard flag is needed.
void CProjectOptsView::ShowState() {
  for (const auto& [id, control] : controls_) {
    control->Enable(logic_.IsEnabled(id));
    if (auto* button = dynamic_cast<wxRadioButton*>(control))
      button->SetValue(logic_.IsChecked(id));
    else if (auto* check = dynamic_cast<wxCheckBox*>(control))
      check->SetValue(logic_.IsChecked(id));
  }
}

} // namespace vantrel::ui
