// The main window's commands of the navigator's item menu: the add-to-hot-list choices, the
// hot list's display, sort and remove commands, and the Group Level switches, which edit the
// compare-forecasts bar's text while the bar is shown.
#include <wx/utils.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/group_flags.h"
#include "app/document/editing/hot_list_selection.h"
#include "app/document/editing/override_deletion.h"
#include "app/ui/comments/delete_comments_dlg.h"
#include "app/ui/comments/wx/delete_comments_window.h"
#include "app/ui/modeldialogs/wx/comp_forecasts_bar_view.h"
#include "app/ui/navigator/hot_list.h"
#include "app/ui/navigator/navigator_item_menu.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/navigator/wx/vt_list_box_ex.h"
#include "app/ui/shell/wx/main_frame.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

// Registers the commands with a run handler and, but for the context menu, a state handler. The
// handlers capture the window and look at document_ when they are called, so registration does not
// need an open project, and the null test has to come before any use of the document.
void CMainFrame::RegisterItemMenuCommands() {
  for (const int command : HotListSelectionCommands()) {
    // Dereferenced without a test: an id added to HotListSelectionCommands needs its set in
    // HotListSelectionSet too.
    const ItemSet set = *HotListSelectionSet(command);
    registry_.Register(
        CommandTarget::Frame, command,
        [this, set](const CommandMessage&) {
          if (!document_) return;
          wxBusyCursor wait;
          AddToHotList(*document_, CollectItemSet(*document_, set));
        },
        [this, set] {
          if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
          // A null text means the set can be collected; otherwise the text becomes the reason the
          // command is disabled.
          const char* why = WhyNoItemSet(*document_, set);
          return why == nullptr ? EnabledIf(true) : DisabledBecause(why);
        });
  }
  // Baseline...: the end items whose baseline row is one of those the planner ticks.
  registry_.Register(
      CommandTarget::Frame, ID_HOT_LIST_ADD_BASELINE,
      [this](const CommandMessage&) {
        // The same rule as in the state handler below, tested before the user is asked to choose
        // anything.
        if (!document_ || WhyNoItemSet(*document_, ItemSet::ActiveItem) != nullptr) return;
        const std::optional<std::set<std::string>> names =
            document_->Services().dialogs->ChooseRowTypes(BaselineRowChoices(*document_), {});
        // No value ends the command without a change. An empty set is still a value: it goes on to
        // the collection, and the test for an empty item list decides.
        if (!names) return;
        // Starts once the choice is made, so the dialog is not shown under the busy cursor, and
        // lasts until the handler returns.
        wxBusyCursor wait;
        const std::vector<int> items = CollectItemsByBaselineRow(*document_, *names);
        if (!items.empty()) AddToHotList(*document_, items);
      },
      [this] {
        if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
        const char* why = WhyNoItemSet(*document_, ItemSet::ActiveItem);
        return why == nullptr ? EnabledIf(true) : DisabledBecause(why);
      });
  // Delete Comments From > Custom...: the delete-comments dialog on the active item, under the
  // rule of the menu's other two deletes.
  registry_.Register(
      CommandTarget::Frame, ID_DELETE_COMMENTS_CUSTOM,
      [this](const CommandMessage&) {
        if (!document_ || !OnUpdateDeleteCommentsBranch(*document_)) return;
        CDeleteCommentsDlg logic(*document_);
        // Built on logic, which is declared first and so is destroyed after the window.
        DeleteCommentsWindow window(this, logic);
        window.ShowModal();
      },
      [this] {
        if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
        return EnabledIf(OnUpdateDeleteCommentsBranch(*document_),
                         platform::GetResourceString(platform::kIdsDeleteCommentsNotNow));
      });
  RegisterHotListEditCommands();
  RegisterGroupFlagCommands();
  registry_.Register(CommandTarget::Frame, ID_NAV_CONTEXT_MENU,
                     [this](const CommandMessage&) { OnNavigatorContextMenu(wxGetMousePosition()); });
}

// Opens the item menu for a point in screen coordinates. A hit on an entry's label moves the
// selection there first; a hit elsewhere in the pane leaves it alone, so the menu is then for the
// entry already selected.
void CMainFrame::OnNavigatorContextMenu(const wxPoint& screen) {
  if (!document_ || document_->GetProjectState() < kStateDataRead || document_->GetMainItemCount() == 0)
    return;
  // The mouse may be anywhere when the command arrives. This test uses screen coordinates, while
  // HitTest below needs the point converted to the pane's own.
  if (!navigator_->IsEnabled() || !navigator_->GetScreenRect().Contains(screen)) return;
  int flags = 0;
  const wxTreeItemId hit = navigator_->HitTest(navigator_->ScreenToClient(screen), flags);
  // Selecting the entry makes its item the active one, as a click does.
  if (hit.IsOk() && (flags & wxTREE_HITTEST_ONITEMLABEL) != 0 && hit != navigator_->GetSelection())
    navigator_->SelectItem(hit);
  // Asked of the tree again rather than taken from hit, which may be no entry at all or lie beside
  // a label.
  const wxTreeItemId selected = navigator_->GetSelection();
  if (!selected.IsOk()) return;
  const NavigatorEntry* entry = document_->Views().Navigator().Find(navigator_->HandleOf(selected));
  if (entry == nullptr) return;
  NavigatorItemMenuState state;
  if (!ReadNavigatorItemMenuState(*document_, static_cast<int>(entry->data), IsCompareBarShown(),
                                  session_->DebugKeys(), state))
    return;
  const int chosen = ChooseFromPopupMenu(NavigatorItemMenu(state), navigator_);
  // Zero or less counts as no choice, and nothing runs.
  if (chosen > 0) RunMenuChoice(chosen);
}

void CMainFrame::RegisterHotListEditCommands() {
  // Wraps a function on the document as a command, adding the document test and the busy cursor.
  // The state handler looks at neither the hot list nor its selection, so a run can come with an
  // empty list or nothing selected.
  const auto add = [this](int command, std::function<void(CScriptDoc&)> run) {
    registry_.Register(
        CommandTarget::Frame, command,
        [this, run = std::move(run)](const CommandMessage&) {
          if (!document_) return;
          wxBusyCursor wait;
          run(*document_);
        },
        [this, command] {
          if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
          CommandUpdate update = EnabledIf(true);
          // Only ID_HOT_LIST_SHOW_ANCESTORS can carry a tick, and only while HotListDisplayName is
          // 0: at 1 it is enabled but unticked.
          update.checked =
              command == ID_HOT_LIST_SHOW_ANCESTORS && document_->Settings()->Options.HotListDisplayName == 0;
          return update;
        });
  };
  add(ID_HOT_LIST_SHOW_ANCESTORS, ToggleHotListAncestors);
  add(ID_HOT_LIST_NAMES_ONLY, ShowHotListNamesOnly);
  add(ID_HOT_LIST_SORT, SortHotListByName);
  // Called when a remove command runs, so the command acts on the selection of that moment. The
  // handlers copy this lambda because the local ends with the method.
  const auto selected = [this] { return navigatorControls_->HotList().GetSelection(); };
  add(ID_HOT_LIST_REMOVE_LEVEL,
      [selected](CScriptDoc& doc) { (void)RemoveHotListLevel(doc, selected(), false); });
  add(ID_HOT_LIST_REMOVE_OTHER_LEVELS,
      [selected](CScriptDoc& doc) { (void)RemoveHotListLevel(doc, selected(), true); });
  add(ID_HOT_LIST_REMOVE_INACTIVE, [](CScriptDoc& doc) { (void)RemoveInactiveHotListItems(doc); });
}

// A switch has two targets: the compare bar's text while the bar is shown, otherwise the
// document's own flag. Both handlers ask IsCompareBarShown when called, so the tick is read from
// the place the toggle would change; keep the two choices alike.
void CMainFrame::RegisterGroupFlagCommands() {
  for (const auto& entry :
       {std::pair{IDM_TOPDOWN, GroupFlag::TopDown}, std::pair{IDM_INDEXES, GroupFlag::Indexes},
        std::pair{IDM_NAV_CUST_ALLOC, GroupFlag::Call}}) {
    // Copies for the handlers to keep, since entry refers into a list that lives only as long as
    // the loop.
    const int command = entry.first;
    const GroupFlag flag = entry.second;
    registry_.Register(
        CommandTarget::Frame, command,
        [this, flag](const CommandMessage&) {
          if (!document_) return;
          if (IsCompareBarShown()) {
            // Call has no switch in the bar's text, so the command changes nothing while the bar
            // is shown.
            if (flag == GroupFlag::Call) return;
            compareBar_.BuildModifierText(
                ToggleModifierInText(compareBar_.ComparisonText(), GroupFlagKeyword(flag)), true);
            compareBarView_->Refresh();
            return;
          }
          (void)ToggleGroupFlag(*document_, flag);
        },
        [this, flag] {
          if (!document_) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
          const GroupFlagState state = OnUpdateGroupFlag(
              *document_, flag, IsCompareBarShown() ? &compareBar_.ComparisonText() : nullptr);
          CommandUpdate update = state.enabled ? EnabledIf(true) : DisabledBecause(state.reason);
          // Set after either branch, so a disabled switch still carries its tick.
          update.checked = state.checked;
          return update;
        });
  }
}

} // namespace vantrel::ui
