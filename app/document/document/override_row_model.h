// The override editor's rows: its set of the row catalogue (statistical forecast, baseline,
// inherited overrides, the numbered override rows, time fence, forecast), the fixed layout
// of the override grid and the rows' default labels.
#pragma once

#include <map>
#include <string>

#include "app/core/settings/inival.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// Grids of the override editor.
inline constexpr int kOverrideGrid = 2;
inline constexpr int kCatalogueRowGrid = 3;

// The number of numbered override rows: none in row-store mode, else OverrideRows.
int GetFixedOverrideRowCount(const _inivalex& options);
// Replaces the table's rows by the override editor's rows for the options.
void BuildOverrideRowTypes(ExtTypeTable& table, const _inivalex& options);
// "Adjustment n" or "Override n" for the index (counting from 0).
std::string GetNumberedOverrideLabel(const _inivalex& options, int index);
// Whether the grid row takes overrides: row 5 in row-store mode, else the numbered rows.
bool IsOverrideRow(const _inivalex& options, int grid, int row);
// The default label of the grid row; a catalogue row grid row reads the name of the row type
// the document's row map gives it, empty for a blank row or none.
std::string GetRowLabel(const CScriptDoc& doc, int grid, int row);
// Upper-cased default labels and the row map's names of override grid rows 2 to N + 4 -> row.
std::map<std::string, int> BuildOverrideRowLabelMap(const CScriptDoc& doc);

} // namespace vantrel
