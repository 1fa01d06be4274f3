// The document's questions and messages as message boxes, and a question with two answers
// of its own in the custom prompt window. The boxes are wx's generic ones,
// drawn by wx itself rather than GTK, so that test scripts can find and answer them and
// screenshots show them.
#pragma once

#include <functional>

#include "platform/ui_services/user_prompt.h"

class wxWindow;

namespace vantrel::ui {

class WxUserPrompt final : public platform::UserPrompt {
 public:
  // `parent` gives the window the boxes belong to (null: none yet).
  explicit WxUserPrompt(std::function<wxWindow*()> parent) : parent_(std::move(parent)) {}
  platform::PromptAnswer Ask(const platform::PromptMessage& message) override;

 private:
  platform::PromptAnswer AskNamedChoice(const platform::PromptMessage::NamedChoices& choices);
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
