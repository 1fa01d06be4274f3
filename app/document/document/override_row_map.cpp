#include "app/document/document/override_row_map.h"

#include <algorithm>

#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

void RefreshRowTypes(CScriptDoc& doc) {
  ExtTypeTable& sorted = doc.OverrideEditing().RowMap().sortedRowTypes;
  sorted = doc.ProjectSettings().Rows(kRowOverride);
  sorted.Append(GetOverrideViewRowTypes(doc, false));
  for (ExtType& row : sorted.rows) {
    if (const ExtType* stored = doc.ProjectSettings().GetRowSettings(row)) row.CopyDisplayProps(*stored);
  }
  sorted.Sort();
  BuildRowMap(doc);
  // The graphs' override and row series follow the rows.
  SyncSeriesStyles(doc);
}

void BuildRowMap(CScriptDoc& doc) {
  OverrideRowMap& map = doc.OverrideEditing().RowMap();
  map.rows.clear();
  const int separator = GetFixedOverrideRowCount(doc.Options()) + 6;
  const bool rowStore = doc.Options().OverrideMode83 != 0;
  int overrideGridRow = 0;
  int catalogueRow = 0;
  for (const ExtType& type : map.sortedRowTypes.rows) {
    if (!type.IsOverride()) {
      map.rows.insert_or_assign({kCatalogueRowGrid, ++catalogueRow}, type);
      continue;
    }
    if (++overrideGridRow == separator) ++overrideGridRow;
    ExtType& placed = map.rows.insert_or_assign({kOverrideGrid, overrideGridRow}, type).first->second;
    if (rowStore && overrideGridRow == 5) {
      // The one editable row of row-store mode is drawn white whatever the project stores.
      placed.ColorType = 1;
      placed.backgroundColour = kRowWhite;
    }
  }
}

const ExtType* FindRowType(const CScriptDoc& doc, int grid, int row) {
  const auto found = doc.OverrideEditing().RowMap().rows.find({grid, row});
  return found != doc.OverrideEditing().RowMap().rows.end() ? &found->second : nullptr;
}

std::string GetRowDisplayLabel(const CScriptDoc& doc, int grid, int row) {
  if (const ExtType* type = FindRowType(doc, grid, row)) return type->GetDisplayName();
  return GetRowLabel(doc, grid, row);
}

std::string GetOverrideRowLabel(const CScriptDoc& doc, int n) {
  return GetRowDisplayLabel(doc, kOverrideGrid, n + 3);
}

bool IsCustomOverrideLabel(const CScriptDoc& doc, int row) {
  return GetRowDisplayLabel(doc, kOverrideGrid, row) != GetNumberedOverrideLabel(doc.Options(), row - 4);
}

bool HasCustomOverrideLabels(const CScriptDoc& doc) {
  const int numbered = GetFixedOverrideRowCount(doc.Options());
  for (int row = 4; row <= numbered + 3; ++row) {
    if (IsCustomOverrideLabel(doc, row)) return true;
  }
  return false;
}

bool IsConvertedRow(const CScriptDoc& doc, int row) {
  const ExtType* type = FindRowType(doc, kCatalogueRowGrid, row);
  return type != nullptr && type->IsConverted();
}

bool IsCalculatedRow(const CScriptDoc& doc, int grid, int row) {
  if (grid != kCatalogueRowGrid || row == 0) return false;
  const ExtType* type = FindRowType(doc, kCatalogueRowGrid, row);
  return type != nullptr && type->IsCalculated();
}

const std::vector<std::pair<std::string, int>>& RefreshUnitNames(CScriptDoc& doc) {
  std::vector<std::pair<std::string, int>>& names = doc.OverrideEditing().RowMap().unitNames;
  names.clear();
  const int current = doc.ProjectSettings().UnitsIndex;
  names.emplace_back(doc.ProjectSettings().GetUnitsName(current), current);
  const std::vector<ExtType>& converted = doc.ProjectSettings().Rows(kRowUnits).rows;
  for (std::size_t i = 0; i < converted.size(); ++i) {
    if (static_cast<int>(i) != current) names.emplace_back(converted[i].name, static_cast<int>(i));
  }
  return names;
}

} // namespace vantrel
