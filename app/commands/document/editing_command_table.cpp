// The commands that change items and the hierarchy: modifiers copied to other items, event
// schedules, overrides and comments deleted or cleared, time fences, the diagnostics, the
// level order, the units, the item sets the navigator shows, the items' clipboard, renames,
// deletes, the product mapping and discontinuation. A command that needs a dialog asks the
// window seams; where none can be shown it is refused by name and fails the run, as does a
// change that could not be made.
#include <functional>
#include <string>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "app/document/editing/diagnostic_commands.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/item_clipboard.h"
#include "app/document/editing/item_delete.h"
#include "app/document/editing/item_set_navigation.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/override_clearing.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/editing/product_mapping_command.h"
#include "app/document/editing/time_fences.h"

namespace vantrel {
namespace {

// Shared by the cut rule and the edit rule, which run different tests but give the user the same
// reason.
constexpr const char* kEditItemsReason =
    "Needs read data with items, nothing unsaved, the input's level order and the base units.";

// The hierarchy's own reason for refusing a change, else the rule's.
CommandRegistry::UpdateRule HierarchyRule(CScriptDoc* doc, bool (*enabled)(const CScriptDoc&),
                                          std::string otherwise) {
  // The rule runs long after this function has returned, so it owns its copy of the fallback text
  // and keeps only the pointer to the document, which must outlive the registration.
  return [doc, enabled, otherwise = std::move(otherwise)] {
    if (enabled(*doc)) return EnabledIf(true);
    // Asked only once the command's own test has said no. A reason R is shown as "The hierarchy
    // cannot change: R.", so R should come without a final period; an empty R means the hierarchy
    // itself is no obstacle and the fallback text explains the refusal.
    const std::string why = WhyHierarchyCannotChange(*doc);
    return DisabledBecause(why.empty() ? otherwise : "The hierarchy cannot change: " + why + ".");
  };
}

// The rule of a command that opens one of the item editing windows: a window the run can
// show, then the command's own rule.
CommandRegistry::UpdateRule WithItemWindow(CScriptDoc* doc, ItemEditingUi::Window window,
                                           CommandRegistry::UpdateRule rule) {
  // Wraps one rule in another: the inner rule is moved in and is not evaluated while the window
  // cannot be shown. The user therefore reads about the missing window first, even when the inner
  // rule would refuse as well.
  return [doc, window, rule = std::move(rule)] {
    // The seam is looked up on the document at each update and not captured at registration, so
    // the answer follows the service in place at that moment. It is dereferenced without a test
    // and has to be set before the first update.
    if (const std::string missing = doc->Services().itemEditingUi->WhyNotShown(window); !missing.empty())
      return DisabledBecause(missing);
    return rule();
  };
}

// Unlike the commands registered further down, the handlers here do not record a failure with the
// session; they take the document alone.
void RegisterModifierAndOverrideCommands(CommandRegistry& registry, CScriptDoc* doc) {
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  // One handler and one rule serve the whole list: each pass captures its own id by value, and
  // both the command and its reason depend on that id.
  for (const int id : ApplyModifiersCommands())
    add(
        id, [doc, id](const CommandMessage&) { OnApplyModifiers(*doc, id); },
        [doc, id] {
          const std::string why = WhyNoApplyModifiers(*doc, id);
          return why.empty() ? EnabledIf(true) : DisabledBecause(why);
        });
  add(
      ID_AUTO_EVENT, [doc](const CommandMessage&) { OnAutoEvent(*doc); },
      EnabledWhen([doc] { return OnUpdateAutoEvent(*doc); },
                  "Needs a modifiable active item that has no event schedule yet."));
  // One rule object for both the item and the branch command. The add helper takes rules by value,
  // so each registration holds its own copy and this local may go out of scope.
  const auto deleteOverrides =
      EnabledWhen([doc] { return OnUpdateDeleteOverrides(*doc); },
                  "Needs a forecast, an active main item and no recalculation waiting after a delete.");
  add(
      ID_DELETE_OVERRIDES_ITEM, [doc](const CommandMessage&) { OnDeleteOverridesItem(*doc); },
      deleteOverrides);
  add(
      ID_DELETE_OVERRIDES_BRANCH, [doc](const CommandMessage&) { OnDeleteOverridesBranch(*doc); },
      deleteOverrides);
  add(
      ID_DELETE_COMMENTS_ITEM, [doc](const CommandMessage&) { OnDeleteCommentsItem(*doc); },
      EnabledWhen([doc] { return OnUpdateDeleteCommentsItem(*doc); },
                  "Needs a forecast, an active main item that can hold comments, no recalculation "
                  "waiting after a delete and no comment window open."));
  add(
      ID_DELETE_COMMENTS_BRANCH, [doc](const CommandMessage&) { OnDeleteCommentsBranch(*doc); },
      EnabledWhen([doc] { return OnUpdateDeleteCommentsBranch(*doc); },
                  "Needs a forecast, an active main item, no recalculation waiting after a delete and "
                  "no comment window open."));
  // Turns a fence state into an update that carries a check mark beside the enabled flag. It
  // captures nothing, so the rules below can copy it and call it after this function has ended.
  const auto fenceRule = [](TimeFenceCommandState state, std::string reason) {
    return CheckedUpdate(state.enabled, state.checked, std::move(reason));
  };
  add(
      ID_OPER_TIME_FENCE_ENABLE, [doc](const CommandMessage&) { OnTimeFenceEnable(*doc); },
      [doc, fenceRule] {
        // The state is computed afresh at each update, so the check mark follows the project and
        // not the last click.
        return fenceRule(OnUpdateTimeFenceEnable(*doc),
                         "Needs a forecast with no forecast waiting, a time fence length and a project "
                         "that is not a collaboration child.");
      });
  add(
      ID_CREATE_TIME_FENCE, [doc](const CommandMessage&) { OnCreateTimeFence(*doc); },
      EnabledWhen([doc] { return OnUpdateCreateTimeFence(*doc); },
                  "Needs a forecast and a default time fence length."));
  add(
      ID_OPER_TIME_FENCE_FREEZE_NEXT, [doc](const CommandMessage&) { OnTimeFenceFreezeNext(*doc); },
      [doc, fenceRule] {
        return fenceRule(OnUpdateTimeFenceFreezeNext(*doc), "Needs the time fence switched on.");
      });
  const auto diagnostics = EnabledWhen([doc] { return OnUpdateDiagnosticCommands(*doc); },
                                       "Needs the program's debug mode and items.");
  add(
      ID_DELETE_CALC_ROWS, [doc](const CommandMessage&) { OnDeleteCalcRows(*doc); }, diagnostics);
  add(
      ID_AUDIT_LEVEL_TOTALS, [doc](const CommandMessage&) { OnAuditLevelTotals(*doc); }, diagnostics);
}

} // namespace

// Keeps pointers to the document and the session in the registered handlers, so both must outlive
// these commands or the commands must be cleared first.
void RegisterEditingCommands(CommandRegistry& registry, CScriptDoc& document, Session& session) {
  CScriptDoc* doc = &document;
  Session* run = &session;
  RegisterModifierAndOverrideCommands(registry, doc);
  // Everything goes under CommandTarget::Document, the target that ClearDocumentCommands clears; a
  // command registered under another target would outlive its project.
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  // Turns a command's result into the run's outcome: true leaves the session alone, false records
  // a failure. It holds the session by pointer, so copies of it in the handlers act on the same
  // run.
  const auto failUnless = [run](bool done) {
    if (!done) run->RecordFailure();
  };
  // A command that reports its refusal in the message list and returns nothing.
  const auto failOnMessage = [doc, failUnless](void (*command)(CScriptDoc&)) {
    // Adapts a function that returns nothing. The function pointer is captured by value, because
    // the handler is called after registration is over.
    return [doc, failUnless, command](const CommandMessage&) {
      // The size has to be taken before the command runs. With 3 messages before and 4 after, the
      // run has failed; with 3 and 3 it has not. A purely informative message from such a command
      // would therefore count as a failure too.
      const std::size_t before = doc->Messages().Size();
      command(*doc);
      failUnless(doc->Messages().Size() == before);
    };
  };
  add(
      IDM_HIER_LEVEL_REORDER,
      [doc, failUnless](const CommandMessage&) { failUnless(OnHierLevelReorder(*doc)); },
      WithItemWindow(
          doc, ItemEditingUi::Window::LevelOrder,
          HierarchyRule(doc, OnUpdateHierLevelReorder, "Needs read data with more than one level.")));
  // Needs no item window, so only the hierarchy's rule applies, unlike the reordering above.
  add(
      IDM_HIER_RESTORE, [doc, failUnless](const CommandMessage&) { failUnless(OnHierRestore(*doc)); },
      HierarchyRule(doc, OnUpdateHierRestore, "The hierarchy is in the input's level order."));
  const auto navigable = EnabledWhen([doc] { return OnUpdateNavigateItems(*doc); }, kNeedsDataReason);
  add(
      ID_NAVIGATE_ALL_ITEMS, [doc](const CommandMessage&) { OnNavigateAllItems(*doc); }, navigable);
  add(
      ID_NAVIGATE_SELECTION, [doc](const CommandMessage&) { OnNavigateSelection(*doc); }, navigable);
  add(
      ID_NAVIGATE_ACTIVE_LEVEL, [doc](const CommandMessage&) { OnNavigateActiveLevel(*doc); }, navigable);
  // The result is a number, and only a negative one is a failure: 0 still counts as done, -1 fails
  // the run.
  add(
      ID_REMOVE_ITEMS, [doc, failUnless](const CommandMessage&) { failUnless(OnRemoveItems(*doc) >= 0); },
      EnabledWhen([doc] { return OnUpdateRemoveItems(*doc); },
                  "Needs items outside the active item's branch."));
  const auto cutRule = EnabledWhen([doc] { return OnUpdateCutItem(*doc); }, kEditItemsReason);
  const auto editRule = EnabledWhen([doc] { return CanEditItems(*doc); }, kEditItemsReason);
  add(
      ID_ITEM_CUT, [doc](const CommandMessage&) { OnCutItem(*doc); }, cutRule);
  add(
      ID_ITEM_COPY, [doc](const CommandMessage&) { OnCopyItem(*doc); }, editRule);
  add(
      ID_ITEM_PASTE, [doc, failUnless](const CommandMessage&) { failUnless(OnPasteItem(*doc)); },
      EnabledWhen([doc] { return OnUpdatePasteItem(*doc); }, "Needs an item cut or copied to paste."));
  // Uses the cut rule and not the paste rule, so it does not ask OnUpdatePasteItem whether
  // something was cut or copied.
  add(
      ID_ITEM_PASTE_COPY, [doc, failUnless](const CommandMessage&) { failUnless(OnPasteCopy(*doc)); },
      cutRule);
  // The window test comes first, then the same edit rule as for copying.
  add(ID_ITEM_RENAME, failOnMessage(OnRenameItem),
      WithItemWindow(doc, ItemEditingUi::Window::Rename, editRule));
  add(ID_ITEM_DELETE, failOnMessage(OnDeleteItem),
      EnabledWhen([doc] { return OnUpdateDeleteItem(*doc); }, "Needs a helper series as the active item."));
  // The product-mapping window: refused by name where none can be shown.
  add(
      IDM_PRODUCT_MAPPING,
      [doc, failUnless](const CommandMessage&) {
        // Called even where no window can be shown, which leaves the command the chance to refuse
        // by name before the failure is recorded below.
        OnProductMapping(*doc);
        // Judges the run only by whether the window could be shown; no result of the mapping
        // itself is read here.
        failUnless(WhyNoProductMappingWindow(*doc).empty());
      },
      [doc, rule = EnabledWhen([doc] { return OnUpdateProductMapping(*doc); },
                               "Needs a forecast, the input's level order and base units, and a "
                               "modifiable active main item that is neither inactive nor discontinued.")] {
        // The missing window is reported before the command's own needs, in the same order as
        // WithItemWindow.
        if (const std::string missing = WhyNoProductMappingWindow(*doc); !missing.empty())
          return DisabledBecause(missing);
        return rule();
      });
  // Overrides cleared and items discontinued; a refused delete or discontinuation fails the run.
  const auto clearRule = EnabledWhen([doc] { return OnUpdateClearOverrides(*doc); },
                                     "Needs the program's debug mode, a forecast and an active main item.");
  // As with removing items, a negative count is the failure; clearing 0 overrides passes.
  add(
      ID_CLEAR_OVERRIDES_ITEM,
      [doc, failUnless](const CommandMessage&) { failUnless(OnClearOverridesItem(*doc) >= 0); }, clearRule);
  add(
      ID_CLEAR_OVERRIDES_NODE,
      [doc, failUnless](const CommandMessage&) { failUnless(OnClearOverridesNode(*doc) >= 0); }, clearRule);
  const auto discontinueRule =
      EnabledWhen([doc] { return OnUpdateItemDiscontinue(*doc); },
                  "Needs a forecast, a project that is not a collaboration project and an active "
                  "main item that is not discontinued, time-fenced or set to zero.");
  // Two ids for one action: they share the handler and the rule, so they are enabled and disabled
  // together.
  for (const int id : {IDM_ITEM_DISCONTINUE, IDM_ITEM_DISCONTINUE_CMD})
    add(
        id, [doc, failUnless](const CommandMessage&) { failUnless(OnItemDiscontinue(*doc)); },
        discontinueRule);
  // The last period comes from a window: where none can ask, the command fails by name.
  add(
      IDM_ITEM_DISCONTINUE_AFTER,
      [doc, failUnless](const CommandMessage&) { failUnless(OnItemDiscontinueAfter(*doc)); },
      [doc] {
        // Only the enabled flag of the state is used for this entry.
        const DiscontinueAfterState state = OnUpdateItemDiscontinueAfter(*doc);
        return EnabledIf(state.enabled,
                         "Needs a forecast and an active main item that is not discontinued yet.");
      });
}

} // namespace vantrel
