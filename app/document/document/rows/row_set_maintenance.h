// Keeping the row catalogue consistent when its sets change: external-data and explanatory
// rows removed with their values, views and stored rows, display orders carried from the
// override view into the catalogue, rows refreshed or taken from other tables, whether a
// row is shown at the document's current level and the names of the rows to show.
#pragma once

#include <set>
#include <string>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// The names of the shown rows (a blank row's as an empty text); in another level order only
// the rows shown at the current level.
std::set<std::string> GetDisplayedRowNames(const CScriptDoc& doc);
// Removes every external-data / explanatory row with the items' values of them, the views'
// names and the project database's stored values.
void RemoveAllExternalRows(CScriptDoc& doc);
void RemoveAllExplanatoryRows(CScriptDoc& doc);
// Removes the external-data row of exactly that name: the items' values of it (the later
// rows move down one), the views' names, its graph styles and its stored values. Nothing
// happens when there is no such row.
void RemoveExternalRow(CScriptDoc& doc, const std::string& name);
// The override view's display order of each row becomes the catalogue row's.
void SyncRowOrder(CScriptDoc& doc);
// Each named row of the table becomes a copy of the catalogue's row of its kind and name.
void RefreshFromCatalogue(const CScriptDoc& doc, ExtTypeTable& table);
// Each converted row takes the definition of the table's row of its name (ignoring case).
void CopyConvertedRowDefs(CScriptDoc& doc, const ExtTypeTable& table);
// Whether the row shows at the document's current level.
bool IsShownAtLevel(const CScriptDoc& doc, const ExtType& row);
// A reserved row of the deepest level: forecast-equivalent, shown at its level.
void SetReservedAtDeepestLevel(const CScriptDoc& doc, ExtType& row);
// Whether the calculated row's values are computed at all: shown, or hidden rows computed.
bool IsCalcRowComputed(const CScriptDoc& doc, const ExtType& row);

} // namespace vantrel
