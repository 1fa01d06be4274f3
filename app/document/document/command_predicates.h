// Whether a project or an item may be changed: the rules of child projects, locked
// forecasts and the hierarchy level limit of collaboration projects. No predicate has a
// side effect.
#pragma once

namespace vantrel {

class CScriptDoc;

bool CanModifyProject(const CScriptDoc& doc);

bool CanModifyItem(const CScriptDoc& doc, int index);

// The project shows its models' statistics (the report's model sections among them): in a
// collaboration project when it is not a child project and its forecasts are not locked; in
// any other project when its forecasts are not locked or "DisplayStatsAlways" is set.
bool CanShowStatistics(const CScriptDoc& doc);

bool CanUseOverrideBaseline(const CScriptDoc& doc);
// Items may be given a row as their baseline: not a child project, unlocked forecasts, a
// forecast made, the default hierarchy order and units, and no row types waiting for export.
bool CanAssignBaseline(const CScriptDoc& doc);

bool IsDefaultHierarchyAndUnits(const CScriptDoc& doc);

bool CanUseActiveItemAttributes(const CScriptDoc& doc);

bool CanUseTimeFence(const CScriptDoc& doc);

bool HasValidActiveMainItem(const CScriptDoc& doc);

bool IsAtOrBelowLevelLimit(const CScriptDoc& doc, int index);

// The number of items on the parent chain, the item included (a top item has depth 1).
int GetItemDepth(const CScriptDoc& doc, int index);
// The item's level: its number of ancestors (a top item is at level 0); -1 for no item.
inline int GetItemLevel(const CScriptDoc& doc, int index) { return GetItemDepth(doc, index) - 1; }

} // namespace vantrel
