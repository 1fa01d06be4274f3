// The override view's commands in the command registry, at the active-view level: the
// clipboard, the row commands, the disaggregation levels and the deletion of a group's
// descendants' overrides, each with its rule, so the ribbon, menu 14 and the keys reach one
// handler. The view is looked up at each call; without an override window every command is
// disabled and says so.
#pragma once

#include <functional>

#include "app/commands/registry/command_registry.h"

namespace vantrel::ui {

class COverrideView;

using OverrideViewLookup = std::function<COverrideView*()>;

void RegisterOverrideViewCommands(CommandRegistry& registry, OverrideViewLookup view);

} // namespace vantrel::ui
