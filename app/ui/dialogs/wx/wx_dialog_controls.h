// A window's controls reached by id: each control carries its id as its wx window name
// ("1473"), so the dialogs' logic and the test driver find the same controls.
#pragma once

#include <string>

#include "app/ui/dialogs/dialog_controls.h"

class wxStaticText;
class wxString;
class wxWindow;

namespace vantrel::ui {

// The control of the id among the window's descendants, or null.
wxWindow* FindControlById(const wxWindow& root, int id);
// The name every control of the id gets.
std::string ControlName(int id);
// The control, named for its id: the dialogs' logic, the tests and the step driver find it by
// that name.
template <typename Control>
Control* Named(Control* control, int id) {
  control->SetName(ControlName(id));
  return control;
}
// A static text of the window showing the text, named for the control id.
wxStaticText* NamedLabel(wxWindow* parent, int control, const wxString& text);

class WxDialogControls final : public DialogControls {
 public:
  explicit WxDialogControls(wxWindow& root) : root_(root) {}

  bool HasControl(int id) const override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  bool Show(int id, bool show) override;
  bool IsEnabled(int id) const override;
  bool Enable(int id, bool enable) override;
  std::optional<SpinRange> GetSpinRange(int id) const override;
  void SetSpinRange(int id, SpinRange range) override;

 private:
  wxWindow* Find(int id) const { return FindControlById(root_, id); }
  wxWindow& root_;
};

} // namespace vantrel::ui
