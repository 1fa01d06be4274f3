// The commands of the program: for each command id, who handles it and how the menus and
// the ribbon show it. A command goes to the first of its targets in routing order that has a
// handler for it: the active view, then the document, then the main frame, then the
// application. A command that no target handles is disabled, and routing it does nothing
// but say so. A batch run uses the same registry with no view and no frame registered.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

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
  bool operator==(const CommandUpdate&) const = default;
};
// Enabled or not, unchecked, with its own label.
inline CommandUpdate EnabledIf(bool enabled) {
  CommandUpdate update;
  update.enabled = enabled;
  return update;
}

class CommandRegistry {
 public:
  using Handler = std::function<void(const CommandMessage&)>;
  // The command's state now; a command without a rule is enabled whenever it has a handler.
  using UpdateRule = std::function<CommandUpdate()>;

  // Adds the target's handler of the id, or replaces the one it had.
  void Register(CommandTarget target, int id, Handler handler, UpdateRule update = {});
  // Forgets every command of the target (a view that closes, a document that goes).
  void Clear(CommandTarget target);

  // The target that handles the id: the first in routing order with a handler for it.
  std::optional<CommandTarget> HandlerOf(int id) const;
  // Runs the handling target's handler; false, and nothing runs, when no target handles it.
  bool Route(const CommandMessage& message) const;
  // How the command shows: disabled without a handler, else as its handler's rule says.
  CommandUpdate Update(int id) const;

 private:
  struct Entry {
    Handler handler;
    UpdateRule update;
  };
  const Entry* Find(int id) const;

  static constexpr std::size_t kTargets = 4;
  std::array<std::map<int, Entry>, kTargets> targets_;
};

} // namespace vantrel
