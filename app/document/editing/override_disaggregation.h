// A group's override rows handed down to its descendants at a level: each descendant's
// share of every overridden period and row in proportion to its forecast (or, with
// adjustment rows, to its forecast less its inherited overrides), written with the group's
// rows cleared in one transaction of the project database.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "app/core/overrides/override_record.h"

namespace vantrel {

class CScriptDoc;

// What the descendants receive: item -> its new rows. Records without a formula but with a
// comment are copied as they are; a descendant without the period in its forecast or with
// an override of its own there takes nothing (listed in `skipped`, item -> periods).
struct DisaggregatedOverrides {
  std::map<int, std::vector<OverrideRecord>> byItem;
  std::map<int, std::set<int>> skipped;
};
// The shares of the group's records (sorted by period and row) for the descendants (main
// item indexes). The period's total is the sum of the taking descendants' forecasts (series
// 4), so the shares add up to the group's override, or with adjustment rows the sum of the
// counting rows; a total of 0 gives every share 0.
DisaggregatedOverrides ShareGroupOverrides(CScriptDoc& doc, int group,
                                           const std::vector<OverrideRecord>& records,
                                           const std::vector<int>& descendants);
// Disaggregates the group's stored override rows to its descendants at the depth, writes
// them with the group's rows of its horizon cleared in one transaction and reapplies the
// overrides. False, nothing changed, when the group has no descendants there, its rows
// cannot be read or the database refused (the message says so).
[[nodiscard]] bool DisaggregateOverrides(CScriptDoc& doc, int group, int depth);
// Deletes every stored override of the group's descendants at the periods, in one
// transaction; the number deleted, -1 when the database refused.
int DeleteDescendantOverrides(CScriptDoc& doc, int group, const std::set<int>& periods);

} // namespace vantrel
