// The commands of the program: for each command id, who handles it and how the menus and
// the ribbon show it. A command goes to the first of its targets in routing order that has a
// handler for it: the active view, then the document, then the main frame, then the
// application. A command that no target handles is disabled, and routing it does nothing
// but say so; a rule registered without a handler says why (a command whose window this
// build does not have). A batch run uses the same registry with no view and no frame
// registered.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/session/session.h"
#include "app/document/document/document_services.h" // CommandMessage

namespace vantrel {

// Routing order: a target earlier in the list answers first.
enum class CommandTarget { ActiveView, Document, Frame, Application };

// How a command shows in the menus and the ribbon.
struct CommandUpdate {
  bool enabled = false;
  bool checked = false;
  bool radio = false; // shown as the chosen item of a group rather than a check mark
  std::string text;   // empty: the command's own label
  std::string reason; // why a disabled command is disabled (its tooltip); empty while enabled
  bool operator==(const CommandUpdate&) const = default;
};
// Enabled or not, unchecked, with its own label; a disabled one gives the reason.
inline CommandUpdate EnabledIf(bool enabled, std::string reason = {}) {
  CommandUpdate update;
  update.enabled = enabled;
  if (!enabled) update.reason = std::move(reason);
  return update;
}
// Disabled for the reason.
inline CommandUpdate DisabledBecause(std::string reason) { return EnabledIf(false, std::move(reason)); }

class CommandRegistry {
 public:
  using Handler = std::function<void(const CommandMessage&)>;
  // The command's state now; a command without a rule is enabled whenever it has a handler.
  using UpdateRule = std::function<CommandUpdate()>;

  // `run` (when given, it outlives the registry) is the session whose per-command counts
  // start again with each command routed.
  CommandRegistry() = default;
  explicit CommandRegistry(Session* run) : run_(run) {}

  // Adds the target's handler of the id, or replaces the one it had. A rule without a
  // handler says how a command nobody handles shows (disabled, and why).
  void Register(CommandTarget target, int id, Handler handler, UpdateRule update = {});
  // Forgets every command of the target (a view that closes, a document that goes).
  void Clear(CommandTarget target);
  // The command stays disabled for the reason whoever registers a handler for it, and routing
  // it runs nothing: a command whose window this program does not have. The handlers stay
  // registered (HandledIds lists them).
  void Withhold(int id, std::string reason);

  // The target that handles the id: the first in routing order with a handler for it; none
  // for a withheld command.
  std::optional<CommandTarget> HandlerOf(int id) const;
  // Runs the handling target's handler; false, and nothing runs, when no target handles it.
  bool Route(const CommandMessage& message) const;
  // How the command shows: as its handler's rule says; without a handler disabled, for the
  // reason a target's rule without a handler gives.
  CommandUpdate Update(int id) const;
  // The ids the target has a handler for, in ascending order.
  std::vector<int> HandledIds(CommandTarget target) const;

 private:
  struct Entry {
    Handler handler;
    UpdateRule update;
  };
  const Entry* Find(int id) const;

  static constexpr std::size_t kTargets = 4;
  std::array<std::map<int, Entry>, kTargets> targets_;
  std::map<int, std::string> withheld_; // command -> why it is disabled
  Session* run_ = nullptr;
};

} // namespace vantrel
