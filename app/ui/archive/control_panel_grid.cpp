/*
 * Turns the archive's table rows into cells, styles and covered ranges of the grid model, and
 * translates a model row back to an index in those rows. Both directions rest on the same layout,
 * with titles in row 1 and tables from row 2, so a change to it must reach both.
 */
#include "app/ui/archive/control_panel_grid.h"

#include "app/core/settings/colour.h"

namespace vantrel::ui {
namespace {

constexpr int kColumns = 5;
constexpr int kHeaderRow = 1;
constexpr int kFirstTableRow = 2;
// Widths in pixels at zoom 100: the table names are long, the counts and dates shorter.
constexpr int kColumnWidths[kColumns] = {190, 110, 190, 90, 90};

CellStyle HeaderStyle() {
  CellStyle style;
  style.weight = 700;
  style.interior = MakeColour(230, 230, 230);
  style.align = CellAlign::Centre;
  style.readOnly = true;
  return style;
}

CellStyle CoveredStyle() {
  CellStyle style;
  style.interior = MakeColour(240, 240, 240);
  style.readOnly = true;
  return style;
}

CellStyle CountStyle() {
  CellStyle style;
  style.align = CellAlign::Right;
  style.readOnly = true;
  return style;
}

} // namespace

// With three tables, model row 2 gives 0 and row 4 gives 2, while rows 1 and 5 give -1.
int ControlPanelRowOf(int modelRow, int rowCount) {
  const int index = modelRow - kFirstTableRow;
  return index >= 0 && index < rowCount ? index : -1;
}

void FillControlPanelGrid(const std::vector<ControlPanelRow>& rows, const std::vector<std::string>& headers,
                          GridModel& grid) {
  // The guard lives until the function returns, so it spans all the writes below.
  const GridModel::LockReleased unlocked(grid);
  // Covers left from an earlier fill would otherwise hide cells of a table that has records by
  // now.
  grid.RemoveCoveredRanges();
  // The rows of an earlier fill go with their styles.
  grid.SetRowCount(0);
  grid.SetColumnCount(kColumns);
  // With no tables the grid still has its header row.
  grid.SetRowCount(static_cast<int>(rows.size()) + kHeaderRow);
  for (int column = 1; column <= kColumns; ++column) {
    grid.SetColumnWidth(column, kColumnWidths[column - 1]);
    // A list with fewer than five titles leaves the remaining header cells empty instead of being
    // read past its end.
    grid.SetValue(kHeaderRow, column,
                  column - 1 < static_cast<int>(headers.size()) ? headers[column - 1] : std::string());
  }
  grid.ApplyStyle({kHeaderRow, 1, kHeaderRow, kColumns}, HeaderStyle());
  int row = kFirstTableRow;
  for (const ControlPanelRow& shown : rows) {
    grid.SetValue(row, 1, shown.table);
    grid.SetValue(row, 2, shown.count);
    grid.SetValue(row, 3, shown.lastUpdate);
    grid.SetValue(row, 4, shown.first);
    grid.SetValue(row, 5, shown.newest);
    grid.SetStyle(row, 2, CountStyle());
    if (shown.blank) {
      // Columns 3 to 5 only, so the count in column 2 keeps its own style and stays visible.
      grid.ApplyStyle({row, 3, row, kColumns}, CoveredStyle());
      grid.CoverRange({row, 3, row, kColumns});
    }
    ++row;
  }
}

} // namespace vantrel::ui
