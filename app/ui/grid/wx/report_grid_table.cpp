/*
 * Shows a grid model in a wxGrid: the table answers the grid's calls for values and attributes
 * straight from the model and keeps no copy of the cells. Grid indexes start at 0 and model
 * indexes at 1, so calls into the model add 1. An attribute carries the cell's look, its editor if
 * it can be edited, and a renderer that reads the model again to draw text, marks, borders and
 * filter button. After the model has changed in size, widths, heights, zoom or frozen rows,
 * SyncGridWithModel must run, or the grid keeps its old layout.
 */
#include "app/ui/grid/wx/report_grid_table.h"

#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/grid/wx/num_edit_cell_editor.h"

namespace vantrel::ui {

// A high byte from 0x41 to 0xFE names a system colour, counted down from 254: 0xF9 is 249 and
// gives index 5. An index the platform's list does not reach, and any other high byte, falls
// through to the plain conversion.
wxColour CellColour(Colour colour) {
  const unsigned high = colour >> 24;
  if (high >= 0x41 && high <= 0xFE) {
    const int index = 254 - static_cast<int>(high);
    if (index < wxSYS_COLOUR_MAX) return wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
  }
  return ToWxColour(colour);
}

namespace {

// An unset read-only flag counts as editable.
bool EditsAsNumber(const CellStyle& style) {
  return style.control == CellControl::NumEdit && !style.readOnly.value_or(false);
}

} // namespace

// The new editor starts with one reference, which the table holds until its destructor, so the
// editor outlives the attributes that come and go.
ReportGridTable::ReportGridTable(GridModel& grid, char decimalChar)
    : grid_(grid), decimalChar_(decimalChar), numEditor_(new NumEditCellEditor(grid, decimalChar)) {}

ReportGridTable::~ReportGridTable() {
  numEditor_->DecRef();
  if (statusEditor_ != nullptr) statusEditor_->DecRef();
}

// A status cell with no names to choose from does not count as one, so GetAttr leaves it
// read-only.
bool ReportGridTable::IsStatusCell(int row, int column) const {
  const CellStyle& style = grid_.OwnStyle(row, column);
  return style.control == CellControl::StatusCombo && style.choices && !style.choices->empty();
}

// One editor is kept for the last list of names and rebuilt when the list differs. Dropping the
// table's reference does not destroy an editor that an attribute still holds.
wxGridCellEditor* ReportGridTable::StatusEditor(const std::string& choices) {
  if (statusEditor_ == nullptr || choices != statusChoices_) {
    if (statusEditor_ != nullptr) statusEditor_->DecRef();
    wxArrayString names;
    // The null escape character turns escaping off, so a backslash in a name stays as it is.
    for (const wxString& name : wxSplit(wxString::FromUTF8(choices), '\n', '\0')) names.Add(name);
    // Only a name of the list can be chosen.
    statusEditor_ = new wxGridCellChoiceEditor(names, false);
    statusChoices_ = choices;
  }
  statusEditor_->IncRef(); // the attribute takes one reference
  return statusEditor_;
}

bool ReportGridTable::IsNumEditCell(int row, int column) const {
  return EditsAsNumber(grid_.Style(row, column));
}

wxString ReportGridTable::GetValue(int row, int col) {
  return wxString::FromUTF8(grid_.DisplayText(row + 1, col + 1));
}

// The reports' cells are written by their fills; a numeric edit cell also takes a text the
// numeric edit control accepts.
void ReportGridTable::SetValue(int row, int col, const wxString& value) {
  const std::string text = value.utf8_string();
  // A text for another kind of cell, or one the check refuses, is dropped silently. The numeric
  // editor's ApplyEdit does not pass here: it stores into the model itself.
  if (!IsNumEditCell(row + 1, col + 1) || !CNumEditControl::ValidateString(text, decimalChar_)) return;
  CNumEditControl::StoreText(grid_, row + 1, col + 1, text, decimalChar_);
}

// Emptiness goes by the value text, not the display text that GetValue returns.
bool ReportGridTable::IsEmptyCell(int row, int col) { return grid_.ValueText(row + 1, col + 1).empty(); }

// Builds a new attribute on each call and hands its one reference to the caller. Style fields left
// unset fall back to black on white, normal weight, the system font's size and left alignment.
wxGridCellAttr* ReportGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
  const CellStyle style = grid_.Style(row + 1, col + 1);
  auto* attr = new wxGridCellAttr();
  attr->SetTextColour(CellColour(style.textColour.value_or(0)));
  attr->SetBackgroundColour(CellColour(style.interior.value_or(MakeColour(255, 255, 255))));
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (style.weight.value_or(400) >= 700) font.MakeBold();
  if (style.italic.value_or(false)) font.MakeItalic();
  if (style.fontSize.value_or(0) > 0) font.SetPointSize(*style.fontSize);
  attr->SetFont(font);
  const CellAlign align = style.align.value_or(CellAlign::Left);
  attr->SetAlignment(align == CellAlign::Right    ? wxALIGN_RIGHT
                     : align == CellAlign::Centre ? wxALIGN_CENTRE
                                                  : wxALIGN_LEFT,
                     wxALIGN_CENTRE);
  if (EditsAsNumber(style)) {
    numEditor_->IncRef(); // the attribute takes one reference
    attr->SetEditor(numEditor_);
  } else if (IsStatusCell(row + 1, col + 1)) {
    attr->SetEditor(StatusEditor(*style.choices));
  } else {
    attr->SetReadOnly(true);
  }
  // A wrapped text stays inside its own cell; others may run on over their neighbours.
  attr->SetOverflow(!style.wrap.value_or(false));
  attr->SetRenderer(new BorderedCellRenderer(grid_));
  return attr;
}

namespace {

int TextWidth(wxDC& dc, const wxString& text) { return dc.GetTextExtent(text).GetWidth(); }

int ToWxAlign(CellAlign align) {
  return align == CellAlign::Right    ? wxALIGN_RIGHT
         : align == CellAlign::Centre ? wxALIGN_CENTRE
                                      : wxALIGN_LEFT;
}

} // namespace

// Gathers the cell and its right neighbours until they are wider than the text with both margins,
// but at least two where the grid has them. With a margin of 2, a text of 90 needs 94, so columns
// of 40 give three cells (120).
std::vector<RowCell> BorderedCellRenderer::CellsFrom(wxGrid& grid, int row, int col, int textWidth) {
  std::vector<RowCell> cells;
  int width = 0;
  for (int c = col;
       c < grid.GetNumberCols() && (cells.size() < 2 || width <= textWidth + 2 * kCellTextMargin); ++c) {
    cells.push_back({grid.GetColSize(c), grid.GetTable()->IsEmptyCell(row, c)});
    width += cells.back().width;
  }
  return cells;
}

// The text is drawn once over the whole area it takes (cell_text_placement.h).
void BorderedCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected) {
  // The background alone: the string renderer's text drawing is replaced by the one below.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call)
  wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
  // The font must be set before the text is measured below, since the extents depend on it.
  SetTextColoursAndFont(grid, attr, dc, isSelected);
  int hAlign = wxALIGN_LEFT;
  int vAlign = wxALIGN_CENTRE;
  attr.GetAlignment(&hAlign, &vAlign);
  const CellStyle style = grid_.Style(row + 1, col + 1);
  const wxString text = grid.GetTable()->GetValue(row, col);
  if (!text.empty()) {
    const CellAlign align = hAlign == wxALIGN_RIGHT    ? CellAlign::Right
                            : hAlign == wxALIGN_CENTRE ? CellAlign::Centre
                                                       : CellAlign::Left;
    const int width = TextWidth(dc, text);
    const TextArea area = PlaceCellText(width, align, attr.GetOverflow(), style.ofNextColumn.value_or(false),
                                        CellsFrom(grid, row, col, width));
    if (area.drawn) {
      const wxRect box(rect.x + area.left, rect.y, area.width, rect.height);
      // The clip ends with this block, so the mark and the borders are not cut to the text's area.
      wxDCClipper clip(dc, box);
      grid.DrawTextRectangle(dc, text, box.Deflate(kCellTextMargin, 1), ToWxAlign(area.align), vAlign);
    }
    if (col > 0) DrawMarkOfLeftCell(grid, dc, rect, row, col, text);
  }
  // Borders come after background and text, which would otherwise paint over them.
  DrawBorders(dc, rect, style);
  if (style.control == CellControl::FilterCombo && !text.empty()) DrawFilterButton(grid, dc, rect);
}

// The mark the cell on the left holds for this cell's value, just left of the value's text.
void BorderedCellRenderer::DrawMarkOfLeftCell(wxGrid& grid, wxDC& dc, const wxRect& rect, int row, int col,
                                              const wxString& text) const {
  // The model column col is the left neighbour, grid column col - 1.
  const CellStyle left = grid_.Style(row + 1, col);
  if (!left.ofNextColumn.value_or(false)) return;
  const wxString mark = grid.GetTable()->GetValue(row, col - 1);
  const int right = MarkRightEdge(rect.width, TextWidth(dc, text));
  if (mark.empty() || right <= 0) return;
  // Only the colour comes from the left cell; the font is still this cell's.
  dc.SetTextForeground(CellColour(left.textColour.value_or(0)));
  wxDCClipper clip(dc, rect);
  const wxSize extent = dc.GetTextExtent(mark);
  // With the cell at x 200, a right edge of 60 and a mark 12 wide, the mark starts at 248.
  dc.DrawText(mark, rect.x + right - extent.GetWidth(), rect.y + (rect.height - extent.GetHeight()) / 2);
}

void BorderedCellRenderer::DrawBorders(wxDC& dc, const wxRect& rect, const CellStyle& style) {
  const auto side = [&](BorderSide which, wxPoint from, wxPoint to) {
    const auto& border = style.borders[static_cast<std::size_t>(which)];
    if (!border || border->pen != BorderPen::Solid) return; // a null line draws nothing
    // A solid border of width 0 is still drawn, one pixel wide.
    dc.SetPen(wxPen(ToWxColour(border->colour), std::max(border->width, 1)));
    dc.DrawLine(from, to);
  };
  side(kBorderLeft, rect.GetTopLeft(), rect.GetBottomLeft());
  side(kBorderTop, rect.GetTopLeft(), rect.GetTopRight());
  side(kBorderRight, rect.GetTopRight(), rect.GetBottomRight());
  side(kBorderBottom, rect.GetBottomLeft(), rect.GetBottomRight());
  if (style.control == CellControl::CommentMark || style.control == CellControl::CurrencyMark)
    DrawCornerMark(dc, rect);
}

void BorderedCellRenderer::DrawFilterButton(wxGrid& grid, wxDC& dc, const wxRect& rect) {
  const int side = std::min(rect.height, rect.width);
  // Deflating by 1 on both sides would leave nothing of so small a button.
  if (side <= 2) return;
  wxRect button(rect.GetRight() - side + 1, rect.y, side, rect.height);
  button.Deflate(1);
  wxRendererNative::Get().DrawComboBoxDropButton(&grid, dc, button);
}

void DrawCornerMark(wxDC& dc, const wxRect& rect) {
  const wxColour mark(186, 108, 203);
  const int r = rect.GetRight();
  const int t = rect.GetTop();
  // A triangle with legs of 6 pixels, kept one pixel off the top and right edges so that it does
  // not cover a thin border there.
  const wxPoint corners[] = {{r - 1, t + 1}, {r - 7, t + 1}, {r - 1, t + 7}};
  dc.SetPen(wxPen(mark, 1));
  dc.SetBrush(wxBrush(mark));
  dc.DrawPolygon(3, corners);
}

// Brings the grid's size and layout in line with the model. Row and column counts come first,
// because the sizes set afterwards need the rows and columns to exist.
void SyncGridWithModel(wxGrid& grid, wxGridTableBase& table, const GridModel& model) {
  grid.BeginBatch();
  // The table's size is read again by a new table message.
  const int rows = grid.GetNumberRows();
  const int columns = grid.GetNumberCols();
  if (model.RowCount() != rows) {
    if (rows > model.RowCount()) {
      // Going from 50 rows to 30 deletes 20 rows from position 30; the other way round, 20 are
      // appended.
      wxGridTableMessage message(&table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, model.RowCount(),
                                 rows - model.RowCount());
      grid.ProcessTableMessage(message);
    } else {
      wxGridTableMessage message(&table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, model.RowCount() - rows);
      grid.ProcessTableMessage(message);
    }
  }
  if (model.ColumnCount() != columns) {
    if (columns > model.ColumnCount()) {
      wxGridTableMessage message(&table, wxGRIDTABLE_NOTIFY_COLS_DELETED, model.ColumnCount(),
                                 columns - model.ColumnCount());
      grid.ProcessTableMessage(message);
    } else {
      wxGridTableMessage message(&table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, model.ColumnCount() - columns);
      grid.ProcessTableMessage(message);
    }
  }
  const double zoom = model.Zoom() / 100.0;
  for (int column = 1; column <= model.ColumnCount(); ++column) {
    // A width of 0 hides the column. The zoomed width is cut to whole pixels: 75 at 150 percent
    // gives 112.
    const int width = model.IsColumnHidden(column) ? 0 : static_cast<int>(model.ColumnWidth(column) * zoom);
    grid.SetColSize(column - 1, width);
  }
  // The true flag resizes the existing rows too, so this must run before the loop that sets single
  // heights and hides rows.
  grid.SetDefaultRowSize(static_cast<int>(GridModel::kDefaultRowHeight * zoom), true);
  for (int row = 1; row <= model.RowCount(); ++row) {
    grid.SetRowSize(row - 1, model.IsRowHidden(row) ? 0 : static_cast<int>(model.RowHeight(row) * zoom));
  }
  // When the model would freeze all its rows or more, the grid's present freeze is left alone.
  if (grid.GetNumberFrozenRows() != model.FrozenRows() && model.FrozenRows() < model.RowCount())
    grid.FreezeTo(model.FrozenRows(), 0);
  grid.EndBatch();
  // Cell texts and styles can change while every size stays the same, so the whole grid is
  // repainted.
  grid.ForceRefresh();
}

} // namespace vantrel::ui
