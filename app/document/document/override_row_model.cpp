#include "app/document/document/override_row_model.h"

#include <algorithm>

#include "app/core/utilities/string_helpers.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

std::string Text(int id) { return platform::GetResourceString(id); }

} // namespace

int GetFixedOverrideRowCount(const _inivalex& options) {
  return options.OverrideMode83 != 0 ? 0 : std::max(options.OverrideRows, 0);
}

std::string GetNumberedOverrideLabel(const _inivalex& options, int index) {
  const int id =
      options.OverrideMode != 0 ? platform::kIdsRowAdjustmentNumbered : platform::kIdsRowOverrideNumbered;
  return app::FillFormatMarkers(Text(id), {std::to_string(index + 1)});
}

bool IsOverrideRow(const _inivalex& options, int grid, int row) {
  if (grid != kOverrideGrid) return false;
  if (options.OverrideMode83 != 0) return row == 5;
  return row > 3 && row <= GetFixedOverrideRowCount(options) + 3;
}

void BuildOverrideRowTypes(ExtTypeTable& table, const _inivalex& options) {
  const int numbered = GetFixedOverrideRowCount(options);
  table.Clear();
  ExtType row = MakeRowType(kRowOverride);
  row.Precision = options.Decimals;
  const auto append = [&table, &row](std::string name) {
    row.SetName(std::move(name));
    table.Add(row);
  };
  row.ArrIndex = 3;
  row.Display = 0;
  append(Text(platform::kIdsRowStatisticalForecast));
  row.ArrIndex = 11;
  row.Display = 1;
  append(Text(platform::kIdsRowBaseline));
  row.ArrIndex = 10;
  append(Text(platform::kIdsRowInheritedOverrides));
  for (int i = 1; i <= numbered; ++i) {
    row.ArrIndex = -1;
    row.OverrideRow = i;
    row.backgroundColour = kRowWhite;
    row.ShowRowTotal = 0;
    append(GetNumberedOverrideLabel(options, i - 1));
  }
  row.ShowRowTotal = 1;
  row.OverrideRow = 0;
  row.ResetBackColor();
  append(Text(platform::kIdsRowTimeFence));
  row.ArrIndex = 4;
  row.backgroundColour = kRowWhite;
  append(Text(platform::kIdsRowFinalForecast));
  for (std::size_t i = 0; i < table.size(); ++i) {
    table.rows[i].index = static_cast<int>(i);
    table.rows[i].Order = static_cast<int>(i);
  }
}

std::string GetRowLabel(const CScriptDoc& doc, int grid, int row) {
  const _inivalex& options = doc.Options();
  const int numbered = GetFixedOverrideRowCount(options);
  if (grid == kCatalogueRowGrid) {
    const ExtType* type = FindRowType(doc, grid, row);
    return type != nullptr ? type->GetDisplayName() : std::string();
  }
  if (grid != kOverrideGrid) return GetNumberedOverrideLabel(options, row - 4);
  if (row == 1) return Text(platform::kIdsRowStatisticalForecast);
  if (row == 2) return Text(platform::kIdsRowBaseline);
  if (row == 3) return Text(platform::kIdsRowInheritedOverrides);
  if (IsOverrideRow(options, grid, row)) {
    return options.OverrideMode83 != 0 ? Text(platform::kIdsRowSingleOverride)
                                       : GetNumberedOverrideLabel(options, row - 4);
  }
  if (row == numbered + 4) return Text(platform::kIdsRowTimeFence);
  if (row == numbered + 5) {
    if (options.DispOverrideHistory != 0 && options.DispOverrideYearOverYear == 0)
      return Text(platform::kIdsWordHistory) + "/" + Text(platform::kIdsRowForecast);
    return Text(platform::kIdsRowForecast);
  }
  return {};
}

std::map<std::string, int> BuildOverrideRowLabelMap(const CScriptDoc& doc) {
  std::map<std::string, int> labels;
  const int numbered = GetFixedOverrideRowCount(doc.Options());
  for (int row = 2; row <= numbered + 4; ++row) {
    labels[platform::ToUpperText(GetRowLabel(doc, kOverrideGrid, row))] = row;
    if (const ExtType* type = FindRowType(doc, kOverrideGrid, row))
      labels[platform::ToUpperText(type->GetDisplayName())] = row;
  }
  return labels;
}

} // namespace vantrel
