/*
 * Couples a wxGrid to a report's grid model in both directions: display events become changes of
 * the model and calls on the view, and the model's state returns to the display through
 * SyncFromModel and ShowModelSelection. The display counts cells from 0 and the model from 1, so
 * cell handlers add 1 on the way in and calls on the grid subtract it on the way out. The
 * constructor sets up notifier, view and table in that order and synchronises last. Some work a
 * grid event starts is posted with CallAfter and runs once that event has been handled.
 */
#include "app/ui/grid/wx/report_grid_window.h"

#include <wx/utils.h>

#include <algorithm>

#include "app/ui/grid/grid_cell_controls.h"
#include "app/ui/grid/grid_context_menu.h"
#include "app/ui/grid/report_item_commands.h"
#include "app/ui/grid/wx/report_grid_table.h"
#include "app/ui/modeldialogs/wx/dyn_regr_settings_dlg.h"
#include "app/ui/selection/wx/sel_items_view.h"
#include "app/ui/selection/wx/select_values_view.h"

namespace vantrel::ui {

CVTGridWindow::CVTGridWindow(wxWindow* parent, CScriptDoc& doc, int viewKind, ReportWindowHost host)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "ReportGrid"),
      window_(model_),
      host_(std::move(host)) {
  // The numbers the user types use the decimal character of the user's locale.
  window_.decimalChar = TypedDecimalChar(doc);
  model_.Notifier().SetOwner(this);
  // Posted notifications are delivered from the event loop, after the code that raised them has
  // returned.
  model_.Notifier().SetPostedHook([this] { CallAfter([this] { model_.Notifier().DeliverPosted(); }); });
  pickers_ = std::make_unique<WxTermPickers>(doc, [this] { return wxGetTopLevelParent(this); });
  // ReportViewWindow is a private base, so the conversion has to happen inside the class;
  // std::make_unique could not convert a CVTGridWindow itself.
  ReportViewWindow& self = *this;
  view_ = std::make_unique<CVTGridView>(doc, viewKind, model_, self);
  view_->OnInitialUpdate();
  // The table keeps its own copy of the decimal character, so window_.decimalChar must be set
  // before this.
  table_ = new ReportGridTable(model_, window_.decimalChar);
  // With true the grid takes ownership and deletes the table itself; table_ is only a way to reach
  // it.
  SetTable(table_, true, wxGridSelectCells);
  HideRowLabels();
  HideColLabels();
  EnableGridLines(false);
  // Only the numeric edit cells open an editor; the table marks every other cell read-only.
  EnableEditing(true);
  SetDefaultCellOverflow(true);
  DisableDragRowSize();
  // Reading the selection is posted, so that OnSelection asks the grid for its blocks after the
  // grid has finished with the event.
  Bind(wxEVT_GRID_RANGE_SELECTED, [this](wxGridRangeSelectEvent& event) {
    event.Skip();
    CallAfter([this] { OnSelection(); });
  });
  Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
    event.Skip();
    model_.SetCurrentCell(std::make_pair(event.GetRow() + 1, event.GetCol() + 1));
    window_.OnCurrentCellMoved(event.GetRow() + 1, event.GetCol() + 1);
  });
  Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
    // A status cell offers its choice although the report's cells are locked for writing.
    const int row = event.GetRow() + 1;
    const int column = event.GetCol() + 1;
    // The veto keeps the editor closed.
    if (!table_->IsStatusCell(row, column) && !window_.CanStartEditing(row, column)) event.Veto();
  });
  Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
    event.Skip();
    window_.OnEditingEnded(event.GetRow() + 1, event.GetCol() + 1, true);
  });
  // A column the user widened or narrowed shows more or less of its cut texts.
  Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& event) {
    event.Skip();
    const int column = event.GetRowOrCol();
    const double zoom = model_.Zoom() / 100.0;
    // The model keeps widths without the zoom: 121 pixels at 150% are stored as 121 / 1.5 = 80,
    // the fraction being dropped.
    model_.SetColumnWidth(column + 1, static_cast<int>(GetColSize(column) / zoom));
    view_->RecordColumnWidth(column + 1);
    if (view_->RefitColumnTexts(column + 1, -1) > 0) ForceRefresh();
  });
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CVTGridWindow::OnCellDoubleClick, this);
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CVTGridWindow::OnCellRightClick, this);
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CVTGridWindow::OnCellLeftClick, this);
  Bind(wxEVT_GRID_CELL_CHANGING, &CVTGridWindow::OnCellChanging, this);
  Bind(wxEVT_KEY_DOWN, &CVTGridWindow::OnKeyDown, this);
  // Wheel events go to the inner cell window and do not propagate to the wxGrid around it, so the
  // handler is bound there.
  GetGridWindow()->Bind(wxEVT_MOUSEWHEEL, &CVTGridWindow::OnWheel, this);
  // Comes last because SyncFromModel dereferences table_.
  SyncFromModel();
}

// From here on the notifier no longer calls this window, whose members are about to be destroyed.
CVTGridWindow::~CVTGridWindow() { model_.Notifier().SetOwner(nullptr); }

void CVTGridWindow::SyncFromModel() { SyncGridWithModel(*this, *table_, model_); }

void CVTGridWindow::UpdateFrameTitle() {
  if (host_.updateTitle) host_.updateTitle();
}

void CVTGridWindow::ShowWindow() { Show(); }

void CVTGridWindow::BeginWaitCursor() {
  // wx counts nested busy cursors; waiting_ lets this window hold one at most. After Begin, Begin,
  // End the cursor is normal again, and an End without a Begin does nothing.
  if (!waiting_) wxBeginBusyCursor();
  waiting_ = true;
}

void CVTGridWindow::EndWaitCursor() {
  if (waiting_) wxEndBusyCursor();
  waiting_ = false;
}

void CVTGridWindow::Redraw() { SyncFromModel(); }

void CVTGridWindow::ShowSelectionStatistics(int viewKind, const SelectionCounts& counts,
                                            const std::vector<SelectedCell>& values,
                                            const std::set<std::string>& unique) {
  if (host_.showSelection) host_.showSelection(viewKind, counts, values, unique);
}

int CVTGridWindow::OnGridNotification(const GridNotification& notification) {
  if (notification.id == kGridZoom) {
    // wParam carries the new zoom in percent. Returning 1 tells the sender the request was carried
    // out; other notifications get 0.
    model_.SetZoom(static_cast<int>(notification.wParam));
    SyncFromModel();
    return 1;
  }
  return 0;
}

// Rebuilds the model's selection from the display's blocks. Display rows 0 to 4 of column 2 become
// the range {1, 3, 5, 3}. The statistics are worked out only when OnSelectionChanged asks for
// them.
void CVTGridWindow::OnSelection() {
  model_.ClearSelection();
  for (const wxGridBlockCoords& block : GetSelectedBlocks()) {
    model_.AddSelection(
        {block.GetTopRow() + 1, block.GetLeftCol() + 1, block.GetBottomRow() + 1, block.GetRightCol() + 1});
  }
  if (window_.OnSelectionChanged()) view_->OnSelectionStatistics();
}

int CVTGridWindow::ClientWidth() const { return GetClientSize().GetWidth(); }

int CVTGridWindow::TextWidth(const std::string& text, bool bold) const {
  wxFont font = GetDefaultCellFont();
  if (bold) font.MakeBold();
  int width = 0;
  int height = 0;
  // The font is passed to the measurement, so the grid's own font stays as it is for bold text
  // too.
  GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr, &font);
  return width;
}

void CVTGridWindow::ShowModelSelection() {
  // A copy, because clearing and selecting below raise events whose handlers change the model's
  // selection.
  const std::vector<GridRange> ranges = model_.Selection();
  ClearSelection();
  // The last argument adds each block to those before it; without it only the last range would
  // stay selected.
  for (const GridRange& range : ranges)
    SelectBlock(range.top - 1, range.left - 1, range.bottom - 1, range.right - 1, true);
}

void CVTGridWindow::OnCellDoubleClick(wxGridEvent& event) {
  const int row = event.GetRow() + 1;
  const int column = event.GetCol() + 1;
  if (!view_->OnCellDoubleClick(row, column)) {
    // A double click the view does not take goes on to the grid's own handling.
    event.Skip();
    return;
  }
  // The view selected the column below the captions: the display shows that selection.
  ShowModelSelection();
}

void CVTGridWindow::OnCellRightClick(wxGridEvent& event) {
  const int row = event.GetRow() + 1;
  const int column = event.GetCol() + 1;
  const std::vector<GridRange>& ranges = model_.Selection();
  const bool inSelection = std::any_of(ranges.begin(), ranges.end(),
                                       [&](const GridRange& range) { return range.Contains(row, column); });
  // A click inside the selection keeps it, so a menu command can apply to all of it. Outside, the
  // model is set here directly, so that the menu callback already finds the clicked cell selected.
  if (!inSelection) {
    ClearSelection();
    model_.ClearSelection();
    model_.AddSelection({row, column, row, column});
  }
  SetGridCursor(event.GetRow(), event.GetCol());
  model_.SetCurrentCell(std::make_pair(row, column));
  view_->SetClickRow(row);
  if (host_.showCellMenu) host_.showCellMenu(view_->ViewKind());
}

void CVTGridWindow::OnCellLeftClick(wxGridEvent& event) {
  event.Skip();
  const int row = event.GetRow() + 1;
  const int column = event.GetCol() + 1;
  if (!view_->HasFilterButton(row, column) || !host_.openColumnFilter) return;
  const wxRect cell = CellToRect(event.GetRow(), event.GetCol());
  // The event's point is in the grid window's scrolled coordinates, as the cell's rectangle.
  const wxPoint at = CalcUnscrolledPosition(event.GetPosition());
  // Both coordinates are relative to the cell's corner or size. The filter opens after the click
  // has been handled.
  if (InFilterButton(at.x - cell.GetLeft(), cell.GetWidth(), cell.GetHeight()))
    CallAfter([this, column] { host_.openColumnFilter(view_->ViewKind(), column); });
}

void CVTGridWindow::ChooseItemsForStatus(int sourceItem) {
  ShowSelItemsDlg(wxGetTopLevelParent(this), view_->Document(), kSelItemsApplyStatus, sourceItem);
}

// The top left cell of the visible part, counted from 1 as ScrollTo takes it. With 15 pixels a
// unit and a view start of 4, y is 60; with rows 20 pixels high that is display row 3, returned as
// 4.
std::pair<int, int> CVTGridWindow::ScrollPosition() const {
  // The scroll position counts units; the rows and columns are found by their pixels.
  int unitsX = 0;
  int unitsY = 0;
  GetViewStart(&unitsX, &unitsY);
  int unitX = 1;
  int unitY = 1;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  // With true, a position past the last row gives the last row. An empty grid gives -1, which the
  // lines below turn into 1.
  const int row = YToRow(unitsY * unitY, true);
  const int column = XToCol(unitsX * unitX, true);
  return {std::max(row, 0) + 1, std::max(column, 0) + 1};
}

std::optional<int> CVTGridWindow::ChooseNumber(const std::string& prompt, int minimum, int maximum,
                                               int start) {
  return pickers_->ChooseNumber(prompt, minimum, maximum, start);
}

std::optional<int> CVTGridWindow::ChoosePeriod(const std::string& prompt, int minimum, int maximum,
                                               int start) {
  return pickers_->ChoosePeriod(prompt, minimum, maximum, start);
}

std::optional<std::set<int>> CVTGridWindow::ChooseValues(
    const std::string& title, const std::vector<std::pair<std::string, int>>& choices,
    const std::set<int>& chosen) {
  ItemRefList rows;
  for (const auto& [text, value] : choices) rows.push_back({text, value});
  CSelectValuesDlg logic(title, rows, chosen);
  WxSelectValuesDlg dialog(wxGetTopLevelParent(this), logic);
  // Cancelling gives no value, which differs from confirming with nothing chosen, an empty set.
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Chosen();
}

void CVTGridWindow::ScrollTo(int topRow, int leftColumn) {
  // The cell's rectangle is in the grid's unscrolled pixels; the scroll position counts units.
  const wxRect cell = CellToRect(topRow - 1, leftColumn - 1);
  int unitX = 1;
  int unitY = 1;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  // The division drops the remainder: a cell at 130 pixels with 15 a unit scrolls to unit 8, or
  // 120 pixels. A unit of 0 means that direction does not scroll and would divide by zero.
  Scroll(unitX > 0 ? cell.GetLeft() / unitX : 0, unitY > 0 ? cell.GetTop() / unitY : 0);
}

void CVTGridWindow::OnKeyDown(wxKeyEvent& event) {
  if (!event.ControlDown()) {
    event.Skip();
    return;
  }
  const int code = event.GetKeyCode();
  if (code == 'M' && IsStatusCell(*view_)) {
    EnableCellEditControl();
    return;
  }
  const GridKey arrow = code == WXK_UP      ? GridKey::Up
                        : code == WXK_DOWN  ? GridKey::Down
                        : code == WXK_LEFT  ? GridKey::Left
                        : code == WXK_RIGHT ? GridKey::Right
                                            : GridKey::Other;
  // Without a grid cursor there is no cell to start from.
  if (arrow == GridKey::Other || GetGridCursorRow() < 0) {
    event.Skip();
    return;
  }
  // MoveToDataEdge starts from the model's current cell and leaves the new one there, so it is set
  // from the grid's cursor first.
  model_.SetCurrentCell(std::make_pair(GetGridCursorRow() + 1, GetGridCursorCol() + 1));
  if (event.ShiftDown()) {
    // The selection the display holds is the one the move extends.
    OnSelection();
    CGridWnd::MoveToDataEdge(model_, true, arrow);
    ShowModelSelection();
    return;
  }
  CGridWnd::MoveToDataEdge(model_, false, arrow);
  const auto [row, column] = *model_.CurrentCell();
  SetGridCursor(row - 1, column - 1);
  MakeCellVisible(row - 1, column - 1);
}

void CVTGridWindow::OnCellChanging(wxGridEvent& event) {
  const int row = event.GetRow() + 1;
  const int column = event.GetCol() + 1;
  if (!table_->IsStatusCell(row, column)) {
    event.Skip();
    return;
  }
  // The view writes the cell itself once the choice has closed.
  event.Veto();
  // Copied out because the event no longer exists when the posted call runs.
  const std::string name = event.GetString().utf8_string();
  CallAfter([this, row, column, name] {
    if (OnStatusChosen(*view_, row, column, name)) SyncFromModel();
  });
}

void CVTGridWindow::OnWheel(wxMouseEvent& event) {
  // A wheel turn the window logic does not use scrolls the grid as usual.
  if (!window_.OnMouseWheel(event.ControlDown(), event.GetWheelRotation())) event.Skip();
}

} // namespace vantrel::ui
