// Which item columns a numeric output or item report has, as a list of flags in column
// order, and the per-column settings of a report window carried over when the list changes:
// a filter, sort or colour set on a column stays with that column when columns before it are
// switched on or off.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/document/document/view_state/view_options.h"

namespace vantrel {

class CScriptDoc;

// Appends one flag per column of a numeric output or item report section, in the writer's
// order, on when the section shows it.
void AppendColumnFlags(const ReportOptions& section, const OutputColumnOptions& columns,
                       std::vector<int>& flags);

// One flag per possible item column of the kind, in the writer's column order; 1 is a column
// the report writes, 0 one it leaves out, and a kind without item columns has none.
// - 8 numeric output, 9 item report: one per hierarchy level (on with the attributes
//   column), one per project attribute (on when among `attributes`), then the section's own
//   columns (AppendColumnFlags).
// - 4 override report: one per level, the description, the attributes, then 4 Pareto
//   columns, 4 of the column layout (not with the row layout), 6 fixed, 2 more of the
//   column layout and 3 fixed.
// - 5 outlier report: one per level, the attributes, then 4 Pareto columns, 4 fixed, 4
//   statistics and 1 fixed.
std::vector<int> BuildReportColumnFlags(const CScriptDoc& doc, int kind, const _inivalex& options,
                                        const std::set<std::string>& attributes);

// The column settings keyed by table column (the first item column is 1) re-keyed from the
// columns of `before` to those of `after`: an entry of a column that stays moves with it, one
// of a column that goes is dropped, and the columns after the item columns (periods and
// series) move by the change in the number of item columns; a column before the first item
// column keeps its key.
std::map<int, ViewColumnSettings> RemapColumnState(const std::map<int, ViewColumnSettings>& saved,
                                                   const std::vector<int>& before,
                                                   const std::vector<int>& after);

// The item column flags of the kind's report as the document shows it now.
std::vector<int> GetViewColumnFlags(const CScriptDoc& doc, int kind);
// After a settings change of the kind's report: when its item columns differ from `before`,
// the column settings of its view follow their columns and the document is modified. True
// when the columns changed.
bool FollowColumnChange(CScriptDoc& doc, int kind, const std::vector<int>& before);

} // namespace vantrel
