// Overrides reconciled across the hierarchy again after anything that changed them or the
// numbers they rest on: a group's override spread to its members, members' overrides summed
// into their groups, calculated rows recomputed, the changed items' labels redrawn.
#pragma once

#include <set>

namespace vantrel {

class CScriptDoc;

// Reconciles the overrides of the main items of `requested` over `periods` (empty: every
// overridable period) once forecasts exist. `noModify` is set by pipeline steps: the
// document is not marked modified and, with override records, only then is reconciled.
void ApplyOverrides(CScriptDoc& doc, const std::set<int>& requested, const std::set<int>& periods,
                    bool noModify);

// ApplyOverrides for every item and every period.
void ApplyOverridesToAllItems(CScriptDoc& doc, bool noModify);

} // namespace vantrel
