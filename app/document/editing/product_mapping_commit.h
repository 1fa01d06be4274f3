// The product-mapping window's rules on the document: the periods a source's history spans,
// the range a selection widens the window's range to, the mapping record the window builds,
// the proposed forecast history it draws, and the commit, which leaves the items as they
// were when the project database refuses the mapping.
#pragma once

#include <vector>

#include "app/core/items/period_map.h"
#include "app/core/items/product_mapping.h"

namespace vantrel {

class CItem;
class CScriptDoc;

inline constexpr int kMinAllocationPercent = 0;
inline constexpr int kMaxAllocationPercent = 1000;

struct MappingSpan {
  int first = 0;
  int last = 0;
  bool operator==(const MappingSpan&) const = default;
};

// What the window has chosen: the sources (item indexes, ascending), the share of their
// history, whether the result adds to the target's forecast history, and the periods.
struct MappingChoice {
  std::vector<int> sources;
  int allocationPercent = 100;
  bool increment = false;
  bool fullHistory = true;
  MappingSpan range; // the window's own range, used while "Full history" is off
  bool topDown = false;
  bool setToZero = false;
};

// The source's first and last history period, its mapped history included.
MappingSpan SourceHistorySpan(const CItem& source);

// The window's range after the selection changed with "Full history" on: with no source the
// project's last period alone; else widened to every source's span, the end never past the
// project's last period.
MappingSpan WidenRangeToSources(const CScriptDoc& doc, MappingSpan range, const std::vector<int>& sources);

// The record the commit takes: one source per chosen item with its share and its periods
// (its whole history with "Full history", else the window's range), both raised to the
// project's first period.
ProductMapping BuildProductMapping(const CScriptDoc& doc, int target, const MappingChoice& choice);

// The forecast history the mapping would give the target: its history, with "Increment" its
// mapped history, plus each source's share over the shown periods. Empty without sources.
PeriodMap ProposedForecastHistory(const CScriptDoc& doc, int target, const MappingChoice& choice);

// Applies the mapping (ApplyProductMapping). When the project database refuses it, the target
// and the sources get back their mapped history, modifiers and TOPDOWN, the group sums are
// made again, and false is returned.
[[nodiscard]] bool CommitProductMapping(CScriptDoc& doc, const ProductMapping& mapping, bool refresh);

} // namespace vantrel
