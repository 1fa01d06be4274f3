// The units values are shown in: the units entries by name, the check that every end item
// can be shown in them, and the change that converts what is shown, locks the statistical
// forecasts and moves the roadmap of overrides to a state of its own (step type 3).
#pragma once

#include <string>

#include "app/document/editing/hierarchy_change.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_OPER_CHANGE_UNITS = 2975;

// The index of the units entry with the name: an existing entry's index (nothing added,
// even when asked for the base units), else a new entry: entry 0 as the base units when
// asked and the list is not empty, otherwise appended.
int AddUnitsType(CScriptDoc& doc, const std::string& name, bool asBase);
// The base units named after the project's default term.
int AddDefaultUnitsType(CScriptDoc& doc);
// Shows the values in the default units again (entry 0 when none bears the default name).
void SelectDefaultUnits(CScriptDoc& doc);
// Why the project cannot show its values in the units: the active end items without a
// usable factor (none, 0 or not a number), named; empty when every one has one.
std::string WhyUnitsUnavailable(const CScriptDoc& doc, int unitsIndex);
// By name (layouts, collaboration): false, saying why, when no entry has the name or an end
// item has no factor; otherwise whether the change was made.
bool SetUnitsByName(CScriptDoc& doc, const std::string& name);
// The units box (2975) choosing the entry: checked, confirmed, then changed.
void OnChangeUnits(CScriptDoc& doc, int unitsIndex);
StructureChange ChangeUnits(CScriptDoc& doc, int unitsIndex);

} // namespace vantrel
