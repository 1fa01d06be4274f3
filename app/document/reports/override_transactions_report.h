// Two listings of the per-period override mode: the override transactions (kind 30), the
// stored override records of the periods after the forecast origin, newest first, with the
// previous value and the action; and the inherited override report (kind 31), per end item
// the inherited overrides it holds per period.
#pragma once

#include <map>
#include <set>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// The slot of kind 30 decides the items: its scope 0 (and 19) lists the active item's records
// and those of its ancestors, 19 only at `selectedPeriods`; any other scope every record.
// Without records row 2 says there is nothing to show.
int WriteOverrideTransactionsReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table,
                                    bool exportFlag, std::map<int, int>* rowMap,
                                    const std::set<int>& selectedPeriods = {});

// The active end items of the scope (10: the slot's own) with inherited overrides, one row per
// item and period in period order.
int WriteOverrideRecordReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table,
                              std::map<int, int>* rowMap);

} // namespace vantrel
