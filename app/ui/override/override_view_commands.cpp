/*
 * Binds the override view's menu commands to its methods, each with a rule that says whether the
 * command is enabled and, if not, why. A table pairs each command id with a run function and a
 * rule, and one loop registers them all for the active view; a second loop adds one command per
 * disaggregation level. The view is looked up afresh each time a command runs or is checked, so
 * registration needs no open window. With no view, running does nothing and the rule answers with
 * the window-closed reason.
 */
#include "app/ui/override/override_view_commands.h"

#include <string>
#include <utility>

#include "app/ui/override/override_view.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

CommandUpdate NoWindow() {
  return DisabledBecause(platform::GetResourceString(platform::kIdsReasonOverrideWindowClosed));
}

// Gives the rules that return a plain bool one shared reason; the other rules build their own
// CommandUpdate.
CommandUpdate FromFlag(bool enabled) {
  return EnabledIf(enabled, platform::GetResourceString(platform::kIdsReasonNoRowHere));
}

} // namespace

void RegisterOverrideViewCommands(CommandRegistry& registry, OverrideViewLookup view) {
  using Run = void (*)(COverrideView&);
  using Rule = CommandUpdate (*)(COverrideView&);
  // Plain function pointers are enough because the table's lambdas capture nothing, which also
  // lets the table be constexpr.
  struct Command {
    int id;
    Run run;
    Rule rule;
  };
  // Paste, paste value and delete share the cut rule, so the clipboard's contents play no part in
  // enabling them.
  static constexpr Command kCommands[] = {
      {kIdCopy, [](COverrideView& v) { v.OnCopy(); },
       [](COverrideView& v) { return FromFlag(v.OnUpdateCopy()); }},
      {kIdCut, [](COverrideView& v) { v.OnCut(); },
       [](COverrideView& v) { return FromFlag(v.OnUpdateCut()); }},
      {kIdPaste, [](COverrideView& v) { v.OnPaste(); },
       [](COverrideView& v) { return FromFlag(v.OnUpdateCut()); }},
      {kIdPasteValue, [](COverrideView& v) { v.OnPasteValue(); },
       [](COverrideView& v) { return FromFlag(v.OnUpdateCut()); }},
      {kIdDeleteCells, [](COverrideView& v) { v.OnDelete(); },
       [](COverrideView& v) { return FromFlag(v.OnUpdateCut()); }},
      {kIdAddRow, [](COverrideView& v) { v.OnAddRow(); },
       [](COverrideView& v) { return v.OnUpdateAddRow(); }},
      {kIdRenameRow, [](COverrideView& v) { v.OnRenameRow(); },
       [](COverrideView& v) { return v.OnUpdateRenameRow(); }},
      {kIdHideRow, [](COverrideView& v) { v.OnHideRow(); },
       [](COverrideView& v) { return v.OnUpdateHideRow(); }},
      {kIdDeleteRow, [](COverrideView& v) { v.OnDeleteRow(); },
       [](COverrideView& v) { return v.OnUpdateDeleteRow(); }},
      {kIdSetAsBaseline, [](COverrideView& v) { v.OnSetAsBaseline(); },
       [](COverrideView& v) { return v.OnUpdateSetAsBaseline(); }},
      {kIdFormatRows, [](COverrideView& v) { v.OnFormatRows(); },
       [](COverrideView& v) { return v.OnUpdateFormatRows(); }},
      {kIdDeleteDescendantOverrides, [](COverrideView& v) { v.OnDeleteDescendantOverrides(); },
       [](COverrideView& v) { return v.OnUpdateDeleteDescendantOverrides(); }},
  };
  for (const Command& command : kCommands) {
    // The handlers copy the lookup and the function pointers, so they hold no reference to this
    // function's locals after it returns.
    registry.Register(
        CommandTarget::ActiveView, command.id,
        [view, run = command.run](const CommandMessage&) {
          if (COverrideView* shown = view()) run(*shown);
        },
        [view, rule = command.rule] {
          COverrideView* shown = view();
          return shown != nullptr ? rule(*shown) : NoWindow();
        });
  }
  // Levels start at 1 and their ids follow the base id directly, level 3 being base + 3, so that
  // run of ids must stay free of other commands. The view's method receives the id, not the level.
  for (int level = 1; level <= kMaxDisaggregationLevel; ++level) {
    const int id = kIdDisaggregateToLevel + level;
    registry.Register(
        CommandTarget::ActiveView, id,
        [view, id](const CommandMessage&) {
          if (COverrideView* shown = view()) shown->OnDisaggregateToLevel(id);
        },
        [view] {
          COverrideView* shown = view();
          if (shown == nullptr) return NoWindow();
          // One check serves all levels, so they are enabled and disabled together.
          return EnabledIf(shown->IsDisaggregationAvailable(),
                           platform::GetResourceString(platform::kIdsReasonNothingToDisaggregate));
        });
  }
}

} // namespace vantrel::ui
