// The forecast report printed for many items, one print job each: every item the project
// prints (Print, 57607, on the forecast report) or the hot list's items (2239). The user
// confirms a print of more than one item; each item is made active in turn, so the report
// window shows it while its job prints, and the item that was active comes back at the end.
#pragma once

#include <functional>
#include <vector>

#include "app/commands/registry/command_registry.h"

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int ID_PRINT_HOT_LIST = 2239;

// The items in the hierarchy's order: the groups and end items in use and every item of the
// kinds that are never forecast.
std::vector<int> CollectItemsToPrint(const CScriptDoc& doc);

// Prints one job per item through `printActive` (the active item's report; false stops the
// run: the user cancelled or the job failed). More than one item is confirmed first, Cancel
// being the default. False when the user declined or a job stopped the run.
bool PrintItems(CScriptDoc& doc, const std::vector<int>& items, const std::function<bool()>& printActive);

// 2239: enabled with items in the hot list while the forecast report is the active window.
CommandUpdate PrintHotListRule(const CScriptDoc& doc, int activeKind);

} // namespace vantrel::ui
