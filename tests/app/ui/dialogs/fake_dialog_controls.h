// Controls of a dialog as plain values by id, for the logic's tests: only the ids added exist.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/ui/dialogs/dialog_controls.h"

namespace vantrel::ui {

// Keeps every control as a plain record in a map keyed by id. A test puts ids in with Add, lets
// the page logic work through the DialogControls interface, and sets or reads the records through
// At. The overrides look an id up through the private Find, so an id that was not added reads as
// unchecked, empty, hidden and disabled, and a write to it is dropped.
class FakeDialogControls final : public DialogControls {
 public:
  struct Control {
    bool checked = false;
    std::string text;
    bool shown = true;
    bool enabled = true;
    std::optional<SpinRange> spin;
  };

  // Adding an id twice returns the existing record with its state kept, not a fresh one.
  Control& Add(int id) { return controls_[id]; }
  // Throws std::out_of_range for an id that was not added, so a wrong id stops the test instead of
  // creating a control.
  Control& At(int id) { return controls_.at(id); }

  bool HasControl(int id) const override { return controls_.contains(id); }
  bool IsChecked(int id) const override { return Find(id) && Find(id)->checked; }
  void SetChecked(int id, bool checked) override {
    if (Control* control = Find(id)) control->checked = checked;
  }
  std::string Text(int id) const override { return Find(id) ? Find(id)->text : std::string(); }
  void SetText(int id, const std::string& text) override {
    if (Control* control = Find(id)) control->text = text;
  }
  // The result tells whether the control exists, not whether its visibility changed.
  bool Show(int id, bool show) override {
    Control* control = Find(id);
    if (control) control->shown = show;
    return control != nullptr;
  }
  bool IsShown(int id) const { return Find(id) && Find(id)->shown; }
  bool IsEnabled(int id) const override { return Find(id) && Find(id)->enabled; }
  bool Enable(int id, bool enable) override {
    Control* control = Find(id);
    if (control) control->enabled = enable;
    return control != nullptr;
  }
  std::optional<SpinRange> GetSpinRange(int id) const override {
    return Find(id) ? Find(id)->spin : std::nullopt;
  }
  void SetSpinRange(int id, SpinRange range) override {
    if (Control* control = Find(id)) control->spin = range;
  }

 private:
  Control* Find(int id) {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
  }
  const Control* Find(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
  }
  std::map<int, Control> controls_;
};

} // namespace vantrel::ui
