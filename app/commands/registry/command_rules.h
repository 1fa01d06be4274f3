// The enabling rules of the document's command table: a rule is enabled while its condition
// holds and otherwise disabled for a reason, which the ribbon shows as the command's tooltip.
// The reasons say what the command needs, in the words of its condition.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/commands/registry/command_registry.h"
#include "app/core/session/session.h"

namespace vantrel {

// Enabled while `enabled` holds; else disabled for the reason.
inline CommandRegistry::UpdateRule EnabledWhen(std::function<bool()> enabled, std::string reason) {
  return [enabled = std::move(enabled), reason = std::move(reason)] { return EnabledIf(enabled(), reason); };
}

// As EnabledIf, with the check mark.
inline CommandUpdate CheckedUpdate(bool enabled, bool checked, std::string reason) {
  CommandUpdate update = EnabledIf(enabled, std::move(reason));
  update.checked = checked;
  return update;
}

// Why a command cannot open its window: the run shows no windows, or this build does not
// have the window yet; empty when it can be shown.
inline std::string WhyWindowNotShown(const Session& session, bool windowBuilt, const std::string& window) {
  if (!session.ShowsWindows()) return kReasonShowsNoWindows;
  if (!windowBuilt) return "The " + window + " window is not built yet.";
  return {};
}

// The rule of a command that opens a window: disabled while the window cannot be shown,
// else as `rule` says (none: enabled).
inline CommandRegistry::UpdateRule WindowRule(std::function<std::string()> whyNotShown,
                                              CommandRegistry::UpdateRule rule = {}) {
  return [whyNotShown = std::move(whyNotShown), rule = std::move(rule)] {
    if (std::string why = whyNotShown(); !why.empty()) return DisabledBecause(std::move(why));
    return rule ? rule() : EnabledIf(true);
  };
}

// Reasons several rules share.
inline constexpr const char* kNeedsDataReason = "Needs the project's data: read the data first.";
inline constexpr const char* kNeedsForecastReason = "Needs a forecast: forecast the project first.";

} // namespace vantrel
