// The project's row catalogue as the document addresses it: a row by (kind, index) and by
// name, every row in catalogue order, the name index, the renumbering of the sets, the
// selected row, the category lists each view kind is offered and the previous-forecast and
// lead-time rows made from the archived forecast origins.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// Row-tree categories, by the string id of their label.
inline constexpr int kRowTreeAll = 33326;
inline constexpr int kRowTreeSystem = 33784;
inline constexpr int kRowTreeExplanatory = 34330;
inline constexpr int kRowTreeComparison = 34494;
inline constexpr int kRowTreeConverted = 33392;
inline constexpr int kRowTreeExternal = 34282;
inline constexpr int kRowTreeCalculated = 33366;
inline constexpr int kRowTreePrevious = 34284;
inline constexpr int kRowTreeLeadTime = 34285;
inline constexpr int kRowTreeBlank = 33361;

// A copy of the row: the single row of kinds 1, 6, 7, 14 and 16 (index ignored), the entry
// of the set of kinds 2, 3, 4, 8, 11 and 13; an empty row of kind 0 otherwise.
ExtType GetExtType(const CScriptDoc& doc, int kind, int index);
// The catalogue's own row, addressed as GetExtType but with the blank and override-editor
// sets too; null otherwise.
ExtType* GetRowTypePtr(CScriptDoc& doc, int kind, int index);
// Copies of every row in catalogue order: the override-editor set, the statistical
// forecast, forecast history, mapped history, the converted, external, explanatory,
// calculated and blank sets, the integer forecasts, then the previous-forecast, lead-time
// and comparison sets.
ExtTypeTable GetAllRowTypes(const CScriptDoc& doc);
// The row of the name as (kind, index within its set): the statistical forecast row for its
// own name, else the first row in catalogue order whose name matches ignoring case, else
// (0, 0).
std::pair<int, int> FindRowTypeByName(const CScriptDoc& doc, const std::string& name);
// Row name (exact) -> (kind, index); a later row of the same name replaces an earlier one.
std::map<std::string, std::pair<int, int>> BuildRowNameIndex(const CScriptDoc& doc);
// Each set's row numbers: position in its set; converted rows the first of their name.
void RenumberRowTypes(CScriptDoc& doc);
// The selected row; the statistical forecast row when the selection addresses nothing.
ExtType GetSelectedRowType(const CScriptDoc& doc);
// Selects the row; an external or calculated row that is no longer in the catalogue
// selects the statistical forecast row.
void SetSelectedRowType(CScriptDoc& doc, const ExtType& row);

// --- Lists per view kind -------------------------------------------------------------------
// The rows of the category the view kind is offered (copies); empty for an unknown category.
ExtTypeTable GetRowTypesByCategory(CScriptDoc& doc, int viewKind, int categoryId);
// The system rows: those of the override editor's set the view shows and, for graphs,
// the rows made for them.
ExtTypeTable GetSystemRowTypes(CScriptDoc& doc, int viewKind);
// The override editor's rows the view kind shows.
ExtTypeTable GetOverrideRowTypesForView(CScriptDoc& doc, int viewKind);
// The rows of the override view, with or without its own override rows.
ExtTypeTable GetOverrideViewRowTypes(CScriptDoc& doc, bool includeOverrideRows);

// --- Archive rows --------------------------------------------------------------------------
// A previous-forecast row of every series for every archived origin but the current one,
// newest origin first, at the deepest level; not matched with the catalogue.
ExtTypeTable BuildArchiveLagRows(CScriptDoc& doc);
// Adds the previous-forecast or lead-time row unless the catalogue has its kind and name;
// then renumbers and loads the archived forecasts of the rows in use. False when not added.
bool AddArchiveLagRow(CScriptDoc& doc, const ExtType& row);
int AddArchiveLagRows(CScriptDoc& doc, const ExtTypeTable& rows);
bool AddArchiveLagRowFor(CScriptDoc& doc, int originOffset, int arrIndex);
// Adds the generated rows some view shows by name; the number added.
int AddArchiveLagRowsInUse(CScriptDoc& doc);

} // namespace vantrel
