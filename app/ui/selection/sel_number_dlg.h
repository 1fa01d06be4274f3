// CSelNumberDlg: the logic of the number picker (dialog 215), without a toolkit. The planner
// types or steps a whole number; OK keeps it within the range (at least the minimum, then at
// most the maximum), Cancel puts the caller's value back to the starting value.
#pragma once

#include <optional>
#include <string>

namespace vantrel::ui {

inline constexpr int kSelNumberDialogId = 215;

class CSelNumberDlg {
 public:
  // The value is the caller's: the dialog reads it when it opens and writes it on OK and Cancel.
  CSelNumberDlg(std::string prompt, int& value, int minimum, int maximum, int startingValue);

  const std::string& Prompt() const { return prompt_; }
  int Value() const { return value_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }

  // The number clamped into the range.
  int Clamp(long long typed) const;
  // OK with the field's text: the clamped number becomes the value; a text that is no whole
  // number changes nothing and returns false (the window stays open).
  [[nodiscard]] bool OnOK(const std::string& text);
  void OnCancel() { value_ = startingValue_; }

 private:
  std::string prompt_;
  int& value_;
  int minimum_;
  int maximum_;
  int startingValue_;
};

// The whole number a field holds (blanks around it allowed); nothing for any other text.
std::optional<long long> ParseWholeNumber(const std::string& text);

} // namespace vantrel::ui
