#include "app/ui/grid/report_item_commands.h"

#include <array>
#include <set>
#include <utility>

#include "app/core/items/item.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/database_session/database_connection_area.h"
#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/editing/event_codes.h"
#include "app/document/editing/report_item_status.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/ui/grid/grid_context_menu.h"
#include "app/ui/grid/report_term_commands.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kAllViews = -1;
constexpr int kOverrideReportKind = 4;
constexpr int kHintItemStatusColumns = 27;
constexpr int kIdsEventCodesTitle = 33466;

// The outlier commands and the main window's outlier modes they send, with the mode each
// checks (-1: the item follows the project's setting).
constexpr std::array<std::array<int, 3>, 4> kOutlierCommands = {{
    {kCmdOutliersDefault, 2314, -1},
    {kCmdOutliersOff, 2316, 0},
    {kCmdOutliersDetect, 2315, 1},
    {kCmdOutliersCorrect, 2313, 2},
}};

std::string Text(int id) { return platform::GetResourceString(id); }

const std::array<int, 3>* OutlierCommand(int command) {
  for (const auto& entry : kOutlierCommands)
    if (entry[0] == command) return &entry;
  return nullptr;
}

const CItem* MainItem(const CScriptDoc& doc, int index) {
  return index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
}

// The item of the first selected range's top row, by the row map alone.
int TopRowItem(const CVTGridView& view) {
  const GridModel& grid = view.Grid();
  std::optional<int> top;
  if (!grid.Selection().empty()) {
    top = grid.Selection().front().top;
  } else if (grid.CurrentCell()) {
    top = grid.CurrentCell()->first;
  }
  if (!top) return -1;
  const auto found = view.SlotRecord().rowItems.find(*top);
  return found == view.SlotRecord().rowItems.end() ? -1 : found->second;
}

CommandUpdate UpdateOutliers(const CVTGridView& view, const std::array<int, 3>& command) {
  const CItem* item = MainItem(view.Document(), view.GetSelectedItemIndex());
  if (item == nullptr) return DisabledBecause(Text(platform::kIdsGridNoRowItem));
  if (!item->IsDefinedEndItem()) return DisabledBecause(Text(platform::kIdsGridRowItemNoEndItem));
  CommandUpdate update = EnabledIf(true);
  const optionsex& own = item->line.options;
  update.checked = command[2] < 0 ? own.bOutlier == 0 : own.bOutlier != 0 && own.Outliers.Logic == command[2];
  return update;
}

// The row's item becomes the active one, then the main window sets its outlier mode.
bool RunOutliers(CVTGridView& view, const std::array<int, 3>& command) {
  CScriptDoc& doc = view.Document();
  const int index = view.GetSelectedItemIndex();
  if (index != doc.GetActiveIndex()) doc.Dispatcher().Post({kMsgSelectItem, 1, index});
  doc.Dispatcher().Post({command[1], 0, 0});
  return true;
}

// The item of the current cell's row by the row map; -1 when the row has none.
int CurrentRowItem(const CVTGridView& view) {
  const auto current = view.Grid().CurrentCell();
  if (!current) return -1;
  const auto found = view.SlotRecord().rowItems.find(current->first);
  return found == view.SlotRecord().rowItems.end() ? -1 : found->second;
}

// The text of the current cell when it is a status cell below the captions.
std::optional<std::string> CurrentStatusText(const CVTGridView& view) {
  if (!IsStatusCell(view)) return std::nullopt;
  const auto [row, column] = *view.Grid().CurrentCell();
  return view.Grid().ValueText(row, column);
}

CommandUpdate UpdateApplyStatus(const CVTGridView& view, int command) {
  if (!CanSetStatusFromReport(view.Document()))
    return DisabledBecause(Text(platform::kIdsGridStatusNeedsKeyOrder));
  if (!CurrentStatusText(view)) return DisabledBecause(Text(platform::kIdsGridNoStatusCell));
  // The chosen items take the status of the current row's item: a row without one has none.
  if (command == kCmdApplyStatusToSelection && MainItem(view.Document(), CurrentRowItem(view)) == nullptr)
    return DisabledBecause(Text(platform::kIdsGridNoRowItem));
  return EnabledIf(true);
}

// The status of the current cell for every listed item of grid rows 2 to the row count.
bool ApplyStatusToDisplay(CVTGridView& view) {
  const std::optional<std::string> name = CurrentStatusText(view);
  if (!name) return false;
  std::vector<int> items;
  const int rows = view.Grid().RowCount();
  for (const auto& [row, item] : view.SlotRecord().rowItems)
    if (row >= 2 && row <= rows) items.push_back(item);
  if (SetListedItemsStatus(view.Document(), items, *name) == 0) return false;
  view.Document().Services().views->UpdateView(kAllViews, 0);
  return true;
}

bool IsEventCodeCommand(int command) {
  return command == kCmdSelectEventCode || command == kCmdNoEventCodes ||
         (command >= kCmdFirstEventCode && command <= kCmdLastEventCode);
}

// The item (document-wide index) and the absolute period of the clicked row, when the row
// maps to both.
std::optional<std::pair<int, int>> ClickedItemPeriod(const CVTGridView& view) {
  const CViewSlot& slot = view.SlotRecord();
  const auto item = slot.rowItems.find(view.ClickRow());
  const auto period = slot.rowPeriods.find(view.ClickRow());
  if (item == slot.rowItems.end() || period == slot.rowPeriods.end()) return std::nullopt;
  return std::make_pair(item->second, period->second);
}

// A main item carries the schedule its event modifier names; a helper series is its own.
bool HasEventSchedule(const CScriptDoc& doc, int index) {
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  return index >= doc.GetMainItemCount() || item->GetEventScheduleItem() != nullptr;
}

CommandUpdate UpdateEventCode(const CVTGridView& view, int command) {
  const CScriptDoc& doc = view.Document();
  if (command == kCmdNoEventCodes) return DisabledBecause(Text(platform::kIdsGridNoEventSchedule));
  if (!CanModifyProject(doc)) return DisabledBecause(Text(platform::kIdsGridProjectLocked));
  const auto clicked = ClickedItemPeriod(view);
  if (!clicked) return DisabledBecause(Text(platform::kIdsGridNoRowPeriod));
  if (!HasEventSchedule(doc, clicked->first)) return DisabledBecause(Text(platform::kIdsGridNoEventSchedule));
  if (command == kCmdSelectEventCode) return EnabledIf(true);
  if (!doc.SideTables().EventCodeOf(command))
    return DisabledBecause(Text(platform::kIdsGridNoEventCodeEntry));
  return EnabledIf(true);
}

// The code the planner picks among the project's codes, the item's code at the period
// preselected; a changed choice goes to the schedule and the windows show it.
bool ChooseEventCode(CVTGridView& view, int item, int period) {
  CScriptDoc& doc = view.Document();
  const std::optional<std::set<int>> chosen = view.Window().ChooseValues(
      Text(kIdsEventCodesTitle), ListEventCodeChoices(doc), CurrentEventSelection(doc, item, period));
  if (!chosen) return false;
  if (OnSelectEventValues(doc, item, period, *chosen) > 0) doc.Services().views->UpdateView(kAllViews, 0);
  return true;
}

// The entry's code at the row's period in the item's schedule; the windows show the changed
// schedule (setting the code the period holds already changes nothing).
bool RunEventCode(CVTGridView& view, int command) {
  CScriptDoc& doc = view.Document();
  const auto clicked = ClickedItemPeriod(view);
  if (!clicked) return false;
  if (command == kCmdSelectEventCode) return ChooseEventCode(view, clicked->first, clicked->second);
  if (SetEventValue(doc, clicked->first, clicked->second, doc.SideTables().EventCodeOf(command).value()) > 0)
    doc.Services().views->UpdateView(kAllViews, 0);
  return true;
}

} // namespace

const std::vector<int>& ReportItemCommandIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> all = {kCmdOutliersCorrect,      kCmdOutliersDefault,        kCmdOutliersDetect,
                            kCmdOutliersOff,          kCmdAddRowItemComment,      kCmdRefreshOverrideReport,
                            kCmdApplyStatusToDisplay, kCmdApplyStatusToSelection, kCmdSelectEventCode,
                            kCmdNoEventCodes,         kCmdAddModelTerm,           kCmdRemoveModelTerm,
                            kCmdEditModelTerm};
    for (int command = kCmdFirstEventCode; command <= kCmdLastEventCode; ++command) all.push_back(command);
    return all;
  }();
  return ids;
}

CommandUpdate UpdateReportItemCommand(const CVTGridView& view, int command) {
  if (const auto* outliers = OutlierCommand(command)) return UpdateOutliers(view, *outliers);
  if (IsEventCodeCommand(command)) return UpdateEventCode(view, command);
  if (IsReportTermCommand(command)) return UpdateReportTermCommand(view, command);
  const CScriptDoc& doc = view.Document();
  switch (command) {
    case kCmdAddRowItemComment: {
      const CItem* item = MainItem(doc, TopRowItem(view));
      return item != nullptr ? EnabledIf(true) : DisabledBecause(Text(platform::kIdsGridNoRowItem));
    }
    case kCmdRefreshOverrideReport:
      if (view.ViewKind() != kOverrideReportKind)
        return DisabledBecause(Text(platform::kIdsGridOnlyOverrideReport));
      return doc.Database().Connection().IsConnected() ? EnabledIf(true)
                                                       : DisabledBecause(Text(platform::kIdsGridNoDatabase));
    case kCmdApplyStatusToDisplay:
    case kCmdApplyStatusToSelection:
      return UpdateApplyStatus(view, command);
    default:
      return DisabledBecause(Text(platform::kIdsGridNoReportWindow));
  }
}

bool RunReportItemCommand(CVTGridView& view, int command) {
  if (!UpdateReportItemCommand(view, command).enabled) return false;
  if (const auto* outliers = OutlierCommand(command)) return RunOutliers(view, *outliers);
  if (IsEventCodeCommand(command)) return RunEventCode(view, command);
  if (IsReportTermCommand(command)) return RunReportTermCommand(view, command);
  switch (command) {
    case kCmdAddRowItemComment:
      // The comment window tells what went wrong; the comment views follow the document.
      return AddItemComment(view.Document(), TopRowItem(view), std::string());
    case kCmdRefreshOverrideReport:
      view.RefillReport();
      return true;
    case kCmdApplyStatusToDisplay:
      return ApplyStatusToDisplay(view);
    case kCmdApplyStatusToSelection:
      // The selection window applies the status itself, as often as the planner asks.
      view.Window().ChooseItemsForStatus(CurrentRowItem(view));
      return true;
    default:
      return false;
  }
}

bool OnStatusChosen(CVTGridView& view, int row, int column, const std::string& name) {
  GridModel& grid = view.Grid();
  grid.ClearSelection();
  grid.SetCurrentCell(std::make_pair(row, column));
  CScriptDoc& doc = view.Document();
  const int index = view.GetSelectedItemIndex();
  if (!SetItemStatusByName(doc, index, name)) return false;
  // The cell shows the status at once in the status's colour (its text's, as the report
  // writes it); the other windows follow.
  for (const StatusType& type : doc.ProjectSettings().StatusTypes.types) {
    if (type.name != name) continue;
    GridModel::LockReleased unlocked(grid);
    (void)grid.SetValue(row, column, name);
    CellStyle colour;
    colour.textColour = type.backgroundColour;
    (void)grid.ApplyStyle({row, column, row, column}, colour);
    break;
  }
  doc.Services().views->UpdateView(kAllViews, kHintItemStatusColumns);
  return true;
}

} // namespace vantrel::ui
