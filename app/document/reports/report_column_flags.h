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
#include "app/document/document/view_options.h"

namespace vantrel {

class CScriptDoc;

// One flag per possible item column of the kind (8 numeric output, 9 item report), in the
// writer's column order: one per hierarchy level (on with the attributes column), one per
// project attribute (on when among `attributes`), then the section's own columns. 1 is a
// column the report writes, 0 one it leaves out.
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

} // namespace vantrel
