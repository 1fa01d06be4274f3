// The report window's commands that act on the item of a row: the outlier handling of the
// selected row's item, the event code of the clicked row's item at the row's period, a
// comment for it, the status of a status cell given to the listed
// items, the override report's refresh, and the status chosen in a status cell. Each rule
// says whether the command does what its label says for the selected row, and why not.
#pragma once

#include <string>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/document/editing/event_schedules.h"

namespace vantrel::ui {

class CVTGridView;

inline constexpr int kCmdOutliersCorrect = 2693;
inline constexpr int kCmdOutliersDefault = 2694;
inline constexpr int kCmdOutliersDetect = 2695;
inline constexpr int kCmdOutliersOff = 2696;
inline constexpr int kCmdAddRowItemComment = 3630;
inline constexpr int kCmdRefreshOverrideReport = 2336;
inline constexpr int kCmdApplyStatusToDisplay = 3628;
inline constexpr int kCmdApplyStatusToSelection = 3629;
// The forecast report rows' model-term entries.
inline constexpr int kCmdAddModelTerm = 2837;
inline constexpr int kCmdRemoveModelTerm = 2838;
inline constexpr int kCmdEditModelTerm = 2851;
// The event-code submenu of a row that names an item and a period: the choice of codes, one
// entry per code (2108..2117), and the single entry that stands for the submenu when the row
// offers no codes (never enabled).
inline constexpr int kCmdSelectEventCode = ID_SELECT_EVENT_VALUES;
inline constexpr int kCmdFirstEventCode = kFirstEventCodeCommand;
inline constexpr int kCmdLastEventCode = kFirstEventCodeCommand + kEventCodeCommandCount - 1;
inline constexpr int kCmdNoEventCodes = 2856;

const std::vector<int>& ReportItemCommandIds();

// How the command shows for the view's selection.
CommandUpdate UpdateReportItemCommand(const CVTGridView& view, int command);
// Runs it; false when the rule says no or the command is not one of these.
bool RunReportItemCommand(CVTGridView& view, int command);

// The status of the name chosen in the status cell: the row's item takes it, and the cell
// shows it in its colour (the text's). False, and nothing changed, when the name is no status of the
// list, the row shows no main item or statuses cannot be set from a report.
bool OnStatusChosen(CVTGridView& view, int row, int column, const std::string& name);

} // namespace vantrel::ui
