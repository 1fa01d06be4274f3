// Which forecast periods carry an override the graph marks with a red circle.
#pragma once

#include <optional>
#include <vector>

#include "app/core/overrides/override_record.h"

namespace vantrel {

class CScriptDoc;

// The override rows the active main item keeps in place, with its per-period overrides
// as row 1 records.
std::vector<OverrideRecord> ActiveItemOverrideRows(CScriptDoc& doc);

// The value of the live override of the period in the current row: row 5 alone when the
// project keeps overrides in the fixed row layout, else the highest override row that holds
// one. Deleted rows (delete or soft delete pending) and bookkeeping kinds do not count;
// nullopt when none, or when its value is missing.
std::optional<double> FindLiveOverride(const std::vector<OverrideRecord>& rows, int period,
                                       bool fixedRowLayout);

} // namespace vantrel
