/*
 * Keeps a check list in a combo's popup in step with a model that holds the check states. A click
 * goes from the list to the model, while ToggleItem and SetCheck go from the model to the list.
 * User toggles end in Changed, which notifies the owner; SetCheck and RefreshFromModel update the
 * display without an event.
 */
#include "app/ui/dialogs/wx/check_combo_box.h"

#include <wx/checklst.h>

#include "app/core/items/script_characters.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

class CCheckComboBox::Popup final : public wxCheckListBox, public wxComboPopup {
 public:
  explicit Popup(CCheckComboBox& owner) : owner_(owner) {}
  bool Create(wxWindow* parent) override {
    if (!wxCheckListBox::Create(parent, wxID_ANY)) return false;
    Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
      const int index = event.GetInt();
      // The list has already flipped its own box, so the model copies that state and no refill is
      // needed.
      owner_.model_.SetCheck(index, IsChecked(static_cast<unsigned>(index)));
      owner_.Changed();
    });
    return true;
  }
  wxWindow* GetControl() override { return this; }
  wxString GetStringValue() const override { return wxString::FromUTF8(owner_.DisplayText()); }
  void Fill(const CheckComboModel& model) {
    Clear();
    for (const CheckComboItem& item : model.Items()) {
      const int at = Append(wxString::FromUTF8(item.text));
      Check(static_cast<unsigned>(at), item.checked);
    }
  }

 private:
  CCheckComboBox& owner_;
};

CCheckComboBox::CCheckComboBox(wxWindow* parent, int id)
    : wxComboCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY) {
  // The window gets an automatic id; the dialog's id survives only in the name.
  SetName(ControlName(id));
  popup_ = new Popup(*this);
  // The combo control takes over the popup, so it is not deleted here.
  SetPopupControl(popup_);
}

bool CCheckComboBox::SetCheck(int index, bool checked) {
  if (!model_.SetCheck(index, checked)) return false;
  RefreshFromModel();
  return true;
}

void CCheckComboBox::RefreshFromModel() {
  popup_->Fill(model_);
  SetText(wxString::FromUTF8(DisplayText()));
  Refresh(false);
}

std::string CCheckComboBox::DisplayText() const {
  return model_.DisplayText(std::string(1, GetListSeparatorChar()));
}

void CCheckComboBox::ToggleItem(int index) {
  // An index outside the items is ignored, and no event is sent.
  if (index < 0 || index >= static_cast<int>(model_.Items().size())) return;
  model_.Toggle(index);
  popup_->Fill(model_);
  Changed();
}

void CCheckComboBox::Changed() {
  SetText(wxString::FromUTF8(DisplayText()));
  wxCommandEvent changed(wxEVT_COMBOBOX, GetId());
  changed.SetEventObject(this);
  // Sent last, so a handler already finds the new model and text.
  ProcessWindowEvent(changed);
}

} // namespace vantrel::ui
