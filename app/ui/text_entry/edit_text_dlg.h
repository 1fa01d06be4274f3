// CEditTextDlg: the logic of the single-text entry window, without a toolkit. The window
// shows a prompt and edits one text; a masked entry shows asterisks. When the window is given
// a default text its default button puts that text back into the entry (the new calculated
// row window has the same button); without one the button is hidden. A view shows the state
// it reads here and hands the user's typing and clicks to the On... calls.
#pragma once

#include <string>

namespace vantrel {

class CEditTextDlg {
 public:
  CEditTextDlg(std::string prompt, std::string text, std::string defaultText, bool masked);

  const std::string& Prompt() const { return prompt_; }
  const std::string& Text() const { return text_; }
  bool IsMasked() const { return masked_; }
  // The default button shows only when there is a default text to put in.
  bool ShowsDefaultButton() const { return !defaultText_.empty(); }

  // The user typed into the entry.
  void OnTextChanged(std::string text) { text_ = std::move(text); }
  // The default button: the entry gets the default text (the view then shows it).
  void OnDefaultText();

 private:
  std::string prompt_;
  std::string text_;
  std::string defaultText_;
  bool masked_ = false;
};

} // namespace vantrel
