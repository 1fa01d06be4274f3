// The grids of a collaboration workbook: one table per sheet of forecasts, in the standard
// layout (one row per exported item, in the project's level order) or the custom-order
// layout (the items regrouped in the definition's level order, one row per node).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

// The sums of one regrouped node per absolute period; -9999 is a missing value.
struct CollabNodeValues {
  std::map<int, double> baseline;
  std::map<int, double> inherited;
  std::map<int, double> final;
};
// A node of the regrouped tree, named by its keys at the definition's levels.
using CollabNode = std::vector<std::string>;
using CollabNodes = std::map<CollabNode, CollabNodeValues>;

// Template styles of the grid cells: the header, then pairs for even and odd rows.
inline constexpr int kStyleHeader = 1;
inline constexpr int kStyleKeyEven = 2;
inline constexpr int kStyleHistoryEven = 4;
inline constexpr int kStyleForecastEven = 6;

// The absolute periods of the definition's window: a negative offset o is origin + o + 1, a
// positive one origin + o.
std::vector<int> CollabWindowPeriods(CScriptDoc& doc, const CollabSet& definition);

// The definition's level order as 0-based level indexes, cut at its level; empty when the
// order text is not a list of the project's level numbers (one digit each, joined by "-")
// or names fewer levels than the definition's level.
std::vector<int> CustomLevelOrder(CScriptDoc& doc, const CollabSet& definition);

// The nodes of the custom-order layout: the active end items that take part, grouped by their
// keys at the definition's levels, their values summed.
void BuildCustomHierarchyNodes(CScriptDoc& doc, const CollabSet& definition, CollabNodes& nodes);

// One grid in the standard layout for the items; `series` is the baseline (11), the inherited
// overrides (10) or the adjusted forecast (4, which adds the record type and the extra rows).
void BuildCollaborationGrid(CScriptDoc& doc, const std::vector<int>& items, int series,
                            const CollabSet& definition, app::CSheetTable& table, bool withAttributes);
// One grid in the custom-order layout; the inherited grid (10) has its keys only.
void BuildCustomHierarchyGrid(CScriptDoc& doc, const CollabNodes& nodes, int series,
                              const CollabSet& definition, app::CSheetTable& table, bool withAttributes);

} // namespace vantrel
