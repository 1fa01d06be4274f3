/*
 * Registers the hot list's helper and graph commands, the navigator detail switches and the
 * editing commands of the navigator's search box. The two hot list commands take their disabled
 * reason from a function that returns an empty text when the command may run, and their handlers
 * test the same function. Both then pass the graph chosen by the document side to one drawing
 * step, which replaces the items in that graph's model. The handlers look up the document on each
 * call, since the open project can change after registration.
 */
#include "app/ui/shell/wx/hot_list_display_commands.h"

#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "app/commands/registry/command_registry.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/items/item.h"
#include "app/core/items/item_exchange.h"
#include "app/core/session/session.h"
#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/helper_records.h"
#include "app/document/imports/item_lists/hot_list_total_item.h"
#include "app/document/views/view_panes.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/modeldialogs/create_helper_dlg.h"
#include "app/ui/modeldialogs/wx/create_helper_dlg_view.h"
#include "app/ui/navigator/hot_list.h"
#include "app/ui/navigator/hot_list_commands.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/selection/navigator_detail_switches.h"
#include "app/ui/shell/wx/main_frame.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

CommandUpdate UpdateForReason(const std::string& why) {
  return why.empty() ? EnabledIf(true) : DisabledBecause(why);
}

// The graph window that the command opened or showed draws the items in place of the active item.
void DrawInGraph(CMainFrame& frame, const HotListGraph& shown) {
  // A negative view kind means no graph was opened or shown, so there is nothing to draw in.
  if (shown.viewKind < 0) return;
  CGraphView* view = frame.GraphView(shown.viewKind);
  if (view == nullptr) return;
  view->Model().MultiItems() = shown.items;
  // The mark has to accompany the new items: a repaint alone would not tell the model that its
  // computed content is out of date.
  view->Model().MarkForRecompute();
  view->Invalidate();
}

void CreateHelperFromHotList(CMainFrame& frame) {
  CScriptDoc* doc = frame.Document();
  if (doc == nullptr || !WhyNoHotListHelper(doc).empty()) return;
  // True means override edits are still uncommitted. The helper is then not started, and this
  // comes before the total is built so that the total is not made from a half-settled project.
  if (CommitPendingOverrides(*doc)) return;
  const std::unique_ptr<CItem> total = BuildHotListTotalItem(*doc, kHotListTotalModel);
  if (!total) return;
  // The total is drawn before the dialog opens, so the user sees it while choosing. Cancelling the
  // dialog does not undo this drawing.
  DrawInGraph(frame, ShowHotListTotalInGraph(*doc));
  // The record and the total are declared before the dialog objects, so they outlive them. The
  // cycle length is filled in before the dialog logic receives the record, and the record is
  // stored only after OK.
  ItemRecord record;
  record.periodsPerCycle = GetPeriodsPerCycle(*doc);
  CCreateHelperDlg logic(*doc, *total, kGraphHotListTotal, record);
  WxCreateHelperDlg dialog(&frame, *doc, logic);
  if (dialog.ShowModal() != wxID_OK) return;
  // A failed store is noted in the run's session; the graph keeps showing the total.
  if (!StoreCreatedHelper(*doc, record, doc->Calendar().periodsPerYear)) frame.RunSession().RecordFailure();
}

void ShowHotListGraph(CMainFrame& frame) {
  CScriptDoc* doc = frame.Document();
  if (doc == nullptr || !WhyNoHotListGraph(doc).empty()) return;
  frame.RefreshRibbon();
  DrawInGraph(frame, ShowHotListInGraph(*doc));
}

void RegisterDetailSwitches(CMainFrame& frame) {
  for (const int command : kNavigatorDetailSwitches) {
    // The command id is captured by value because the loop variable ends with each pass, while the
    // handlers stay in the registry.
    frame.Registry().Register(
        CommandTarget::Frame, command,
        [&frame, command](const CommandMessage&) {
          if (CScriptDoc* doc = frame.Document()) ToggleNavigatorDetail(*doc, command);
        },
        [&frame, command] {
          const CScriptDoc* doc = frame.Document();
          CommandUpdate update =
              EnabledIf(doc != nullptr, platform::GetResourceString(platform::kIdsNoProjectOpen));
          // The null test comes first because the update also runs with no project open; the
          // switch then shows unchecked as well as disabled.
          update.checked = doc != nullptr && IsNavigatorDetailOn(*doc, command);
          return update;
        });
  }
}

void RegisterSearchEditCommands(CMainFrame& frame) {
  // The search box is looked up at each use instead of being held from registration, so
  // registering does not touch the control. The lambda returns a reference, and the navigator
  // controls must exist by the time a command or its update runs.
  const auto edit = [&frame]() -> wxTextCtrl& { return frame.NavigatorControls().SearchEdit(); };
  const auto selected = [edit] {
    // CanCopy is true only while text is selected, which is what cut and copy both need. Paste is
    // registered without an update function because it does not depend on a selection.
    return EnabledIf(edit().CanCopy(), platform::GetResourceString(platform::kIdsDetailNoSelection));
  };
  frame.Registry().Register(
      CommandTarget::Frame, ID_NAV_DETAIL_CUT, [edit](const CommandMessage&) { edit().Cut(); }, selected);
  frame.Registry().Register(
      CommandTarget::Frame, ID_NAV_DETAIL_COPY, [edit](const CommandMessage&) { edit().Copy(); }, selected);
  frame.Registry().Register(CommandTarget::Frame, ID_NAV_DETAIL_PASTE,
                            [edit](const CommandMessage&) { edit().Paste(); });
  frame.Registry().Register(
      CommandTarget::Frame, kMsgSearchContextMenu, [&frame, edit](const CommandMessage&) {
        const CScriptDoc* doc = frame.Document();
        if (doc == nullptr) return;
        // The menu is built at the moment it opens, from the current document and selection. A
        // result of 0 or less means nothing was chosen, and no command runs.
        const int chosen = frame.ChooseFromPopupMenu(NavigatorDetailMenu(*doc, edit().CanCopy()), &edit());
        if (chosen > 0) frame.RunMenuChoice(chosen);
      });
}

} // namespace

void RegisterHotListDisplayCommands(CMainFrame& frame) {
  frame.Registry().Register(
      CommandTarget::Frame, ID_HOT_LIST_CREATE_HELPER,
      [&frame](const CommandMessage&) { CreateHelperFromHotList(frame); },
      [&frame] { return UpdateForReason(WhyNoHotListHelper(frame.Document())); });
  // The reason function is given the document pointer even when it is null, so the missing project
  // is one of the cases it must answer with a text.
  frame.Registry().Register(
      CommandTarget::Frame, ID_HOT_LIST_IN_GRAPH,
      [&frame](const CommandMessage&) { ShowHotListGraph(frame); },
      [&frame] { return UpdateForReason(WhyNoHotListGraph(frame.Document())); });
  RegisterDetailSwitches(frame);
  RegisterSearchEditCommands(frame);
}

} // namespace vantrel::ui
