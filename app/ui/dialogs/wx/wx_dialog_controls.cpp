/*
 * Reaches the controls of a window by number: the id is stored as the window's name in decimal,
 * and a search of the window tree finds it again. Each method of WxDialogControls calls Find and
 * then casts to the control types it can handle. An unknown id is no error: queries give false or
 * an empty result, and setters do nothing.
 */
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace vantrel::ui {

std::string ControlName(int id) { return std::to_string(id); }

// The parent window owns the label and deletes it, so the caller must not.
wxStaticText* NamedLabel(wxWindow* parent, int control, const wxString& text) {
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->SetName(ControlName(control));
  return label;
}

// The search goes depth first and never tests the root itself. When two controls share a name, the
// first one met is returned, so ids must be unique within a dialog.
wxWindow* FindControlById(const wxWindow& root, int id) {
  const wxString name = ControlName(id);
  for (wxWindow* child : root.GetChildren()) {
    if (child->IsTopLevel()) continue; // other dialogs have their own controls
    if (child->GetName() == name) return child;
    if (wxWindow* found = FindControlById(*child, id)) return found;
  }
  return nullptr;
}

bool WxDialogControls::HasControl(int id) const { return Find(id) != nullptr; }

bool WxDialogControls::IsChecked(int id) const {
  wxWindow* control = Find(id);
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) return box->IsChecked();
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) return radio->GetValue();
  return false;
}

// SetValue raises no event for either type, so handlers that follow the user's clicks do not run.
void WxDialogControls::SetChecked(int id, bool checked) {
  wxWindow* control = Find(id);
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) box->SetValue(checked);
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) radio->SetValue(checked);
}

std::string WxDialogControls::Text(int id) const {
  wxWindow* control = Find(id);
  if (!control) return {};
  // A spin control answers with its current number, not with the characters typed into it.
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) return std::to_string(spin->GetValue());
  if (auto* entry = dynamic_cast<wxTextCtrl*>(control)) return entry->GetValue().utf8_string();
  return control->GetLabel().utf8_string();
}

void WxDialogControls::SetText(int id, const std::string& text) {
  wxWindow* control = Find(id);
  if (!control) return;
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
    spin->SetValue(wxString::FromUTF8(text));
  } else if (auto* entry = dynamic_cast<wxTextCtrl*>(control)) {
    // ChangeValue sends no wxEVT_TEXT, whereas SetValue would, and a page would then take the
    // program's own text for an edit by the user.
    entry->ChangeValue(wxString::FromUTF8(text));
  } else {
    control->SetLabel(wxString::FromUTF8(text));
  }
}

bool WxDialogControls::Show(int id, bool show) {
  wxWindow* control = Find(id);
  if (!control) return false;
  // The result tells whether the control exists, not whether its visibility changed.
  control->Show(show);
  return true;
}

bool WxDialogControls::IsEnabled(int id) const {
  wxWindow* control = Find(id);
  // IsThisEnabled looks at the control's own state; IsEnabled would also be false whenever a
  // parent is disabled.
  return control && control->IsThisEnabled();
}

bool WxDialogControls::Enable(int id, bool enable) {
  wxWindow* control = Find(id);
  if (!control) return false;
  control->Enable(enable);
  return true;
}

// The range can come from a combined spin control or from a bare spin button beside an edit; any
// other control has none.
std::optional<SpinRange> WxDialogControls::GetSpinRange(int id) const {
  wxWindow* control = Find(id);
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) return SpinRange{spin->GetMin(), spin->GetMax()};
  if (auto* button = dynamic_cast<wxSpinButton*>(control))
    return SpinRange{button->GetMin(), button->GetMax()};
  return std::nullopt;
}

void WxDialogControls::SetSpinRange(int id, SpinRange range) {
  wxWindow* control = Find(id);
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) spin->SetRange(range.low, range.high);
  if (auto* button = dynamic_cast<wxSpinButton*>(control)) button->SetRange(range.low, range.high);
}

} // namespace vantrel::ui
