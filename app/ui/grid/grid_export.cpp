/*
 * Copies a grid's cells into a sheet table and derives the column widths that go with it. Saving
 * hands the report export a callback that fills both, so the grid is read when that callback runs.
 * Cells are first copied at their grid positions, then the table's row 0 and column 0 are deleted
 * to shift them into place.
 */
#include "app/ui/grid/grid_export.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "app/document/exports/report_window_export.h"
#include "app/ui/grid/vt_grid_view.h"

namespace vantrel::ui {
namespace {

constexpr int kWidthFactor = 40;
constexpr int kBoldWeight = 699;

// The number as the cell shows it: formatted with its decimals and read back.
double Rounded(double number, int decimals) {
  // Writing and reading back use the same C locale, so the decimal character agrees. 0.126 with 2
  // decimals becomes 0.13.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 15), number);
  return std::strtod(text, nullptr);
}

int HighlightIndex(Colour fill) {
  const auto* const found = std::find(kHighlightColours.begin(), kHighlightColours.end(), fill);
  return found == kHighlightColours.end() ? -1 : static_cast<int>(found - kHighlightColours.begin());
}

// The cell of the table for the grid cell; null for a cell with neither value nor look.
app::SheetCell* CopyCell(const GridModel& grid, int row, int column, app::CSheetTable& table) {
  const CellStyle& own = grid.OwnStyle(row, column);
  const std::string& value = grid.ValueText(row, column);
  if (value.empty() && own == CellStyle{}) return nullptr;
  const CellStyle style = CompleteStyle(own);
  app::SheetCell* cell = nullptr;
  if (value.empty()) {
    cell = table.PutCell(row, column, std::make_unique<app::SheetCell>(std::string()));
    cell->kind = app::CellKind::FormattedBlank;
  } else if (const std::optional<double> number = GetCellNumber(grid, row, column)) {
    // A percentage shows the fraction times 100: the fraction goes out, two decimals finer.
    const int decimals = style.decimals.value_or(0) + (style.format == CellNumberFormat::Percent ? 2 : 0);
    // A fraction 0.12345 shown as a percentage with 1 decimal gets 3 decimals here and goes out as
    // 0.123, which still reads 12.3%.
    cell = &table.SetNumber(row, column, Rounded(*number, decimals), 0, decimals);
  } else {
    cell = &table.SetText(row, column, value);
  }
  // An unset weight counts as 400; emphasis starts at 700.
  cell->emphasis = style.weight.value_or(400) > kBoldWeight;
  if (own.interior) {
    cell->SetBackground(*own.interior);
    cell->styled = true;
    cell->band = static_cast<std::int8_t>(HighlightIndex(*own.interior));
  }
  // Tests the cell's own style, because the completed one has black filled in and would give every
  // copied cell an explicit text colour.
  if (own.textColour) cell->SetTextColour(*own.textColour);
  return cell;
}

} // namespace

GridRange GetExportOrigin(const GridModel&) { return GridRange{1, 1, 1, 1}; }

std::optional<double> GetCellNumber(const GridModel& grid, int row, int column) {
  if (grid.ValueText(row, column).empty() || !grid.IsNumeric(row, column)) return std::nullopt;
  return grid.Number(row, column);
}

void CopyGridCells(const GridModel& grid, app::CSheetTable& table) {
  const GridRange origin = GetExportOrigin(grid);
  for (int row = origin.top; row <= grid.RowCount(); ++row)
    for (int column = origin.left; column <= grid.ColumnCount(); ++column) CopyCell(grid, row, column, table);
}

bool CopyGridToTable(const GridModel& grid, app::CSheetTable& table) {
  CopyGridCells(grid, table);
  // The deletion shifts whatever the table holds, so the table should come in empty.
  table.DeleteColumn(0);
  table.DeleteRow(0);
  return true;
}

bool GetExportColumnWidths(const GridModel& grid, std::vector<std::uint16_t>& widths) {
  widths.clear();
  // 65535 / 40 is 1638 pixels. A column of 2000 pixels is therefore sent as 1638 * 40 = 65520
  // instead of wrapping around in 16 bits.
  constexpr int kMostPixels = std::numeric_limits<std::uint16_t>::max() / kWidthFactor;
  for (int column = 1; column < grid.ColumnCount(); ++column)
    widths.push_back(
        static_cast<std::uint16_t>(std::clamp(grid.ColumnWidth(column), 0, kMostPixels) * kWidthFactor));
  return true;
}

bool OnSaveToExcel(CVTGridView& view) {
  const GridModel& grid = view.Grid();
  return SaveReportWindowToExcel(view.Document(), view.ViewKind(),
                                 [&grid](app::CSheetTable& table, std::vector<std::uint16_t>& widths) {
                                   CopyGridToTable(grid, table);
                                   GetExportColumnWidths(grid, widths);
                                 });
}

} // namespace vantrel::ui
