// The grid model as wxGrid sees it: a virtual table that reads the model's cells and styles
// when a cell is drawn, and a renderer that draws each cell's own borders side by side.
// Cells whose style names the numeric edit control are edited in place with the numeric
// edit field; every other cell is read-only on screen.
#pragma once

#include <wx/grid.h>

#include <vector>

#include "app/ui/grid/cell_text_placement.h"
#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

// A cell's colour on the display or the page: a colour whose high byte lies from 0x41 to
// 0xFE stands for the system colour 254 minus that byte (the settings' encoding); wx
// numbers its system colours alike.
wxColour CellColour(Colour colour);

class ReportGridTable : public wxGridTableBase {
 public:
  explicit ReportGridTable(GridModel& grid, char decimalChar = '.');
  ~ReportGridTable() override;
  ReportGridTable(const ReportGridTable&) = delete;
  ReportGridTable& operator=(const ReportGridTable&) = delete;

  int GetNumberRows() override { return grid_.RowCount(); }
  int GetNumberCols() override { return grid_.ColumnCount(); }
  // wx counts from 0; the model's row 0 and column 0 are its header row and column.
  wxString GetValue(int row, int col) override;
  void SetValue(int row, int col, const wxString& value) override;
  bool IsEmptyCell(int row, int col) override;
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;
  bool CanHaveAttributes() override { return true; }

  // Whether the cell is edited with the numeric edit field (model rows and columns).
  bool IsNumEditCell(int row, int column) const;
  // Whether the cell offers the item-status choice (model rows and columns).
  bool IsStatusCell(int row, int column) const;

 private:
  GridModel& grid_;
  char decimalChar_;
  wxGridCellEditor* numEditor_; // one editor for every numeric cell, reference counted
  // One choice editor for the status cells, made again when the status list changes.
  wxGridCellEditor* statusEditor_ = nullptr;
  std::string statusChoices_;
  wxGridCellEditor* StatusEditor(const std::string& choices);
};

// Draws the cell's text once over the area it takes (its cell, and the empty cells to its
// right a longer text runs on over), a heading over the column on its right and the mark of
// a value beside it; then the borders the style sets, and the corner mark of the comment and
// currency mark controls.
class BorderedCellRenderer : public wxGridCellStringRenderer {
 public:
  explicit BorderedCellRenderer(GridModel& grid) : grid_(grid) {}
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxGridCellRenderer* Clone() const override { return new BorderedCellRenderer(grid_); }

 private:
  // The widths of the row's cells from the column on, and which of them are empty: as many
  // as a text of the width can take, two at least.
  static std::vector<RowCell> CellsFrom(wxGrid& grid, int row, int col, int textWidth);
  void DrawMarkOfLeftCell(wxGrid& grid, wxDC& dc, const wxRect& rect, int row, int col,
                          const wxString& text) const;
  static void DrawBorders(wxDC& dc, const wxRect& rect, const CellStyle& style);
  // The filter button of a heading cell of the filter row, at the cell's right end.
  static void DrawFilterButton(wxGrid& grid, wxDC& dc, const wxRect& rect);

  GridModel& grid_;
};

// The small filled triangle in the cell's top right corner of a cell with a comment.
void DrawCornerMark(wxDC& dc, const wxRect& rect);

// The wx grid follows the model: its row and column counts, sizes, hidden rows and
// columns at the model's zoom and its frozen rows, then a repaint.
void SyncGridWithModel(wxGrid& grid, wxGridTableBase& table, const GridModel& model);

} // namespace vantrel::ui
