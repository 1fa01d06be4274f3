// The keys held with a command the planner gives from the ribbon or a menu: the Shift and the
// Ctrl key change what some commands do. The desktop reads them from the keyboard when the
// command arrives; the step driver holds them for one command instead.
#pragma once

#include <cstdint>

namespace vantrel::ui {

struct HeldKeys {
  bool shift = false;
  bool ctrl = false;
  bool operator==(const HeldKeys&) const = default;
};

// The keys as the bits of a command message's lParam.
std::int64_t CommandKeyBits(HeldKeys keys);

// Where the keys held with a command are read.
class KeyStateSource {
 public:
  virtual ~KeyStateSource() = default;
  // The keys held as the command arrives.
  virtual HeldKeys Held() = 0;
};

// Keys a step file holds: they go with the next command only, then none are held.
class ScriptedKeys final : public KeyStateSource {
 public:
  void HoldForNextCommand(HeldKeys keys) { held_ = keys; }
  HeldKeys Held() override;

 private:
  HeldKeys held_;
};

} // namespace vantrel::ui
