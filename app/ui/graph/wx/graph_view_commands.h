// The graph views' commands in the command registry, at the active-view level: the series
// toggles, layouts, multi-item exit, diagnostics curves and alternative periodicity of the
// graph menus, each with its rule, so the menus and any other entry reach one handler. The
// view is looked up at each call (the graph window on top); without one every command is
// disabled and says so.
#pragma once

#include <functional>

#include "app/commands/registry/command_registry.h"

namespace vantrel::ui {

class CGraphView;

using GraphViewLookup = std::function<CGraphView*()>;

void RegisterGraphViewCommands(CommandRegistry& registry, GraphViewLookup view);

} // namespace vantrel::ui
