// "Remove Modifiers": the active item's line is stripped to its name, with the follow-ups the
// modifiers that were there call for (the relatives a START or LAUNCH date moved, the
// remapped history of SET_FH_TO_ZERO, the navigator after a discontinuation, and the frozen
// horizon values when a time fence goes).
#pragma once

#include <map>
#include <string>

namespace vantrel {

class CItem;
class CScriptDoc;

inline constexpr int IDM_REMOVE_MODIFIERS = 2339;
inline constexpr int ID_REMOVE_MODIFIERS_CONTEXT = 3560;

// The item's adjusted forecast over its horizon from its first forecast period, in the
// project's units (0 outside the stored series, -9999 where a unit factor is missing); empty
// without a complete calendar.
std::map<int, double> HorizonValueMap(const CItem& item, int horizon);

// Empty when the active item's modifiers may be removed, else why not: a project that may
// change items, an active main item whose line carries more than its name and, in a
// collaboration project, none of DISCONT, DISCONTAFT, TIMEFENCE and SET_FH_TO_ZERO.
std::string WhyNoRemoveModifiers(const CScriptDoc& doc);

// Removes the modifiers; false when not enabled.
bool OnRemoveModifiers(CScriptDoc& doc);

} // namespace vantrel
