// The grid model as wxGrid sees it: a virtual table that reads the model's cells and styles
// when a cell is drawn, and a renderer that draws each cell's own borders side by side.
#pragma once

#include <wx/grid.h>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

class ReportGridTable : public wxGridTableBase {
 public:
  explicit ReportGridTable(GridModel& grid) : grid_(grid) {}

  int GetNumberRows() override { return grid_.RowCount(); }
  int GetNumberCols() override { return grid_.ColumnCount(); }
  // wx counts from 0; the model's row 0 and column 0 are its header row and column.
  wxString GetValue(int row, int col) override;
  void SetValue(int row, int col, const wxString& value) override;
  bool IsEmptyCell(int row, int col) override;
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;
  bool CanHaveAttributes() override { return true; }

 private:
  GridModel& grid_;
};

// Draws the text as the string renderer does, then the borders the style sets.
class BorderedCellRenderer : public wxGridCellStringRenderer {
 public:
  explicit BorderedCellRenderer(GridModel& grid) : grid_(grid) {}
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxGridCellRenderer* Clone() const override { return new BorderedCellRenderer(grid_); }

 private:
  GridModel& grid_;
};

// The wx grid follows the model: its row and column counts, sizes and hidden rows and
// columns at the model's zoom, then a repaint.
void SyncGridWithModel(wxGrid& grid, wxGridTableBase& table, const GridModel& model);

} // namespace vantrel::ui
