// The override report in its repository layout (kind 4 with layout 1, 2 or 3): the committed
// override rows of the chosen roadmap steps, per step an optional header row, then one row
// per entry of each item of the step with the baseline, the formula, the value, the item's
// actual history and the deviation from it.
//
// Layout 1 takes the project's steps of the current forecast origin, layout 2 those of the
// current origin and the one before, layout 3 the steps that pass the enabled origin, project
// and compatibility filters. Steps of other projects are listed only by layout 3 with its
// project filter off.
#pragma once

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// The scope (10: the slot's own) limits the items unless it is 2 (all items).
int WriteOverrideRepositoryReport(CScriptDoc& doc, int scope, app::CSheetTable& table, bool exportFlag);

} // namespace vantrel
