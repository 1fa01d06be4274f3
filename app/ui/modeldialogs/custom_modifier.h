// The custom modifier of the active item: the planner types the whole modifier text, the model
// and the options. The text is parsed as the item's line would be, checked against what the
// project does not allow and rebuilt in its normal form; a refused text changes nothing.
#pragma once

#include <optional>
#include <string>

#include "app/ui/modeldialogs/model_settings_base.h"

namespace vantrel::ui {

inline constexpr int kCustomModifierDialogId = 123;
inline constexpr int kCustomModifierEdit = 1412;

// The outcome of checking the text: accepted (the text to apply, in normal form) or refused
// with the message; `notice` is shown either way (a transform the item cannot take, dropped).
struct CustomModifierCheck {
  bool accepted = false;
  std::string text;
  std::string message;
  std::string notice;
};

class CustomModifier final : public CSettingsDlg {
 public:
  CustomModifier(CScriptDoc& doc, CompareBar bar);

  // The text the edit shows: the item's modifier text when the dialog opens.
  std::string& Text() { return text_; }
  const std::string& Text() const { return text_; }

  // Checks the text without changing the item or the project; the edit's text becomes the
  // rebuilt text when the parse passed.
  CustomModifierCheck Check();
  // Checks, then applies an accepted text; a refusal changes nothing. A text that newly
  // discontinues the item first removes the overrides the discontinuation ends, after one
  // question: cancelled, nothing is applied (refused without a message).
  CustomModifierCheck ApplyModel();

  int GetModelType() const override { return 0; }
  void ShowModel() override;
  std::optional<SettingsRefusal> ReadModelFromControls() override;

 private:
  CustomModifierCheck CheckEmpty();
  std::string text_;
  // What the last accepted text discontinues anew: -1 for DISCONT, else the DISCONTAFT period.
  std::optional<int> discontinue_;
};

} // namespace vantrel::ui
