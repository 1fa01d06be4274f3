// A report grid saved as a workbook: its cells from row 1, column 1 on (the heading row 0 and
// heading column 0 never go out) copied into a cell table with their values, decimals,
// weights and colours, and the column widths of the sheet. A percentage cell goes out as
// the fraction it holds with two more decimals; a text in a numeric cell (such as "NA") as
// a text; a styled cell without a value as a formatted blank.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/data/sheet/sheet_table.h"
#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

class CVTGridView;

// The fills whose index a cell carries (0 to 4), as the sheet's bands know them.
inline constexpr std::array<Colour, 5> kHighlightColours = {
    MakeColour(60, 210, 60), MakeColour(151, 151, 251), MakeColour(203, 101, 152), MakeColour(248, 248, 47),
    MakeColour(79, 223, 233)};

// The top-left cell of an export: row 1, column 1.
GridRange GetExportOrigin(const GridModel& grid);

// The number the cell holds; nullopt for an empty value or a text.
std::optional<double> GetCellNumber(const GridModel& grid, int row, int column);

// The cells from the export origin to the last row and column, each at its grid row and
// column.
void CopyGridCells(const GridModel& grid, app::CSheetTable& table);

// The cells as CopyGridCells copies them, then moved one row up and one column left: grid
// cell (1, 1) is table cell (0, 0). True.
bool CopyGridToTable(const GridModel& grid, app::CSheetTable& table);

// One width per grid column from column 1 to the next-to-last, pixels x 40 (the workbook
// writer divides by 255); the last column keeps the sheet's default width, so a grid of one
// column has none. True.
bool GetExportColumnWidths(const GridModel& grid, std::vector<std::uint16_t>& widths);

// Command 2340 of the report window: through the kind's report writer or as the grid.
// False when the export failed (told to the user).
bool OnSaveToExcel(CVTGridView& view);

} // namespace vantrel::ui
