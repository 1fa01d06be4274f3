// CCheckComboBox: a drop-down list whose entries carry check boxes. Clicks and the space bar
// toggle entries without closing the list; the closed control shows the checked texts joined
// by the user's list separator; each change sends wxEVT_COMBOBOX to the owner, as a change
// of selection does.
#pragma once

#include <wx/combo.h>

#include "app/ui/dialogs/check_combo.h"

namespace vantrel::ui {

class CCheckComboBox final : public wxComboCtrl {
 public:
  CCheckComboBox(wxWindow* parent, int id);

  // The items; after changing them through the free functions, Refresh the control.
  CheckComboModel& Model() { return model_; }
  const CheckComboModel& Model() const { return model_; }
  bool SetCheck(int index, bool checked);
  // The entries and the closed text shown from the items again.
  void RefreshFromModel();
  std::string DisplayText() const;
  // A user's toggle of the entry (a click or the space bar in the open list).
  void ToggleItem(int index);

 private:
  class Popup;
  // After a user's toggle: the list, the closed text and the owner's event.
  void Changed();
  CheckComboModel model_;
  Popup* popup_;
};

} // namespace vantrel::ui
