#include "app/ui/grid/wx/report_grid_table.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>

#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/grid/wx/num_edit_cell_editor.h"

namespace vantrel::ui {
namespace {

// A colour whose high byte lies from 0x41 to 0xFE stands for the system colour 254 minus that
// byte (the settings' encoding); wx numbers its system colours alike.
wxColour CellColour(Colour colour) {
  const unsigned high = colour >> 24;
  if (high >= 0x41 && high <= 0xFE) {
    const int index = 254 - static_cast<int>(high);
    if (index < wxSYS_COLOUR_MAX) return wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
  }
  return ToWxColour(colour);
}

bool EditsAsNumber(const CellStyle& style) {
  return style.control == CellControl::NumEdit && !style.readOnly.value_or(false);
}

} // namespace

ReportGridTable::ReportGridTable(GridModel& grid, char decimalChar)
    : grid_(grid), decimalChar_(decimalChar), numEditor_(new NumEditCellEditor(grid, decimalChar)) {}

ReportGridTable::~ReportGridTable() { numEditor_->DecRef(); }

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
  if (!IsNumEditCell(row + 1, col + 1) || !CNumEditControl::ValidateString(text, decimalChar_)) return;
  CNumEditControl::StoreText(grid_, row + 1, col + 1, text, decimalChar_);
}

bool ReportGridTable::IsEmptyCell(int row, int col) { return grid_.ValueText(row + 1, col + 1).empty(); }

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
  } else {
    attr->SetReadOnly(true);
  }
  attr->SetOverflow(!style.wrap.value_or(false));
  attr->SetRenderer(new BorderedCellRenderer(grid_));
  return attr;
}

void BorderedCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected) {
  wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
  const CellStyle style = grid_.Style(row + 1, col + 1);
  const auto side = [&](BorderSide which, wxPoint from, wxPoint to) {
    const auto& border = style.borders[static_cast<std::size_t>(which)];
    if (!border || border->pen != BorderPen::Solid) return; // a null line draws nothing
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

void DrawCornerMark(wxDC& dc, const wxRect& rect) {
  const wxColour mark(186, 108, 203);
  const int r = rect.GetRight(), t = rect.GetTop();
  const wxPoint corners[] = {{r - 1, t + 1}, {r - 7, t + 1}, {r - 1, t + 7}};
  dc.SetPen(wxPen(mark, 1));
  dc.SetBrush(wxBrush(mark));
  dc.DrawPolygon(3, corners);
}

void SyncGridWithModel(wxGrid& grid, wxGridTableBase& table, const GridModel& model) {
  grid.BeginBatch();
  // The table's size is read again by a new table message.
  const int rows = grid.GetNumberRows(), columns = grid.GetNumberCols();
  if (model.RowCount() != rows) {
    if (rows > model.RowCount()) {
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
    const int width = model.IsColumnHidden(column) ? 0 : static_cast<int>(model.ColumnWidth(column) * zoom);
    grid.SetColSize(column - 1, width);
  }
  grid.SetDefaultRowSize(static_cast<int>(GridModel::kDefaultRowHeight * zoom), true);
  for (int row = 1; row <= model.RowCount(); ++row) {
    grid.SetRowSize(row - 1, model.IsRowHidden(row) ? 0 : static_cast<int>(model.RowHeight(row) * zoom));
  }
  if (grid.GetNumberFrozenRows() != model.FrozenRows() && model.FrozenRows() < model.RowCount())
    grid.FreezeTo(model.FrozenRows(), 0);
  grid.EndBatch();
  grid.ForceRefresh();
}

} // namespace vantrel::ui
