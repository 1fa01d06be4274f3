// CNewCalcRowDlg: the logic of the new calculated row's window (dialog 262) without a
// toolkit: the prompt, the name entry (asterisks when masked), the scope (global or
// item-specific) and the default-name button, which the window offers only with a default
// name; without it OK and Cancel close the gap the button leaves.
#pragma once

#include <string>

namespace vantrel::ui {

inline constexpr int kNewCalcRowDialogId = 262;
inline constexpr int kIdcNewCalcRowPrompt = 1993;
inline constexpr int kIdcNewCalcRowName = 1436;
inline constexpr int kIdcNewCalcRowScope = 3140;
inline constexpr int kIdcNewCalcRowGlobal = 1146;
inline constexpr int kIdcNewCalcRowItemSpecific = 3141;
inline constexpr int kIdcNewCalcRowDefault = 1374;
// How far OK moves right and Cancel left when the default-name button is not offered.
inline constexpr int kNewCalcRowButtonShift = 40;

class CNewCalcRowDlg {
 public:
  CNewCalcRowDlg(std::string prompt, std::string defaultName);

  const std::string& Prompt() const { return prompt_; }
  const std::string& Name() const { return name_; }
  bool IsMasked() const { return masked_; }
  bool IsGlobal() const { return global_; }
  bool IsItemSpecific() const { return itemSpecific_; }
  bool ShowsDefaultButton() const { return !defaultName_.empty(); }
  // The horizontal shift of OK (Cancel moves the other way).
  int ButtonShift() const { return ShowsDefaultButton() ? 0 : kNewCalcRowButtonShift; }

  // What the window hands over as the user types and chooses (the data exchange).
  void OnNameChanged(std::string name) { name_ = std::move(name); }
  void OnScopeChosen(bool itemSpecific);
  // The default-name button: the default name back in the entry; the window then shows the
  // name and the scope as the dialog holds them.
  void OnDefaultName();

 private:
  std::string prompt_;
  std::string name_;
  std::string defaultName_;
  bool masked_ = false;
  bool global_ = true;
  bool itemSpecific_ = false;
};

} // namespace vantrel::ui
