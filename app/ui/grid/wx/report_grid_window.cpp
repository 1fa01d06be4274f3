#include "app/ui/grid/wx/report_grid_window.h"

#include <wx/utils.h>

#include "app/document/document/script_doc.h"
#include "app/ui/grid/wx/report_grid_table.h"
#include "platform/locale/locale_info.h"

namespace vantrel::ui {

CVTGridWindow::CVTGridWindow(wxWindow* parent, CScriptDoc& doc, int viewKind, ReportWindowHost host)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "ReportGrid"),
      window_(model_),
      host_(std::move(host)) {
  // The numbers the user types use the decimal character of the user's locale.
  const std::string localeDecimal = platform::LocaleInfo::Instance().Decimal();
  window_.decimalChar = doc.options.LocaleDecimalChar != 0 ? static_cast<char>(doc.options.LocaleDecimalChar)
                        : localeDecimal.size() == 1        ? localeDecimal.front()
                                                           : '.';
  model_.Notifier().SetOwner(this);
  model_.Notifier().SetPostedHook([this] { CallAfter([this] { model_.Notifier().DeliverPosted(); }); });
  ReportViewWindow& self = *this;
  view_ = std::make_unique<CVTGridView>(doc, viewKind, model_, self);
  view_->OnInitialUpdate();
  table_ = new ReportGridTable(model_, window_.decimalChar);
  SetTable(table_, true, wxGridSelectCells);
  HideRowLabels();
  HideColLabels();
  EnableGridLines(false);
  // Only the numeric edit cells open an editor; the table marks every other cell read-only.
  EnableEditing(true);
  SetDefaultCellOverflow(true);
  DisableDragRowSize();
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
    if (!window_.CanStartEditing(event.GetRow() + 1, event.GetCol() + 1)) event.Veto();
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
    model_.SetColumnWidth(column + 1, static_cast<int>(GetColSize(column) / zoom));
    view_->RecordColumnWidth(column + 1);
    if (view_->RefitColumnTexts(column + 1, -1) > 0) ForceRefresh();
  });
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CVTGridWindow::OnCellDoubleClick, this);
  GetGridWindow()->Bind(wxEVT_MOUSEWHEEL, &CVTGridWindow::OnWheel, this);
  SyncFromModel();
}

CVTGridWindow::~CVTGridWindow() { model_.Notifier().SetOwner(nullptr); }

void CVTGridWindow::SyncFromModel() { SyncGridWithModel(*this, *table_, model_); }

void CVTGridWindow::UpdateFrameTitle() {
  if (host_.updateTitle) host_.updateTitle();
}

void CVTGridWindow::ShowWindow() { Show(); }

void CVTGridWindow::BeginWaitCursor() {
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
    model_.SetZoom(static_cast<int>(notification.wParam));
    SyncFromModel();
    return 1;
  }
  return 0;
}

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
  GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr, &font);
  return width;
}

void CVTGridWindow::ShowModelSelection() {
  const std::vector<GridRange> ranges = model_.Selection();
  ClearSelection();
  for (const GridRange& range : ranges)
    SelectBlock(range.top - 1, range.left - 1, range.bottom - 1, range.right - 1, true);
}

void CVTGridWindow::OnCellDoubleClick(wxGridEvent& event) {
  const int row = event.GetRow() + 1;
  const int column = event.GetCol() + 1;
  if (!view_->OnCellDoubleClick(row, column)) {
    event.Skip();
    return;
  }
  // The view selected the column below the captions: the display shows that selection.
  ShowModelSelection();
}

void CVTGridWindow::OnWheel(wxMouseEvent& event) {
  if (!window_.OnMouseWheel(event.ControlDown(), event.GetWheelRotation())) event.Skip();
}

} // namespace vantrel::ui
