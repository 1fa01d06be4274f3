// Clearing the overrides of items over the forecast periods or a set of them, the removal
// that prepares a discontinuation (DISCONT, or DISCONTAFT after a period) and the navigator's
// diagnostic commands 3350 ("Clear Overrides This Item") and 3351 ("Clear All Overrides This
// Node"). Each counts what will go and asks once (a run without a user does not ask); the
// project database lets the overrides go first and the items lose only what it let go, so a
// refused delete leaves database and items as they were.
#pragma once

#include <optional>
#include <set>
#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_CLEAR_OVERRIDES_ITEM = 3350;
inline constexpr int ID_CLEAR_OVERRIDES_NODE = 3351;
inline constexpr int IDM_ITEM_DISCONTINUE = 2639;
inline constexpr int IDM_ITEM_DISCONTINUE_CMD = 3136;
inline constexpr int IDM_ITEM_DISCONTINUE_AFTER = 258;

// The periods a clear works on: the given ones, else the forecast periods.
std::set<int> PeriodsToClear(const CScriptDoc& doc, const std::optional<std::set<int>>& periods);

// The overrides a clear of the items at the periods takes: their stored in-process rows (in
// memory without a project database) and, with per-period override rows, the live rows.
// `holders` gets the items that hold any.
int CountOverridesToClear(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& periods,
                          std::vector<int>& holders);

// Deletes the items' in-process overrides at the periods (with their committed rows of the
// last step), then puts their adjusted forecasts back to the inherited overrides there and
// applies the overrides of all items again. The number of stored rows deleted; -1 when the
// database refused (a message says so and the items keep their overrides).
int ClearItemOverrides(CScriptDoc& doc, const std::vector<int>& items,
                       const std::optional<std::set<int>>& periods = std::nullopt);

// With per-period override rows: marks the items' rows at the periods deleted (a row with a
// formula only loses it), writes them and drops the deleted ones from memory; no question.
// Otherwise: counts the stored overrides, asks once and clears them. The number of overrides
// removed; 0 when there are none; -1 when cancelled or refused by the database (nothing
// changes then).
int RemoveItemOverrides(CScriptDoc& doc, const std::vector<int>& items,
                        const std::optional<std::set<int>>& periods = std::nullopt);

// Before the item (with its active descendants when it is a group) is discontinued: their
// overrides after the discontinuation (-1: DISCONT, every forecast period; else the forecast
// periods after that period) counted, asked once and removed, and the overrides spread
// through the tree again. The number removed; -1 when cancelled or refused.
int RemoveOverridesForDiscontinue(CScriptDoc& doc, int index, int discontinueAfter);

// 3350 and 3351: debug mode, a forecast made and the active item a main item.
bool OnUpdateClearOverrides(const CScriptDoc& doc);
// 3350: the active item's overrides over the forecast periods, after one question.
int OnClearOverridesItem(CScriptDoc& doc);
// 3351: RemoveItemOverrides on every descendant of the active item (not the item itself).
int OnClearOverridesNode(CScriptDoc& doc);

// 2639 and 3136: a forecast made, outside a collaboration project, the active item a main
// end item or group that carries none of DISCONT, DISCONTAFT, TIMEFENCE and SET_FH_TO_ZERO.
bool OnUpdateItemDiscontinue(const CScriptDoc& doc);
// Removes the overrides the discontinuation ends, then appends DISCONT to the active item's
// modifiers. False when cancelled, refused or not enabled (the item's modifiers unchanged).
bool OnItemDiscontinue(CScriptDoc& doc);

// 258: enabled as 2639; checked while the active item has a DISCONTAFT period.
struct DiscontinueAfterState {
  bool enabled = false;
  bool checked = false;
};
DiscontinueAfterState OnUpdateItemDiscontinueAfter(const CScriptDoc& doc);
// The planner chooses the item's last period (from the origin on); the overrides after it
// are removed, then DISCONTAFT at that period is added to the active item's modifiers. False
// when cancelled, refused, not enabled or without a window to choose in (a message says so).
bool OnItemDiscontinueAfter(CScriptDoc& doc);

} // namespace vantrel
