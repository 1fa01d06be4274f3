// Baseline sources of the items and the reconciliation that carries the baseline (series 11)
// and the inherited overrides (series 10) through the hierarchy into the adjusted forecast
// (series 4).
#pragma once

#include <map>
#include <set>
#include <string>

#include "app/core/hierarchy/item_path.h"
#include "app/document/document/database_session/key_path.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// Gives the items the baseline source of the row type's kind and name (0 the statistical
// forecast; 3 an external-data row and 4 a calculated row found by name, nothing changed when
// the project has no such row; any other kind as given), rebuilds their baselines, writes
// their attributes and reconciles. With `warn`, once a forecast was made, an item whose
// source ends before the horizon is reported; the first such item only unless warnings or
// debug mode ask for all. Always true.
bool SetBaselineSource(CScriptDoc& doc, const ExtType& rowType, const std::set<int>& items, bool warn);

// What AssignBaseline did: the items took the source and their attributes were written; the
// source row is no longer in the project (nothing assigned, a message says so); or the items
// took it but the project database did not write their attributes (reported).
enum class BaselineAssignment { Assigned, RowMissing, NotWritten };

// SetBaselineSource with its outcome: an external or calculated row the project no longer has
// gives a message naming it and changes nothing; else as SetBaselineSource, and NotWritten
// when the project database refused the items' attributes.
[[nodiscard]] BaselineAssignment AssignBaseline(CScriptDoc& doc, const ExtType& rowType,
                                                const std::set<int>& items, bool warn);

// The project's default baseline source, which an item of baseline kind 0 takes: the row of
// the kind and index the project names (DefaultBaselineType, DefaultBaselineOffset).
ExtType DefaultBaselineRowType(const CScriptDoc& doc);

// Bulk assignment by row name (the exact name, else the name regardless of case): each path
// that names an item whose source differs from the named row's gets that row, its baseline
// rebuilt; a name the project does not know gives the default source (the statistical
// forecast), a path that names no item is skipped. The changed items' attributes are written and the
// baselines flagged for export. The number of items changed.
int ApplyBaselineAssignments(CScriptDoc& doc, const std::map<KeyPath, std::string>& assignments);

// Sums the baselines and inherited overrides up the groups and makes every item's baseline
// its adjusted forecast.
void ReconcileStatisticalForecastAll(CScriptDoc& doc);
void ReconcileStatisticalForecast(CScriptDoc& doc);
// The same sums; then, for each given item with a forecast, the baseline becomes the
// adjusted forecast over the forecast periods where it has a value (every item over all
// periods when the set is empty).
void ReconcileBaselineForItems(CScriptDoc& doc, const std::set<int>& items);

} // namespace vantrel
