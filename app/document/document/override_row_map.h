// The rows the override editor shows, as the document keeps them: the sorted list of its
// row types (the override editor's set, then the further rows of the override view) and the
// map that gives each row of the override grid and of the catalogue row grid its row type.
// Both belong to one document, so two open projects never see each other's rows. Also the
// list of unit names the calculated rows take their conversion references from.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

struct OverrideRowMap {
  ExtTypeTable sortedRowTypes;
  std::map<std::pair<int, int>, ExtType> rows; // (grid, row) -> its row type
  // (units name, conversion index), the current units first.
  std::vector<std::pair<std::string, int>> unitNames;
};

// Rebuilds the sorted list of row types from the catalogue, each with the display settings
// the project stores for it, then the row map. Called wherever the row definitions change.
void RefreshRowTypes(CScriptDoc& doc);
// Refills the row map from the sorted list: override-editor rows on the override grid from
// row 1 (skipping the blank separator row), every other row on the catalogue row grid.
void BuildRowMap(CScriptDoc& doc);
// The row type the grid row shows; null when the map has none.
const ExtType* FindRowType(const CScriptDoc& doc, int grid, int row);
// The default label, or the name of the row type the map holds for the row (none for a
// blank row).
std::string GetRowDisplayLabel(const CScriptDoc& doc, int grid, int row);
// The display label of numbered override row n (override grid row n + 3).
std::string GetOverrideRowLabel(const CScriptDoc& doc, int n);
// Whether the override grid row's display label differs from its numbered label.
bool IsCustomOverrideLabel(const CScriptDoc& doc, int row);
// Whether any numbered override row has a label of its own; false without numbered rows.
bool HasCustomOverrideLabels(const CScriptDoc& doc);
// Catalogue row grid rows showing a converted (kind 2) or calculated (kind 4) row.
bool IsConvertedRow(const CScriptDoc& doc, int row);
bool IsCalculatedRow(const CScriptDoc& doc, int grid, int row);
// Rebuilds the document's unit-name list: the current units with the project's units index
// (its converted row's name, else the units caption, else the default word), then every
// other converted row in index order.
const std::vector<std::pair<std::string, int>>& RefreshUnitNames(CScriptDoc& doc);

} // namespace vantrel
