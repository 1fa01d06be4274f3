// The report window's own commands, as the grid's menu and the frame route them to the view
// of the window: the item scope, the inactive-items switch, the refresh of the kind's
// windows, hiding repeated cells, select all, going to the selected row's item and the
// listed items for the hot list. Each command's rule says whether it does what its label
// says in this view, and why not.
#pragma once

#include <optional>
#include <vector>

#include "app/commands/registry/command_registry.h"

namespace vantrel::ui {

class CVTGridView;

inline constexpr int kCmdGridSelectAll = 57642;
inline constexpr int kCmdScopeItemReportItems = 3357;
inline constexpr int kCmdToggleInactiveItems = 3074;
inline constexpr int kCmdRefreshReport = 2349;
inline constexpr int kCmdHideRepeats = 2188;
inline constexpr int kCmdGotoItem = 2293;
inline constexpr int kCmdAddListedToHotList = 2092;
inline constexpr int kCmdToggleFilterRow = 2525;
inline constexpr int kCmdClearFilters = 2120;
inline constexpr int kCmdShowAllColumns = 3149;
inline constexpr int kCmdNumberPrecision0 = 2378;  // to 2383: 0 to 5 decimals
inline constexpr int kCmdPercentPrecision0 = 2328; // to 2333
// The filter button of a heading cell: the column filter dialog of the clicked column.
inline constexpr int kCmdColumnFilterDialog = 41100;

// The item scope code a scope command sets; nullopt for other commands.
std::optional<int> ScopeOfCommand(int command);

// Every command of this unit, the hot-list command among them (the frame runs that one, as
// the hot list is the frame's).
const std::vector<int>& GridViewCommandIds();

// How the command shows in the view.
CommandUpdate UpdateGridViewCommand(const CVTGridView& view, int command);

// Runs the command in the view; false for a command this unit does not run (the hot-list
// command, whose items `ListedRowItems` gives).
bool RunGridViewCommand(CVTGridView& view, int command);

// The update hint that rebuilds the windows of the kind (the refresh command); 0 for none.
int RefreshHintOfKind(int kind, bool outliersTabular);

} // namespace vantrel::ui
