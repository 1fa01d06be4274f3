// The keys held with a command, read from the keyboard as it arrives.
#pragma once

#include "app/ui/shell/command_keys.h"

namespace vantrel::ui {

class KeyboardKeys final : public KeyStateSource {
 public:
  HeldKeys Held() override;
};

} // namespace vantrel::ui
