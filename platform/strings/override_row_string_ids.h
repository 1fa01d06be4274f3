// String ids of the override view's row commands: the name prompts and checks, the
// confirmation of a row's deletion, the new calculated row's dialog and the delete-overrides
// dialog's count.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsEnterUniqueName = 32876;
inline constexpr int kIdsRowNamePrompt = 33168;
inline constexpr int kIdsCalcRowNamePrompt = 33181;
inline constexpr int kIdsCalcRowDefaultName = 33367; // "%d": one more than the calculated rows
inline constexpr int kIdsDeleteRowOverrides = 34125; // "%d": the overrides the deletion removes
inline constexpr int kIdsCalcRowScope = 34584;
inline constexpr int kIdsCalcRowGlobal = 34585;
inline constexpr int kIdsCalcRowItemSpecific = 34586;
inline constexpr int kIdsOverridesAffected = 36954; // "%d"
// The row name checks beyond uniqueness.
inline constexpr int kIdsRowNameBadCharacters = 40600;
inline constexpr int kIdsRowNameTooLong = 40601; // "%d": the longest name allowed
// Why a row command of the override view cannot run.
inline constexpr int kIdsReasonCommitEditsFirst = 40602;
inline constexpr int kIdsReasonNoRowHere = 40603;
inline constexpr int kIdsReasonTenOverrideRows = 40604;
inline constexpr int kIdsReasonLastOverrideRow = 40605;
inline constexpr int kIdsReasonOverridesBlocked = 40606;
inline constexpr int kIdsReasonNotAGroup = 40607;
inline constexpr int kIdsReasonHistoryGridFocused = 40608;
inline constexpr int kIdsReasonOverrideWindowClosed = 40609;
inline constexpr int kIdsReasonNothingToDisaggregate = 40610;
inline constexpr int kIdsReasonNoOverridesToDelete = 40611;
// Why a catalogue row cannot become the item's baseline (Set as Baseline).
inline constexpr int kIdsReasonBaselineRowOnly = 41200;
inline constexpr int kIdsReasonNoBaselineAssignment = 41201;
inline constexpr int kIdsReasonBaselineEndItem = 41202;
inline constexpr int kIdsReasonNotABaselineRow = 41203;
inline constexpr int kIdsReasonComparisonShown = 41204;

} // namespace vantrel::platform
