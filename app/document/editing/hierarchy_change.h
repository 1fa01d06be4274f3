// The hierarchy shown in another level order: the commands that reorder it (2192) and give
// back the input's order (2190), the operation that rebuilds the project for the new order,
// and the locking of the statistical forecasts that a reorder and a units change share.
//
// A change is all or nothing: when the roadmap of the project database cannot follow it or
// the tree cannot be rebuilt, the previous order, units, locks and tree come back and the
// planner is told why.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantrel {

class CScriptDoc;

// What a change of level order or units did.
enum class StructureChange {
  Changed,
  Unchanged,    // nothing to do, or the planner cancelled the warning
  WindowClosed, // the product-mapping window had to close first; the command is given again
  Failed,       // refused or failed; the message list says why and nothing changed
};

// The seconds each step of a change took, in order (for the benchmark and diagnostics).
using StepTimes = std::vector<std::pair<std::string, double>>;

// 2192: the level-order dialog, then the change (confirmation asked). False when it was
// refused or failed (said why), true when changed or nothing was to change. `times`, when
// given, receives the seconds of each step, the pending data's save first.
bool OnHierLevelReorder(CScriptDoc& doc, StepTimes* times = nullptr);
// 2190: back to the input's order (confirmation asked); false when refused or failed.
bool OnHierRestore(CScriptDoc& doc, StepTimes* times = nullptr);
// Sets the order given as text ("2-1-3") and changes the hierarchy; true when it changed.
// A text that is no order of the project's levels changes nothing and says why.
bool SetHierarchyOrder(CScriptDoc& doc, const std::string& text);

// Rebuilds the project for the order in the project settings; the order before it is
// the hierarchy editing state's previous level order. `times`, when given, receives the seconds of each step.
StructureChange ChangeHierarchy(CScriptDoc& doc, bool noConfirmation, StepTimes* times = nullptr);
// Copies the adjusted forecasts into the inherited overrides, removes the overrides, and
// rebuilds the groups' series from their children; the forecasts are then locked. False (with
// a message) when the database refused to delete the in-place override rows: the items then
// keep their overrides.
[[nodiscard]] bool LockStatisticalForecasts(CScriptDoc& doc);

// The project's roadmap follows a change of hierarchy or units: back to the matching
// earlier step when there is one (and no overrides were made in another state since), else
// a new step of the type under an export with the text. False when the database was asked
// and failed.
[[nodiscard]] bool FollowRoadmap(CScriptDoc& doc, int stepType, const std::string& stepText);

// Before the project leaves its default state its pending data go to the database, so that
// the default state's rows are there to come back to; inherited overrides held then are noted.
void SaveBeforeLeavingDefaultState(CScriptDoc& doc);

// The warning that a change locks the statistical forecasts; true to go on. Not asked
// without a user, when told not to, or when nothing would be lost (no overrides and the
// forecasts locked already).
struct LockWarning {
  int stringId83 = 0; // the text in the per-period override mode
  int stringId = 0;   // the text that also says the overrides move
  std::string what;   // "Altering the hierarchy", the English start of the fallback text
};
bool ConfirmLock(CScriptDoc& doc, bool noConfirmation, const LockWarning& warning);

// What follows a rebuilt hierarchy or new units: the inherited overrides back from the
// baseline when the project is in its default state again with no overrides made
// elsewhere, the stored overrides of the state given back to the items and applied, the
// labels, rankings and caches refreshed, and the forecasts unlocked in the default state.
void FinishStructureChange(CScriptDoc& doc);

} // namespace vantrel
