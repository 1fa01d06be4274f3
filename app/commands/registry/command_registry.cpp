/*
 * Each target has its own map from command id to handler and rule, and lookups walk these maps in
 * the order of the enum. HandlerOf makes the choice, and Route and Update both reach it through
 * Find, so the entry that runs is also the one that decides how the command shows. Withheld ids
 * sit in a separate map that is asked first and that Clear does not touch.
 */
#include "app/commands/registry/command_registry.h"

#include <utility>

namespace vantrel {

namespace {

// The enumerator's value is the array index, so a new target also needs kTargets raised.
std::size_t Slot(CommandTarget target) { return static_cast<std::size_t>(target); }

} // namespace

void CommandRegistry::Register(CommandTarget target, int id, Handler handler, UpdateRule update) {
  // The whole entry is replaced: registering again without a rule drops the earlier rule.
  targets_[Slot(target)][id] = {std::move(handler), std::move(update)};
}

void CommandRegistry::Clear(CommandTarget target) { targets_[Slot(target)].clear(); }

void CommandRegistry::Withhold(int id, std::string reason) { withheld_[id] = std::move(reason); }

std::optional<CommandTarget> CommandRegistry::HandlerOf(int id) const {
  if (withheld_.contains(id)) return std::nullopt;
  for (std::size_t slot = 0; slot < kTargets; ++slot) {
    const auto found = targets_[slot].find(id);
    // An entry with only a rule is passed over, so it does not hide a handler of a later target.
    if (found != targets_[slot].end() && found->second.handler) return static_cast<CommandTarget>(slot);
  }
  return std::nullopt;
}

const CommandRegistry::Entry* CommandRegistry::Find(int id) const {
  const std::optional<CommandTarget> target = HandlerOf(id);
  // The pointer leads into the map and holds only until that entry is erased.
  return target ? &targets_[Slot(*target)].at(id) : nullptr;
}

bool CommandRegistry::Route(const CommandMessage& message) const {
  const Entry* entry = Find(message.id);
  if (entry == nullptr) return false;
  // A copy: the handler may change the registry (a command that closes a view).
  const Handler handler = entry->handler;
  // The cap on non-critical messages counts per command run.
  if (run_ != nullptr) run_->RestartLimitedMessages();
  handler(message);
  return true;
}

CommandUpdate CommandRegistry::Update(int id) const {
  // Asked before Find, which also gives null for a withheld id and would lose the reason.
  if (const auto withheld = withheld_.find(id); withheld != withheld_.end())
    return DisabledBecause(withheld->second);
  const Entry* entry = Find(id);
  if (entry == nullptr) {
    // Nobody handles it: disabled, with the reason a rule registered on its own gives.
    for (const auto& target : targets_) {
      const auto found = target.find(id);
      if (found == target.end() || !found->second.update) continue;
      CommandUpdate update = found->second.update();
      // Forced off even when the rule says enabled, since nothing would run; its text, marks and
      // reason are kept.
      update.enabled = false;
      return update;
    }
    return {};
  }
  if (!entry->update) return EnabledIf(true);
  return entry->update();
}

std::vector<int> CommandRegistry::HandledIds(CommandTarget target) const {
  std::vector<int> ids;
  for (const auto& [id, entry] : targets_[Slot(target)])
    if (entry.handler) ids.push_back(id);
  return ids;
}

} // namespace vantrel
