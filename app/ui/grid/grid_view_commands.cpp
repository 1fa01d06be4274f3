/*
 * Decides for each command of a grid window whether it is enabled and checked, and carries it out.
 * UpdateGridViewCommand works out the state from the view and its slot record without changing
 * them, and RunGridViewCommand asks it first, so both follow the same conditions. Both test the
 * item scopes first, then the two precision ranges, then the single commands, and hand the rest to
 * the report item commands. Where a command changes the slot record, the change is made before the
 * refill or UpdateView call that shows it.
 */
#include "app/ui/grid/grid_view_commands.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/core/settings/inival.h"
#include "app/document/document/document_services.h"
#include "app/document/document/seams/frame_windows.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/grid/report_item_commands.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Pairs a command id with the scope value compared with the slot's contentVariant. ScopeOfCommand
// and GridViewCommandIds both read this table, so a new scope needs only a row here and a higher
// count. A count higher than the rows would leave {0, 0} entries, and command 0 would then select
// scope 0.
constexpr std::array<std::pair<int, int>, 10> kScopeCommands = {{
    {2348, 2},  // all items
    {2352, 1},  // hot list
    {2355, 15}, // preferred hierarchy level
    {2350, 17}, // selected level
    {3355, 19}, // selection of the override view
    {2722, 0},  // selected item
    {3086, 13}, // descendants of the selected item
    {3087, 14}, // children of the selected item
    {3356, 16}, // branch overrides
    {kCmdScopeItemReportItems, 18},
}};

constexpr int kAllViews = -1;
constexpr int kOrientationHorizontal = 1;
constexpr int kMaxWindowPrecision = 5;
constexpr int kHintGeneralUpdate = 0;
constexpr int kHintDisplayFormats = 12;

// Each precision group is six consecutive ids, the first for 0 decimals and the last for 5, so the
// offset from the first id is the precision itself.
bool IsPrecision(int command, int first) {
  return command >= first && command <= first + kMaxWindowPrecision;
}

bool AnyColumnHidden(const CViewSlot& slot) {
  return std::any_of(slot.columns.begin(), slot.columns.end(),
                     [](const auto& entry) { return entry.second.hidden; });
}

CommandUpdate Checked(bool checked) {
  CommandUpdate update = EnabledIf(true);
  update.checked = checked;
  return update;
}

std::string Text(int id) { return platform::GetResourceString(id); }

bool HidesRepeats(int kind) {
  return kind == 4 || kind == 5 || kind == 7 || (kind >= 17 && kind <= 20) || kind == 22;
}

// The refresh rule: a window that lists items in filterable rows refreshes only what its
// column filters changed.
CommandUpdate UpdateRefresh(const CVTGridView& view) {
  const bool filterable = view.ViewKind() == kViewKindNumericOutput
                              ? view.ProjectOptions().Orientation == kOrientationHorizontal
                              : view.IsTableReport();
  if (!filterable || !view.SlotRecord().columns.empty()) return EnabledIf(true);
  return DisabledBecause(Text(platform::kIdsGridNoColumnFilters));
}

void ToggleInactiveItems(CVTGridView& view) {
  CViewSlot& slot = view.SlotRecord();
  // Any nonzero value counts as on and turns to 0. The new value is copied to the project options
  // below before the refill, so that the kinds reading the option see it too.
  slot.showUnforecastedItems = slot.showUnforecastedItems != 0 ? 0 : 1;
  // The numeric output and the item report read the option, the other kinds the record.
  if (view.ViewKind() == kViewKindNumericOutput)
    view.ProjectOptions().OutputUnforecastedItems = slot.showUnforecastedItems;
  if (view.ViewKind() == kViewKindItemReport)
    view.ProjectOptions().ItemReportUnforecastedItems = slot.showUnforecastedItems;
  view.RefillReport();
}

void Refresh(CVTGridView& view) {
  const int hint =
      RefreshHintOfKind(view.ViewKind(), view.ProjectOptions().ReportSettings.InclOutliersTabular != 0);
  // A kind with a hint goes through UpdateView for all views; a kind without one refills this view
  // alone. Kind 7 sends hint 14, for example, while kind 5 sends 6 only as long as tabular
  // outliers are off and otherwise refills.
  if (hint > 0) {
    view.Services().views->UpdateView(kAllViews, hint);
  } else {
    view.RefillReport();
  }
}

} // namespace

std::optional<int> ScopeOfCommand(int command) {
  for (const auto& [id, scope] : kScopeCommands)
    if (id == command) return scope;
  return std::nullopt;
}

const std::vector<int>& GridViewCommandIds() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The ids are listed by hand apart from the cases in UpdateGridViewCommand and
  // RunGridViewCommand; a new command has to be added in each place.
  static const std::vector<int> ids = [] {
    std::vector<int> all;
    for (const auto& [id, scope] : kScopeCommands) all.push_back(id);
    all.insert(all.end(), {kCmdGridSelectAll, kCmdToggleInactiveItems, kCmdRefreshReport, kCmdHideRepeats,
                           kCmdGotoItem, kCmdAddListedToHotList, kCmdToggleFilterRow, kCmdClearFilters,
                           kCmdShowAllColumns, kCmdColumnFilterDialog});
    // The two ends come from separate calls, so ReportItemCommandIds has to return the same
    // container each time.
    all.insert(all.end(), ReportItemCommandIds().begin(), ReportItemCommandIds().end());
    for (int i = 0; i <= kMaxWindowPrecision; ++i) {
      all.push_back(kCmdNumberPrecision0 + i);
      all.push_back(kCmdPercentPrecision0 + i);
    }
    return all;
  }();
  return ids;
}

// Here 0 means that the kind has no hint of its own, which Refresh takes as the order to refill;
// it is not passed on as kHintGeneralUpdate.
int RefreshHintOfKind(int kind, bool outliersTabular) {
  switch (kind) {
    case 5:
      return outliersTabular ? 0 : 6;
    case 7:
      return 14;
    case 8:
      return 8;
    case 9:
      return 10;
    case 17:
      return 15;
    case 18:
      return 16;
    case 19:
      return 17;
    case 20:
      return 18;
    case 22:
      return 20;
    default:
      return 0;
  }
}

CommandUpdate UpdateGridViewCommand(const CVTGridView& view, int command) {
  const CViewSlot& slot = view.SlotRecord();
  if (const std::optional<int> scope = ScopeOfCommand(command)) {
    // This scope alone depends on the window's kind. The check comes before the checked state is
    // set, so in an item report the entry is disabled even if the slot holds scope 18.
    if (command == kCmdScopeItemReportItems && view.ViewKind() == kViewKindItemReport)
      return DisabledBecause(Text(platform::kIdsGridOwnItemsScope));
    CommandUpdate update = EnabledIf(true);
    update.checked = slot.contentVariant == *scope;
    return update;
  }
  if (IsPrecision(command, kCmdNumberPrecision0))
    return Checked(command == kCmdNumberPrecision0 + slot.decimals);
  if (IsPrecision(command, kCmdPercentPrecision0))
    return Checked(command == kCmdPercentPrecision0 + slot.percentPrecision);
  switch (command) {
    case kCmdToggleFilterRow: {
      // Items must have been read for switching the filter row off as well as on, since the test
      // comes before the current state is looked at.
      if (!view.HasReadItems()) return DisabledBecause(Text(platform::kIdsGridNoDataRead));
      return Checked(slot.applyFilter != 0);
    }
    case kCmdClearFilters:
      return slot.applyFilter != 0 ? EnabledIf(true) : DisabledBecause(Text(platform::kIdsGridNoFilterRow));
    case kCmdShowAllColumns:
      return AnyColumnHidden(slot) ? EnabledIf(true)
                                   : DisabledBecause(Text(platform::kIdsGridNoHiddenColumn));
    case kCmdGridSelectAll:
      return EnabledIf(true);
    case kCmdToggleInactiveItems: {
      CommandUpdate update = EnabledIf(true);
      update.checked = slot.showUnforecastedItems != 0;
      return update;
    }
    case kCmdRefreshReport:
      return UpdateRefresh(view);
    case kCmdHideRepeats: {
      if (!HidesRepeats(view.ViewKind())) return DisabledBecause(Text(platform::kIdsGridNoRepeatedCells));
      CommandUpdate update = EnabledIf(true);
      update.checked = slot.hideRedundancies;
      return update;
    }
    case kCmdGotoItem:
      return view.CanGotoItem() ? EnabledIf(true) : DisabledBecause(Text(platform::kIdsGridNoOtherItem));
    case kCmdAddListedToHotList:
      return view.CanAddListedToHotList() ? EnabledIf(true)
                                          : DisabledBecause(Text(platform::kIdsGridHotListNeedsFilterRow));
    case kCmdColumnFilterDialog:
      // The filter buttons are those of the filter row's captions.
      return view.IsTableReport() && slot.applyFilter != 0
                 ? EnabledIf(true)
                 : DisabledBecause(Text(platform::kIdsGridNoFilterRow));
    default:
      return UpdateReportItemCommand(view, command);
  }
}

bool RunGridViewCommand(CVTGridView& view, int command) {
  // Repeats the state check at run time, so a command that arrives without its menu entry having
  // been updated still changes nothing when disabled. False tells the caller that nothing was run.
  if (!UpdateGridViewCommand(view, command).enabled) return false;
  if (const std::optional<int> scope = ScopeOfCommand(command)) {
    view.SetItemScope(*scope);
    return true;
  }
  CViewSlot& slot = view.SlotRecord();
  if (IsPrecision(command, kCmdNumberPrecision0) || IsPrecision(command, kCmdPercentPrecision0)) {
    // Only the windows of this kind show the new precision.
    if (IsPrecision(command, kCmdNumberPrecision0)) {
      slot.decimals = std::clamp(command - kCmdNumberPrecision0, 0, kMaxWindowPrecision);
    } else {
      slot.percentPrecision = std::clamp(command - kCmdPercentPrecision0, 0, kMaxWindowPrecision);
    }
    // The first argument is a view kind here, where other calls pass kAllViews, so the new
    // precision is announced to this kind only.
    view.Services().views->UpdateView(view.ViewKind(), kHintDisplayFormats);
    return true;
  }
  switch (command) {
    case kCmdToggleFilterRow:
      slot.applyFilter = slot.applyFilter != 0 ? 0 : 1;
      view.RefillReport();
      return true;
    case kCmdClearFilters:
      // Resets the entries but does not erase them. UpdateRefresh tests only whether the map is
      // empty, so this loop by itself does not disable the refresh command.
      for (auto& [column, settings] : slot.columns) {
        settings.Reset();
        settings.hidden = false;
      }
      view.Services().views->UpdateView(kAllViews, kHintGeneralUpdate);
      return true;
    case kCmdShowAllColumns:
      // Only the hidden flags change, and the columns' filter settings stay, unlike in the clear
      // command above.
      for (auto& [column, settings] : slot.columns) settings.hidden = false;
      Refresh(view);
      return true;
    case kCmdGridSelectAll:
      view.SelectAll();
      return true;
    case kCmdToggleInactiveItems:
      ToggleInactiveItems(view);
      return true;
    case kCmdRefreshReport:
      Refresh(view);
      return true;
    case kCmdHideRepeats:
      view.SlotRecord().hideRedundancies = !view.SlotRecord().hideRedundancies;
      view.RefillReport();
      return true;
    case kCmdGotoItem:
      // Hands on the view's own answer, so this can be false even though the command was enabled.
      return view.OnGotoItem();
    default:
      // Besides the report item commands, the hot list and column filter dialog commands come
      // here: their state is decided in UpdateGridViewCommand, but they have no case in this
      // switch.
      return RunReportItemCommand(view, command);
  }
}

} // namespace vantrel::ui
