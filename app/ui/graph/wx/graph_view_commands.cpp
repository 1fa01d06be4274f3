/*
 * Gives each graph command a run handler and a state rule that both look the view up afresh, so
 * neither keeps a pointer to a window.
 */
#include "app/ui/graph/wx/graph_view_commands.h"

#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/wx/graph_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

void RegisterGraphViewCommands(CommandRegistry& registry, GraphViewLookup view) {
  for (const int command : GraphViewCommands()) {
    // Both lambdas copy the lookup and the id, since the parameter and the loop variable are gone
    // once registration returns.
    registry.Register(
        CommandTarget::ActiveView, command,
        [view, command](const CommandMessage&) {
          if (CGraphView* shown = view()) shown->RunCommand(command);
        },
        [view, command] {
          const CGraphView* shown = view();
          if (shown == nullptr)
            return DisabledBecause(platform::GetResourceString(platform::kIdsGraphNoGraphWindow));
          return GraphCommandUpdate(shown->Model(), command);
        });
  }
}

} // namespace vantrel::ui
